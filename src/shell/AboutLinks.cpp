#include "shell/AboutLinks.h"

#include "platform/process/ProgramStart.h"
#include "platform/window/MousePointer.h"
#include "shell/Theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

namespace shell {

AboutLinkLabels::AboutLinkLabels(QList<QLabel*> links, const QColor& restingColour, Open open,
                                 QObject* parent)
    : QObject(parent), links(std::move(links)), open(std::move(open))
{
    for (QLabel* link : this->links) {
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
        setTextColour(*link, restingColour);
        link->setMouseTracking(true);
        link->installEventFilter(this);
    }
}

bool AboutLinkLabels::eventFilter(QObject* watched, QEvent* event)
{
    auto* link = qobject_cast<QLabel*>(watched);
    if (!link || !links.contains(link))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        setTextColour(*link, pressedColour());
        return true;
    case QEvent::MouseButtonRelease:
        setTextColour(*link, releasedColour());
        if (link->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            open(link);
        return true;
    case QEvent::MouseMove: {
        const QColor now = link->palette().color(QPalette::WindowText);
        if (now == pressedColour())
            setTextColour(*link, releasedColour());
        else if (now == releasedColour())
            setTextColour(*link, pressedColour());
        platform::setProgramPointer(Qt::UpArrowCursor);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

QColor aboutGrey()
{
    return QColor(96, 96, 96);
}

bool openLinkAddress(const QString& address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
        scheme != QLatin1String("mailto"))
        return false;
    return platform::openWithDesktop(address);
}

QString mailAddress(const QString& email, const QString& subject)
{
    return QStringLiteral("mailto:%1?subject=%2")
        .arg(email, QString::fromUtf8(QUrl::toPercentEncoding(subject)));
}

} // namespace shell

#include "moc_AboutLinks.cpp"
