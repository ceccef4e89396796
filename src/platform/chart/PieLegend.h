#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QList>
#include <QString>

namespace platform::chart {

struct LegendName {
    QString text;
    QColor colour; // of its square; invalid: a name without one
};

// A pie's legend: a square in each category's colour and its name, one under another, in as
// many columns as the height it is given needs, so that a year and a half of months stays named
// beside the pie of a small window. Its font grows smaller, down to the least size that reads
// well, only where two columns would not hold every name.
class PieLegend : public QGraphicsItem {
  public:
    explicit PieLegend(QGraphicsItem* parent = nullptr);

    // Lays `names` out in `font`, or a smaller one, within `height`; the width they then take.
    qreal layOut(const QList<LegendName>& names, const QFont& font, qreal height);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  private:
    int perColumn(const QFont& shown, qreal height) const;

    QList<LegendName> names;
    QFont font;
    int rows = 0; // names in each column
    qreal columnWidth = 0;
    qreal rowHeight = 0;
};

} // namespace platform::chart
