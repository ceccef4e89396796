#include "measurement_exchange/MeasurementExchangeWindow.h"

#include "files/MeasurementFile.h"
#include "measurement_exchange/ExchangeColumns.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "platform/workbook/SheetNavigator.h"
#include "platform/workbook/SheetSource.h"
#include "shell/ControlKit.h"
#include "shell/HelpWindow.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKeys.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace measurement_exchange {

namespace {

namespace kit = shell::kit;
using platform::toTwips;
using platform::twips;
using platform::grid::DataGrid;
using platform::grid::GridColumn;
using platform::workbook::SheetNavigator;
using platform::workbook::SheetSource;

const QString defaultWorkbook = QStringLiteral("\\Office\\Exportar dados.xlsx");
const QColor boxColour(255, 255, 192);
const QColor boxTextColour(0, 0, 128);

// The captions of the columns that differ from their names.
QStringList captions(const QStringList& names, const QStringList& firstSix)
{
    QStringList shown = names;
    for (int column = 0; column < firstSix.size(); ++column)
        shown[column] = firstSix[column];
    return shown;
}

// The sheet's columns and the file's stand in the same order: the price, the values, then the
// quantities, each grouped and with the decimals the measurement sheets show: every decimal a
// price has up to four, money to the cent, a quantity to three decimals.
GridColumn gridColumn(int column, const QString& caption, const QString& field)
{
    static const QList<int> money = {6, 7, 8, 11, 12, 14};
    static const QList<int> quantities = {5, 17, 18, 19, 20, 21};
    if (column == columns::prunit)
        return {caption, field, QStringLiteral("#,##0.00##"), GridColumn::Holds::Price};
    if (money.contains(column))
        return {caption, field, QStringLiteral("#,##0.00"), GridColumn::Holds::Money};
    if (quantities.contains(column))
        return {caption, field, QStringLiteral("#,##0.###"), GridColumn::Holds::Quantity};
    return {caption, field};
}

std::vector<GridColumn> gridColumns(const QStringList& fields, const QStringList& shown)
{
    std::vector<GridColumn> gridColumns;
    for (int column = 0; column < fields.size(); ++column)
        gridColumns.push_back(gridColumn(column, shown[column], fields[column]));
    return gridColumns;
}

void colourBox(QWidget* box)
{
    shell::setBackColour(*box, boxColour);
    shell::setTextColour(*box, boxTextColour);
}

// A workbook or sheet that could not be opened; the grid shows no rows then. Trying again
// cannot help with a sheet past the reader's limits, so that one says which limits.
void showNotLoaded(const SheetSource& sheet)
{
    const QString notLoaded = QStringLiteral(" O arquivo não foi carregado.\r\n");
    platform::showMessage(notLoaded + (sheet.refusedAsTooLarge()
                                           ? sheet.lastError()
                                           : QStringLiteral("Tente novamente.")));
}

void paintRows(DataGrid* grid, const QColor& back, const QColor& text)
{
    grid->setEvenRowBackColor(back);
    grid->setOddRowBackColor(back);
    grid->setForeColor(text);
}

} // namespace

MeasurementExchangeWindow::MeasurementExchangeWindow(shell::Suite& suite, QWidget* parent)
    : QWidget(parent), suite(suite), sheet(new SheetSource(this))
{
    setObjectName(shell::kinds::Exchange);
    setWindowTitle(QStringLiteral("Transações de Medições com o Excel"));
    buildTopStrip();
    buildGrids();
    buildBottomStrips();
    session = std::make_unique<shell::FileSession>(*this, fileKind());
    session->addControl(*fileData->control(), files::measurementFile::itemTable);
    session->setHooks({{}, [this] { fileEntered(); }});
    fileData->control()->writePendingOnClose(this);
    resize(twips(11265), twips(6960));
    load();
}

MeasurementExchangeWindow::~MeasurementExchangeWindow() = default;

void MeasurementExchangeWindow::buildTopStrip()
{
    topStrip = kit::named<QFrame>(this, QStringLiteral("Picture1"));
    topStrip->setAutoFillBackground(true);
    const auto button = [this](const char* name, const QString& caption, const QString& tip,
                               int left, int width) {
        QPushButton* made = kit::button(topStrip, QLatin1String(name), caption, tip);
        made->setGeometry(twips(left), twips(45), twips(width), twips(405));
        return made;
    };
    copySheetRow =
        button("SSCommand5", QStringLiteral(">"),
               QStringLiteral("Copia o insumo selecionado para o Armazém à direita"), 4440, 465);
    copySheet = button("SSCommand2", QStringLiteral("     >>> "),
                       QStringLiteral("Copia todos os insumos da planilha à esquerda (Excel) "
                                      "para a planilha da direita (.mdb)"),
                       4920, 945);
    copyFile = button("SSCommand1", QStringLiteral(" <<<     "),
                      QStringLiteral("Copia todos os insumos da planilha à direita (.mdb) para "
                                     "a planilha da esquerda (Excel)"),
                      5880, 945);
    copyFileRow = button(
        "SSCommand3", QStringLiteral("<"),
        QStringLiteral("Copiar o insumo selecionado para a planilha ativa do Excel"), 6840, 465);
    newFileButton = button("Command3", QStringLiteral("&Criar Novo"),
                           QStringLiteral("Cria um novo Armazém vazio"), 7440, 1200);
    openFileButton = button("Command6", QStringLiteral("&Abrir"),
                            QStringLiteral("Carrega um armazem na planilha da direita"), 8658, 920);
    helpButton = button("SSCommand4", QStringLiteral("?"),
                        QStringLiteral("Abre o formulário Dicas rápidas"), 9594, 450);
    closeButton = button("Command1", QStringLiteral("&Fechar"), {}, 10062, 1080);
    progressBar = kit::named<QProgressBar>(topStrip, QStringLiteral("ProgressBar1"));
    progressBar->setGeometry(twips(351), twips(105), twips(3900), twips(285));
    progressBar->setRange(0, 100);
    progressBar->hide();

    connect(copySheetRow, &QPushButton::clicked, this,
            &MeasurementExchangeWindow::copySheetRowIntoFile);
    connect(copySheet, &QPushButton::clicked, this, &MeasurementExchangeWindow::copySheetIntoFile);
    connect(copyFile, &QPushButton::clicked, this, &MeasurementExchangeWindow::copyFileIntoSheet);
    connect(copyFileRow, &QPushButton::clicked, this,
            &MeasurementExchangeWindow::copyFileRowIntoSheet);
    connect(newFileButton, &QPushButton::clicked, this,
            &MeasurementExchangeWindow::onNewFileClicked);
    connect(openFileButton, &QPushButton::clicked, this,
            &MeasurementExchangeWindow::onOpenFileClicked);
    connect(helpButton, &QPushButton::clicked, this, &MeasurementExchangeWindow::openHelp);
    shell::keys::helpKeyClicks(this, helpButton);
    connect(closeButton, &QPushButton::clicked, this, &MeasurementExchangeWindow::onCloseClicked);
    shell::keys::escapeClicks(this, closeButton);
}

void MeasurementExchangeWindow::buildGrids()
{
    using namespace columns;
    sheetGrid = kit::named<DataGrid>(this, QStringLiteral("DBGrid1"));
    sheetGrid->setModel(sheet);
    sheetGrid->setColumns(gridColumns(
        sheetFields(),
        captions(sheetFields(), {QStringLiteral("Item"), QStringLiteral("Cód"),
                                 QStringLiteral("Serviços"), QStringLiteral("Un"),
                                 QStringLiteral("Pç Unit"), QStringLiteral("Quant Total")})));
    sheetGrid->setCaption(QStringLiteral("Arquivo do Excel carregado (Exportar dados.xlsx)"));
    sheetGrid->setAllowAddNew(true);
    const QPalette system = QApplication::palette();
    paintRows(sheetGrid, system.color(QPalette::ToolTipBase),
              system.color(QPalette::Active, QPalette::Highlight));

    fileData = new platform::db::DataNavigator(QStringLiteral("Data2"), this);
    fileGrid = kit::dataGrid(this, QStringLiteral("DBGrid2"), fileData->control());
    fileGrid->setColumns(gridColumns(
        fileFields(),
        captions(fileFields(), {QStringLiteral("Item"), QStringLiteral("Cód"),
                                QStringLiteral("Serviços"), QStringLiteral("Un"),
                                QStringLiteral("Pr. Unit"), QStringLiteral("Quant.Total")})));
    fileGrid->setCaption(QStringLiteral("Medição (não carregada)"));
    fileGrid->setAllowAddNew(true);
    paintRows(fileGrid, boxColour, boxTextColour);

    connect(sheet, &SheetSource::repositioned, this, &MeasurementExchangeWindow::showSheetRowCount);
    connect(sheet, &SheetSource::failed, this, [](const QString& why) {
        platform::showMessage(QStringLiteral("A anotação não foi gravada na planilha.\r\n") + why);
    });
    connect(fileData->control(), &platform::db::DataControl::repositioned, this,
            &MeasurementExchangeWindow::onFileRowMoved);
}

void MeasurementExchangeWindow::buildBottomStrips()
{
    dataStrip = kit::named<QFrame>(this, QStringLiteral("Picture3"));
    dataStrip->setAutoFillBackground(true);
    shell::setBackColour(*dataStrip, QColor(128, 128, 128));
    sheetData = new SheetNavigator(QStringLiteral("Data1"), *sheet, dataStrip);
    fileData->setParent(dataStrip);

    workbookStrip = kit::named<QFrame>(this, QStringLiteral("Picture2"));
    workbookStrip->setAutoFillBackground(true);
    workbookFrame = kit::frame(
        workbookStrip, QStringLiteral("Frame1"),
        QStringLiteral("  Carregar outra pasta do Excel (cópias da Exportar dados.xlsx)  "));
    workbookFrame->setAutoFillBackground(true);
    shell::setTextColour(*workbookFrame, QColor(64, 64, 64));
    chooseWorkbook = kit::button(workbookFrame, QStringLiteral("Command2"), QStringLiteral("..."),
                                 QStringLiteral("Carrega outra Pasta de Trabalho do Excel"));
    chooseWorkbook->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    workbookPath = kit::box(workbookFrame, QStringLiteral("Text2"), {},
                            QStringLiteral("Pasta de Trabalho do Excel (xlsx)"));
    sheetLabel = kit::label(workbookFrame, QStringLiteral("Label2"), QStringLiteral("Planilhas"));
    sheetList = kit::named<QComboBox>(workbookFrame, QStringLiteral("Combo2"));
    sheetList->setEditable(true);
    sheetList->setInsertPolicy(QComboBox::NoInsert);
    sheetList->setToolTip(QStringLiteral("Nome da Planilha da Pasta de Trabalho do Excel"));
    driverList = kit::named<QComboBox>(workbookFrame, QStringLiteral("Combo1"));
    driverList->setEditable(true);
    driverList->setToolTip(
        QStringLiteral("Versão do Excel em seu computador e do arquivo a ser carregado"));
    driverList->hide();
    for (QWidget* box : std::initializer_list<QWidget*>{workbookPath, sheetList, driverList})
        colourBox(box);
    auto* frameRow = new QHBoxLayout(workbookFrame);
    frameRow->addWidget(chooseWorkbook);
    frameRow->addWidget(workbookPath, 1);
    frameRow->addWidget(sheetLabel);
    frameRow->addWidget(sheetList);

    progressLabel = kit::label(workbookStrip, QStringLiteral("Label3"), {});
    progressLabel->setAlignment(Qt::AlignCenter);
    progressLabel->setFont(QFont(QStringLiteral("MS Sans Serif"), 8, QFont::Bold));
    auto* stripRow = new QHBoxLayout(workbookStrip);
    stripRow->setContentsMargins(twips(120), twips(60), twips(120), twips(60));
    stripRow->addWidget(workbookFrame, 3);
    stripRow->addWidget(progressLabel, 1);

    connect(chooseWorkbook, &QPushButton::clicked, this,
            &MeasurementExchangeWindow::onChooseWorkbookClicked);
    connect(sheetList, &QComboBox::activated, this, &MeasurementExchangeWindow::onSheetChosen);
}

void MeasurementExchangeWindow::load()
{
    shell::CentreForm(*this);
    driverList->addItems({QStringLiteral("Excel 5.0;"), QStringLiteral("Excel 8.0;")});
    driverList->setCurrentText(QStringLiteral("Excel 8.0;"));
    for (int number = 1; number <= 7; ++number)
        sheetList->addItem(QStringLiteral("Kvt%1").arg(number));
    sheetList->setCurrentText(QStringLiteral("Kvt1"));
    workbookPath->setText(platform::programPath(defaultWorkbook));
    if (QFileInfo::exists(workbookPath->text())) {
        if (!loadExchangeSheet(nullptr))
            showNotLoaded(*sheet);
    } else {
        platform::showMessage(QStringLiteral("O arquivo de importação e exportação de dados não "
                                             "foi encontrado no diretório do Vadrel."));
    }
    showSheetRowCount();
    takeQuantitySheetColour();
}

// Asking for the quantity sheet loads it hidden when it is not loaded; it stays so.
void MeasurementExchangeWindow::takeQuantitySheetColour()
{
    if (QWidget* quantitySheet = suite.windows.window(shell::kinds::QuantitySheet))
        setStripColour(shell::backColour(*quantitySheet));
    else
        setStripColour(shell::backColour(*this));
}

void MeasurementExchangeWindow::setStripColour(const QColor& colour)
{
    strips = colour;
    for (QWidget* strip : std::initializer_list<QWidget*>{topStrip, workbookFrame, workbookStrip,
                                                          sheetData, fileData})
        shell::setBackColour(*strip, colour);
}

// The sheet named in the sheet list of the workbook named in the path box.
// A large sheet takes a while: the progress bar and the label follow its reading, and both
// are as they were afterwards.
bool MeasurementExchangeWindow::loadExchangeSheet(QString* error)
{
    const platform::BusyPointer busy;
    const QString labelText = progressLabel->text();
    const bool barShown = progressBar->isVisible();
    const int barValue = progressBar->value();
    const bool opened =
        sheet->open(workbookPath->text(), driverList->currentText(), sheetList->currentText(),
                    error, [this](int percent) { showReading(percent); });
    progressLabel->setText(labelText);
    progressBar->setValue(barValue);
    progressBar->setVisible(barShown);
    sheetGrid->refresh();
    return opened;
}

void MeasurementExchangeWindow::showReading(int percent)
{
    progressBar->setValue(percent);
    progressBar->show();
    progressLabel->setText(QStringLiteral("Lendo a planilha: %1%").arg(percent));
    progressBar->repaint();
    progressLabel->repaint();
    emit sheetReadProgress(percent);
}

void MeasurementExchangeWindow::onSheetChosen()
{
    if (!loadExchangeSheet(nullptr))
        showNotLoaded(*sheet);
}

// "...": another workbook of the same layout.
void MeasurementExchangeWindow::onChooseWorkbookClicked()
{
    const platform::BusyPointer busy;
    const QString chosen = platform::prompt().openFileName(
        {QStringLiteral("Carregar arquivo de dados"),
         QStringLiteral("Arquivos preparados do Excel xlsx (*.xlsx)"),
         {},
         {}});
    if (chosen.isEmpty())
        return;
    workbookPath->setText(chosen);
    setWindowTitle(QStringLiteral("Importar anotação do ") + chosen);
    if (!loadExchangeSheet(nullptr))
        showNotLoaded(*sheet);
}

void MeasurementExchangeWindow::showSheetRowCount()
{
    sheetData->setCaption(QString::number(sheet->recordCount()) + QStringLiteral(" anotações"));
}

void MeasurementExchangeWindow::onFileRowMoved()
{
    const int position = fileData->control()->position();
    fileData->setCaption(position >= 0 ? QStringLiteral("Anotação %1").arg(position) : QString());
}

void MeasurementExchangeWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!isMinimized())
        placeControls();
}

// The left grid keeps its width; the right one and the file's data control take the rest.
void MeasurementExchangeWindow::placeControls()
{
    const int width = toTwips(this->width());
    const int height = toTwips(this->height());
    const int gridHeight = std::max(0, height - 2900);
    topStrip->setGeometry(0, 0, this->width(), twips(495));
    sheetGrid->setGeometry(twips(120), twips(600), twips(5655), twips(gridHeight));
    fileGrid->setGeometry(twips(5880), twips(600), twips(std::max(0, width - 6200)),
                          twips(gridHeight));
    workbookStrip->setGeometry(0, this->height() - twips(1095), this->width(), twips(1095));
    dataStrip->setGeometry(0, workbookStrip->y() - twips(495), this->width(), twips(495));
    sheetData->setGeometry(twips(120), twips(30), twips(5655), twips(375));
    fileData->setGeometry(twips(5880), twips(30), twips(std::max(0, width - 6260)), twips(375));
}

void MeasurementExchangeWindow::openHelp()
{
    shell::OpenHelpWindow(suite.windows, *this);
}

void MeasurementExchangeWindow::onCloseClicked()
{
    platform::setDefaultPointer();
    close();
}

void registerExchangeWindow(shell::Suite& suite)
{
    suite.windows.add(shell::kinds::Exchange,
                      [&suite] { return new MeasurementExchangeWindow(suite); });
}

} // namespace measurement_exchange

#include "moc_MeasurementExchangeWindow.cpp"
