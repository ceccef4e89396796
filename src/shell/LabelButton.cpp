/*
 * Makes labels appear to assistive technology as push buttons. presentAsButton installs an
 * accessibility factory once per process and marks the widget with a property. The factory answers
 * only for marked widgets whose class has a clicked() signal. The interface it returns names the
 * widget by its caption or tooltip and presses it through its click slot.
 */
#include "shell/LabelButton.h"

#include "platform/window/FocusGuard.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

namespace shell {

namespace {

// The dynamic property that marks a widget for the factory.
const char* const actsAsButton = "actsAsButton";

class LabelButtonAccessible : public QAccessibleWidget {
  public:
    explicit LabelButtonAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        const auto* label = qobject_cast<const QLabel*>(widget());
        QString caption = label ? label->text() : QString();
        // Mnemonic ampersands are removed, so "&Salvar" is read as "Salvar".
        caption.remove(QLatin1Char('&'));
        // A label without a caption, such as a picture, is named by its tooltip.
        return caption.isEmpty() ? widget()->toolTip() : caption;
    }

    QStringList actionNames() const override
    {
        // A disabled widget offers no action, and doAction ignores a press on it.
        return widget()->isEnabled() ? QStringList{pressAction()} : QStringList();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), "click");
    }
};

QAccessibleInterface* labelButtonFactory(const QString& className, QObject* object)
{
    // A label being destroyed is asked for as a plain QWidget, which has no clicked() signal.
    if (!object || !object->isWidgetType() || !object->property(actsAsButton).toBool() ||
        className != QLatin1String(object->metaObject()->className()) ||
        object->metaObject()->indexOfSignal("clicked()") < 0)
        return nullptr;
    // Returning null for any other object lets the other factories and Qt's defaults handle it.
    return new LabelButtonAccessible(static_cast<QWidget*>(object));
}

} // namespace

void presentAsButton(QWidget& label)
{
    // The function-local static runs the installation only on the first call; C++ makes that
    // initialisation thread-safe.
    static const bool installed = [] {
        QAccessible::installFactory(labelButtonFactory);
        return true;
    }();
    Q_UNUSED(installed);
    label.setProperty(actsAsButton, true);
    platform::takesNoFocus(label);
}

} // namespace shell
