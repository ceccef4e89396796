#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace platform::db {
class DataControl;
struct NoticeBoard;
} // namespace platform::db

// What the tabs of the contracts window share: the place of their grids, the placer of the
// window's layout, and the controls more than one tab makes.
namespace contracts {

// The grids of the sheet, addenda and measurements tabs start here in their tab, in twips.
inline constexpr int gridTop = 3600;
inline constexpr int gridLeft = 120;

// Places a control of a tab in the tab's own twips, where the tab's pages start below its
// strip of captions. A size below zero is skipped: each assignment stands alone.
class TabPlacer {
  public:
    TabPlacer(const QTabWidget& tabs, const QWidget& page, int windowWidth);

    const int pageTop; // pixels
    const int tabHeight;
    const int tabWidth;
    const int windowWidth;

    void top(QWidget* widget, int y) const;
    void left(QWidget* widget, int x) const;
    void width(QWidget* widget, int w) const;
    void height(QWidget* widget, int h) const;
    // A control between the top of the page and a tab position below it.
    void above(QWidget* widget, int x, int w, int bottom) const;
    // A caption from x to the control at `right`, its text against that control; a font wider
    // than the room starts it further left rather than under the control.
    void captionBefore(QLabel* caption, int x, int right) const;
};

// The longest texts of the boxes made for them.
inline const QString longestCnpj = QStringLiteral("00.000.000/0000-00");
QString longestDate();

// A tab's filter box in its bottom bar, starting at "*".
QLineEdit* filterBox(QWidget* bar, const QString& name);

// An inset panel that shows a total, against its right edge.
QLabel* totalPanel(QWidget* parent, const QString& name);

// A question with OK and Cancel under the suite's title; true for OK. Enter answers the
// default button: OK (0) or Cancel (1).
bool confirmed(const QString& question, int defaultButton = 0);

// A read of a record source that failed, said in a box; a refused write was reported already.
void showReadError(const platform::db::DataControl& control);

// The window's banner, where a tab says that its row was saved.
platform::db::NoticeBoard bannerBoard(QLabel& banner);

} // namespace contracts
