#include "programming/ProgrammingSheet.h"

#include "files/ProgrammingFile.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "programming/ProgrammingFileSetup.h"
#include "programming/ProgrammingRules.h"
#include "programming/ProgrammingWindows.h"
#include "programming/RowRecompute.h"
#include "sheets/ActivityEntryArea.h"
#include "sheets/ActivityRowOperations.h"
#include "sheets/PeriodViews.h"
#include "sheets/SheetFileCommands.h"
#include "shell/Colours.h"
#include "shell/DatePicker.h"
#include "shell/HeaderSort.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/TransitionEffect.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

namespace programming {

namespace {

namespace file = files::programmingFile;
using platform::toTwips;
using platform::twips;

const QColor dayMarkColour(128, 128, 128);
const QColor weekendColour(224, 224, 224);

} // namespace

ProgrammingSheet::ProgrammingSheet(shell::Suite& suite, QWidget* parent)
    : QMainWindow(parent), suite(suite), itemControl(new platform::db::DataControl(this)),
      headerControl(new platform::db::DataControl(this)),
      visibilityControl(new platform::db::DataControl(this)), session(*this, programmingFileKind()),
      tipCycler(
          {[this] { return tipCount->text(); },
           [this](const QString& value) { tipCount->setText(value); }},
          [this](const QString& text) { tips->setPlainText(text); }, programming::tips(), tipsReset)
{
    setObjectName(shell::kinds::Programming);
    setWindowTitle(QStringLiteral(" Programação de serviço"));
    itemControl->setObjectName(QStringLiteral("Data1"));
    headerControl->setObjectName(QStringLiteral("Data2"));
    visibilityControl->setObjectName(QStringLiteral("Data4"));
    setCentralWidget(new QWidget(this));
    buildStrip();
    buildHeaderFrame();
    buildGrid();
    buildEntryArea();
    buildOptionsArea();
    buildMenus();
    session.addControl(*itemControl, file::itemTable);
    session.addControl(*headerControl, file::headerTable);
    session.addControl(*visibilityControl, file::visibilityTable);
    // An open column chooser writes its row to the file it was opened on before the sheet leaves.
    session.setHooks({[this] { this->suite.windows.close(columnChooserKind); },
                      [this] {
                          enterFileOpenState();
                          applyFileSettings();
                      }});
    connectCommands();
    Form_Load();
}

ProgrammingSheet::~ProgrammingSheet() = default;

void ProgrammingSheet::connectCommands()
{
    for (QAction* button : toolbar->actions())
        connect(button, &QAction::triggered, this,
                [this, key = button->data().toString()] { Toolbar1_ButtonClick(key); });
    for (QAction* button : rowToolbar->actions())
        connect(button, &QAction::triggered, this,
                [this, key = button->data().toString()] { Toolbar2_ButtonClick(key); });
    const auto onMenu = [this](const char* name, auto handler) {
        connect(&frame.item(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    onMenu("mnunovo", [this] { sheets::newSheetFile(*this, programmingFileSetup()); });
    onMenu("mnuabr", [this] { sheets::openSheetFile(*this, programmingFileSetup()); });
    // Save as loads the sheet afresh: nothing of this one is used after.
    onMenu("mnusalvarcomo", [this] {
        sheets::saveSheetAs(suite.windows, programmingFileSetup(), programmingCopy());
    });
    onMenu("mnufechar", [this] { close(); });
    connect(dateButton, &QPushButton::clicked, this, [this] {
        shell::DatePicker(suite.windows, sheetDateCode,
                          QPoint(toTwips(dateButton->x()), toTwips(dateButton->y())));
    });
    // "Em" is written by the picker and the header dialog only: it does not ask for "Atualizar".
    for (QLineEdit* box : boxes)
        if (box->objectName() != QLatin1String("Text3"))
            connect(box, &QLineEdit::textChanged, this,
                    [this] { frame.item(QStringLiteral("atualizar")).setEnabled(true); });
    itemControl->setWriteRule([this](platform::db::RowValues& row) {
        RowRecompute(row);
        tips->setPlainText(QStringLiteral("  Registro atualizado."));
    });
    // "Observações" neither sorts nor changes the sort state; a failed read is said by Data1.
    connect(sheetGrid, &platform::grid::DataGrid::headerClicked, this, [this](int column) {
        shell::sortByHeader(*sheetGrid, column, *itemControl, *sortState, file::itemTable,
                            {QStringLiteral("Observações")});
    });
    connect(sheetGrid, &platform::grid::DataGrid::mousePressed, this,
            &ProgrammingSheet::TDBGrid1_Click);
    connect(sheetGrid, &platform::grid::DataGrid::columnResized, this,
            [this] { sheetGrid->setColumnVisible(file::index, false); });
    sheetGrid->setRowStyleHandler(
        [this](int, int row, int column, platform::grid::CellStyle& style) {
            styleDayCell(row, column, style);
        });

    const sheets::ActivityRowControls controls =
        sheets::activityRowControls({entryArea, rowToolbar, rowBoxes, entryBoxes}, itemControl,
                                    headerControl, sheetGrid, modeButton);
    rowOperations = new sheets::ActivityRowOperations(controls, rowParameters(), this);
    connectTitlesAndViews();

    for (platform::db::DataControl* control : {itemControl, headerControl}) {
        connect(control, &platform::db::DataControl::failed, this, [](const QString& message) {
            platform::showMessage(message, {}, platform::PromptIcon::Exclamation);
        });
        control->writePendingOnClose(this);
    }
}

void ProgrammingSheet::Form_Load()
{
    resize(twips(14325), twips(9840));
    shell::CentreForm(*this);
    for (const int column : {file::item, file::services, file::unit})
        sheetGrid->setColumnMerged(column, true);
    for (int day = file::firstDay; day <= file::lastDay; ++day)
        sheetGrid->setColumnWidth(day, twips(500));
    for (const int weekend : {12, 19, 13, 20})
        sheetGrid->setColumnBackColor(weekend, weekendColour);
    sheetGrid->setColumnVisible(file::serviceTotal, false);
    sheetGrid->setColumnVisible(file::conclusion, false);
    for (QWidget* box : rowBoxes)
        box->setVisible(true);
    for (QWidget* box : entryBoxes)
        box->setVisible(false);
    shell::Theme& theme = suite.theme;
    theme.ApplyGridTheme(*this, 1);
    theme.ApplyControlTheme(*this, 10, 5, 0, 0, 1, 5);
    theme.ApplyFormTheme(*this);
    const QColor boxColour = shell::backColour(*rowBoxes.at(0));
    for (QWidget* control :
         std::initializer_list<QWidget*>{&frame.headerBox(QStringLiteral("Text42(4)")),
                                         &frame.headerBox(QStringLiteral("Text41(0)")),
                                         &frame.headerBox(QStringLiteral("Text41(4)")),
                                         &frame.headerBox(QStringLiteral("Text84")), tips})
        shell::setBackColour(*control, boxColour);
    for (QWidget* area : std::initializer_list<QWidget*>{entryArea, optionsArea, headerFrame})
        shell::setBackColour(*area, shell::backColour(*this));
}

void ProgrammingSheet::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void ProgrammingSheet::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    else if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// Widths under a column's least width are skipped, the control keeping its own.
void ProgrammingSheet::Form_Resize()
{
    if (isMinimized())
        return;
    const ProgrammingLayout layout =
        layoutFor({toTwips(width()), toTwips(height()), isMaximized(),
                   sheetGrid->sectionCaption(0) == QStringLiteral("PROGRAMAÇÃO SEMANAL"),
                   sheetGrid->isColumnVisible(file::notes), toTwips(sheetGrid->x()),
                   toTwips(sheetGrid->y())});
    const auto setWidth = [](QWidget* control, std::optional<int> width) {
        if (width)
            control->resize(twips(*width), control->height());
    };
    const auto place = [&setWidth](QWidget* control, const Place& place) {
        control->move(twips(place.left), twips(place.top));
        setWidth(control, place.width);
    };
    for (int day = file::firstDay; day <= file::lastDay; ++day)
        sheetGrid->setColumnWidth(day, twips(*layout.dayWidth));
    if (layout.gridHeight >= leastWidth)
        sheetGrid->resize(sheetGrid->width(), twips(layout.gridHeight));
    setWidth(sheetGrid, layout.gridWidth);
    if (layout.serviceWidth)
        sheetGrid->setColumnWidth(file::services, twips(*layout.serviceWidth));
    setWidth(headerFrame, layout.headerWidth);
    setWidth(tips, layout.tipsWidth);
    place(notesBox, layout.notes);
    place(entryArea, layout.entry);
    place(optionsArea, layout.options);
    strip->resize(width(), strip->height());
}

void ProgrammingSheet::Form_Activate()
{
    frame.item(QStringLiteral("atualizar")).setEnabled(false);
    sheetGrid->setAllowAddNew(true);
}

void ProgrammingSheet::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QLatin1String("fechar")) {
        close();
        return;
    }
    if (key == QLatin1String("nova")) {
        sheets::newSheetFile(*this, programmingFileSetup());
    } else if (key == QLatin1String("abrir")) {
        sheets::openSheetFile(*this, programmingFileSetup());
    } else if (key == QLatin1String("dicas")) {
        tipCycler.click();
    } else if (key == QLatin1String("atualizar")) {
        frame.item(QStringLiteral("atualizar")).setEnabled(false);
        headerControl->update();
    } else if (key == QLatin1String("ordenar") && itemControl->database().isOpen()) {
        itemControl->setQuery(file::itemTable, byItemAndKind());
        sheetGrid->refresh();
    }
    playTransition();
}

void ProgrammingSheet::Toolbar2_ButtonClick(const QString& key)
{
    if (rowOperations->click(key))
        playTransition();
}

void ProgrammingSheet::playTransition()
{
    if (!suite.effectsFlag())
        return;
    shell::TransitionEffect(*strip, 800, 0);
    toolbar->repaint();
    rowToolbar->repaint();
}

void ProgrammingSheet::TDBGrid1_Click()
{
    for (QWidget* box : rowBoxes)
        box->setVisible(true);
    for (QWidget* box : entryBoxes)
        box->setVisible(false);
}

// A day cell holding anything at all is grey, the current row's highlight aside.
void ProgrammingSheet::styleDayCell(int row, int column, platform::grid::CellStyle& style) const
{
    if (column < file::firstDay || column > file::lastDay || row == sheetGrid->currentRow())
        return;
    if (!sheetGrid->cellValue(row, column).toString().isEmpty())
        style.backColor = dayMarkColour;
}

void ProgrammingSheet::enterFileOpenState()
{
    for (QLineEdit* box : boxes)
        box->setEnabled(true);
    modeButton->setText(headerControl->value(file::header::modeCaption).toString());
    enableFileCommands();
}

// The header row is edited through the header dialog until the next new or open, and the entry
// mode starts as designed, whatever the file saved.
void ProgrammingSheet::enterCopiedFileState()
{
    enableFileCommands();
}

void ProgrammingSheet::enableFileCommands()
{
    for (const char* name :
         {"mnucabecalho", "mnusalvarcomo", "mnuimprimir", "mnuexcel", "mnuedit", "mnuvis"})
        frame.item(QLatin1String(name)).setEnabled(true);
    dateButton->setEnabled(true);
    modeButton->setEnabled(true);
    rowOperations->fileBound();
}

void ProgrammingSheet::applyFileSettings()
{
    const QStringList& fields = file::visibilityFields();
    for (int field = 0; field < fields.size(); ++field) {
        const QVariant shown = visibilityControl->value(fields.at(field));
        if (!shown.isNull() && !shown.toString().isEmpty())
            sheetGrid->setColumnVisible(field + 1, platform::db::isYes(shown));
    }
    for (sheets::WeekendHighlight* weekend : weekendHighlights)
        weekend->apply();
}

} // namespace programming
