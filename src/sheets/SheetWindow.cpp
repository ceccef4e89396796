#include "sheets/SheetWindow.h"

#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/longtext/PlainTextBox.h"
#include "platform/window/FocusGuard.h"
#include "shell/ControlKit.h"
#include "shell/TwipsGeometry.h"

#include <QPlainTextEdit>

#include <utility>

namespace sheets {

SheetWindow::SheetWindow(shell::FileKind fileKind, QWidget* parent)
    : QMainWindow(parent), itemControl(new platform::db::DataControl(this)),
      headerControl(new platform::db::DataControl(this)), session(*this, std::move(fileKind))
{
    itemControl->setObjectName(QStringLiteral("Data1"));
    headerControl->setObjectName(QStringLiteral("Data2"));
    platform::setFocusHome(*this, [this] { return typingHome(); });
}

QWidget* SheetWindow::typingHome()
{
    return &grid();
}

SheetWindow::~SheetWindow() = default;

void SheetWindow::buildNotesBox(const QRect& twips, int pointSize, const QString& field)
{
    notesBox =
        shell::kit::named<platform::text::PlainTextBox>(centralWidget(), QStringLiteral("Text5"));
    shell::setGeometryTwips(notesBox, twips);
    notesBox->setFont(QFont(QStringLiteral("Verdana"), pointSize));
    notesBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A tab typed in a note would keep the user from the controls after it.
    notesBox->setTabChangesFocus(true);
    platform::db::FieldBinding::bind(notesBox, headerControl, field);
    // The note is a field of the file's header row: with no file open, as with no row, there is
    // nothing to write it to, and the box takes no typing, as the header boxes take none.
    const auto followHeaderRow = [this] { notesBox->setReadOnly(headerControl->position() < 0); };
    connect(headerControl, &platform::db::DataControl::repositioned, notesBox, followHeaderRow);
    followHeaderRow();
}

} // namespace sheets

#include "moc_SheetWindow.cpp"
