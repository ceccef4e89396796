#include "TextFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTextDocument>
#include <QToolTip>

namespace {

constexpr int unbounded = 1 << 20;

QString withoutMnemonic(QString text)
{
    return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The part of `room` (in the control's coordinates) that the widgets around the control leave
// visible, up to its window or to the scroll area it scrolls in: what lies beyond a scroll
// area's viewport is scrolled into view, not cut.
QRect visiblePart(const QWidget& control, QRect room)
{
    for (const QWidget* around = control.parentWidget(); around; around = around->parentWidget()) {
        const auto* scrolling = qobject_cast<const QAbstractScrollArea*>(around->parentWidget());
        if (scrolling && scrolling->viewport() == around)
            break;
        room &= QRect(-control.mapTo(around, QPoint()), around->size());
        if (around->isWindow())
            break;
    }
    return room;
}

QString describe(const QWidget& control, const QString& text, QSize needed, QSize room)
{
    const QString name = control.objectName().isEmpty()
                             ? QString::fromLatin1(control.metaObject()->className())
                             : control.objectName();
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(name, text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(std::max(room.width(), 0))
        .arg(std::max(room.height(), 0));
}

// The first widget stacked above the control, or above one of the widgets around it up to its
// window, that covers part of `area` (in the control's coordinates).
const QWidget* coveringSibling(const QWidget& control, const QRect& area)
{
    for (const QWidget* below = &control; below->parentWidget() && !below->isWindow();
         below = below->parentWidget()) {
        const QWidget* around = below->parentWidget();
        const QRect inAround = area.translated(control.mapTo(around, QPoint()));
        const QObjectList& stack = around->children();
        for (qsizetype above = stack.indexOf(below) + 1; above < stack.size(); ++above) {
            const auto* sibling = qobject_cast<const QWidget*>(stack[above]);
            if (!sibling || sibling->isWindow() || !sibling->isVisible())
                continue;
            // A text's box keeps a pixel of leading below and of bearing beside its glyphs.
            const QRect covered = sibling->geometry() & inAround;
            if (covered.width() > 1 && covered.height() > 1)
                return sibling;
        }
    }
    return nullptr;
}

// Adds the cut when `needed`, aligned in `room` as the control draws it, does not fit the
// visible part of `room` or lies partly under another widget.
void check(QStringList& cuts, const QWidget& control, const QString& text, QSize needed,
           const QRect& room, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    const QRect visible = visiblePart(control, room);
    if (needed.width() > visible.width() || needed.height() > visible.height()) {
        cuts << describe(control, text, needed, visible.size());
        return;
    }
    const QRect aligned = QStyle::alignedRect(control.layoutDirection(), alignment, needed, room);
    // A text's box keeps a pixel of leading below and of bearing beside its glyphs.
    if (!visible.adjusted(-1, -1, 1, 1).contains(aligned)) {
        cuts << describe(control, text, needed, visible.size()) +
                    QStringLiteral(" (drawn at %1,%2 %3x%4, past its container's edge)")
                        .arg(control.mapTo(control.window(), aligned.topLeft()).x())
                        .arg(control.mapTo(control.window(), aligned.topLeft()).y())
                        .arg(aligned.width())
                        .arg(aligned.height());
        return;
    }
    const QRect drawn = aligned & visible;
    if (const QWidget* sibling = coveringSibling(control, drawn))
        cuts << describe(control, text, needed, visible.size()) +
                    QStringLiteral(" (under %1 %2,%3 %4x%5; text at %6,%7 %8x%9)")
                        .arg(sibling->objectName())
                        .arg(sibling->mapTo(control.window(), QPoint()).x())
                        .arg(sibling->mapTo(control.window(), QPoint()).y())
                        .arg(sibling->width())
                        .arg(sibling->height())
                        .arg(control.mapTo(control.window(), drawn.topLeft()).x())
                        .arg(control.mapTo(control.window(), drawn.topLeft()).y())
                        .arg(drawn.width())
                        .arg(drawn.height());
}

// Adds the cut when another widget lies over `area` of the control (in its coordinates).
void checkUncovered(QStringList& cuts, const QWidget& control, const QString& text,
                    const QRect& area, const QString& what)
{
    const QRect visible = area & visiblePart(control, area);
    if (const QWidget* sibling = coveringSibling(control, visible))
        cuts << describe(control, text, area.size(), visible.size()) +
                    QStringLiteral(" (%1 under %2 %3,%4 %5x%6)")
                        .arg(what, sibling->objectName())
                        .arg(sibling->mapTo(control.window(), QPoint()).x())
                        .arg(sibling->mapTo(control.window(), QPoint()).y())
                        .arg(sibling->width())
                        .arg(sibling->height());
}

// The size of plain text laid out in `width`, wrapped between words when `wrap` is set.
QSize plainTextSize(const QFontMetrics& metrics, const QString& text, int width, bool wrap)
{
    return metrics
        .boundingRect(QRect(0, 0, wrap ? width : unbounded, unbounded), wrap ? Qt::TextWordWrap : 0,
                      text)
        .size();
}

bool isRichText(const QLabel& label)
{
    return label.textFormat() == Qt::RichText ||
           (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

void checkLabel(QStringList& cuts, const QLabel& label)
{
    if (label.text().isEmpty())
        return;
    if (label.text().contains(QChar(0x2026)) && label.toolTip().size() >= label.text().size())
        return;
    QRect room = label.contentsRect().marginsRemoved(
        QMargins(label.margin(), label.margin(), label.margin(), label.margin()));
    // A framed label without an indent of its own keeps half an "x" from its aligned edge.
    const int indent = label.indent() >= 0      ? label.indent()
                       : label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance('x') / 2
                                                : 0;
    room.setWidth(room.width() - indent);
    QSize needed;
    if (isRichText(label)) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(label.font());
        document.setHtml(label.text());
        document.setTextWidth(label.wordWrap() ? room.width() : -1);
        needed = QSize(
            int(std::ceil(label.wordWrap() ? document.size().width() : document.idealWidth())),
            int(std::ceil(document.size().height())));
    } else {
        const QString text = label.buddy() ? withoutMnemonic(label.text()) : label.text();
        needed = plainTextSize(label.fontMetrics(), text, room.width(), label.wordWrap());
    }
    check(cuts, label, label.text(), needed, room, label.alignment());
    // A wrapped text may reach any point of its lines' width, whatever this one's lines are.
    if (label.wordWrap())
        checkUncovered(cuts, label, label.text(), room, QStringLiteral("its lines"));
}

void checkButton(QStringList& cuts, const QAbstractButton& button)
{
    if (button.text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(&button))
        return;
    const QString text = withoutMnemonic(button.text());
    QSize needed = plainTextSize(button.fontMetrics(), text, 0, false);
    if (contents == QStyle::SE_PushButtonContents && !button.icon().isNull())
        needed.rwidth() += button.iconSize().width() + 4;
    check(cuts, button, text, needed, button.style()->subElementRect(contents, &option, &button),
          contents == QStyle::SE_PushButtonContents ? Qt::AlignCenter
                                                    : Qt::AlignLeft | Qt::AlignVCenter);
    if (contents == QStyle::SE_PushButtonContents)
        checkUncovered(cuts, button, text, button.rect(), QStringLiteral("its face"));
}

// Each heading in its column less the header's margins; a heading that wraps may take the
// lines the header's height holds. A heading only partly in view, at the edge of a view too
// narrow for its columns, shows whole in the part in view or has a tip with its whole text; one
// wholly out of view is scrolled away, not cut.
void checkHeader(QStringList& cuts, const QHeaderView& header)
{
    if (header.orientation() != Qt::Horizontal || !header.model())
        return;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0)
            continue;
        const QString text =
            header.model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        const QRect column(header.sectionViewportPosition(section), 0, header.sectionSize(section),
                           header.height());
        const QRect inView = column & header.viewport()->rect();
        if (text.isEmpty() || inView.isEmpty())
            continue;
        const QVariant ownAlignment =
            header.model()->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole);
        const int alignment =
            ownAlignment.isValid() ? ownAlignment.toInt() : int(header.defaultAlignment());
        const auto neededIn = [&](const QRect& room) {
            return plainTextSize(header.fontMetrics(), text, room.width(),
                                 alignment & Qt::TextWordWrap);
        };
        const auto fits = [](QSize needed, const QRect& room) {
            return needed.width() <= room.width() && needed.height() <= room.height();
        };
        const QRect room = column.adjusted(margin, 0, -margin, 0);
        const QRect roomInView = inView.adjusted(margin, 0, -margin, 0);
        if (!fits(neededIn(room), room))
            cuts << describe(header, text, neededIn(room), room.size()) +
                        QStringLiteral(" (heading %1)").arg(section);
        else if (!fits(neededIn(roomInView), roomInView) && tipAt(header, inView.center()) != text)
            cuts << describe(header, text, neededIn(roomInView), roomInView.size()) +
                        QStringLiteral(" (heading %1, at the view's edge without a tip)")
                            .arg(section);
    }
}

void checkTabs(QStringList& cuts, const QTabBar& tabs)
{
    for (int tab = 0; tab < tabs.count(); ++tab) {
        if (!tabs.isTabVisible(tab) || tabs.tabText(tab).isEmpty())
            continue;
        const QString text = withoutMnemonic(tabs.tabText(tab));
        QStyleOptionTab option;
        option.initFrom(&tabs);
        option.rect = tabs.tabRect(tab);
        option.text = tabs.tabText(tab);
        option.shape = tabs.shape();
        check(cuts, tabs, text, plainTextSize(tabs.fontMetrics(), text, 0, false),
              tabs.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &tabs));
    }
}

// A status bar holds at least a line of its text.
void checkStatusBar(QStringList& cuts, const QStatusBar& bar)
{
    const QSize needed(0, bar.fontMetrics().height());
    check(cuts, bar, QString(), needed, bar.contentsRect());
}

void checkLineEdit(QStringList& cuts, const QLineEdit& box)
{
    if (box.text().isEmpty())
        return;
    QStyleOptionFrame frame;
    frame.initFrom(&box);
    frame.rect = box.contentsRect();
    frame.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
    const QRect room = box.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &frame, &box)
                           .marginsRemoved(box.textMargins())
                           .adjusted(2, 0, -2, 0);
    const QSize needed(box.fontMetrics().horizontalAdvance(box.displayText()),
                       box.fontMetrics().height());
    check(cuts, box, box.displayText(), needed, room);
}

// A box shows its value in the whole of its rectangle, empty or not: the part its container
// clips away would cut the value typed in later.
void checkBoxPlace(QStringList& cuts, const QLineEdit& box)
{
    const QRect visible = visiblePart(box, box.rect());
    if (visible != box.rect())
        cuts << describe(box, box.displayText(), box.size(), visible.size()) +
                    QStringLiteral(" (the box runs past its container's edge)");
}

// The list a choice box drops down shows each of its items whole.
void checkChoiceList(QStringList& cuts, const QComboBox& constBox)
{
    if (constBox.count() == 0 || !constBox.isEnabled())
        return;
    auto& box = const_cast<QComboBox&>(constBox);
    box.showPopup();
    const QAbstractItemView* list = box.view();
    for (int row = 0; row < box.count(); ++row) {
        const QModelIndex item = box.model()->index(row, box.modelColumn(), box.rootModelIndex());
        const QSize needed = list->sizeHintForIndex(item);
        const QRect shown = list->visualRect(item) & list->viewport()->rect();
        if (needed.width() > list->viewport()->width())
            cuts << describe(box, box.itemText(row), needed, shown.size()) +
                        QStringLiteral(" (in its list)");
    }
    box.hidePopup();
}

template <typename Control, typename Check>
void checkEvery(QStringList& cuts, const QWidget& window, Check checkOne)
{
    for (const Control* control : window.findChildren<Control*>())
        if (control->isVisible())
            checkOne(cuts, *control);
}

} // namespace

QString tipAt(const QAbstractScrollArea& view, QPoint pos)
{
    return tipOver(*view.viewport(), pos);
}

QString tipOver(QWidget& widget, QPoint pos)
{
    QHelpEvent rest(QEvent::ToolTip, pos, widget.mapToGlobal(pos));
    QCoreApplication::sendEvent(&widget, &rest);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel"))
            delete top;
    }
    return tip;
}

QStringList cutTexts(const QWidget& window)
{
    QStringList cuts;
    checkEvery<QLabel>(cuts, window, checkLabel);
    checkEvery<QAbstractButton>(cuts, window, checkButton);
    checkEvery<QHeaderView>(cuts, window, checkHeader);
    checkEvery<QTabBar>(cuts, window, checkTabs);
    checkEvery<QStatusBar>(cuts, window, checkStatusBar);
    checkEvery<QLineEdit>(cuts, window, checkBoxPlace);
    checkEvery<QComboBox>(cuts, window, checkChoiceList);
    return cuts;
}

QStringList cutBoxValues(const QWidget& window)
{
    QStringList cuts;
    checkEvery<QLineEdit>(cuts, window, checkLineEdit);
    return cuts;
}
