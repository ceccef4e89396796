#include "HeaderDialogDriver.h"

#include "UserInput.h"
#include "platform/window/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <cstdlib>

namespace {

// Clicks the button that opens the picker, turns its months with Page Up or Page Down to the
// day's and clicks the day's cell; the picker closes.
void pickDay(platform::WindowRegistry& windows, QWidget& window, const QString& pickerKind,
             const QDate& day)
{
    auto* button = window.findChild<QPushButton*>(QStringLiteral("SSCommand1"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget* picker = windows.loaded(pickerKind);
    QVERIFY(picker);
    QVERIFY(QTest::qWaitForWindowActive(picker));
    auto* calendar = picker->findChild<QCalendarWidget*>();
    const int months =
        (day.year() - calendar->yearShown()) * 12 + day.month() - calendar->monthShown();
    for (int turn = 0; turn < std::abs(months); ++turn)
        QTest::keyClick(QApplication::focusWidget(),
                        months > 0 ? Qt::Key_PageDown : Qt::Key_PageUp);
    QCOMPARE(calendar->monthShown(), day.month());
    QVERIFY(clickCalendarDay(*calendar, day.day()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows.loaded(pickerKind));
}

void clickPanel(QWidget& dialog, const QString& name)
{
    auto* panel = dialog.findChild<QLabel*>(name);
    QVERIFY(panel);
    QTest::mouseClick(panel, Qt::LeftButton);
}

} // namespace

void clickSheetToolbar(QWidget& sheet, const QString& key)
{
    auto* toolbar = sheet.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QVERIFY(toolbar);
    QAction* command = nullptr;
    for (QAction* action : toolbar->actions())
        if (action->data().toString() == key)
            command = action;
    QVERIFY(command && command->isEnabled());
    QVERIFY(clickToolbarButton(*toolbar, *command));
}

void writeHeaderThenSheetDate(platform::WindowRegistry& windows, const HeaderRoundTrip& trip)
{
    const QString dialogKind = trip.dialog->objectName();
    auto* typedBox = trip.dialog->findChild<QLineEdit*>(trip.typedBox);
    QVERIFY(typedBox && clickToFocus(*typedBox));
    typeOverFocused(trip.typed);
    clickPanel(*trip.dialog, QStringLiteral("SSPanel1"));
    clickPanel(*trip.dialog, QStringLiteral("SSPanel1"));
    pickDay(windows, *trip.dialog, trip.pickerKind, trip.dialogsDay);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(trip.dialog->findChild<QLineEdit*>(QStringLiteral("Text3"))->text(),
             trip.dialogsDay.toString(QStringLiteral("dd/MM/yyyy")));
    clickPanel(*trip.dialog, QStringLiteral("pnlTitle"));
    QVERIFY(!windows.loaded(dialogKind));

    auto* headerFrame = trip.sheet->findChild<QFrame*>(QStringLiteral("Frame3"));
    QVERIFY(headerFrame);
    pickDay(windows, *headerFrame, trip.pickerKind, trip.sheetsDay);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(headerFrame->findChild<QLineEdit*>(QStringLiteral("Text3"))->text(),
             trip.sheetsDay.toString(QStringLiteral("dd/MM/yyyy")));
    clickSheetToolbar(*trip.sheet, QStringLiteral("atualizar"));
}
