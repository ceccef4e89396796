#pragma once

#include <QCheckBox>

namespace shell {

// A check box drawn as a push button that stays down while it is ticked: a choice among
// buttons that the user sees pressed. It is bound and ticked as any check box.
class ToggleButton : public QCheckBox {
    Q_OBJECT
  public:
    explicit ToggleButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void initButtonStyle(QStyleOptionButton& option) const;
};

} // namespace shell
