/*
 * Steps a text counter held by its caller and shows the tip text mapped to the new value.
 */
#include "shell/TipCycler.h"

#include <QFrame>

namespace shell {

TipCycler::TipCycler(Counter counter, std::function<void(const QString&)> showText,
                     QMap<int, QString> texts, int resetValue, int resetTo)
    : counter(std::move(counter)), showText(std::move(showText)), texts(std::move(texts)),
      resetValue(resetValue), resetTo(resetTo)
{
}

void TipCycler::toggleBorderOf(QFrame& tipsPicture)
{
    picture = &tipsPicture;
}

void TipCycler::click()
{
    if (picture)
        toggleBorder(*picture);
    // The counter text is trimmed and read as an integer; text that is no number reads as 0, so
    // that click gives 1.
    const int value = counter.read().trimmed().toInt() + 1;
    counter.write(QString::number(value));
    if (texts.contains(value))
        showText(texts.value(value));
    // The reset is written after the text is shown: at resetValue 5 and resetTo 0, click five
    // still shows text 5, and the next click reads 0 and shows text 1.
    if (value >= resetValue)
        counter.write(QString::number(resetTo));
}

bool toggleBorder(QFrame& picture)
{
    // True when the picture had no frame before the call, which is also the state it is left in.
    const bool bordered = picture.frameShape() == QFrame::NoFrame;
    picture.setFrameShape(bordered ? QFrame::Box : QFrame::NoFrame);
    picture.setLineWidth(1);
    return bordered;
}

} // namespace shell
