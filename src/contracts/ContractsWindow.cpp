#include "contracts/ContractsWindow.h"

#include "artwork/Artwork.h"
#include "contracts/ContractDateTargets.h"
#include "contracts/ContractQueries.h"
#include "contracts/ContractTips.h"
#include "platform/database/DataControl.h"
#include "platform/database/DataNavigator.h"
#include "platform/grid/DataGrid.h"
#include "platform/locale/Dates.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "shell/ErrorReport.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramStarts.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowCentring.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <string_view>

namespace contracts {

namespace {

using platform::toTwips;
using platform::twips;

// The tables and fields the window binds; a file without them opens on nothing.
QList<platform::db::TableRequirement> contractFileTables()
{
    return {
        {QStringLiteral("contrato"),
         {"nrordem", "empresa", "ender", "cidade", "tipo2", "cnpj", "tipo", "nrcontr", "ano",
          "data", "objeto", "valor", "recursos", "prazo", "ordem", "art", "conclu", "diasu",
          "adt"}},
        {QStringLiteral("adt"), {"nrcontr", "empresa", "nr", "data", "valor", "ref", "pr", "obs"}},
        {QStringLiteral("med"), {"nrcontr", "empresa", "nr", "ref", "data", "valor", "obs"}},
        {QStringLiteral("Textos"), {"titulos", "textos"}},
        {QStringLiteral("empresa"),
         {"nome", "cnpj", "end",    "ref",      "data", "usu",      "obs", "cc",     "cconvite",
          "l1",   "tm",   "tomada", "l2",       "cp",   "concorre", "l3",  "check4", "limite4",
          "l4",   "pz",   "dd",     "checkmed", "bol",  "h",        "w"}},
    };
}

// Places a control of a tab in the tab's own twips, where the tab's pages start below its
// strip of captions. A size below zero is skipped: each assignment stands alone.
class TabPlacer {
  public:
    TabPlacer(QTabWidget* tabs, QWidget* page)
        : pageTop(page->mapTo(tabs, QPoint(0, 0)).y()), tabHeight(toTwips(tabs->height())),
          tabWidth(toTwips(tabs->width()))
    {
    }
    const int pageTop; // pixels
    const int tabHeight;
    const int tabWidth;

    void top(QWidget* widget, int y) const { widget->move(widget->x(), twips(y) - pageTop); }
    void left(QWidget* widget, int x) const { widget->move(twips(x), widget->y()); }
    void width(QWidget* widget, int w) const
    {
        if (w >= 0)
            widget->resize(twips(w), widget->height());
    }
    void height(QWidget* widget, int h) const
    {
        if (h >= 0)
            widget->resize(widget->width(), twips(h));
    }
    // A control between the top of the page and a tab position below it.
    void above(QWidget* widget, int x, int w, int bottom) const
    {
        const int pixels = twips(bottom) - pageTop - twips(60);
        if (w >= 0 && pixels > 0)
            widget->setGeometry(twips(x), twips(60), twips(w), pixels);
    }
    // A caption from x to the control at `right`, its text against that control; a font wider
    // than the room starts it further left rather than under the control.
    void captionBefore(QLabel* caption, int x, int right) const
    {
        const int end = twips(right - captionGap);
        const int width = std::max(twips(right - captionGap - x), caption->sizeHint().width());
        caption->setGeometry(end - width, caption->y(), width, caption->sizeHint().height());
    }
    static constexpr int captionGap = 60;
};

constexpr int gridTop = 3600;
constexpr int gridLeft = 120;

} // namespace

Demonstrat::Demonstrat(shell::Suite& suite, QWidget* parent) : QMainWindow(parent), suite(suite)
{
    setObjectName(QStringLiteral("Demonstrat"));
    buildTopBar();
    buildWelcomeTab();
    buildSheetTab();
    buildAddendaTab();
    buildMeasurementsTab();
    buildNotesTab();
    buildMenus();
    bindSheetBoxes();
    bindOtherBoxes();
    Image1->raise();

    tips = std::make_unique<shell::TipCycler>(
        shell::TipCycler::Counter{[this] { return SSCommand6->text(); },
                                  [this](const QString& text) { SSCommand6->setText(text); }},
        [this](const QString& text) {
            lblcelula->setText(text);
            lblcelula->repaint();
        },
        contractTips(), contractTipsReset);
    connect(SSCommand6, &QPushButton::clicked, this, [this] { tips->click(); });
    connect(SSCheck1, &QCheckBox::clicked, this, &Demonstrat::SSCheck1_Click);
    connect(Command30, &QPushButton::clicked, this, &Demonstrat::Command30_Click);
    connect(menuBar()->findChild<QAction*>(QStringLiteral("mnucalc")), &QAction::triggered, this,
            [] { shell::LaunchCalculator(shell::defaultCalculatorPaths()); });
    connect(menuBar()->findChild<QAction*>(QStringLiteral("mnuinstruc")), &QAction::triggered, this,
            [this] { shell::OpenHelpWindow(this->suite.windows, *this); });
    connect(menuBar()->findChild<QAction*>(QStringLiteral("mnusobre")), &QAction::triggered, this,
            [this] { this->suite.windows.show(QStringLiteral("spc1")); });
    for (platform::db::DataNavigator* data :
         {Data1, Data2, Data3, Data4, Data5, Data6, Data7, Data8}) {
        platform::db::DataControl* control = data->control();
        connect(control, &platform::db::DataControl::failed, this,
                [this, control] { reportRefusedWrite(control); });
        control->writePendingOnClose(this);
    }
    connectSheet();
    Form_Load();
    connect(SSTab1, &QTabWidget::currentChanged, this, &Demonstrat::SSTab1_Click);
}

Demonstrat::~Demonstrat() = default;

QString Demonstrat::defaultFilePath()
{
    return platform::programPath(QStringLiteral("\\Contratos\\contratos.mdb"));
}

void Demonstrat::showBanner(const QString& text)
{
    lblcelula->setText(text);
}

void Demonstrat::Form_Load()
{
    const platform::BusyPointer busy;
    const QString today = platform::formatShortDate(QDate::currentDate());
    for (QPushButton* todayButton : {Command4, Command10, Command12, Command19})
        todayButton->setText(today);

    const QString path = defaultFilePath();
    openFile(path);
    setWindowTitle(QStringLiteral("Contrato: ") + path);

    placeTotalPanels();
    if (platform::db::isYes(Data4->control()->value(QStringLiteral("bol"))))
        applySettingsLock(true);
    Combo1->addItems(
        {QStringLiteral("Carta Convite"), QStringLiteral("Tomada de Preços"),
         QStringLiteral("Concorrência Pública"), QStringLiteral("Investimento Próprio"),
         QStringLiteral("Convênios"), QStringLiteral("Venda"), QStringLiteral("Leilão"),
         QStringLiteral("Definido pelo Usuário"), QStringLiteral("Outros (descrever)")});
    Combo3->addItems({QStringLiteral("Empresas"), QStringLiteral("Inicial(is)"),
                      QStringLiteral("CNPJ"), QStringLiteral("Valor=0"), QStringLiteral("Cidade"),
                      QStringLiteral("Ano"), QStringLiteral("Recursos"),
                      QStringLiteral("Selecionadas"), QStringLiteral("Não selecionadas")});
    Combo3->setCurrentIndex(0);
    Command30_Click();
    resize(twips(14040), twips(9540));
    shell::CentreForm(*this);
    for (QFrame* bar : {Picture1, Picture3, Picture4, Picture5, Picture6})
        shell::setBackColour(*bar, QColor(166, 202, 240));
    if (!Check10->isChecked())
        Command24->setEnabled(false);
    applyTheme();
}

// The window's file: the data controls bound in the order the window binds them, then read
// in the order that gives the firm's settings before the first contract.
bool Demonstrat::openFile(const QString& path)
{
    platform::db::OpenError error;
    database = platform::db::Database::open(path, {contractFileTables(), false}, &error);
    if (!database.isOpen()) {
        platform::showMessage(QStringLiteral("O arquivo de contratos não pôde ser aberto:\r\n") +
                                  shell::errorInfoOf(error, path).description,
                              {}, platform::PromptIcon::Exclamation);
        return false;
    }
    const std::initializer_list<std::pair<platform::db::DataNavigator*, const char*>> sources = {
        {Data4, "empresa"}, {Data1, "contrato"}, {Data2, "med"},      {Data3, "adt"},
        {Data5, "Textos"},  {Data6, "contrato"}, {Data7, "contrato"}, {Data8, "contrato"}};
    for (const auto& [data, table] : sources)
        data->control()->setDatabase(database);
    // The four controls on the whole contracts table read it once, in the first of them.
    platform::db::DataControl* contractsRead = nullptr;
    for (const auto& [data, table] : sources) {
        platform::db::DataControl* control = data->control();
        const bool contracts = std::string_view(table) == "contrato";
        const bool read = contracts && contractsRead
                              ? control->readAs(*contractsRead)
                              : readSource(*control, queries::wholeTable(QLatin1String(table)));
        if (!read) {
            showReadError(*control);
            return false;
        }
        if (contracts && !contractsRead)
            contractsRead = control;
    }
    return true;
}

void Demonstrat::applyTheme()
{
    shell::Theme& theme = suite.theme;
    for (const int grid : {1, 2, 6})
        theme.ApplyGridTheme(*this, grid);
    theme.ApplyControlTheme(*this, 20, 8, 31, 0, 8, 0);
    theme.ApplyFormTheme(*this);
    const QColor boxColour = shell::backColour(*Text1);
    for (int number = 21; number <= 60; ++number) {
        if (auto* box = findChild<QLineEdit*>(QStringLiteral("Text%1").arg(number)))
            shell::setBackColour(*box, boxColour);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{Combo1, RichTextBox1, lblcelula})
        shell::setBackColour(*control, boxColour);
    // The grids of the older kind, which the grid theme does not reach, look like TDBGrid1.
    const QColor notesHighlightText = TDBGrid3->highlightForeColor();
    for (platform::grid::DataGrid* grid : {TDBGrid3, TDBGrid4, TDBGrid5}) {
        grid->setTheme(TDBGrid1->theme());
        grid->setHighlightForeColor(notesHighlightText);
    }
}

void Demonstrat::applySettingsLock(bool locked)
{
    for (QWidget* control : settingsLock)
        control->setEnabled(!locked);
    Command5->setText(locked ? QStringLiteral("&Editar") : QStringLiteral("&Travar e salvar"));
}

// The logo at its stored size, its right edge at 13400 twips.
void Demonstrat::Command30_Click()
{
    const int height = Text59->text().toInt();
    const int width = Text60->text().toInt();
    if (Image1->pixmap().isNull())
        Image1->setPixmap(QPixmap::fromImage(artwork::backgroundPicture(1)));
    Image1->setGeometry(twips(13400 - width), twips(1100), twips(width), twips(height));
}

void Demonstrat::placeTotalPanels()
{
    // The grids stand at their design left, where the layout keeps them.
    for (platform::grid::DataGrid* grid : {TDBGrid2, TDBGrid6})
        grid->move(twips(gridLeft), grid->y());
    const auto under = [](QLabel* panel, platform::grid::DataGrid* grid, int column) {
        const QRect place = grid->columnGeometry(column);
        panel->setGeometry(grid->x() + place.x(), panel->y(), place.width(), panel->height());
    };
    under(SSPanel1, TDBGrid2, 5);
    under(SSPanel2, TDBGrid6, 4);
    under(SSPanel5, TDBGrid6, 6);
    SSPanel6->move(SSPanel1->x() + SSPanel1->width() + twips(100), SSPanel6->y());
}

void Demonstrat::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Demonstrat::Form_Resize()
{
    const int windowHeight = toTwips(height());
    const int windowWidth = toTwips(width());
    const auto size = [](QWidget* widget, int w, int h) {
        if (w >= 0 && h >= 0)
            widget->resize(twips(w), twips(h));
    };
    size(SSTab1, toTwips(SSTab1->width()), windowHeight - toTwips(Picture1->height()) - 1050);
    size(SSTab1, windowWidth - 400, toTwips(SSTab1->height()));
    size(Picture1, windowWidth - 400, toTwips(Picture1->height()));
    size(lblcelula, toTwips(Picture1->width()) - toTwips(SSCommand6->width()) - 500,
         toTwips(lblcelula->height()));
    const QString caption = SSTab1->tabText(SSTab1->currentIndex());
    if (caption == QLatin1String("&Cadastro"))
        layoutSheetTab();
    else if (caption == QLatin1String("&Aditamentos"))
        layoutListTab({addendaTab, TDBGrid5, addendaBoxes, TDBGrid6, TDBGrid6a, 1215, Picture3,
                       SSPanel2, SSPanel5, Label50});
    else if (caption == QStringLiteral("&Medições"))
        layoutListTab({measurementsTab, TDBGrid4, measurementBoxes, TDBGrid2, TDBGrid2a, 1095,
                       Picture6, SSPanel1, SSPanel6, Label51});
    else if (caption == QLatin1String("&Textos"))
        layoutNotesTab();
}

void Demonstrat::layoutSheetTab()
{
    const TabPlacer tab(SSTab1, sheetTab);
    const int picture = toTwips(Picture5->height());
    const int panel = toTwips(SSPanel3->height());
    tab.above(sheetBoxes, gridLeft, tab.tabWidth - 410, gridTop);
    for (platform::grid::DataGrid* grid : {TDBGrid1, TDBGrid1a}) {
        tab.left(grid, gridLeft);
        tab.top(grid, gridTop);
        tab.width(grid, tab.tabWidth - 410);
    }
    tab.height(TDBGrid1, tab.tabHeight - picture - panel - 3900);
    tab.height(TDBGrid1a, 1575);
    tab.left(Picture5, gridLeft);
    tab.top(Picture5, tab.tabHeight - 600);
    tab.top(SSPanel3, tab.tabHeight - 1100);
    tab.top(totalContractsLabel, tab.tabHeight - 1000);
    tab.top(Command31, tab.tabHeight - 1100);
    tab.left(Command31, gridLeft);
    tab.left(SSPanel3, tab.tabWidth - 1755);
    tab.captionBefore(totalContractsLabel, tab.tabWidth - 3300, tab.tabWidth - 1755);
    tab.width(Picture5, tab.tabWidth - 410);
}

// The addenda and measurements tabs share one layout: a contract list with the boxes beside
// it, the tab's grid and its hidden companion, and the bar with the totals under them.
void Demonstrat::layoutListTab(const ListTab& page)
{
    const TabPlacer tab(SSTab1, page.tab);
    const int listWidth = toTwips(width()) - 8280;
    tab.above(page.list, gridLeft, listWidth, gridTop);
    page.list->setColumnWidth(1, twips(listWidth - 3000));
    const int boxesLeft = gridLeft + listWidth + 120;
    tab.above(page.boxes, boxesLeft, tab.tabWidth - 410 - boxesLeft + gridLeft, gridTop);
    for (platform::grid::DataGrid* grid : {page.grid, page.companion}) {
        tab.left(grid, gridLeft);
        tab.top(grid, gridTop);
        tab.width(grid, tab.tabWidth - 410);
    }
    tab.height(page.grid, tab.tabHeight - toTwips(page.bar->height()) -
                              toTwips(page.totalPanel->height()) - 3900);
    tab.height(page.companion, page.companionHeight);
    tab.left(page.bar, gridLeft);
    tab.top(page.bar, tab.tabHeight - 600);
    tab.top(page.totalPanel, tab.tabHeight - 1100);
    tab.top(page.balancePanel, tab.tabHeight - 1100);
    tab.top(page.totalLabel, tab.tabHeight - 1000);
    tab.width(page.bar, tab.tabWidth - 410);
}

void Demonstrat::layoutNotesTab()
{
    const TabPlacer tab(SSTab1, notesTab);
    TDBGrid3->move(twips(gridLeft), twips(120));
    tab.width(TDBGrid3, 3000);
    tab.height(TDBGrid3, tab.tabHeight - toTwips(Picture4->height()) - 750);
    RichTextBox1->move(TDBGrid3->geometry().right() + twips(60), TDBGrid3->y());
    tab.width(RichTextBox1, tab.tabWidth - toTwips(TDBGrid3->width()) - 410);
    RichTextBox1->resize(RichTextBox1->width(), TDBGrid3->height());
    tab.left(Picture4, gridLeft);
    tab.top(Picture4, tab.tabHeight - 600);
    tab.width(Picture4, tab.tabWidth - 300);
}

void Demonstrat::SSTab1_Click()
{
    const QString caption = SSTab1->tabText(SSTab1->currentIndex());
    Image1->setVisible(caption == QLatin1String("&Bem-vindo"));
    if (caption == QStringLiteral("&Medições") && TDBGrid1->currentRow() >= 0 &&
        TDBGrid1->currentRow() < TDBGrid1->rowCount()) {
        // Contracts and measurements of every company whose name holds the current one's.
        const QString company = TDBGrid1->cellText(1);
        readSource(*Data2->control(), queries::companyContains(QStringLiteral("med"), company));
        readSource(*Data8->control(),
                   queries::companyContains(QStringLiteral("contrato"), company));
        TDBGrid4->refresh();
        TDBGrid2->refresh();
        if (Data2->control()->recordCount() == 0 &&
            readSource(*Data2->control(), queries::byCompany(QStringLiteral("med")))) {
            Text55->setText(QStringLiteral("s"));
            Data2->control()->moveLast();
        }
    }
    Form_Resize();
}

void Demonstrat::SSCheck1_Click()
{
    const bool merged = SSCheck1->isChecked();
    for (platform::grid::DataGrid* grid : {TDBGrid1, TDBGrid2, TDBGrid6}) {
        grid->setColumnMerged(0, merged, 0);
        grid->setColumnMerged(1, merged, 0);
    }
}

// A write the file refused keeps the edit; the user is told why and can put it right.
void Demonstrat::reportRefusedWrite(platform::db::DataControl* control)
{
    if (!control->isEditing())
        return;
    platform::showMessage(QStringLiteral("O registro não foi gravado:\r\n") + control->lastError(),
                          {}, platform::PromptIcon::Exclamation);
}

// A record source that could not be read; a refused write was reported already.
void Demonstrat::showReadError(platform::db::DataControl& control)
{
    if (!control.isEditing())
        platform::showMessage(control.lastError());
}

bool Demonstrat::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease &&
        (sheetEditBoxes.contains(qobject_cast<QWidget*>(watched)) || watched == Combo1->lineEdit()))
        Command27->setEnabled(true);
    if (event->type() == QEvent::Enter) {
        if (watched == SSCommand3)
            showBanner(QStringLiteral("   Verifica a validade do CNPJ.   "));
        else if (watched == SSCommand8)
            showBanner(QStringLiteral("   Calcula e lança o prazo da obra, o prazo em dias sem "
                                      "considerar os sábados e domingos, e o ano do contrato. "
                                      "Atualiza os dados na planilha.  "));
        else if (watched == Command10)
            showBanner(QStringLiteral("   Lança a data de hoje na caixa de texto.   "));
    }
    return QMainWindow::eventFilter(watched, event);
}

void registerContractWindows(shell::Suite& suite)
{
    suite.windows.add(QStringLiteral("Demonstrat"), [&suite] { return new Demonstrat(suite); });
    registerContractDateTargets(suite.dateTargets);
}

} // namespace contracts
