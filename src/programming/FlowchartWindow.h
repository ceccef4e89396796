#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace platform {
class WindowRegistry;
}

namespace programming {

// The flowchart window (fluxom): the picture of the programming and control activities filling
// a fixed dialog window, with a button that prints it.
class FlowchartWindow : public QWidget {
    Q_OBJECT
  public:
    explicit FlowchartWindow(QWidget* parent = nullptr);

  private:
    // After " Imprimir uma cópia do fluxograma?" and the printer dialog: the window's picture on
    // one landscape page, without the button, which comes back whatever happened.
    void onPrintClicked();

    QLabel* picture;          // Picture1
    QPushButton* printButton; // Command1
};

// The flowchart window under its kind.
void registerFlowchartWindow(platform::WindowRegistry& registry);

// "Fl&uxograma": the window shown, not modal, its top edge level with `sheet`'s.
void showFlowchart(platform::WindowRegistry& registry, const QWidget& sheet);

} // namespace programming
