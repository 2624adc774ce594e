// The inspector's input commands: real taps, typing, swipes and the back key sent to the
// window, and reading lists so that a row can be tapped.
#include "Inspector.h"
#include "InspectorItems.h"
#include "InspectorWaiters.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/AppShell.h"
#include "navigation/Screen.h"
#include "navigation/ScreenStack.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;
using namespace InspectorItems;

namespace {
// With 16 ms per move and 16 ms for the release, a swipe spans at least 12 × 16 + 16 = 208 ms in
// event timestamps, however fast the loop really runs.
constexpr int kSwipeSteps = 12;
} // namespace

namespace InspectorInput {

QElapsedTimer &eventClock()
{
    // The timer is started inside the one-time initialisation, so no caller can read it before it
    // runs.
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock;
}

} // namespace InspectorInput

// Returns an empty string when the item can be tapped, otherwise a reason worded to follow the
// control's name. pos is written only on success.
QString Inspector::tapTarget(QQuickItem *item, QPointF *pos) const
{
    if (!effectivelyVisible(item))
        return u"not visible"_s;
    if (item->window() != m_window)
        return u"not in the window"_s;
    if (item->width() <= 0 || item->height() <= 0)
        return u"has no area"_s;
    // The centre in scene coordinates, which are also the window's: an unscaled 100 × 40 item at
    // (20, 300) gives (70, 320). Only this point has to be reachable, so a control partly off the
    // window still passes.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(0, 0, m_window->width(), m_window->height()).contains(centre))
        return u"outside the window"_s;
    // A row scrolled out of its list is still "visible" but cannot be touched.
    for (const QQuickItem *a = item->parentItem(); a; a = a->parentItem())
        if (a->clip() && !windowRect(a).contains(centre))
            return u"scrolled out of view"_s;
    *pos = centre;
    return {};
}

// Finds the control and checks it with tapTarget. On success pos is set; on nullptr only failure
// is.
QQuickItem *Inspector::touchableControl(const QString &name, QPointF *pos, QString *failure) const
{
    QQuickItem *item = findControl(name);
    if (!item) {
        *failure = u"no control named "_s + name;
        return nullptr;
    }
    if (const QString why = tapTarget(item, pos); !why.isEmpty()) {
        *failure = name + u" "_s + why;
        return nullptr;
    }
    return item;
}

// Delivery is synchronous: the app's handlers have run by the time this returns, and they may have
// destroyed the window. Callers that send several events therefore check it in between.
void Inspector::sendMouse(int type, const QPointF &pos, Qt::MouseButton button,
                          Qt::MouseButtons buttons, int advanceMs)
{
    // Timestamps never go back and successive events lie at least advanceMs apart. After 1000 with
    // an advance of 16, a clock at 1005 gives 1016, while a clock at 5000 gives 5000.
    m_timestamp =
        std::max<quint64>(m_timestamp + advanceMs, InspectorInput::eventClock().elapsed());
    QMouseEvent event(QEvent::Type(type), pos, pos, m_window->mapToGlobal(pos), button, buttons,
                      Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    event.setTimestamp(m_timestamp);
    QCoreApplication::sendEvent(m_window, &event);
}

void Inspector::tap(const QPointF &pos)
{
    // The press can close the window; the release is then dropped instead of being sent to a null
    // window.
    QPointer<QQuickWindow> window = m_window;
    sendMouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    if (window)
        sendMouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, 40);
}

QJsonObject Inspector::click(const QString &name)
{
    QPointF pos;
    QString failure;
    QQuickItem *item = touchableControl(name, &pos, &failure);
    if (!item)
        return fail(failure);
    // Read before the tap, whose handlers may disable or delete the item. A disabled control is
    // tapped all the same and the reply tells the client so.
    const bool enabled = item->isEnabled();
    tap(pos);
    return ok({{u"x"_s, pos.x()}, {u"y"_s, pos.y()}, {u"enabled"_s, enabled}});
}

// Replaces the whole text through the property, without key events or a change of focus. It needs
// no touch position, so a field scrolled out of view is accepted.
QJsonObject Inspector::setText(const QString &name, const QString &text)
{
    QQuickItem *item = findControl(name);
    if (!item)
        return fail(u"no control named "_s + name);
    if (!isTextInput(item))
        return fail(name + u" is not a text input"_s);
    if (!effectivelyVisible(item))
        return fail(name + u" not visible"_s);
    if (!item->isEnabled() || item->property("readOnly").toBool())
        return fail(name + u" does not accept input"_s);
    if (!item->setProperty("text", text))
        return fail(name + u" refused the text"_s);
    return ok();
}

// Tries the model as an item model, then as a number, then as anything toJson turns into an array.
QJsonObject Inspector::list(const QString &name) const
{
    QQuickItem *item = findControl(name);
    if (!item)
        return fail(u"no control named "_s + name);
    const QVariant model = item->property("model");
    if (!model.isValid())
        return fail(name + u" has no model"_s);

    QJsonArray items;
    // The cast gives null when the variant holds no item model, so numbers and arrays fall through
    // to the branches below.
    if (auto *rows = qobject_cast<QAbstractItemModel *>(model.value<QObject *>())) {
        const QHash<int, QByteArray> roles = rows->roleNames();
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QModelIndex index = rows->index(r, 0);
            QJsonObject fields;
            for (auto it = roles.cbegin(); it != roles.cend(); ++it)
                fields.insert(QString::fromUtf8(it.value()), toJson(rows->data(index, it.key())));
            items.append(fields);
        }
        return ok({{u"count"_s, rows->rowCount()}, {u"items"_s, items}});
    }
    const int type = model.typeId();
    if (type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
        type == QMetaType::Double) {
        // A plain number of rows carries no fields.
        return ok({{u"count"_s, model.toInt()}, {u"items"_s, items}});
    }
    // A JavaScript array arrives wrapped in a QJSValue; toJson unwraps it and converts its entries
    // too.
    const QJsonValue json = toJson(model);
    if (json.isArray())
        return ok({{u"count"_s, json.toArray().size()}, {u"items"_s, json.toArray()}});
    return fail(name + u" has a model of an unknown kind"_s);
}

// Answers through done: at once for a bad request, otherwise after the row has been scrolled to,
// built and tapped.
void Inspector::clickItem(const QString &name, int index, const QString &part, Reply done)
{
    QPointer<QQuickItem> view = findControl(name);
    if (!view)
        return done(fail(u"no control named "_s + name));
    const QJsonObject rows = list(name);
    // A list() that failed has no count, which reads as -1 and skips the range check. With 3 rows,
    // indexes 0 to 2 pass.
    const int count = rows.value(u"count"_s).toInt(-1);
    if (count >= 0 && (index < 0 || index >= count))
        return done(fail(u"no row %1 in %2 (%3 rows)"_s.arg(index).arg(name).arg(count)));

    // Views that scroll are told by this method and create rows on demand. Something like a
    // Repeater has only itemAt(int) and is not scrolled here.
    const bool itemView = view->metaObject()->indexOfMethod("positionViewAtIndex(int,int)") >= 0;
    if (itemView) {
        constexpr int kContain = 4; // ListView.Contain: the least scrolling that shows the row
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index),
                                  Q_ARG(int, kContain));
    } else if (view->metaObject()->indexOfMethod("itemAt(int)") < 0) {
        return done(fail(name + u" is not a list"_s));
    }

    // The attempts run later, when the inspector or the list may be gone, so both are held weakly.
    QPointer<Inspector> self(this);
    auto attempt = [self, view, index, part, itemView, name](bool last) -> QJsonObject {
        if (!self || !view)
            return fail(u"the list went away"_s);
        // Runs the pending layout now instead of at the next frame, so that the row can exist and
        // have its final place.
        view->ensurePolished();
        QQuickItem *row = nullptr;
        if (itemView)
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                      Q_ARG(int, index));
        else
            QMetaObject::invokeMethod(view, "itemAt", Q_RETURN_ARG(QQuickItem *, row),
                                      Q_ARG(int, index));
        // An empty object asks the waiter for another try; the last try has to name the failure
        // instead.
        if (!row)
            return last ? fail(u"row %1 of %2 was not built"_s.arg(index).arg(name))
                        : QJsonObject();
        row->ensurePolished();
        QQuickItem *target = part.isEmpty() ? row : findIn(row, part, {});
        // A missing part fails at once, without waiting for later tries. A hidden part is still
        // found, and tapTarget below turns it down.
        if (!target)
            return fail(u"row %1 of %2 has no control named %3"_s.arg(index).arg(name, part));
        QPointF pos;
        const QString why = self->tapTarget(target, &pos);
        // A row may still be moving, fading in or without a size, so this too is retried until the
        // last try.
        if (!why.isEmpty())
            return last ? fail(u"row %1 of %2 %3"_s.arg(index).arg(name, why)) : QJsonObject();
        self->tap(pos);
        return ok({{u"x"_s, pos.x()}, {u"y"_s, pos.y()}});
    };
    InspectorWaiters::whenRowReady(this, attempt, std::move(done));
}

// The index follows the order of openAlerts(): with 2 open, 0 and 1 are valid. commit is handed on
// to the alert.
QJsonObject Inspector::closeAlert(int index, bool commit)
{
    const QList<Alert *> alerts = AppShell::instance()->openAlerts();
    if (index < 0 || index >= alerts.size())
        return fail(u"no open alert %1 (%2 open)"_s.arg(index).arg(alerts.size()));
    alerts.at(index)->close(commit);
    return ok();
}

// Sent to the window itself, so event filters installed there see the key first. The reply is ok
// whether or not anything handled it.
QJsonObject Inspector::back()
{
    QPointer<QQuickWindow> window = m_window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &press);
    if (window) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Back, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &release);
    }
    return ok();
}

// The direction is that of the finger: "left" presses on the right side and drags to the left.
QJsonObject Inspector::swipe(const QString &name, const QString &direction)
{
    QPointF centre;
    QString failure;
    QQuickItem *item = touchableControl(name, &centre, &failure);
    if (!item)
        return fail(failure);

    // Across 80% of the control, kept inside the window.
    const QRectF r =
        windowRect(item).intersected(QRectF(0, 0, m_window->width(), m_window->height()));
    // Half the travel on each side of the centre. For a 300 wide control at x = 0, wholly in the
    // window, dx is 120 and "left" goes from 270 to 30.
    const qreal dx = r.width() * 0.4, dy = r.height() * 0.4;
    QPointF from = centre, to = centre;
    if (direction == u"left"_s) {
        from.rx() += dx;
        to.rx() -= dx;
    } else if (direction == u"right"_s) {
        from.rx() -= dx;
        to.rx() += dx;
    } else if (direction == u"up"_s) {
        from.ry() += dy;
        to.ry() -= dy;
    } else if (direction == u"down"_s) {
        from.ry() -= dy;
        to.ry() += dy;
    } else {
        // Refused before the press, so a bad direction leaves no button held down.
        return fail(u"direction must be left, right, up or down"_s);
    }

    QPointer<QQuickWindow> window = m_window;
    sendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= kSwipeSteps && window; ++i) {
        // The first move is already a twelfth of the way and the last lands exactly on the end
        // point, where the release follows.
        const QPointF p = from + (to - from) * (qreal(i) / kSwipeSteps);
        // A move changes no button, hence NoButton, while the left one is still reported as held.
        sendMouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, 16);
    }
    if (window)
        sendMouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, 16);
    return ok();
}

// Runs only the current screen's hook; no keyboard is requested here.
QJsonObject Inspector::keyboard()
{
    Screen *screen = AppShell::instance()->mainvn()->current();
    if (!screen)
        return fail(u"no active screen"_s);
    screen->keyboardAboutToShow();
    return ok();
}
