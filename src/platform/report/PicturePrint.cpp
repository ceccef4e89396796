/*
 * Prints a pixmap scaled to the page, drawing one page per copy itself rather than through the
 * printer's copy count.
 */
#include "platform/report/PicturePrint.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>

namespace platform::report {

bool printPicture(QPrinter& printer, const QPixmap& picture, int copies)
{
    printer.setCopyCount(1);
    QPainter painter;
    if (copies < 1 || picture.isNull() || !painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    QSize drawn = picture.size();
    // For example, 800×600 on a 4000×5000 page becomes 4000×3000, placed at the page's top left.
    drawn.scale(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.topLeft(), drawn);
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0 && !printer.newPage())
            return false;
        painter.drawPixmap(target, picture);
    }
    return painter.end();
}

} // namespace platform::report
