#include "shell/SettingsWindow.h"

#include "platform/database/DataControl.h"
#include "platform/database/FieldBinding.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "shell/ControlKit.h"
#include "shell/DataFileOpening.h"
#include "shell/MainWindow.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowCentring.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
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
    return {file,
            QStringLiteral("Dados"),
            QStringLiteral("Empresa"),
            QStringLiteral("Obra"),
            QStringLiteral("Cliente"),
            QStringLiteral("logo")};
}

const TemplateFields measurementTemplate = headerRowOf(QStringLiteral("\\sistema\\medicao.kvt"));
const TemplateFields controlTemplate = headerRowOf(QStringLiteral("\\sistema\\medic.kvt"));
const TemplateFields modelsTemplate{QStringLiteral("\\sistema\\modelos.kvt"),
                                    QStringLiteral("PhoneList"),
                                    QStringLiteral("titulo"),
                                    QStringLiteral("obra"),
                                    QStringLiteral("cliente"),
                                    QStringLiteral("log")};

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
// A picture larger than this is refused by the reader instead of exhausting memory.
constexpr int logoAllocationLimitMegabytes = 256;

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

QByteArray pngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

dadoscomuns::dadoscomuns(Suite& suite, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      suite(suite)
{
    setObjectName(kind());
    setWindowTitle(QStringLiteral(" Configurações gerais"));
    setFixedSize(platform::twips(8205), platform::twips(5715));
    buildControls();
    Form_Load();
}

void dadoscomuns::buildControls()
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

    Frame3 = kit::frame(this, QStringLiteral("Frame3"), QStringLiteral("   Empresas   "));
    auto* values = new QGridLayout(Frame3);
    const QString workTip = QStringLiteral("O nome do empreendimento / projeto.");
    Text3 = kit::box(Frame3, QStringLiteral("Text3"));
    workBox = kit::box(Frame3, QStringLiteral("Text42(2)"), {}, workTip);
    clientBox = kit::box(Frame3, QStringLiteral("Text42(11)"), {}, workTip);
    workBox->setMaxLength(boxMaxLength);
    clientBox->setMaxLength(boxMaxLength);
    Picture3 = kit::named<QLabel>(Frame3, QStringLiteral("Picture3"));
    Picture3->setFixedSize(platform::twips(logoWidthTwips), platform::twips(logoHeightTwips));
    Picture3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Picture3->setFrameShape(QFrame::Box);
    Picture3->setToolTip(QStringLiteral("Dê 2 cliques sobre a imagem para carregar outra"));
    auto* logoHint = new QLabel(QStringLiteral("Dois cliques para carregar"), Frame3);
    SSPanel2 = kit::panelButton(Frame3, QStringLiteral("SSPanel2"),
                                QStringLiteral("Default em todas as  novas medições e modelos"));
    values->addWidget(new QLabel(QStringLiteral("Empresa"), Frame3), 0, 0);
    values->addWidget(Text3, 0, 1, 1, 2);
    values->addWidget(new QLabel(QStringLiteral(" Empreendimento"), Frame3), 1, 0);
    values->addWidget(workBox, 1, 1, 1, 2);
    values->addWidget(new QLabel(QStringLiteral(" Cliente"), Frame3), 2, 0);
    values->addWidget(clientBox, 2, 1, 1, 2);
    values->addWidget(
        new QLabel(QStringLiteral("Logotipo de 6,5 x 1,7 cm (ou proporcional)"), Frame3), 3, 0, 1,
        3);
    values->addWidget(Picture3, 4, 0, 1, 2);
    values->addWidget(logoHint, 4, 2);
    values->addWidget(SSPanel2, 5, 0, 1, 3);
    layout->addWidget(Frame3);

    auto* bottom = new QHBoxLayout;
    Check1 =
        kit::checkBox(this, QStringLiteral("Check1"), QStringLiteral("Ativar efeitos especiais"));
    Check2 = kit::checkBox(this, QStringLiteral("Check2"),
                           QStringLiteral("Barras de ferramentas visíveis"));
    Check1->setChecked(true);
    Check2->setChecked(true);
    SSPanel1 = kit::panelButton(this, QStringLiteral("SSPanel1"), QStringLiteral("Atualizar"));
    pnlTitle = kit::panelButton(this, QStringLiteral("pnlTitle"), QStringLiteral("Fechar"));
    auto* switches = new QVBoxLayout;
    switches->addWidget(Check1);
    switches->addWidget(Check2);
    bottom->addLayout(switches, 1);
    bottom->addWidget(SSPanel1, 1);
    bottom->addWidget(pnlTitle, 1);
    layout->addLayout(bottom);

    Data7 = new platform::db::DataControl(this);
    Data7->setObjectName(QStringLiteral("Data7"));
    Data9 = new platform::db::DataControl(this);
    Data9->setObjectName(QStringLiteral("Data9"));
    Data11 = new platform::db::DataControl(this);
    Data11->setObjectName(QStringLiteral("Data11"));

    for (QWidget* watched : std::initializer_list<QWidget*>{Text3, workBox, clientBox, Picture3,
                                                            SSPanel1, SSPanel2, pnlTitle})
        watched->installEventFilter(this);
    connect(Check1, &QCheckBox::clicked, this, &dadoscomuns::Check1_Click);
    connect(Check2, &QCheckBox::clicked, this, &dadoscomuns::Check2_Click);
}

void dadoscomuns::Form_Load()
{
    if (openTemplate(*Data7, measurementTemplate)) {
        platform::db::FieldBinding::bind(Text3, Data7, measurementTemplate.company);
        platform::db::FieldBinding::bind(workBox, Data7, measurementTemplate.work);
        platform::db::FieldBinding::bind(clientBox, Data7, measurementTemplate.client);
        connect(Data7, &platform::db::DataControl::repositioned, this, &dadoscomuns::showLogo);
        connect(Data7, &platform::db::DataControl::rowChanged, this, &dadoscomuns::showLogo);
        Data7->writePendingOnClose(this);
        showLogo();
    } else {
        // Without its template row the window offers nothing that would write the defaults.
        Frame3->setEnabled(false);
        SSPanel1->setEnabled(false);
    }
    if (const frmMain* main = suite.mainWindowIfUp()) {
        Check2->setChecked(main->toolbarsVisibleTicked());
        setWindowIcon(main->windowIcon());
        Check1->setChecked(main->effectsFlag());
    }
    applyTheme();
    CentreForm(*this);
}

void dadoscomuns::applyTheme()
{
    suite.theme.ApplyControlTheme(*this, 7, 0, 0, 0, 0, 0);
    suite.theme.ApplyFormTheme(*this);
    const QColor windowColour = backColour(*this);
    for (QWidget* control :
         std::initializer_list<QWidget*>{Frame3, Check1, Check2, SSPanel2, SSPanel1, pnlTitle})
        setBackColour(*control, windowColour);
    const QColor boxColour = backColour(*Text3);
    setBackColour(*workBox, boxColour);
    setBackColour(*clientBox, boxColour);
}

void dadoscomuns::showLogo()
{
    QImage logo;
    logo.loadFromData(Data7->value(measurementTemplate.logo).toByteArray());
    if (logo.isNull()) {
        Picture3->clear();
        return;
    }
    Picture3->setPixmap(QPixmap::fromImage(logo.scaled(
        Picture3->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool dadoscomuns::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || !control->isEnabled())
        return QWidget::eventFilter(watched, event);
    const bool panel = control == SSPanel1 || control == SSPanel2 || control == pnlTitle;
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        if (panel)
            panelPointer(*static_cast<QLabel*>(control), event->type() == QEvent::Enter);
        break;
    case QEvent::KeyPress:
        if (control == Text3 || control == workBox || control == clientBox)
            SSPanel1->setEnabled(true);
        break;
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (mouse.button() == Qt::LeftButton &&
            control->rect().contains(mouse.position().toPoint()))
            return click(control);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool dadoscomuns::click(QWidget* control)
{
    if (control == Picture3)
        Picture3_Click();
    else if (control == SSPanel1)
        SSPanel1_Click();
    else if (control == SSPanel2)
        SSPanel2_Click();
    else if (control == pnlTitle)
        close();
    else
        return false;
    return true;
}

void dadoscomuns::panelPointer(QLabel& panel, bool onPanel)
{
    setBackColour(panel, onPanel ? red : lightGrey);
    setTextColour(panel, onPanel ? lightGrey : blue);
    panel.repaint();
}

void dadoscomuns::Picture3_Click()
{
    const auto answer = platform::showMessage(
        QStringLiteral(" Substituindo o logotipo atual no Banco de Dados. Continuar? "),
        QStringLiteral(" Quintara: Serventa"), platform::PromptIcon::Question,
        platform::PromptButtons::OkCancel, 1);
    if (answer != platform::PromptAnswer::Ok)
        return;
    const platform::BusyPointer busy;
    const QString file =
        platform::prompt().openFileName({QStringLiteral(" Carregar arquivo de imagem"),
                                         QStringLiteral("Arquivos de imagem *.* (*)"),
                                         {},
                                         {}});
    if (file.isEmpty())
        return;
    QImageReader::setAllocationLimit(logoAllocationLimitMegabytes);
    QImageReader reader(file);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        platform::showMessage(reader.errorString(), {}, platform::PromptIcon::Exclamation);
        return;
    }
    const QVariant storedLogo = Data7->value(measurementTemplate.logo);
    Data7->setValue(measurementTemplate.logo, pngBytes(picture));
    if (!Data7->update()) {
        Data7->setValue(measurementTemplate.logo, storedLogo);
        platform::showMessage(Data7->lastError(), {}, platform::PromptIcon::Exclamation);
        return;
    }
    // Opening afresh runs the load again on the stored row.
    suite.windows.close(kind());
    suite.windows.show(kind());
}

void dadoscomuns::SSPanel1_Click()
{
    if (Data7->update())
        SSPanel1->setEnabled(false);
    else
        reportWriteFailure(measurementTemplate, Data7->lastError());
}

// Takes the values as the window shows them, saved or not; the measurement template's own row
// is left to "Atualizar". Both templates are checked before either is written.
void dadoscomuns::SSPanel2_Click()
{
    const CompanyDefaults shown{Text3->text(), workBox->text(), clientBox->text(),
                                Data7->value(measurementTemplate.logo)};
    if (!openTemplate(*Data9, controlTemplate) || !openTemplate(*Data11, modelsTemplate))
        return;
    if (writeDefaults(*Data9, controlTemplate, shown))
        writeDefaults(*Data11, modelsTemplate, shown);
}

void dadoscomuns::Check1_Click()
{
    if (frmMain* main = suite.mainWindowIfUp())
        main->setEffectsFlag(Check1->isChecked());
}

void dadoscomuns::Check2_Click()
{
    frmMain* main = suite.mainWindowIfUp();
    if (!main)
        return;
    const bool visible = Check2->isChecked();
    main->setMainToolbarVisible(visible);
    main->setTopStripHeight(visible ? shownToolbarStripTwips : 0);
}

} // namespace shell
