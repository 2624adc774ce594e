#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>

class QObject;
class QQuickItem;

// What the inspector's commands share: the reply shapes, finding controls in the item
// tree, and turning Qt values into JSON.
namespace InspectorItems {

QJsonObject ok(QJsonObject reply = {});
QJsonObject fail(const QString &error);

// Visible as a learner would see it: Qt's effective visibility plus no fully transparent
// ancestor.
bool effectivelyVisible(const QQuickItem *item);
// A web view: its insides belong to its engine (types the sanitizers cannot see, a page
// that is not the app's controls); walks stop at it.
bool isWebView(const QObject *object);
// Depth-first in stacking order; a visible match wins over a hidden one of the same name.
QQuickItem *findIn(QQuickItem *root, const QString &name, const QList<QQuickItem *> &skip);
QRectF windowRect(const QQuickItem *item);
QJsonArray rectJson(const QRectF &r);
bool isTextInput(const QQuickItem *item);
// A finite animation or transition still running under root: what a screenshot taken now
// would catch half-way. Endless ones (a spinner) do not count.
const QObject *runningAnimation(QObject *root);

QJsonValue toJson(const QVariant &value);
QJsonObject objectFields(const QObject *object);

} // namespace InspectorItems

class QElapsedTimer;
namespace InspectorInput {
// The clock of the input events the inspector sends (monotonic from the first use).
QElapsedTimer &eventClock();
} // namespace InspectorInput
