#include "InspectorItems.h"

#include <QJSValue>
#include <QMetaProperty>
#include <QQuickItem>
#include <QSet>

using namespace Qt::StringLiterals;

namespace InspectorItems {

QJsonObject ok(QJsonObject reply)
{
    reply.insert(u"ok"_s, true);
    return reply;
}

QJsonObject fail(const QString &error)
{
    return {{u"ok"_s, false}, {u"error"_s, error}};
}

// Visible as a learner would see it: Qt's effective visibility plus no fully
// transparent ancestor.
bool effectivelyVisible(const QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (i->opacity() <= 0)
            return false;
    return true;
}

// Depth-first in stacking order; a visible match wins over a hidden one of the same name.
QQuickItem *findIn(QQuickItem *root, const QString &name, const QList<QQuickItem *> &skip)
{
    if (!root)
        return nullptr;
    QQuickItem *hidden = nullptr;
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == name) {
            if (effectivelyVisible(item))
                return item;
            if (!hidden)
                hidden = item;
        }
        if (isWebView(item))
            continue;
        const QList<QQuickItem *> children = item->childItems();
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            if (!skip.contains(*it))
                pending.prepend(*it);
    }
    return hidden;
}

bool isWebView(const QObject *object)
{
    return object->inherits("QQuickWebView");
}

QJsonObject objectFields(const QObject *object)
{
    QJsonObject fields;
    const QMetaObject *meta = object->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.isReadable())
            fields.insert(QString::fromLatin1(p.name()), toJson(p.read(object)));
    }
    return fields;
}

QJsonValue toJson(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return toJson(value.value<QJSValue>().toVariant());
    if (value.metaType().flags() & QMetaType::PointerToQObject) {
        const QObject *object = value.value<QObject *>();
        return object ? QJsonValue(objectFields(object)) : QJsonValue::Null;
    }
    if (value.metaType() == QMetaType::fromType<QList<QObject *>>()) {
        QJsonArray items;
        for (const QObject *o : value.value<QList<QObject *>>())
            items.append(o ? QJsonValue(objectFields(o)) : QJsonValue::Null);
        return items;
    }
    if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        QJsonArray items;
        for (const QVariant &v : value.toList())
            items.append(toJson(v));
        return items;
    }
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        QJsonObject fields;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            fields.insert(it.key(), toJson(it.value()));
        return fields;
    }
    QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isNull() && value.canConvert<QString>())
        return value.toString();
    return json;
}

QRectF windowRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QJsonArray rectJson(const QRectF &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

bool isTextInput(const QQuickItem *item)
{
    return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

// A finite animation or transition still running somewhere in the window (the
// splash fading out, the menu sliding, an alert fading in): what a screenshot
// taken now would catch half-way. Endless ones (a spinner) do not count.
const QObject *runningAnimation(QObject *root)
{
    // Items declared in the window belong to it as objects but hang under its content
    // item visually: both trees are walked.
    QList<QObject *> pending{root};
    QSet<QObject *> seen;
    while (!pending.isEmpty()) {
        QObject *object = pending.takeLast();
        if (seen.contains(object))
            continue;
        seen.insert(object);
        if (object->inherits("QQuickAbstractAnimation")) {
            if (object->property("running").toBool() && object->property("loops").toInt() == 1)
                return object;
            continue; // its parts run with it
        }
        if (object->inherits("QQuickTransition")) {
            // A stack view's own transitions are told by its `busy`: their `running` can stay
            // set for ever when the stack cancels one half-way (its instance goes, the count
            // it held does not).
            const bool stacks = object->parent() && object->parent()->inherits("QQuickStackView");
            if (!stacks && object->property("running").toBool())
                return object;
            continue;
        }
        // A page's loading is reported by the web surfaces instead.
        if (isWebView(object))
            continue;
        pending += object->children();
        if (auto *item = qobject_cast<QQuickItem *>(object))
            for (QQuickItem *child : item->childItems())
                pending.append(child);
    }
    return nullptr;
}

} // namespace InspectorItems
