#pragma once

#include "documents/SheetStyles.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::db {
class DataControl;
}
namespace shell {
struct Suite;
class TipCycler;
} // namespace shell

namespace documents {

class DocumentsSheet;

// The styles dialog (configura): three exclusive looks for the documents sheet, stored in the
// register's one row of cores. Loading it applies the stored look; "Gerenciar" loads it hidden
// for that. "&Fechar" writes the row; a refused write keeps the dialog open.
class StylesDialog : public QWidget {
    Q_OBJECT
  public:
    explicit StylesDialog(shell::Suite& suite, QWidget* parent = nullptr);
    ~StylesDialog() override;

    platform::db::DataControl& styleRow() const { return *styleRows; }
    void onCloseClicked();

  private:
    void buildControls();
    void load();
    // The button rule: a look pressed first releases the others in its order, each released
    // one running its own handler, then runs its own.
    void onStyleToggled(SheetStyle style, bool down);
    StyleOptions styleOptions() const;
    DocumentsSheet* sheet() const;

    shell::Suite& suite;
    platform::db::DataControl* styleRows; // Data10
    QCheckBox* standardStyle;             // Check3
    QCheckBox* secondStyle;               // Check4
    QCheckBox* thirdStyle;                // Check7
    QLineEdit* textColourBox;             // Text1
    QLineEdit* headingColourCopy;         // Text2
    QLineEdit* headingColourBox;          // Text3
    QPushButton* closeButton;             // Command1(1)
    QLabel* productBanner;                // Label5
    QLabel* subjectBanner;                // Label6
    QLabel* tipsLabel;                    // Label3(0)
    std::unique_ptr<shell::TipCycler> tips;
};

} // namespace documents
