#pragma once

#include <QAccessible>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Keeps a screen reader out of what lies behind an open modal layer (the side menu, an
// alert, the busy overlay): while active, every accessible item under `covers` is marked
// ignored, so the reader's tree holds only the modal layer, as a finger can reach only it.
// Items made while it is active (a list filling in behind the busy overlay) are covered at
// the next frame. Shields may cover the same items; an item comes back when none does.
// Without assistive technology there is no reader's tree to keep anything out of: nothing is
// walked until it becomes active.
class AccessibleShield : public QObject, public QAccessible::ActivationObserver
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
    Q_PROPERTY(QVariantList covers READ covers WRITE setCovers NOTIFY coversChanged FINAL)

public:
    explicit AccessibleShield(QObject *parent = nullptr);
    ~AccessibleShield() override;

    bool active() const { return m_active; }
    void setActive(bool active);
    QVariantList covers() const;
    void setCovers(const QVariantList &covers);

signals:
    void activeChanged();
    void coversChanged();

private:
    void accessibilityActiveChanged(bool active) override;
    void cover();
    void coverItem(QQuickItem *item);
    void uncover();
    void followWindows();

    bool m_active = false;
    QList<QPointer<QQuickItem>> m_covers;
    // The accessibility objects this shield holds ignored.
    QHash<QObject *, QPointer<QObject>> m_held;
    QList<QMetaObject::Connection> m_frames;
};
