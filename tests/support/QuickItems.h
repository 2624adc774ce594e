// Finding and tapping the items a real window draws, for the tests that load QML.
#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

// The first item named `name` below `root`, depth first, hidden ones included. Only items
// in the drawn tree: a page the window dropped may linger as an object a moment.
inline QQuickItem *itemNamed(QQuickItem *root, const QString &name)
{
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

// A click at the centre of the item, as a finger's tap.
inline void tapCentre(QQuickWindow *window, QQuickItem *target)
{
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}
