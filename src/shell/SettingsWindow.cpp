#include "shell/SettingsWindow.h"

#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ClickablePanel.h"
#include "shell/ControlKit.h"
#include "shell/DataFileOpening.h"
#include "shell/LogoPicture.h"
#include "shell/MainWindow.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKeys.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace shell {

namespace {

// Where a template keeps the company defaults.
struct TemplateFields {
    QString file;
    QString table;
    QString company;
    QString work;
    QString client;
    QString logo;

    QString path() const { return platform::programPath(file); }
    QStringList names() const { return {company, work, client, logo}; }
};

// The measurement and measurement-control templates keep them in their header row.
TemplateFields headerRowOf(const QString& file)
{
    return {.file = file,
            .table = QStringLiteral("Dados"),
            .company = QStringLiteral("Empresa"),
            .work = QStringLiteral("Obra"),
            .client = QStringLiteral("Cliente"),
            .logo = QStringLiteral("logo")};
}

const TemplateFields measurementTemplate = headerRowOf(QStringLiteral("\\sistema\\medicao.kvt"));
const TemplateFields controlTemplate = headerRowOf(QStringLiteral("\\sistema\\medic.kvt"));
const TemplateFields modelsTemplate{.file = QStringLiteral("\\sistema\\modelos.kvt"),
                                    .table = QStringLiteral("PhoneList"),
                                    .company = QStringLiteral("titulo"),
                                    .work = QStringLiteral("obra"),
                                    .client = QStringLiteral("cliente"),
                                    .logo = QStringLiteral("log")};

struct CompanyDefaults {
    QString company;
    QString work;
    QString client;
    QVariant logo;
};

constexpr int boxMaxLength = 250;
constexpr int logoWidthTwips = 3685; // 6,5 cm
constexpr int logoHeightTwips = 964; // 1,7 cm
constexpr int shownToolbarStripTwips = 915;
const QColor red(255, 0, 0);
const QColor lightGrey(224, 224, 224);
const QColor blue(0, 0, 255);

// Binds the control to the template's one row; a file that cannot be used is reported.
bool openTemplate(platform::db::DataControl& control, const TemplateFields& fields)
{
    const bool opened =
        openShippedTable(control, fields.path(), {fields.table, fields.names()},
                         QStringLiteral("um registro na tabela %1").arg(fields.table));
    return opened && control.recordCount() > 0;
}

void reportWriteFailure(const TemplateFields& fields, const QString& error)
{
    platform::showMessage(QStringLiteral("O arquivo %1 não pôde ser gravado:\r\n%2")
                              .arg(QDir::toNativeSeparators(fields.path()), error),
                          {}, platform::PromptIcon::Exclamation);
}

// The four values in one transaction; a failure leaves the template as it was.
bool writeDefaults(platform::db::DataControl& control, const TemplateFields& fields,
                   const CompanyDefaults& defaults)
{
    control.setValue(fields.logo, defaults.logo);
    control.setValue(fields.company, defaults.company);
    control.setValue(fields.work, defaults.work);
    control.setValue(fields.client, defaults.client);
    if (control.update())
        return true;
    control.cancelUpdate();
    reportWriteFailure(fields, control.lastError());
    return false;
}

} // namespace

SettingsWindow::SettingsWindow(Suite& suite, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      suite(suite)
{
    setObjectName(kind());
    setWindowTitle(QStringLiteral(" Configurações gerais"));
    setFixedSize(platform::twips(8205), platform::twips(5715));
    buildControls();
    load();
}

void SettingsWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* titleLabel = new QLabel(QStringLiteral("Configurações gerais"), this);
    QFont titleFont = titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleLabel->setFont(titleFont);
    auto* instructionLabel = new QLabel(
        QStringLiteral("Insira aqui os dados a serem exibidos nos cabeçalhos dos próximos "
                       "relatórios (a serem criados) e clique em seguida no botão 'Default em "
                       "todas...'."),
        this);
    instructionLabel->setWordWrap(true);
    layout->addWidget(titleLabel);
    layout->addWidget(instructionLabel);

    companyDefaultsFrame =
        kit::frame(this, QStringLiteral("Frame3"), QStringLiteral("   Empresas   "));
    auto* values = new QGridLayout(companyDefaultsFrame);
    const QString workTip = QStringLiteral("O nome do empreendimento / projeto.");
    companyBox = kit::box(companyDefaultsFrame, QStringLiteral("Text3"));
    workBox = kit::box(companyDefaultsFrame, QStringLiteral("Text42(2)"), {}, workTip);
    clientBox = kit::box(companyDefaultsFrame, QStringLiteral("Text42(11)"), {}, workTip);
    workBox->setMaxLength(boxMaxLength);
    clientBox->setMaxLength(boxMaxLength);
    logoPicture = kit::named<ClickablePanel>(companyDefaultsFrame, QStringLiteral("Picture3"));
    logoPicture->setFixedSize(platform::twips(logoWidthTwips), platform::twips(logoHeightTwips));
    logoPicture->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    logoPicture->setFrameShape(QFrame::Box);
    logoPicture->setToolTip(QStringLiteral("Dê 2 cliques sobre a imagem para carregar outra"));
    keys::logoKeyClicks(logoPicture);
    auto* logoHint = new QLabel(QStringLiteral("Dois cliques para carregar"), companyDefaultsFrame);
    copyToTemplatesPanel =
        kit::panelButton(companyDefaultsFrame, QStringLiteral("SSPanel2"),
                         QStringLiteral("&Default em todas as  novas medições e modelos"));
    values->addWidget(new QLabel(QStringLiteral("Empresa"), companyDefaultsFrame), 0, 0);
    values->addWidget(companyBox, 0, 1, 1, 2);
    values->addWidget(new QLabel(QStringLiteral(" Empreendimento"), companyDefaultsFrame), 1, 0);
    values->addWidget(workBox, 1, 1, 1, 2);
    values->addWidget(new QLabel(QStringLiteral(" Cliente"), companyDefaultsFrame), 2, 0);
    values->addWidget(clientBox, 2, 1, 1, 2);
    values->addWidget(new QLabel(QStringLiteral("Logotipo de 6,5 x 1,7 cm (ou proporcional)"),
                                 companyDefaultsFrame),
                      3, 0, 1, 3);
    values->addWidget(logoPicture, 4, 0, 1, 2);
    values->addWidget(logoHint, 4, 2);
    values->addWidget(copyToTemplatesPanel, 5, 0, 1, 3);
    layout->addWidget(companyDefaultsFrame);

    auto* bottom = new QHBoxLayout;
    effectsCheck =
        kit::checkBox(this, QStringLiteral("Check1"), QStringLiteral("Ativar &efeitos especiais"));
    toolbarsVisibleCheck = kit::checkBox(this, QStringLiteral("Check2"),
                                         QStringLiteral("&Barras de ferramentas visíveis"));
    effectsCheck->setChecked(true);
    toolbarsVisibleCheck->setChecked(true);
    savePanel = kit::panelButton(this, QStringLiteral("SSPanel1"), QStringLiteral("&Atualizar"));
    closePanel = kit::panelButton(this, QStringLiteral("pnlTitle"), QStringLiteral("&Fechar"));
    auto* switches = new QVBoxLayout;
    switches->addWidget(effectsCheck);
    switches->addWidget(toolbarsVisibleCheck);
    bottom->addLayout(switches, 1);
    bottom->addWidget(savePanel, 1);
    bottom->addWidget(closePanel, 1);
    layout->addLayout(bottom);

    measurementTemplateData = new platform::db::DataControl(this);
    measurementTemplateData->setObjectName(QStringLiteral("Data7"));
    controlTemplateData = new platform::db::DataControl(this);
    controlTemplateData->setObjectName(QStringLiteral("Data9"));
    modelsTemplateData = new platform::db::DataControl(this);
    modelsTemplateData->setObjectName(QStringLiteral("Data11"));

    for (QWidget* watched : std::initializer_list<QWidget*>{
             companyBox, workBox, clientBox, savePanel, copyToTemplatesPanel, closePanel})
        watched->installEventFilter(this);
    connect(logoPicture, &ClickablePanel::clicked, this, &SettingsWindow::onLogoClicked);
    connect(savePanel, &ClickablePanel::clicked, this, &SettingsWindow::onSaveClicked);
    connect(copyToTemplatesPanel, &ClickablePanel::clicked, this,
            &SettingsWindow::onCopyToTemplatesClicked);
    connect(closePanel, &ClickablePanel::clicked, this, &QWidget::close);
    keys::escapeRuns(this, [this] { closePanel->click(); });
    connect(effectsCheck, &QCheckBox::clicked, this, &SettingsWindow::onEffectsClicked);
    connect(toolbarsVisibleCheck, &QCheckBox::clicked, this,
            &SettingsWindow::onToolbarsVisibleClicked);
}

void SettingsWindow::load()
{
    if (openTemplate(*measurementTemplateData, measurementTemplate)) {
        platform::db::FieldBinding::bind(companyBox, measurementTemplateData,
                                         measurementTemplate.company);
        platform::db::FieldBinding::bind(workBox, measurementTemplateData,
                                         measurementTemplate.work);
        platform::db::FieldBinding::bind(clientBox, measurementTemplateData,
                                         measurementTemplate.client);
        connect(measurementTemplateData, &platform::db::DataControl::repositioned, this,
                &SettingsWindow::showLogo);
        connect(measurementTemplateData, &platform::db::DataControl::rowChanged, this,
                &SettingsWindow::showLogo);
        measurementTemplateData->writePendingOnClose(this);
        showLogo();
    } else {
        // Without its template row the window offers nothing that would write the defaults.
        companyDefaultsFrame->setEnabled(false);
        savePanel->setEnabled(false);
    }
    if (const MainWindow* main = suite.mainWindowIfUp()) {
        toolbarsVisibleCheck->setChecked(main->toolbarsVisibleTicked());
        setWindowIcon(main->windowIcon());
        effectsCheck->setChecked(main->effectsFlag());
    }
    applyTheme();
    CentreForm(*this);
}

void SettingsWindow::applyTheme()
{
    suite.theme.ApplyControlTheme(*this, {.text = 7});
    suite.theme.ApplyFormTheme(*this);
    const QColor windowColour = backColour(*this);
    for (QWidget* control :
         std::initializer_list<QWidget*>{companyDefaultsFrame, effectsCheck, toolbarsVisibleCheck,
                                         copyToTemplatesPanel, savePanel, closePanel})
        setBackColour(*control, windowColour);
    const QColor boxColour = backColour(*companyBox);
    setBackColour(*workBox, boxColour);
    setBackColour(*clientBox, boxColour);
}

void SettingsWindow::showLogo()
{
    QImage logo;
    logo.loadFromData(measurementTemplateData->value(measurementTemplate.logo).toByteArray());
    if (logo.isNull()) {
        logoPicture->clear();
        return;
    }
    logoPicture->setPixmap(QPixmap::fromImage(logo.scaled(
        logoPicture->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || !control->isEnabled())
        return QWidget::eventFilter(watched, event);
    const bool panel =
        control == savePanel || control == copyToTemplatesPanel || control == closePanel;
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        if (panel)
            panelPointer(*static_cast<QLabel*>(control), event->type() == QEvent::Enter);
        break;
    case QEvent::KeyPress:
        if (control == companyBox || control == workBox || control == clientBox)
            savePanel->setEnabled(true);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsWindow::panelPointer(QLabel& panel, bool onPanel)
{
    setBackColour(panel, onPanel ? red : lightGrey);
    setTextColour(panel, onPanel ? lightGrey : blue);
    panel.repaint();
}

void SettingsWindow::onLogoClicked()
{
    const shell::LogoReplacement replaced = replaceLogo(
        *measurementTemplateData, measurementTemplate.logo, QStringLiteral(" Quintara: Serventa"));
    if (replaced == LogoReplacement::WriteRefused)
        platform::showMessage(measurementTemplateData->lastError(), {},
                              platform::PromptIcon::Exclamation);
    if (replaced != LogoReplacement::Replaced)
        return;
    // Opening afresh runs the load again on the stored row.
    suite.windows.close(kind());
    suite.windows.show(kind());
}

void SettingsWindow::onSaveClicked()
{
    if (measurementTemplateData->update())
        savePanel->setEnabled(false);
    else
        reportWriteFailure(measurementTemplate, measurementTemplateData->lastError());
}

// Takes the values as the window shows them, saved or not; the measurement template's own row
// is left to "Atualizar". Both templates are checked before either is written.
void SettingsWindow::onCopyToTemplatesClicked()
{
    const CompanyDefaults shown{companyBox->text(), workBox->text(), clientBox->text(),
                                measurementTemplateData->value(measurementTemplate.logo)};
    if (!openTemplate(*controlTemplateData, controlTemplate) ||
        !openTemplate(*modelsTemplateData, modelsTemplate))
        return;
    if (writeDefaults(*controlTemplateData, controlTemplate, shown))
        writeDefaults(*modelsTemplateData, modelsTemplate, shown);
}

void SettingsWindow::onEffectsClicked()
{
    if (MainWindow* main = suite.mainWindowIfUp())
        main->setEffectsFlag(effectsCheck->isChecked());
}

void SettingsWindow::onToolbarsVisibleClicked()
{
    MainWindow* main = suite.mainWindowIfUp();
    if (!main)
        return;
    const bool visible = toolbarsVisibleCheck->isChecked();
    main->setMainToolbarVisible(visible);
    main->setTopStripHeight(visible ? shownToolbarStripTwips : 0);
}

} // namespace shell

#include "moc_SettingsWindow.cpp"
