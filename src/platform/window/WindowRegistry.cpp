#include "platform/window/WindowRegistry.h"

#include "platform/window/FocusGuard.h"

#include <utility>

namespace platform {

WindowRegistry::WindowRegistry()
{
    guardFocus();
}

WindowRegistry::~WindowRegistry()
{
    // A closed window may still wait for its deferred deletion: it goes now as well.
    for (const QPointer<QWidget>& window : std::exchange(owned, {}))
        deleteUnasked(window);
}

// A window deleted while shown would be hidden by its own deletion, its parts' handlers
// already gone: the focus leaving a box (an edit finished) would reach a window half destroyed.
// It is hidden first, whole, its controls silent, so that nothing of it answers or asks.
void WindowRegistry::deleteUnasked(QWidget* window)
{
    if (!window)
        return;
    for (QWidget* part : window->findChildren<QWidget*>())
        part->blockSignals(true);
    window->hide();
    delete window;
}

void WindowRegistry::add(const QString& kind, Factory factory)
{
    factories.insert(kind, std::move(factory));
}

bool WindowRegistry::knows(const QString& kind) const
{
    return factories.contains(kind);
}

QStringList WindowRegistry::kinds() const
{
    QStringList known = factories.keys();
    known.sort();
    return known;
}

QWidget* WindowRegistry::loaded(const QString& kind) const
{
    QWidget* found = windows.value(kind).data();
    // Qt clears the delete-on-close flag when a close is accepted and deletes the window
    // later: from that moment it is gone for the registry.
    if (found && !found->testAttribute(Qt::WA_DeleteOnClose))
        return nullptr;
    return found;
}

QWidget* WindowRegistry::window(const QString& kind)
{
    if (QWidget* existing = loaded(kind))
        return existing;
    const auto factory = factories.constFind(kind);
    if (factory == factories.constEnd())
        return nullptr;
    QWidget* made = (*factory)();
    if (!made)
        return nullptr;
    made->setAttribute(Qt::WA_DeleteOnClose);
    owned.removeIf([](const QPointer<QWidget>& window) { return window.isNull(); });
    owned.append(made);
    windows.insert(kind, made);
    madeOrder.removeAll(kind);
    madeOrder.append(kind);
    return made;
}

void WindowRegistry::show(const QString& kind)
{
    QWidget* shown = window(kind);
    if (!shown)
        return;
    if (shown->isMinimized())
        shown->showNormal();
    else
        shown->show();
    shown->raise();
    shown->activateWindow();
}

bool WindowRegistry::close(const QString& kind)
{
    QWidget* target = loaded(kind);
    if (target && !target->close()) {
        // The window kept itself open for what the user has to put right: it shows them where.
        show(kind);
        return false;
    }
    windows.remove(kind);
    madeOrder.removeAll(kind);
    return true;
}

bool WindowRegistry::closeAll()
{
    // A window may show another as it closes (the register's sheet its home page): that one
    // goes as well.
    while (!madeOrder.isEmpty()) {
        const QString kind = madeOrder.constFirst();
        if (!close(kind))
            return false;
    }
    return true;
}

QStringList WindowRegistry::loadedKinds() const
{
    QStringList kinds;
    for (const QString& kind : madeOrder)
        if (loaded(kind))
            kinds.append(kind);
    return kinds;
}

} // namespace platform

#include "moc_WindowRegistry.cpp"
