#pragma once

#include <QWidget>

class QToolButton;

namespace shell {

// A pair of small arrow buttons stepping a value up or down.
class UpDownButtons : public QWidget {
    Q_OBJECT
public:
    explicit UpDownButtons(QWidget* parent = nullptr);

    QToolButton* upButton() const { return up; }
    QToolButton* downButton() const { return down; }

signals:
    void stepUp();
    void stepDown();

private:
    QToolButton* up;
    QToolButton* down;
};

} // namespace shell
