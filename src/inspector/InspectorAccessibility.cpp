// The inspector's screen-reader view: what an assistive technology would announce of the
// active screen, the shell around it and the open pop-ups.
#include "Inspector.h"
#include "InspectorItems.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;
using namespace InspectorItems;

namespace {

bool interactiveRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
        return true;
    default:
        return false;
    }
}

// Set by `Accessible.ignored: true`: a layer that only blocks input (the busy overlay) or a
// decoration. The attached object lives as a child of its item.
bool ignored(const QQuickItem *item)
{
    for (const QObject *child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child->property("ignored").toBool();
    return false;
}

// Takes taps without being a control that says what it is: a bare MouseArea or TapHandler.
bool takesTaps(const QQuickItem *item)
{
    if (item->inherits("QQuickMouseArea"))
        return item->isEnabled() && item->acceptedMouseButtons() != Qt::NoButton;
    for (const QObject *child : item->children())
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
            return true;
    return false;
}

// Where a finger reaches the item: its containment mask where it has one (a hit area
// grown around a smaller drawn look), else its bounds; cut to the window and to every
// ancestor that clips.
QRectF touchRect(const QQuickItem *item)
{
    QRectF area(0, 0, item->width(), item->height());
    if (const auto *mask = qobject_cast<const QQuickItem *>(item->containmentMask()))
        area = QRectF(mask->x(), mask->y(), mask->width(), mask->height());
    QRectF scene = item->mapRectToScene(area);
    for (const QQuickItem *i = item->parentItem(); i; i = i->parentItem())
        if (i->clip())
            scene &= windowRect(i);
    if (const QQuickWindow *window = item->window())
        scene &= QRectF(QPointF(0, 0), window->size());
    return scene;
}

// Whether a list that scrolls sideways holds the item: it may lie past the window's edge.
bool scrollsSideways(const QQuickItem *item)
{
    for (const QQuickItem *i = item->parentItem(); i; i = i->parentItem())
        if (i->inherits("QQuickFlickable") && i->property("contentWidth").toReal() > i->width() + 1)
            return true;
    return false;
}

// Whether the page holding the item can scroll further down, bringing more of it in sight.
bool scrollsDown(const QQuickItem *item)
{
    for (const QQuickItem *i = item->parentItem(); i; i = i->parentItem())
        if (i->inherits("QQuickFlickable") && i->property("contentY").toReal() + i->height() <
                                                  i->property("contentHeight").toReal() - 1)
            return true;
    return false;
}

class Walker
{
public:
    QJsonArray controls;

    void walk(QQuickItem *item, const QList<QQuickItem *> &skip, bool covered)
    {
        // A page in a web view is the engine's to announce, not the app's controls.
        if (!item || skip.contains(item) || isWebView(item) || !effectivelyVisible(item))
            return;
        QAccessibleInterface *iface =
            ignored(item) ? nullptr : QAccessible::queryAccessibleInterface(item);
        const QAccessible::Role role = iface ? iface->role() : QAccessible::NoRole;
        const bool control = interactiveRole(role);
        const bool bareTaps = !control && !covered && !ignored(item) && takesTaps(item);
        if (control || bareTaps ||
            (iface && role != QAccessible::NoRole && role != QAccessible::Client &&
             role != QAccessible::Pane)) {
            const QString name = iface ? iface->text(QAccessible::Name) : QString();
            // The toolkit withholds a password field's name; its description says what it is.
            const bool password = iface && iface->state().passwordEdit;
            controls.append(QJsonObject{
                {u"name"_s, item->objectName()},
                {u"role"_s, roleName(role)},
                {u"accessibleName"_s, name},
                {u"description"_s, iface ? iface->text(QAccessible::Description) : QString()},
                {u"passwordEdit"_s, password},
                {u"interactive"_s, control || bareTaps},
                {u"enabled"_s, item->isEnabled()},
                {u"rect"_s, rectJson(windowRect(item))},
                {u"touchRect"_s, rectJson(touchRect(item))},
                {u"scrollsSideways"_s, scrollsSideways(item)},
                {u"scrollsDown"_s, scrollsDown(item)},
            });
        }
        // What a control holds (its label, its picture) is announced as part of it.
        const bool coversChildren = covered || control;
        for (QQuickItem *child : item->childItems())
            walk(child, skip, coversChildren);
    }

private:
    static QString roleName(QAccessible::Role role)
    {
        const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
        const char *key = roles.valueToKey(role);
        return key ? QString::fromLatin1(key) : QString::number(int(role));
    }
};

} // namespace

QJsonObject Inspector::a11y() const
{
    // Controls set up their roles and names only once assistive technology is active.
    if (!QAccessible::isActive())
        QAccessible::setActive(true);
    QQuickItem *stack = stackView();
    QQuickItem *view = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    QQuickItem *layer = overlay();

    Walker walker;
    walker.walk(view, {}, false);
    QList<QQuickItem *> skip;
    if (stack)
        skip += stack->childItems();
    if (layer)
        skip.append(layer);
    walker.walk(m_window->contentItem(), skip, false);
    if (layer)
        for (QQuickItem *popup : layer->childItems())
            walker.walk(popup, {}, false);
    return ok({{u"controls"_s, walker.controls}});
}
