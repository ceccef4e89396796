/*
 * Builds the welcome tab's frame of firm details and bidding alerts, binds its boxes and ticks to
 * fields of the firm record source, and runs the settings lock, the tidying of amounts and days,
 * the hover hints and the logo's size. The hidden height and width boxes carry the logo's size to
 * and from the row: applyLogoSize reads them, mouse drags step the size, and keepLogoSize writes
 * it back as the window closes. The hidden tick bound to `bol` carries the lock, which
 * onLockClicked sets before saving and followBoundFile applies again.
 */
#include "contracts/WelcomeTab.h"

#include "artwork/Artwork.h"
#include "contracts/CnpjAndWorkingDays.h"
#include "contracts/TabControls.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/locale/Dates.h"
#include "platform/locale/Numbers.h"
#include "platform/longtext/PlainTextBox.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/FocusGuard.h"
#include "platform/window/Twips.h"
#include "shell/Clock.h"
#include "shell/ControlKit.h"
#include "shell/TwipsGeometry.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace contracts {

namespace kit = shell::kit;
using platform::twips;
using platform::db::FieldBinding;

namespace {

// The headings of the firm's limits and percentages, which also name their boxes.
const QString firmLimitsHeading = QStringLiteral("Limites (R$)");
const QString firmPercentageHeading = QStringLiteral("% Permitida");

// The logo's right edge stays here, in the window's twips.
constexpr int logoRight = 13400;
// With logoRight this fixes the logo's top-right corner; placeLogo subtracts the width from
// logoRight, so growing extends the picture leftwards and downwards.
constexpr int logoTop = 1100;
// The logo grows below this height and shrinks above the smallest, 3 % a step.
constexpr double logoTallest = 7200;
constexpr double logoSmallest = 200;
constexpr double logoStep = 1.03;

// Thousands grouping and always two decimals, used by tidyAmount for every limit box.
const QString amountFormat = QStringLiteral("#,###,##0.00");
const QString logoHint = QStringLiteral("   Arraste com o botão direito ou esquerdo do mouse.   ");

} // namespace

// The order matters: the frame is built before the lock list, the bindings and the connections,
// because all of them read the pointers that buildSettingsFrame sets.
WelcomeTab::WelcomeTab(platform::db::DataControl& firm, QWidget& logoLayer,
                       const shell::Clock& clock, QWidget* parent)
    : QWidget(parent), clock(clock), firmRow(firm)
{
    buildSettingsFrame();
    // The lock, sweep and merge controls sit outside the frame. Neither the lock button nor the
    // sweep button is in the lock list, so the frame can always be opened again.
    lockButton = kit::button(this, QStringLiteral("Command5"), QStringLiteral("&Travar e salvar"),
                             QStringLiteral("Desabilita as edições nas caixas de texto (alterna)"));
    shell::setGeometryTwips(lockButton, 9300, 5400, 1800, 400);
    sweepAllButton =
        kit::button(this, QStringLiteral("Command29"), QStringLiteral("Varrer &Geral"));
    shell::setGeometryTwips(sweepAllButton, 9300, 5900, 1800, 400);
    mergeCellsCheck = kit::checkBox(
        this, QStringLiteral("SSCheck1"), QStringLiteral("Mescla&r células"),
        QStringLiteral("Mescla células das planilhas (títulos repetidos não são exibidos)"));
    shell::setGeometryTwips(mergeCellsCheck, 9300, 6400, 2400, 300);
    applyLogoSizeButton = kit::button(this, QStringLiteral("Command30"), QString());
    applyLogoSizeButton->hide();
    // These start at the same 240 by 165 as logoHeight and logoWidth, so applyLogoSize before any
    // row is read keeps that size; bindFirm ties the first two to the fields `h` and `w`.
    logoHeightBox = kit::hiddenBox(this, QStringLiteral("Text59"), QStringLiteral("240"));
    logoWidthBox = kit::hiddenBox(this, QStringLiteral("Text60"), QStringLiteral("165"));
    sortStateBox = kit::hiddenBox(this, QStringLiteral("Text54"), QStringLiteral("1"));
    // The logo lives on logoLayer rather than on this tab. Scaled contents stretch the picture to
    // whatever geometry placeLogo gives it.
    logo = kit::named<QLabel>(&logoLayer, QStringLiteral("Image1"));
    logo->setScaledContents(true);
    logo->setToolTip(QStringLiteral("Igreja de São Pedro. Mariana-MG"));

    // Every control the lock disables. The CNPJ check button is not listed, so a locked CNPJ can
    // still be checked; lockAlso adds other tabs' controls to this list.
    settingsLockControls = {firmNameBox,           firmCnpjBox,           firmAddressBox,
                            firmReferenceBox,      firmDateBox,           userBox,
                            firmNotesBox,          priceQuoteLimitBox,    publicTenderLimitBox,
                            inviteLimitBox,        warningDaysBox,        todayButton,
                            inviteAlertCheck,      priceQuoteAlertCheck,  publicTenderAlertCheck,
                            deadlineAlertCheck,    userDefinedAlertCheck, measurementAlertCheck,
                            userDefinedPercentBox, userDefinedLimitBox,   invitePercentBox,
                            priceQuotePercentBox,  publicTenderPercentBox};
    bindFirm(firm);
    connect(mergeCellsCheck, &QCheckBox::clicked, this, &WelcomeTab::onMergeCellsClicked);
    connect(applyLogoSizeButton, &QPushButton::clicked, this, &WelcomeTab::applyLogoSize);
    connect(lockButton, &QPushButton::clicked, this, &WelcomeTab::onLockClicked);
    connect(checkCnpjButton, &QPushButton::clicked, this, &WelcomeTab::onCheckCnpjClicked);
    connect(todayButton, &QPushButton::clicked, this,
            [this] { firmDateBox->setText(todayButton->text()); });
    connect(measurementAlertCheck, &QCheckBox::clicked, this, &WelcomeTab::sweepSwitched);
    connect(sweepAllButton, &QPushButton::clicked, this, &WelcomeTab::sweepAllClicked);

    // Amounts and days are tidied when editing ends, so that they can be typed freely; what
    // the row shows when read is tidied too, without making it an edit.
    for (QLineEdit* limit :
         {inviteLimitBox, priceQuoteLimitBox, publicTenderLimitBox, userDefinedLimitBox})
        connect(limit, &QLineEdit::editingFinished, this,
                [this, limit] { tidyAmount(limit, true); });
    connect(warningDaysBox, &QLineEdit::editingFinished, this, [this] { tidyDays(true); });
    // Just before the row is written the amounts are tidied as edits, so the tidied text is what
    // gets stored. After moving to another row only the display is tidied.
    connect(&firm, &platform::db::DataControl::aboutToWriteRow, this, [this] { tidyAll(true); });
    connect(&firm, &platform::db::DataControl::repositioned, this, [this] { tidyAll(false); });
    connect(&firm, &platform::db::DataControl::rowChanged, this, [this](int row) {
        if (row == firmRow.position() && !firmRow.isEditing())
            tidyAll(false); // the row as written or as it was before a cancelled edit
    });

    // These watched controls send their hint to the banner from eventFilter when the mouse enters
    // them.
    for (QWidget* hinting :
         std::initializer_list<QWidget*>{todayButton, lockButton, checkCnpjButton, logo})
        hinting->installEventFilter(this);
    // Without tracking, Qt sends moves only while a button is held; the hint on every plain pass
    // over the logo needs them all.
    logo->setMouseTracking(true);
    // The window's Close event reaches eventFilter, which writes the logo's size into the row's
    // boxes.
    if (QWidget* window = logoLayer.window())
        window->installEventFilter(this);
}

void WelcomeTab::buildSettingsFrame()
{
    settingsFrame =
        kit::frame(this, QStringLiteral("Frame1"),
                   QStringLiteral("   Identificação do Usuário / Configurações de Alertas   "));
    shell::setGeometryTwips(settingsFrame, 120, 120, 9000, 6600);
    QGroupBox* frame = settingsFrame;
    auto* rows = new QGridLayout(frame);
    // add hands back the same pointer with its own type, so box, check and the button call keep
    // their concrete types for the assignments.
    const auto add = [&](auto* widget, int row, int column, int span = 1) {
        rows->addWidget(widget, row, column, 1, span);
        return widget;
    };
    const auto label = [&](const QString& text, int row, int column, int span = 1) {
        add(new QLabel(text, frame), row, column, span);
    };
    const auto box = [&](const QString& name, int row, int column, int span = 1) {
        return add(kit::box(frame, name), row, column, span);
    };
    const auto check = [&](const QString& name, const QString& caption, int row, int span) {
        return add(kit::checkBox(frame, name, caption), row, 0, span);
    };
    // The grid has four columns: labels in 0, boxes from 1, and in the alert rows the limits in 2
    // and the percentages in 3.
    label(QStringLiteral("Empresa"), 0, 0);
    firmNameBox = box(QStringLiteral("Text10"), 0, 1, 3);
    label(QStringLiteral("CNPJ"), 1, 0);
    firmCnpjBox = box(QStringLiteral("Text9"), 1, 1, 2);
    // Widens the box so that a full formatted CNPJ fits without scrolling.
    kit::keepRoomFor(firmCnpjBox, longestCnpj);
    checkCnpjButton =
        add(kit::button(frame, QStringLiteral("SSCommand2"), QStringLiteral("&Verificar"),
                        QStringLiteral("Verifica a validade do CNPJ")),
            1, 3);
    label(QStringLiteral("Endereço"), 2, 0);
    firmAddressBox = box(QStringLiteral("Text35"), 2, 1, 3);
    label(QStringLiteral("Referência"), 3, 0);
    firmReferenceBox = box(QStringLiteral("Text5"), 3, 1, 3);
    label(QStringLiteral("Data"), 4, 0);
    firmDateBox = box(QStringLiteral("Text8"), 4, 1);
    todayButton = add(
        kit::button(frame, QStringLiteral("Command4"), platform::formatShortDate(clock.today())), 4,
        2);
    // Ctrl+; in the date box puts today's date into it, as in a spreadsheet.
    platform::runByKey(*todayButton, QKeySequence(Qt::CTRL | Qt::Key_Semicolon), firmDateBox);
    label(QStringLiteral("Usuário"), 5, 0);
    userBox = box(QStringLiteral("Text4"), 5, 1, 3);
    label(QStringLiteral("Observações"), 6, 0);
    firmNotesBox =
        add(kit::named<platform::text::PlainTextBox>(frame, QStringLiteral("Text16")), 6, 1, 3);
    firmNotesBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    firmNotesBox->setTabChangesFocus(true);
    // Twice the height of a one-line box, so the notes show about two lines and scroll for more.
    firmNotesBox->setMaximumHeight(firmNameBox->sizeHint().height() * 2);
    label(QStringLiteral("Alertar quando atingir o percentual permitido pela Lei 8666 / outro"), 7,
          0, 4);
    label(firmLimitsHeading, 8, 2);
    label(firmPercentageHeading, 8, 3);
    // In rows 9 to 12 each tick spans columns 0 and 1, its limit sits under the limits heading in
    // column 2 and its percentage under the percentage heading in column 3.
    inviteAlertCheck = check(QStringLiteral("Check3"), QStringLiteral("Carta C&onvite"), 9, 2);
    inviteLimitBox = box(QStringLiteral("Text33"), 9, 2);
    invitePercentBox = box(QStringLiteral("Text1"), 9, 3);
    priceQuoteAlertCheck =
        check(QStringLiteral("Check5"), QStringLiteral("Tomada d&e Preços"), 10, 2);
    priceQuoteLimitBox = box(QStringLiteral("Text11"), 10, 2);
    priceQuotePercentBox = box(QStringLiteral("Text32"), 10, 3);
    publicTenderAlertCheck =
        check(QStringLiteral("Check6"), QStringLiteral("Co&ncorreência Pública"), 11, 2);
    publicTenderLimitBox = box(QStringLiteral("Text2"), 11, 2);
    publicTenderPercentBox = box(QStringLiteral("Text34"), 11, 3);
    userDefinedAlertCheck =
        check(QStringLiteral("Check1"), QStringLiteral("De&finido pelo Usuário"), 12, 2);
    userDefinedLimitBox = box(QStringLiteral("Text37"), 12, 2);
    userDefinedPercentBox = box(QStringLiteral("Text36"), 12, 3);
    for (QLineEdit* percent :
         {invitePercentBox, priceQuotePercentBox, publicTenderPercentBox, userDefinedPercentBox})
        percent->setToolTip(QStringLiteral("Número referente ao percentual permitido. Mantenha o "
                                           "0 (zero) não havendo limite."));
    deadlineAlertCheck =
        check(QStringLiteral("Check7"),
              QStringLiteral("Alertar ao ser ultrapassado o pra&zo do contrato"), 13, 2);
    warningDaysBox = box(QStringLiteral("Text3"), 13, 2);
    label(QStringLiteral("dias antes"), 13, 3);
    measurementAlertCheck = check(
        QStringLiteral("Check10"),
        QStringLiteral("Alertar quando as medições ultrapassarem o va&lor do contrato"), 14, 4);
    // This tick is never shown; it only holds the lock state for the field `bol`.
    settingsLockedCheck = kit::checkBox(frame, QStringLiteral("Check8"), QString());
    settingsLockedCheck->hide();
}

void WelcomeTab::bindFirm(platform::db::DataControl& firm)
{
    const std::initializer_list<std::pair<QLineEdit*, const char*>> boxes = {
        {firmNameBox, "nome"},
        {firmCnpjBox, "cnpj"},
        {firmAddressBox, "end"},
        {firmReferenceBox, "ref"},
        {userBox, "usu"},
        {inviteLimitBox, "cconvite"},
        {invitePercentBox, "l1"},
        {priceQuoteLimitBox, "tomada"},
        {priceQuotePercentBox, "l2"},
        {publicTenderLimitBox, "concorre"},
        {publicTenderPercentBox, "l3"},
        {userDefinedLimitBox, "limite4"},
        {userDefinedPercentBox, "l4"},
        {warningDaysBox, "dd"},
        {logoHeightBox, "h"},
        {logoWidthBox, "w"}};
    // Each pair ties a box to the firm field of that name; the logo's hidden size boxes join the
    // row this way.
    for (const auto& [box, field] : boxes)
        FieldBinding::bind(box, &firm, QLatin1String(field));
    FieldBinding::bind(firmNotesBox, &firm, QStringLiteral("obs"));
    // The date box goes through the date binding, not the plain text one.
    FieldBinding::bindDate(firmDateBox, &firm, QStringLiteral("data"));
    const std::initializer_list<std::pair<QCheckBox*, const char*>> ticks = {
        {inviteAlertCheck, "cc"},       {priceQuoteAlertCheck, "tm"},
        {publicTenderAlertCheck, "cp"}, {userDefinedAlertCheck, "check4"},
        {deadlineAlertCheck, "pz"},     {measurementAlertCheck, "checkmed"},
        {settingsLockedCheck, "bol"}};
    for (const auto& [tick, field] : ticks)
        FieldBinding::bind(tick, &firm, QLatin1String(field));
    // A refused value is named by the box's label, or by its line's (as it reads, without the
    // mark of its letter) and its column's.
    const auto lineAndColumn = [](const QCheckBox* line, const QString& column) {
        // For example, "Carta C&onvite" with the limits heading names the field "Carta Convite:
        // Limites (R$)".
        return QString(line->text()).remove(u'&') + QStringLiteral(": ") + column;
    };
    const QString& limits = firmLimitsHeading;
    const QString& percentage = firmPercentageHeading;
    const std::initializer_list<std::pair<const char*, QString>> captions = {
        {"data", QStringLiteral("Data")},
        {"cconvite", lineAndColumn(inviteAlertCheck, limits)},
        {"l1", lineAndColumn(inviteAlertCheck, percentage)},
        {"tomada", lineAndColumn(priceQuoteAlertCheck, limits)},
        {"l2", lineAndColumn(priceQuoteAlertCheck, percentage)},
        {"concorre", lineAndColumn(publicTenderAlertCheck, limits)},
        {"l3", lineAndColumn(publicTenderAlertCheck, percentage)},
        {"limite4", lineAndColumn(userDefinedAlertCheck, limits)},
        {"l4", lineAndColumn(userDefinedAlertCheck, percentage)},
        {"dd", QStringLiteral("dias antes")}};
    // Only these fields get a caption here; the others keep whatever the record source names them
    // by.
    for (const auto& [field, caption] : captions)
        firm.setFieldCaption(QLatin1String(field), caption);
}

void WelcomeTab::lockAlso(const QList<QWidget*>& controls)
{
    settingsLockControls += controls;
}

void WelcomeTab::applySettingsLock(bool locked)
{
    for (QWidget* control : settingsLockControls)
        control->setEnabled(!locked);
    lockButton->setText(locked ? QStringLiteral("&Editar") : QStringLiteral("&Travar e salvar"));
}

void WelcomeTab::followBoundFile()
{
    // The lock follows whatever the row stores, locked or open, so a file bound after another
    // never inherits the previous state.
    applySettingsLock(settingsLockedCheck->isChecked());
    applyLogoSize();
}

// Locks or opens the frame, whichever the caption offers, with a date and the empty percentages
// and limits made 0, and saves the row; a row the file refuses (text that is no amount, no
// date) changes nothing of the frame.
void WelcomeTab::onLockClicked()
{
    // Text that names no date stays as typed, for the file to refuse with its date message.
    if (firmDateBox->text().trimmed().isEmpty())
        firmDateBox->setText(platform::formatShortDate(clock.today()));
    // Empty percentages and limits become "0" before the write; text that is no number is left for
    // the file to refuse.
    for (QLineEdit* box :
         {invitePercentBox, inviteLimitBox, priceQuoteLimitBox, publicTenderLimitBox,
          userDefinedLimitBox, priceQuotePercentBox, publicTenderPercentBox, userDefinedPercentBox})
        if (box->text().trimmed().isEmpty())
            box->setText(QStringLiteral("0"));
    // The caption chooses the direction: "&Travar e salvar" means lock, "&Editar" means open.
    // applySettingsLock keeps the caption in step.
    const bool lock = lockButton->text() == QLatin1String("&Travar e salvar");
    // Set before update, so that the row is written with the new lock state.
    settingsLockedCheck->setChecked(lock);
    // A row the file refuses leaves the frame as it was, open for the user to mend it.
    if (firmRow.position() >= 0 && !firmRow.update()) {
        // The hidden tick goes back, so it again matches the frame that is still shown.
        settingsLockedCheck->setChecked(!lock);
        return;
    }
    // With no current row (position below zero) nothing is saved, but the lock still changes.
    applySettingsLock(lock);
}

void WelcomeTab::onCheckCnpjClicked()
{
    // An empty box gives no message at all.
    const QString cnpj = firmCnpjBox->text();
    if (cnpj.isEmpty())
        return;
    platform::showMessage(isValidCnpj(cnpj) ? QStringLiteral("CNPJ válido!")
                                            : QStringLiteral("CNPJ inválido!"));
}

// A limit box keeps a number, shown with thousands and two decimals, 0 when empty; text that is
// no amount stays as typed, for the file to refuse. Tidying what the binding shows is no edit of
// the row: the value stays the one stored.
void WelcomeTab::tidyAmount(QLineEdit* box, bool asEdit)
{
    // Empty and unreadable differ here: an empty box becomes 0 formatted with two decimals, while
    // "abc" reads as no number and returns unchanged.
    const bool empty = box->text().trimmed().isEmpty();
    const std::optional<double> amount = platform::readNumber(box->text());
    if (!empty && !amount)
        return;
    const QString tidy = platform::formatNumber(amount.value_or(0), amountFormat);
    // Text already in its tidy form is not set again, so no signal fires for nothing.
    if (tidy == box->text())
        return;
    // With asEdit false the box's signals are blocked while its text is set, so nothing connected
    // to them hears the tidy. With asEdit true the null blocker blocks nothing.
    const QSignalBlocker quiet(asEdit ? nullptr : box);
    box->setText(tidy);
}

void WelcomeTab::tidyDays(bool asEdit)
{
    // Only an empty box becomes "0"; any other text, number or not, stays as typed.
    if (!warningDaysBox->text().trimmed().isEmpty())
        return;
    const QSignalBlocker quiet(asEdit ? nullptr : warningDaysBox);
    warningDaysBox->setText(QStringLiteral("0"));
}

void WelcomeTab::tidyAll(bool asEdit)
{
    for (QLineEdit* limit :
         {inviteLimitBox, priceQuoteLimitBox, publicTenderLimitBox, userDefinedLimitBox})
        tidyAmount(limit, asEdit);
    tidyDays(asEdit);
}

// Handles the logo drag and its hint, the entry hints of three controls, and the window's close.
bool WelcomeTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == logo && event->type() == QEvent::MouseMove) {
        emit hinted(logoHint);
        const Qt::MouseButtons held = static_cast<QMouseEvent*>(event)->buttons();
        // The test is for exactly one button: with both held the logo neither grows nor shrinks.
        if (held == Qt::LeftButton && logoHeight < logoTallest)
            stepLogo(true);
        else if (held == Qt::RightButton && logoHeight > logoSmallest)
            stepLogo(false);
    } else if (event->type() == QEvent::Enter) {
        if (watched == todayButton)
            emit hinted(QStringLiteral("   Lança a data de hoje na caixa de texto.   "));
        else if (watched == lockButton)
            emit hinted(
                QStringLiteral("   Desabilita as edições nas caixas de texto (alterna).   "));
        else if (watched == checkCnpjButton)
            emit hinted(QStringLiteral("   Verifica a validade do CNPJ.   "));
    } else if (event->type() == QEvent::Close && watched == logo->window()) {
        keepLogoSize(); // the row takes the boxes as the window closes
    }
    // Every event goes on to the base class afterwards, so none is consumed here.
    return QWidget::eventFilter(watched, event);
}

void WelcomeTab::keepLogoSize()
{
    // Rounded to whole twips: a height of 247.2 is stored as "247".
    logoHeightBox->setText(platform::formatNumber(logoHeight, QStringLiteral("0")));
    logoWidthBox->setText(platform::formatNumber(logoWidth, QStringLiteral("0")));
}

// One step of the logo's growth or shrinking, its right edge kept in place.
void WelcomeTab::stepLogo(bool grow)
{
    logoHeight = grow ? logoHeight * logoStep : logoHeight / logoStep;
    logoWidth = grow ? logoWidth * logoStep : logoWidth / logoStep;
    placeLogo();
}

void WelcomeTab::placeLogo()
{
    // The picture is painted once for the program; every later window only places it.
    static const QImage picture = artwork::backgroundPicture(1);
    // The pixmap is set only when the label has none, so a later call only moves and resizes.
    if (logo->pixmap().isNull())
        logo->setPixmap(QPixmap::fromImage(picture));
    // A width of 165 puts the left edge at 13235 twips and the right edge at 13400.
    logo->setGeometry(twips(logoRight - logoWidth), twips(logoTop), twips(logoWidth),
                      twips(logoHeight));
}

bool WelcomeTab::measurementAlertOn() const
{
    return measurementAlertCheck->isChecked();
}

void WelcomeTab::showLogo(bool shown)
{
    logo->setVisible(shown);
}

// The logo at its stored size, its right edge where the window keeps it.
void WelcomeTab::applyLogoSize()
{
    // An unreadable or empty box keeps the size the logo already has.
    logoHeight = platform::readNumber(logoHeightBox->text()).value_or(logoHeight);
    logoWidth = platform::readNumber(logoWidthBox->text()).value_or(logoWidth);
    placeLogo();
}

void WelcomeTab::onMergeCellsClicked()
{
    emit mergeCellsClicked(mergeCellsCheck->isChecked());
}

} // namespace contracts

#include "moc_WelcomeTab.cpp"
