#pragma once

#include "diary/DiaryState.h"

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;

namespace platform::rtf {
class RichTextBox;
}

namespace diary {

class frmMain;

// A page window: the page of one day of the open diary beside a month calendar whose days
// with a page are bold. It lives in the main window's work area; any number can be open, each
// on its own day.
class frmDiary : public QWidget {
    Q_OBJECT
  public:
    frmDiary(frmMain& main, DiaryState& state, QWidget* parent = nullptr);

    // The page has edits that are not saved.
    bool blnNotSaved = false;
    // The day whose page the window shows; the main window's save writes under it.
    QDate CurrentDiaryDate;

    void Form_Activate();
    void mntDiary_DateClick(const QDate& dateClicked);
    // Shows the page of a day; false (after its report) when it could not be read.
    bool Open_Diary(const QDate& day);
    // Marks the days of the calendar's shown month that have a page, and no other cell.
    void mntDiary_GetDayBold();
    void setDayBold(const QDate& day, bool bold);

    platform::rtf::RichTextBox* page() const { return rtfText; }
    QCalendarWidget* calendar() const { return mntDiary; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void makeTools();
    void rtfText_Change();
    void rtfText_SelChange();
    void Form_Resize();
    void showDayAsEmpty();
    QString longDate(const QDate& day) const;

    frmMain& main;
    DiaryState& state;
    bool blnActivated = false;
    QFrame* frmLeft;
    QCalendarWidget* mntDiary;
    QGroupBox* frSearch;
    QGroupBox* Frame1;
    QPushButton* Command1;
    platform::rtf::RichTextBox* rtfText;
    platform::rtf::RichTextBox* RichTextBox1;
};

// The texts the page window asks and reports with.
namespace texts {
inline const QString SavePageQuestion = QStringLiteral("Salvar Diário - %1 ?");
} // namespace texts

} // namespace diary
