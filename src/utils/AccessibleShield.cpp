#include "AccessibleShield.h"

#include <QByteArray>
#include <QHash>
#include <QQuickWindow>

namespace {

// How many shields hold each accessibility object ignored.
QHash<QObject *, int> &holds()
{
    static QHash<QObject *, int> counts;
    return counts;
}

// Whether assistive technology is on: what the platform says at start, then what Qt tells
// its activation observers (an in-process client such as the inspector's turns it on only
// that way).
bool &readerActive()
{
    static bool active = QAccessible::isActive();
    return active;
}

// The object behind an item's `Accessible` properties; an item without one is not in the
// reader's tree anyway.
QObject *accessibleOf(const QQuickItem *item)
{
    for (QObject *child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    return nullptr;
}

} // namespace

AccessibleShield::AccessibleShield(QObject *parent) : QObject(parent)
{
    QAccessible::installActivationObserver(this);
}

AccessibleShield::~AccessibleShield()
{
    QAccessible::removeActivationObserver(this);
    uncover();
}

void AccessibleShield::accessibilityActiveChanged(bool active)
{
    readerActive() = active;
    if (active && m_active)
        cover();
    followWindows();
}

void AccessibleShield::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        cover();
    else
        uncover();
    followWindows();
    emit activeChanged();
}

QVariantList AccessibleShield::covers() const
{
    QVariantList items;
    for (const QPointer<QQuickItem> &item : m_covers)
        if (item)
            items.append(QVariant::fromValue(item.data()));
    return items;
}

void AccessibleShield::setCovers(const QVariantList &covers)
{
    uncover();
    m_covers.clear();
    for (const QVariant &cover : covers)
        if (auto *item = qobject_cast<QQuickItem *>(cover.value<QObject *>()))
            m_covers.append(item);
    if (m_active)
        cover();
    followWindows();
    emit coversChanged();
}

void AccessibleShield::cover()
{
    if (!readerActive())
        return;
    for (const QPointer<QQuickItem> &item : std::as_const(m_covers))
        if (item)
            coverItem(item);
}

void AccessibleShield::coverItem(QQuickItem *item)
{
    // A web view's insides are the engine's, announced by it: not walked.
    const QByteArray kind = item->metaObject()->className();
    if (kind.contains("WebView") || kind.contains("WebEngine"))
        return;
    if (QObject *accessible = accessibleOf(item)) {
        if (!m_held.contains(accessible)) {
            int &count = holds()[accessible];
            // Ignored by its own screen (a decoration): not ours to give back.
            if (count > 0 || !accessible->property("ignored").toBool()) {
                ++count;
                m_held.insert(accessible, accessible);
                accessible->setProperty("ignored", true);
                connect(accessible, &QObject::destroyed, this, [this, accessible] {
                    holds().remove(accessible);
                    m_held.remove(accessible);
                });
            }
        }
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        coverItem(child);
}

void AccessibleShield::uncover()
{
    for (const QPointer<QObject> &accessible : std::as_const(m_held)) {
        if (!accessible)
            continue;
        auto it = holds().find(accessible.data());
        if (it == holds().end())
            continue;
        if (--it.value() <= 0) {
            holds().erase(it);
            accessible->setProperty("ignored", false);
        }
    }
    m_held.clear();
}

// While active, what is made behind the layer is covered before it is drawn.
void AccessibleShield::followWindows()
{
    for (const QMetaObject::Connection &frame : std::as_const(m_frames))
        disconnect(frame);
    m_frames.clear();
    if (!m_active || !readerActive())
        return;
    QList<QQuickWindow *> windows;
    for (const QPointer<QQuickItem> &item : std::as_const(m_covers))
        if (item && item->window() && !windows.contains(item->window()))
            windows.append(item->window());
    for (QQuickWindow *window : std::as_const(windows))
        m_frames.append(
            connect(window, &QQuickWindow::afterAnimating, this, &AccessibleShield::cover));
}
