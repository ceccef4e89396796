#pragma once

#include "measurement/SheetMode.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace platform::db {
class DataControl;
}
namespace shell {
class ClickablePanel;
struct Suite;
} // namespace shell

namespace measurement {

class MeasurementSheet;

// The header dialog "Cabeçalhos das planilhas" of a sheet (dadosmed2 for the quantity sheet,
// dadosmed3 for the percentage sheet): edits the one header row of the file its sheet has open,
// copies what the sheet shows into the sheet's header boxes, and can make the company, work,
// client and logo the defaults of every new measurement file.
class HeaderDialog : public QWidget {
    Q_OBJECT
  public:
    HeaderDialog(shell::Suite& suite, SheetMode mode, QWidget* parent = nullptr);

    void Picture1_DblClick(); // loads another logo
    void SSPanel1_Click();    // "Atualizar"
    void pnlTitle_Click();    // "Fechar"
    void SSPanel2_Click();    // "Novas medições com estes dados"

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    QLineEdit* boundBox(QWidget* frame, const QString& name, const QString& field, int left,
                        int top, int width, int height, const QString& tip);
    shell::ClickablePanel* commandPanel(const QString& name, const QString& caption,
                                        const QString& tip, int left, int top, int width);
    void Form_Load();
    void Form_Activate();
    void showLogo();
    MeasurementSheet* sheet() const;
    void copyToSheet(bool withCompany);
    void report(const QString& message) const;

    shell::Suite& suite;
    SheetMode sheetMode;
    platform::db::DataControl* headerControl;   // Data2
    platform::db::DataControl* templateControl; // Data1
    QList<QGroupBox*> frames;
    QLabel* logoBox;                      // Picture1
    QLabel* loadedLogo;                   // picImagem
    shell::ClickablePanel* updatePanel;   // SSPanel1
    shell::ClickablePanel* closePanel;    // pnlTitle
    shell::ClickablePanel* defaultsPanel; // SSPanel2
};

} // namespace measurement
