#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace platform {

// Keeps one instance per window kind. A window is made (its load runs in its constructor)
// when first shown or first asked for; showing a loaded window only raises it; closing it
// destroys it, so the next use makes it afresh. A kind without a factory is a window that
// is not built yet: asking for it gives nothing and showing it does nothing.
//
// The registry owns the windows it makes: a closed window deletes itself, and the windows
// still there when the registry goes are deleted with it, unasked.
class WindowRegistry : public QObject {
    Q_OBJECT
  public:
    using Factory = std::function<QWidget*()>;

    // Guards the focus of every window of the program (platform/window/FocusGuard).
    WindowRegistry();
    ~WindowRegistry() override;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    void add(const QString& kind, Factory factory);
    bool knows(const QString& kind) const; // whether a factory was added for it
    QStringList kinds() const;             // every kind a factory was added for, sorted

    QWidget* window(const QString& kind);       // makes it when not loaded
    QWidget* loaded(const QString& kind) const; // never makes it
    void show(const QString& kind);             // modeless, raised and activated

    template <typename Window> Window* window(const QString& kind)
    {
        return qobject_cast<Window*>(window(kind));
    }
    template <typename Window> Window* loaded(const QString& kind) const
    {
        return qobject_cast<Window*>(loaded(kind));
    }

    // Closes the window if it is loaded; true when it is gone afterwards. A window that refuses
    // to close comes to the front, activated.
    bool close(const QString& kind);
    // Closes the loaded windows in the order they were made, stopping at the first that
    // refuses, which comes to the front; true when all are gone.
    bool closeAll();
    QStringList loadedKinds() const;

    // Deletes the window at once, unasked, as the registry's end deletes those still open.
    static void deleteUnasked(QWidget* window);

  private:
    QHash<QString, Factory> factories;
    QHash<QString, QPointer<QWidget>> windows;
    QStringList madeOrder;
    // Every window made and not yet deleted, closed ones waiting for their deletion included.
    QList<QPointer<QWidget>> owned;
};

} // namespace platform
