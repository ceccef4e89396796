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

    void toggleOrder(); // SSCommand4: supplier order, or product then supplier
    void onRowMoved();  // Data1

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setOrder(bool byProduct);

    platform::db::DataNavigator* suppliersData; // Data1
    platform::grid::DataGrid* suppliersGrid;    // DBGrid1
    QFrame* commandStrip;                       // Picture1
    QPushButton* orderButton;                   // SSCommand4
};

} // namespace diary
