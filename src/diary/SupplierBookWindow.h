#pragma once

#include <QWidget>

class QFrame;
class QPushButton;

namespace platform::db {
class DataNavigator;
}
namespace platform::grid {
class DataGrid;
}

namespace diary {

// The supplier address book: a grid that edits the shipped address book file in place, in
// supplier order or in product then supplier order.
class SupplierBookWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SupplierBookWindow(const QString& path, QWidget* parent = nullptr);

    void SSCommand4_Click(); // toggles the order
    void Data1_Reposition();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setOrder(bool byProduct);

    platform::db::DataNavigator* Data1;
    platform::grid::DataGrid* DBGrid1;
    QFrame* Picture1;
    QPushButton* SSCommand4;
};

} // namespace diary
