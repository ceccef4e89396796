#include "measurement_control/ControlSheet.h"

#include "files/ControlFile.h"
#include "measurement_control/ControlResize.h"
#include "measurement_control/ControlRowRecompute.h"
#include "measurement_control/ControlRules.h"
#include "measurement_control/PeriodLayout.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Twips.h"
#include "sheets/ActivityEntryArea.h"
#include "sheets/ActivityRowOperations.h"
#include "sheets/SheetFileCommands.h"
#include "shell/Colours.h"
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
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QToolBar>
#include <QToolTip>

namespace measurement_control {

namespace {

namespace file = files::controlFile;
using platform::toTwips;
using platform::twips;
using platform::grid::DataGrid;

inline constexpr int groupCount = file::periodCount + 2;
const QColor formulaHighlight(224, 224, 224);

QColor infoBackground()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

// The file commands' values; a new file takes its name from the control's title.
shell::FileKind controlFileKind(const QString& title)
{
    const QString notMade = QStringLiteral("O arquivo não foi criado.");
    shell::FileKind kind;
    const QString folder = platform::programPath(file::folder);
    kind.newNames = {folder, fileStemOf(title), QStringLiteral(".mdb"), {}};
    kind.templatePath = platform::programPath(file::templateFile);
    kind.requirements = file::requirements();
    kind.contentCheck = shell::rowRequired(file::headerTable);
    kind.filter = QStringLiteral("Bancos-de-dados *.mdb (*.mdb)");
    kind.messageTitle = QStringLiteral("Lumareth");
    kind.captionPrefix = QStringLiteral(" Controle de Medições: ");
    kind.openFolder = folder;
    kind.newFile = {QStringLiteral(" Criando novo Controle de Medições. Continuar?"),
                    QStringLiteral("Criar novo ") + title,
                    QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório."),
                    notMade,
                    platform::PromptIcon::Exclamation,
                    false,
                    QStringLiteral(" Lumareth")};
    kind.openFile = {{},
                     QStringLiteral(" Abrir Controle de Medições"),
                     {},
                     QStringLiteral("O arquivo não foi aberto."),
                     platform::PromptIcon::Question,
                     true,
                     messageTitle};
    kind.saveAs = {{},
                   QStringLiteral("Salvar como..."),
                   QStringLiteral("Este arquivo já existe. Escolha outro nome ou delete-o do "
                                  "diretório"),
                   notMade};
    return kind;
}

sheets::SheetFileSetup fileSetup()
{
    return {shell::kinds::MeasurementControl, headerDialogKind, QStringLiteral("Lumareth"),
            QStringLiteral(" Controle: "), QStringLiteral(" Cronograma: ")};
}

} // namespace

ControlSheet::ControlSheet(shell::Suite& suite, QWidget* parent)
    : QMainWindow(parent), suite(suite), itemControl(new platform::db::DataControl(this)),
      headerControl(new platform::db::DataControl(this)),
      visibilityControl(new platform::db::DataControl(this)),
      session(*this, controlFileKind(initialTitle)),
      tipCycler(
          {[this] { return tipCount->text(); },
           [this](const QString& value) { tipCount->setText(value); }},
          [this](const QString& text) { tips->setPlainText(text); }, measurement_control::tips(),
          tipsReset)
{
    setObjectName(shell::kinds::MeasurementControl);
    setWindowTitle(QStringLiteral(" Acompanhamento & Controle das Medições"));
    itemControl->setObjectName(QStringLiteral("Data1"));
    headerControl->setObjectName(QStringLiteral("Data2"));
    visibilityControl->setObjectName(QStringLiteral("Data4"));
    setCentralWidget(new QWidget(this));
    buildStrip();
    buildHeaderFrame();
    buildGrids();
    buildEntryArea();
    buildOptionsArea();
    buildMenus();
    session.addControl(*itemControl, file::itemTable);
    session.addControl(*headerControl, file::headerTable);
    session.addControl(*visibilityControl, file::visibilityTable);
    session.setHooks({{}, [this] {
                          enterFileOpenState();
                          applyFileSettings();
                      }});
    connectCommands();
    Form_Load();
}

ControlSheet::~ControlSheet() = default;

void ControlSheet::connectCommands()
{
    for (QAction* button : toolbar->actions())
        connect(button, &QAction::triggered, this,
                [this, key = button->data().toString()] { Toolbar1_ButtonClick(key); });
    for (QAction* button : rowToolbar->actions())
        connect(button, &QAction::triggered, this,
                [this, key = button->data().toString()] { Toolbar2_ButtonClick(key); });
    connect(&frame.item(QStringLiteral("mnunovo")), &QAction::triggered, this,
            [this] { Toolbar1_ButtonClick(QStringLiteral("nova")); });
    connect(&frame.item(QStringLiteral("mnuabr")), &QAction::triggered, this,
            [this] { Toolbar1_ButtonClick(QStringLiteral("abrir")); });
    // Save as loads the sheet afresh on the copy: nothing of this one is used after.
    connect(&frame.item(QStringLiteral("mnusalvarcomo")), &QAction::triggered, this, [this] {
        sheets::saveSheetAs(suite.windows, fileSetup(), {session.kind().saveAs, nullptr});
    });
    connect(&frame.item(QStringLiteral("mnufechar")), &QAction::triggered, this,
            [this] { close(); });
    for (QLineEdit* box : boxes)
        if (box->objectName() != QLatin1String("Text3"))
            connect(box, &QLineEdit::textChanged, this,
                    [this] { frame.item(QStringLiteral("atualizar")).setEnabled(true); });
    connect(titleBox, &QComboBox::activated, this, [this] {
        rowsGrid->setCaption(titleBox->currentText());
        frame.item(QStringLiteral("atualizar")).setEnabled(true);
    });
    for (QComboBox* box : {countBox, unitBox})
        connect(box, &QComboBox::currentTextChanged, this, &ControlSheet::ApplyPeriodLayout);
    connect(highlightBox, &QCheckBox::toggled, this, &ControlSheet::ApplyFormulaHighlight);
    itemControl->setWriteRule([this](platform::db::RowValues& row) {
        RecomputeControlRow(row);
        tips->setPlainText(QStringLiteral("  Registro atualizado."));
        frame.item(QStringLiteral("incluir")).setEnabled(true);
    });
    for (DataGrid* grid : {rowsGrid, totalsGrid}) {
        connect(grid, &DataGrid::columnGeometryChanged, this, &ControlSheet::alignTotalsScroll);
        connect(grid, &DataGrid::columnResized, this, [this, grid](int column) {
            copyGroupSizes(*grid, grid == rowsGrid ? *totalsGrid : *rowsGrid, column);
        });
    }
    connect(rowsGrid, &DataGrid::mousePressed, this, [this] {
        for (QWidget* box : rowBoxes)
            box->setVisible(true);
        for (QWidget* box : entryBoxes)
            box->setVisible(false);
    });

    rowOperations = new sheets::ActivityRowOperations(
        sheets::activityRowControls({entryArea, rowToolbar, rowBoxes, entryBoxes}, itemControl,
                                    headerControl, rowsGrid, modeButton),
        rowParameters(), this);
    connectTitlesAndViews();

    for (platform::db::DataControl* control : {itemControl, headerControl}) {
        connect(control, &platform::db::DataControl::failed, this, [](const QString& message) {
            platform::showMessage(message, {}, platform::PromptIcon::Exclamation);
        });
        control->writePendingOnClose(this);
    }
}

void ControlSheet::Form_Load()
{
    for (const int column : {file::services, file::item, file::unit})
        rowsGrid->setColumnMerged(column, true);
    rowsGrid->setColumnBackColor(file::services, infoBackground());
    countBox->addItems({"3", "6", "10", "12", "15", "18"});
    unitBox->addItems(
        {"Dia", "Semana", "Quinzena", "Mês", "Bimestre", "Trimestre", "Semestre", "Ano"});
    for (QComboBox* box : {countBox, unitBox})
        box->setCurrentIndex(-1);
    titleBox->setEditText(initialTitle);
    countBox->setEditText(noCountChosen);
    unitBox->setEditText(noUnitChosen);
    ApplyFormulaHighlight();
    shell::CentreForm(*this);
    resize(twips(14430), twips(10680));
    shell::Theme& theme = suite.theme;
    theme.ApplyGridTheme(*this, 1);
    theme.ApplyGridTheme(*this, 2);
    theme.ApplyControlTheme(*this, 10, 0, 0, 0, 1, 5);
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

void ControlSheet::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void ControlSheet::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    else if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void ControlSheet::Form_Resize()
{
    const WindowState state = isMinimized()   ? WindowState::Minimised
                              : isMaximized() ? WindowState::Maximised
                                              : WindowState::Normal;
    const ControlResize out = resizeFor(
        {toTwips(height()), toTwips(width()), state, toTwips(toolbar->height()),
         toTwips(headerFrame->height()), toTwips(notesBox->height()), toTwips(entryArea->height()),
         toTwips(totalsGrid->height()), toTwips(rowsGrid->width())});
    const auto setHeight = [](QWidget* control, std::optional<int> height) {
        if (height)
            control->resize(control->width(), twips(*height));
    };
    const auto setWidth = [](QWidget* control, std::optional<int> width) {
        if (width)
            control->resize(twips(*width), control->height());
    };
    const auto setTop = [](QWidget* control, std::optional<int> top) {
        if (top)
            control->move(control->x(), twips(*top));
    };
    setHeight(scrollArea, out.scrollHeight);
    setHeight(rowsGrid, out.rowsGridHeight);
    setTop(totalsGrid, out.totalsTop);
    setTop(notesBox, out.notesTop);
    setTop(entryArea, out.entryTop);
    setTop(optionsArea, out.optionsTop);
    setWidth(headerFrame, out.headerWidth);
    setWidth(notesBox, out.notesWidth);
    setWidth(optionsArea, out.optionsWidth);
    setWidth(totalsGrid, out.totalsWidth);
    setWidth(scrollArea, out.scrollWidth);
    scrolled->resize(scrolled->width(),
                     std::max(scrollArea->height(), totalsGrid->geometry().bottom() + 1));
    strip->resize(width(), strip->height());
    copyGroupSizes(*rowsGrid, *totalsGrid);
}

void ControlSheet::Form_Activate()
{
    rowsGrid->setAllowAddNew(true);
}

void ControlSheet::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QLatin1String("fechar")) {
        close();
        return;
    }
    if (key == QLatin1String("dicas")) {
        tipCycler.click();
    } else if (key == QLatin1String("nova")) {
        onNewClicked();
    } else if (key == QLatin1String("abrir")) {
        session.openFile();
    } else if (key == QLatin1String("atualizar")) {
        frame.item(QStringLiteral("atualizar")).setEnabled(false);
        if (headerControl->database().isOpen() && notesBox->toPlainText().isEmpty())
            headerControl->setValue(file::header::notes, QStringLiteral(" "));
        headerControl->update();
    } else if (key == QLatin1String("ordenar") && itemControl->database().isOpen()) {
        itemControl->setQuery(file::itemTable, byItemAndKind());
        rowsGrid->refresh();
    }
    playTransition();
}

// The new file is named after the title the sheet shows, and the grid takes that title.
void ControlSheet::onNewClicked()
{
    const QString title = titleBox->currentText();
    const QString before = session.path();
    session.setKind(controlFileKind(title));
    sheets::newSheetFile(*this, fileSetup());
    if (session.database().isOpen() && session.path() != before)
        rowsGrid->setCaption(titleBox->currentText());
}

void ControlSheet::Toolbar2_ButtonClick(const QString& key)
{
    if (rowOperations->click(key))
        playTransition();
}

void ControlSheet::playTransition()
{
    if (!suite.effectsFlag())
        return;
    shell::TransitionEffect(*strip, 800, 0);
    toolbar->repaint();
    rowToolbar->repaint();
}

void ControlSheet::ApplyPeriodLayout()
{
    if (layingOut)
        return;
    const std::optional<PeriodLayout> layout =
        periodLayoutFor(countBox->currentText(), unitBox->currentText());
    if (!layout)
        return;
    if (layout->countCapped) {
        platform::showMessage(tooManyPeriodsMessage());
        QScopedValueRollback guard(layingOut, true);
        const QString most = QString::number(mostPeriods);
        countBox->setEditText(most);
        if (headerControl->database().isOpen())
            headerControl->setValue(file::header::periods, most);
    }
    rowsGrid->resize(twips(layout->gridWidth), rowsGrid->height());
    scrolled->resize(twips(layout->scrollExtent), scrolled->height());
    for (auto size = layout->periodSizes.begin(); size != layout->periodSizes.end(); ++size)
        rowsGrid->setSectionWeight(size.key(), size.value());
    for (auto caption = layout->captions.begin(); caption != layout->captions.end(); ++caption)
        rowsGrid->setSectionCaption(caption.key(), caption.value());
    totalsGrid->resize(rowsGrid->width(),
                       layout->totalsHeight ? twips(*layout->totalsHeight) : totalsGrid->height());
    copyGroupSizes(*rowsGrid, *totalsGrid);
}

void ControlSheet::ApplyFormulaHighlight()
{
    const QColor colour = highlightBox->isChecked() ? formulaHighlight : infoBackground();
    for (const int column : {file::quantityTotal, file::valueTotal})
        rowsGrid->setColumnBackColor(column, colour);
    for (int period = 1; period <= file::periodCount; ++period)
        rowsGrid->setColumnBackColor(file::valueColumn(period), colour, period);
    for (const int column : {file::services, file::unit, file::item})
        rowsGrid->setColumnMerged(column, true);
}

void ControlSheet::alignTotalsScroll()
{
    if (aligning)
        return;
    QScopedValueRollback guard(aligning, true);
    totalsGrid->move(rowsGrid->x(), totalsGrid->y());
    for (int group = 0; group < groupCount; ++group)
        totalsGrid->setSectionScrollOffset(group, rowsGrid->sectionScrollOffset(group));
}

void ControlSheet::copyGroupSizes(const DataGrid& from, DataGrid& to, int resizedColumn)
{
    if (aligning)
        return;
    QScopedValueRollback guard(aligning, true);
    for (int group = 0; group < groupCount; ++group) {
        to.setSectionWeight(group, from.sectionWeight(group));
        if (resizedColumn >= 0)
            to.setColumnWidth(resizedColumn, from.columnWidth(resizedColumn, group), group);
    }
}

void ControlSheet::enterFileOpenState()
{
    for (QLineEdit* box : boxes)
        box->setEnabled(true);
    for (const char* name :
         {"mnucabecalho", "mnusalvarcomo", "mnuimprimir", "mnuexcel", "mnuedit", "mnuvis"})
        frame.item(QLatin1String(name)).setEnabled(true);
    dateButton->setEnabled(true);
    modeButton->setEnabled(true);
    modeButton->setText(headerControl->value(file::header::modeCaption).toString());
    totalsButton->setEnabled(true);
    optionsArea->setEnabled(true);
    itemControl->setQuery(file::itemTable, byItemAndKind());
    rowOperations->fileBound();
}

void ControlSheet::applyFileSettings()
{
    ApplyFormulaHighlight();
    ApplyPeriodLayout();
}

} // namespace measurement_control
