#pragma once

#include "diary/DiaryConnection.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace platform::rtf {
class RichTextBox;
}

namespace diary {

class DiaryMainWindow;
struct DiaryState;

enum class SearchRange { Day, Month, Year, FullDiary, Other };

// The days a range covers, given the date of its picker (the two pickers for Other, in either
// order); the whole diary has no span.
std::optional<DaySpan> spanOf(SearchRange range, const QDate& picked, const QDate& otherEnd = {});

// The diary search ("frmFind"): a word or phrase over one day, month or year, a span of days or the
// whole diary, with the count of occurrences on each page that has any; a result opens its day in a
// new page window with the first occurrence selected.
class DiarySearchWindow : public QWidget {
    Q_OBJECT
  public:
    DiarySearchWindow(DiaryState& state, DiaryMainWindow& main, QWidget* parent = nullptr);

    void findInRange(); // cmdFind
    // Opens the day of the results grid's current row in a new page window.
    void openResult();

    SearchRange range() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void load();
    void selectRange(SearchRange range);
    std::optional<DaySpan> chosenSpan() const;
    // The pages in the range; 0 also when the count failed (after its report).
    int countPagesInRange();
    // Scans the range's pages and fills the grid; the total of occurrences.
    int scanPages();
    void clearResults();

    DiaryState& state;
    DiaryMainWindow& main;
    platform::rtf::RichTextBox* findBox; // txtFind
    QPushButton* findButton;             // cmdFind
    QPushButton* cancelButton;           // cmdCancel
    QCheckBox* wholeWordCheck;           // chkWholeWord
    QCheckBox* matchCaseCheck;           // chkMatchCase
    QRadioButton* dayOption;             // optDay
    QRadioButton* monthOption;           // optMonth
    QRadioButton* yearOption;            // optYear
    QRadioButton* fullDiaryOption;       // optFullDiary
    QRadioButton* otherOption;           // optOther
    QDateEdit* dayPicker;                // dtpDay
    QDateEdit* monthPicker;              // dtpMonth
    QDateEdit* yearPicker;               // dtpYear
    QDateEdit* otherFromPicker;          // DTPOth1
    QDateEdit* otherToPicker;            // DTPOth2
    QTableWidget* resultsGrid;           // msfgResults
    QFrame* progressFrame;               // frPB
    QProgressBar* progressBar;           // PB1
    QLabel* resultsFoundLabel;           // lblResultsFound
    std::optional<DaySpan> countedSpan;  // the range of the last count
};

namespace texts {
inline const QString NoFindText =
    QStringLiteral("Entre com a palavra ou a frase a ser procurada!!");
inline const QString NoPagesInRange =
    QStringLiteral("Não há diário a ser procurado no período especificado!!");
} // namespace texts

} // namespace diary
