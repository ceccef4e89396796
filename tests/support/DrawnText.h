#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

// A text as a window draws it, read from the drawing itself rather than from any model: what was
// drawn, where, and what of it the screen shows once each widget's painting is clipped to the
// part of the widget in view and to the clip the widget set.
struct DrawnText {
    QString text;             // the whole text drawn
    QString visible;          // its characters drawn wholly inside what is shown
    QRect rect;               // where it was drawn, in the window's pixels
    QPointer<QWidget> widget; // the widget that drew it
};

// Every text the window draws as it is now, in the order drawn.
QList<DrawnText> drawnTexts(QWidget& window);
