#include "sheets/SheetWindow.h"

#include "platform/database/DataControl.h"

#include <utility>

namespace sheets {

SheetWindow::SheetWindow(shell::FileKind fileKind, QWidget* parent)
    : QMainWindow(parent), itemControl(new platform::db::DataControl(this)),
      headerControl(new platform::db::DataControl(this)), session(*this, std::move(fileKind))
{
    itemControl->setObjectName(QStringLiteral("Data1"));
    headerControl->setObjectName(QStringLiteral("Data2"));
}

SheetWindow::~SheetWindow() = default;

} // namespace sheets

#include "moc_SheetWindow.cpp"
