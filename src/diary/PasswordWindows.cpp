#include "diary/PasswordWindows.h"

#include "diary/Centring.h"
#include "diary/PasswordHash.h"
#include "platform/database/Database.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Pace.h"
#include "platform/window/Twips.h"
#include "shell/Colours.h"
#include "shell/ControlKit.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace diary {

namespace {

using namespace shell;

const QColor boxColour(255, 253, 240);
const QString promptText = QStringLiteral("Digite a senha de acesso ao Talvoran Zefira");

void colourWindow(QWidget& window)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, shell::sand);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

QLineEdit* passwordBox(QWidget* parent, const QString& name)
{
    QLineEdit* box = kit::box(parent, name);
    box->setEchoMode(QLineEdit::Password);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, boxColour);
    box->setPalette(palette);
    return box;
}

Qt::WindowFlags fixedDialog()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
           Qt::WindowCloseButtonHint;
}

// The wait after the n-th wrong try: half a second, doubled at each try, at most eight.
int waitAfter(int tries)
{
    constexpr int firstWait = 500;
    constexpr int longestWait = 8000;
    int wait = firstWait;
    for (int n = 1; n < tries && wait < longestWait; ++n)
        wait *= 2;
    return std::min(wait, longestWait);
}

// Why the models file, where the password is kept, could not be opened, naming the file: one
// that is not the models file, or lacks what the gate reads, is taken for damaged.
QString unopenedModelsText(const platform::db::OpenError& error, const QString& path)
{
    using platform::db::OpenFailure;
    const bool damaged = error.failure == OpenFailure::NotADatabase ||
                         error.failure == OpenFailure::MissingTable ||
                         error.failure == OpenFailure::MissingField;
    const QString name = QFileInfo(path).fileName();
    return platform::db::openRefusal(
               damaged ? platform::db::OpenError{OpenFailure::Damaged, {}} : error, name) +
           texts::DiaryNotOpened;
}

} // namespace

PasswordWindow::PasswordWindow(const QString& modelsPath, Actions actions, QWidget* parent)
    : QDialog(parent, fixedDialog()), store(modelsPath), actions(std::move(actions))
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Senha do Talvoran Zefira"));
    colourWindow(*this);

    promptLabel = kit::label(this, QStringLiteral("Label5"), promptText);
    passwordBox = diary::passwordBox(this, QStringLiteral("Text2"));
    checkButton = kit::button(this, QStringLiteral("Command1"), QStringLiteral("&Ok"),
                              QStringLiteral("Libera o Zefira"));
    // Enter in the box does not press "&Ok".
    checkButton->setAutoDefault(false);
    checkButton->setDefault(false);
    connect(checkButton, &QPushButton::clicked, this, &PasswordWindow::onOkClicked);

    auto* rows = new QGridLayout(this);
    rows->addWidget(promptLabel, 0, 0, 1, 2);
    rows->addWidget(passwordBox, 1, 0);
    rows->addWidget(checkButton, 1, 1);
    setFixedSize(std::max(platform::twips(5317), sizeHint().width()),
                 std::max(platform::twips(975), sizeHint().height()));
    passwordBox->setFocus();

    move(x(), platform::twips(1859));
    CentreFormHorizontally(*this);
}

bool PasswordWindow::load()
{
    platform::db::OpenError fileError;
    const std::optional<QString> read = store.stored(&fileError);
    if (fileError.failure != platform::db::OpenFailure::None) {
        refuse(unopenedModelsText(fileError, store.filePath()));
        return false;
    }
    if (!read || password::storedForm(*read) == password::Stored::Damaged) {
        refuse(texts::UnreadablePassword);
        return false;
    }
    stored = *read;
    if (stored.isEmpty()) {
        pass();
        return false;
    }
    return true;
}

void PasswordWindow::onOkClicked()
{
    if (opened || !checkButton->isEnabled())
        return;
    switch (password::checkPassword(passwordBox->text(), stored)) {
    case password::Check::Matches:
        hashKeptPassword();
        pass();
        return;
    case password::Check::Unreadable:
        refuse(texts::UnreadablePassword);
        return;
    case password::Check::DoesNotMatch:
        break;
    }
    ++tries;
    platform::showMessage(texts::WrongPassword);
    checkButton->setEnabled(false);
    QTimer::singleShot(platform::paced(waitAfter(tries)), this,
                       [button = QPointer<QPushButton>(checkButton)] {
                           if (button)
                               button->setEnabled(true);
                       });
}

// A password the models file still keeps as typed is kept hashed from its first right try on; a
// file that cannot take it keeps it as it was, and the diary opens all the same.
void PasswordWindow::hashKeptPassword()
{
    if (password::storedForm(stored) != password::Stored::Plain)
        return;
    const QString hash = password::hashPassword(passwordBox->text());
    if (!hash.isEmpty() && store.store(hash))
        stored = hash;
}

void PasswordWindow::pass()
{
    opened = true;
    hide();
    if (actions.runMain)
        actions.runMain();
    close();
}

void PasswordWindow::refuse(const QString& message)
{
    platform::showMessage(message, {}, platform::PromptIcon::Exclamation);
    close();
}

void PasswordWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closed without the right password: no other window exists, and the program ends.
    if (!opened && !ended) {
        ended = true;
        if (actions.endProgram)
            actions.endProgram();
    }
}

void PasswordWindow::reject()
{
    close();
}

PasswordChangeWindow::PasswordChangeWindow(const QString& modelsPath, QWidget* parent)
    : QDialog(parent, fixedDialog()), store(modelsPath)
{
    setObjectName(QStringLiteral("frmPasswordChange"));
    setWindowTitle(QStringLiteral("Alterar Senha do Talvoran Zefira"));
    colourWindow(*this);

    auto* promptLabel = kit::label(this, QStringLiteral("Label5"), promptText);
    auto* currentLabel =
        kit::label(this, QStringLiteral("Label1"), QStringLiteral("Senha do Talvoran Nusk"));
    currentBox = passwordBox(this, QStringLiteral("Text1"));
    auto* newLabel = kit::label(this, QStringLiteral("Label3"), QStringLiteral("Nova senha"));
    newBox = passwordBox(this, QStringLiteral("Text6"));
    auto* confirmationLabel =
        kit::label(this, QStringLiteral("Label4"), QStringLiteral("Confirmar nova senha"));
    confirmationBox = passwordBox(this, QStringLiteral("Text7"));
    okButton = kit::button(this, QStringLiteral("Command1"), QStringLiteral("&Ok"),
                           QStringLiteral("Altera a senha atual"));
    closeButton = kit::button(this, QStringLiteral("Command2"), QStringLiteral("&Fechar"),
                              QStringLiteral("Fecha o formulário"));
    okButton->setAutoDefault(false);
    closeButton->setAutoDefault(false);
    connect(okButton, &QPushButton::clicked, this, &PasswordChangeWindow::onOkClicked);
    connect(closeButton, &QPushButton::clicked, this, &PasswordChangeWindow::onCloseClicked);
    shell::keys::escapeClicks(this, closeButton);

    auto* rows = new QGridLayout(this);
    rows->addWidget(promptLabel, 0, 0, 1, 3);
    rows->addWidget(currentLabel, 1, 0);
    rows->addWidget(currentBox, 1, 1);
    rows->addWidget(okButton, 1, 2);
    rows->addWidget(newLabel, 2, 0);
    rows->addWidget(newBox, 2, 1);
    rows->addWidget(closeButton, 2, 2);
    rows->addWidget(confirmationLabel, 3, 0);
    rows->addWidget(confirmationBox, 3, 1);
    setFixedSize(std::max(platform::twips(5317), sizeHint().width()),
                 std::max(platform::twips(1729), sizeHint().height()));
    CentreFormHorizontally(*this);
}

void PasswordChangeWindow::onOkClicked()
{
    const std::optional<QString> stored = store.stored();
    if (!stored) {
        platform::showMessage(texts::PasswordNotChanged, {}, platform::PromptIcon::Exclamation);
        return;
    }
    if (!stored->isEmpty() &&
        password::checkPassword(currentBox->text(), *stored) != password::Check::Matches) {
        platform::showMessage(texts::WrongCurrentPassword);
        return;
    }
    if (confirmationBox->text() != newBox->text()) {
        platform::showMessage(texts::PasswordsDiffer);
        return;
    }
    const QString hash = password::hashPassword(newBox->text());
    const bool madeHash = newBox->text().isEmpty() || !hash.isEmpty();
    QString readOnly;
    if (!madeHash || !store.store(hash, &readOnly)) {
        platform::showMessage(readOnly.isEmpty()
                                  ? texts::PasswordNotChanged
                                  : texts::PasswordNotChanged + QStringLiteral("\r\n") + readOnly,
                              {}, platform::PromptIcon::Exclamation);
        return;
    }
    platform::showMessage(texts::PasswordChanged);
    close();
}

void PasswordChangeWindow::onCloseClicked()
{
    close();
}

} // namespace diary

#include "moc_PasswordWindows.cpp"
