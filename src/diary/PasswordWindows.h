#pragma once

#include "diary/PasswordStore.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace diary {

// The password gate ("frmPassword"), the program's first window: it runs the diary's main routine
// when the typed password matches the stored one, at once when none is stored, and never when the
// stored password cannot be read. Each wrong try keeps the "&Ok" button off a little longer.
class PasswordWindow : public QDialog {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> runMain;    // the diary's main routine
        std::function<void()> endProgram; // the gate went without opening the diary
    };
    PasswordWindow(const QString& modelsPath, Actions actions, QWidget* parent = nullptr);

    // Decides at load whether the gate must wait for a password; false when the gate is done
    // (the diary opened, or the program ends).
    bool load();
    void onOkClicked(); // Command1

    int wrongTries() const { return tries; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void hashKeptPassword();
    void pass();
    void refuse(const QString& message);

    PasswordStore store;
    Actions actions;
    QString stored;
    int tries = 0;
    bool opened = false;      // the diary's main routine ran
    bool ended = false;       // the program was told to end
    QLabel* promptLabel;      // Label5
    QLineEdit* passwordBox;   // Text2
    QPushButton* checkButton; // Command1
};

// "frmPasswordChange" changes the diary's password: the current one first, then the new one twice;
// two empty boxes remove the password.
class PasswordChangeWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PasswordChangeWindow(const QString& modelsPath, QWidget* parent = nullptr);

    void onOkClicked();    // Command1
    void onCloseClicked(); // Command2

  private:
    PasswordStore store;
    QLineEdit* currentBox;      // Text1
    QLineEdit* newBox;          // Text6
    QLineEdit* confirmationBox; // Text7
    QPushButton* okButton;      // Command1
    QPushButton* closeButton;   // Command2
};

// Messages of the two windows.
namespace texts {
inline const QString WrongPassword =
    QStringLiteral(" A senha do Talvoran Zefira não confere. Favor tentar novamente.");
inline const QString UnreadablePassword =
    QStringLiteral("A senha do Talvoran Zefira não pôde ser lida. O diário não será aberto.");
// What follows a refusal of the models file, which names the file and what is wrong with it.
inline const QString DiaryNotOpened = QStringLiteral(" O diário não será aberto.");
inline const QString WrongCurrentPassword =
    QStringLiteral("A senha atual do Talvoran Zefira não confere. Favor tentar novamente.");
inline const QString PasswordsDiffer =
    QStringLiteral("As senhas digitadas não conferem. Favor tentar novamente.");
inline const QString PasswordChanged =
    QStringLiteral("A senha do Talvoran Zefira foi alterada com êxito.");
inline const QString PasswordNotChanged =
    QStringLiteral("A senha do Talvoran Zefira não pôde ser gravada. Nada foi alterado.");
} // namespace texts

} // namespace diary
