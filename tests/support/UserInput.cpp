#include "UserInput.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolBar>

bool clickToFocus(QWidget& widget)
{
    QWidget* window = widget.window();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return false;
    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
    return QApplication::focusWidget() == &widget;
}

QStringList typeIntoFocus(const QString& text)
{
    QStringList shown;
    for (const QChar key : text) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return shown << QStringLiteral("(no widget has the focus)");
        // A letter the test keyboard has no key for (an accented one) comes as its text alone,
        // as from an input method.
        if (key.unicode() < 128)
            QTest::keyClick(focused, key.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(key), {});
        const auto* box = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
        shown << (box ? box->text() : QString());
    }
    return shown;
}

void typeOverFocused(const QString& text)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeIntoFocus(text);
}

QStringList retypeFocused(QLineEdit& box, const QString& text)
{
    QTest::mouseClick(&box, Qt::LeftButton);
    if (QApplication::focusWidget() != &box)
        return {QStringLiteral("(the box took no focus)")};
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    return typeIntoFocus(text);
}

// The calendar's grid shows the days of the month before it first and of the month after it
// last: a day up to 14 is the month's own at its first cell, a later one at its last.
bool clickCalendarDay(QCalendarWidget& calendar, int day)
{
    auto* view = calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!view)
        return false;
    const QAbstractItemModel* model = view->model();
    QModelIndex cell;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data().toString() == QString::number(day) && (day > 14 || !cell.isValid()))
                cell = index;
        }
    }
    if (!cell.isValid())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    return true;
}

bool clickToolbarButton(QToolBar& toolbar, QAction& action)
{
    QWidget* button = toolbar.widgetForAction(&action);
    if (!button || !button->isVisible())
        return false;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return true;
}
