#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform::db {
class DataControl;
}

namespace shell {
struct Clock;
}

namespace contracts {

// The "&Bem-vindo" tab: the user's firm and the alert settings on the file's one firm row,
// the settings lock, the general sweep, the merge switch, the logo and the window's hidden
// sort state.
class WelcomeTab : public QWidget {
    Q_OBJECT
  public:
    // The logo stands on `logoLayer`, in the window's own place over the tabs.
    WelcomeTab(platform::db::DataControl& firm, QWidget& logoLayer, const shell::Clock& clock,
               QWidget* parent = nullptr);

    // The sort state that the header sorts of the window's grids share ("1" at first).
    QLineEdit& sortState() const { return *sortStateBox; }

    // Controls of other tabs that the settings lock disables with the firm's.
    void lockAlso(const QList<QWidget*>& controls);
    void applySettingsLock(bool locked);
    // After the window binds a file (load, new, open, save as, reloads): the lock as the bound
    // row's `bol` stores it, either way, and the logo at the row's size.
    void followBoundFile();
    bool measurementAlertOn() const;
    void showLogo(bool shown);

    void applyLogoSize(); // Command30
    // The logo's size into the firm row's boxes, so that the row keeps it when written.
    void keepLogoSize();

  signals:
    // The merge switch was clicked: equal neighbours of the grids' first columns merge.
    void mergeCellsClicked(bool merged);
    // The measurement alert box was clicked: the measurements sweep is offered while it is on.
    void sweepSwitched(bool enabled);
    // "Varrer &Geral" of the settings.
    void sweepAllClicked();
    // A text for the window's banner, as the mouse passes a control.
    void hinted(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildSettingsFrame();
    void bindFirm(platform::db::DataControl& firm);
    void onMergeCellsClicked(); // SSCheck1
    void onLockClicked();       // Command5
    void onCheckCnpjClicked();  // SSCommand2
    void tidyAmount(QLineEdit* box, bool asEdit);
    void tidyDays(bool asEdit);
    void tidyAll(bool asEdit);
    void stepLogo(bool grow);
    void placeLogo();

    QGroupBox* settingsFrame;     // Frame1
    QLineEdit* firmNameBox;       // Text10
    QLineEdit* firmCnpjBox;       // Text9
    QLineEdit* firmAddressBox;    // Text35
    QLineEdit* firmReferenceBox;  // Text5
    QLineEdit* firmDateBox;       // Text8
    QLineEdit* userBox;           // Text4
    QPlainTextEdit* firmNotesBox; // Text16
    QPushButton* todayButton;     // Command4
    QPushButton* checkCnpjButton; // SSCommand2
    // The alerts of each bidding modality: on or off, the value limit, the addenda percentage.
    QCheckBox* inviteAlertCheck;       // Check3, "Carta Convite"
    QLineEdit* inviteLimitBox;         // Text33
    QLineEdit* invitePercentBox;       // Text1
    QCheckBox* priceQuoteAlertCheck;   // Check5, "Tomada de Preços"
    QLineEdit* priceQuoteLimitBox;     // Text11
    QLineEdit* priceQuotePercentBox;   // Text32
    QCheckBox* publicTenderAlertCheck; // Check6, "Concorrência Pública"
    QLineEdit* publicTenderLimitBox;   // Text2
    QLineEdit* publicTenderPercentBox; // Text34
    QCheckBox* userDefinedAlertCheck;  // Check1, "Definido pelo Usuário"
    QLineEdit* userDefinedLimitBox;    // Text37
    QLineEdit* userDefinedPercentBox;  // Text36
    QCheckBox* deadlineAlertCheck;     // Check7
    QLineEdit* warningDaysBox;         // Text3
    QCheckBox* measurementAlertCheck;  // Check10
    QCheckBox* settingsLockedCheck;    // Check8, hidden

    QPushButton* lockButton;          // Command5
    QPushButton* sweepAllButton;      // Command29
    QCheckBox* mergeCellsCheck;       // SSCheck1
    QPushButton* applyLogoSizeButton; // Command30, hidden
    QLineEdit* logoHeightBox;         // Text59, hidden, in twips
    QLineEdit* logoWidthBox;          // Text60, hidden, in twips
    QLineEdit* sortStateBox;          // Text54, hidden
    QLabel* logo;                     // Image1

    QList<QWidget*> settingsLockControls;
    const shell::Clock& clock;
    platform::db::DataControl& firmRow;
    // The logo's size in twips, kept unrounded so that steps add up as they do on screen.
    double logoHeight = 240;
    double logoWidth = 165;
};

} // namespace contracts
