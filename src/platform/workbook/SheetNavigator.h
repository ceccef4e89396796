#pragma once

#include <QWidget>

class QLabel;

namespace platform::workbook {

class SheetSource;

// The visible data control of the sheet: first, previous, next and last around a caption the
// window writes, moving the sheet source's current record.
class SheetNavigator : public QWidget {
    Q_OBJECT
  public:
    SheetNavigator(const QString& name, SheetSource& source, QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);

  private:
    QLabel* captionLabel;
};

} // namespace platform::workbook
