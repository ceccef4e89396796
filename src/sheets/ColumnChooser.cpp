#include "sheets/ColumnChooser.h"

#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Twips.h"
#include "sheets/SheetView.h"
#include "shell/Colours.h"
#include "shell/ControlKit.h"
#include "shell/FileSession.h"
#include "shell/Theme.h"
#include "shell/WindowKeys.h"

#include <QCloseEvent>
#include <QStyle>

#include <algorithm>

namespace sheets {

namespace {

using platform::twips;
using platform::grid::GridColumn;

constexpr int headingLines = 2;
constexpr qreal smallestHeadingPoints = 6;

} // namespace

ColumnChooser::ColumnChooser(ColumnChooserSetup chooserSetup, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), setup(std::move(chooserSetup)),
      visibility(new platform::db::DataControl(this))
{
    setObjectName(setup.kind);
    setWindowTitle(QStringLiteral("Exibir / ocultar colunas"));
    setFixedSize(twips(setup.width), twips(600) + 48);
    shell::setBackColour(*this, shell::sand);
    visibility->setObjectName(QStringLiteral("Data1"));

    chooserGrid = shell::kit::dataGrid(this, QStringLiteral("TDBGrid1"), visibility);
    chooserGrid->setGeometry(0, 0, width(), height());
    std::vector<GridColumn> columns;
    for (int column = 0; column < setup.fields.size(); ++column) {
        GridColumn shown(setup.captions.at(column), setup.fields.at(column));
        shown.presentation = GridColumn::Presentation::CheckBox;
        shown.width = twips(setup.columnWidth);
        columns.push_back(std::move(shown));
    }
    chooserGrid->setColumns(std::move(columns));
    chooserGrid->setHeadingLines(headingLines);
    visibility->writePendingOnClose(this);
    shell::keys::escapeRuns(this, [this] { close(); });
    bindToSheetFile();
}

void ColumnChooser::bindToSheetFile()
{
    SheetView* sheet = setup.loadedSheet();
    if (!sheet || !sheet->fileSession().database().isOpen())
        return;
    if (!visibility->setDatabase(sheet->fileSession().database())) {
        platform::showMessage(QStringLiteral("As colunas exibidas não foram gravadas:\r\n") +
                                  visibility->lastError(),
                              {}, platform::PromptIcon::Exclamation);
        return;
    }
    visibility->setTable(setup.visibilityTable);
}

void ColumnChooser::closeEvent(QCloseEvent* event)
{
    applyToSheet();
    QWidget::closeEvent(event);
}

// The captions keep the given column width: where a word is wider than its column, the
// headings take a smaller font rather than the window a larger size.
void ColumnChooser::fitHeadings()
{
    const int margin = chooserGrid->style()->pixelMetric(QStyle::PM_HeaderMargin);
    const int room = twips(setup.columnWidth) - 2 * margin;
    const auto allFit = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        return std::all_of(
            setup.captions.cbegin(), setup.captions.cend(), [&](const QString& text) {
                const QRect needed = metrics.boundingRect(QRect(0, 0, room, 1 << 20),
                                                          Qt::AlignCenter | Qt::TextWordWrap, text);
                return needed.width() <= room &&
                       needed.height() <= headingLines * metrics.lineSpacing();
            });
    };
    QFont font = chooserGrid->font();
    while (!allFit(font) && font.pointSizeF() > smallestHeadingPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    chooserGrid->setFont(font);
}

// The headings are fitted when first shown: a sheet loads its chooser at every open only to
// apply the file's row, and trying the font in each size costs more than the rest of the build.
void ColumnChooser::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitHeadings();
    fitColumns();
}

// Every check box inside the window: columns narrower than given where the window is narrower
// than the given columns beside the record selectors.
void ColumnChooser::fitColumns()
{
    const int width =
        std::min(twips(setup.columnWidth), chooserGrid->columnRoom() / int(setup.fields.size()));
    for (int column = 0; column < setup.fields.size(); ++column)
        chooserGrid->setColumnWidth(column, width);
}

void ColumnChooser::applyToSheet()
{
    SheetView* sheet = setup.loadedSheet();
    if (!sheet || visibility->position() < 0 || visibility->isEof())
        return;
    platform::grid::DataGrid& sheetGrid = sheet->grid();
    for (int column = 0; column < setup.fields.size(); ++column) {
        const QVariant shown = visibility->value(setup.fields.at(column));
        const int driven = setup.firstColumn + column;
        if (!shown.isNull())
            sheetGrid.setColumnVisible(driven, platform::db::isYes(shown),
                                       setup.homeSection(driven));
    }
    sheetGrid.refresh();
}

} // namespace sheets

#include "moc_ColumnChooser.cpp"
