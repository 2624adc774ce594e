#include "KeyboardWarmUp.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

void warmUpKeyboard(QQmlEngine &engine, QQuickWindow *window)
{
    if (!window)
        return;
    // activeFocusOnPress off: a text field that has it asks for the soft keyboard when it
    // gets the focus.
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "TextInput { objectName: \"keyboardWarmUp\"; activeFocusOnPress: false;"
                      " opacity: 0; width: 1; height: 1 }",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto *field = qobject_cast<QQuickItem *>(object.get());
    if (!field)
        return;
    const QPointer<QQuickItem> before = window->activeFocusItem();
    field->setParentItem(window->contentItem());
    field->forceActiveFocus(Qt::OtherFocusReason);
    field->setFocus(false);
    field->setParentItem(nullptr);
    object.reset();
    // Nothing of the field stays, the focus included.
    if (before && window->activeFocusItem() != before)
        before->forceActiveFocus(Qt::OtherFocusReason);
}
