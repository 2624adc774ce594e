#include "Inspector.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/Screen.h"
#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "platform/BarcodeScanner.h"
#include "platform/WebSurface.h"
#include "vorlano_tarvel.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QJSValue>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcInspector, "vorlano.inspector", QtInfoMsg)

namespace {

constexpr qsizetype kMaxLineBytes = 1024 * 1024;
constexpr int kDefaultWaitMs = 10000;
constexpr int kPollMs = 20;
constexpr int kSwipeSteps = 12;

// Every live web surface of the screens, attached or not.
QJsonArray liveSurfaces()
{
    QJsonArray surfaces;
    for (const WebSurface *surface : WebSurface::all())
        surfaces.append(surface->describe());
    return surfaces;
}

std::function<QJsonArray()> &webSurfaceSource()
{
    static std::function<QJsonArray()> source = liveSurfaces;
    return source;
}

// The scanner open now reads the text, or is left with its return button.
std::function<bool(const QString &)> &scanResult()
{
    static std::function<bool(const QString &)> result = [](const QString &text) {
        BarcodeScanner *scanner = BarcodeScanner::openScanner();
        return scanner && scanner->deliver(text);
    };
    return result;
}

std::function<bool()> &scanCancel()
{
    static std::function<bool()> cancel = [] {
        BarcodeScanner *scanner = BarcodeScanner::openScanner();
        return scanner && scanner->cancel();
    };
    return cancel;
}

QJsonObject ok(QJsonObject reply = {})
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
        const QList<QQuickItem *> children = item->childItems();
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            if (!skip.contains(*it))
                pending.prepend(*it);
    }
    return hidden;
}

QJsonValue toJson(const QVariant &value);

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
    const QJsonValue json = QJsonValue::fromVariant(value);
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

// One client connection: requests are answered strictly in order, one at a time,
// so a slow one (waitIdle) holds back the next as a script would expect.
class Connection : public QObject
{
public:
    Connection(Inspector *inspector, QTcpSocket *socket)
        : QObject(socket), m_inspector(inspector), m_socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, &Connection::readMore);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void readMore()
    {
        m_buffer += m_socket->readAll();
        if (m_buffer.size() > kMaxLineBytes && !m_buffer.contains('\n')) {
            write(fail(u"request line too long"_s));
            m_socket->disconnectFromHost();
            return;
        }
        next();
    }

    void next()
    {
        if (m_running)
            return;
        const qsizetype end = m_buffer.indexOf('\n');
        if (end < 0)
            return;
        const QByteArray line = m_buffer.left(end).trimmed();
        m_buffer.remove(0, end + 1);
        if (line.isEmpty()) {
            next();
            return;
        }
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (!doc.isObject()) {
            write(fail(u"not a JSON object: "_s + error.errorString()));
            next();
            return;
        }
        const QJsonObject request = doc.object();
        const QJsonValue id = request.value(u"id"_s);
        m_running = true;
        QPointer<Connection> self(this);
        m_inspector->handle(request, [self, id](QJsonObject reply) {
            if (!self)
                return;
            if (!id.isUndefined())
                reply.insert(u"id"_s, id);
            self->write(reply);
            self->m_running = false;
            // Later, so that a synchronous reply does not recurse.
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self)
                        self->next();
                },
                Qt::QueuedConnection);
        });
    }

    void write(const QJsonObject &reply)
    {
        m_socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
        m_socket->flush();
    }

    Inspector *m_inspector;
    QTcpSocket *m_socket;
    QByteArray m_buffer;
    bool m_running = false;
};

// Answers once the app is idle on two polls in a row (so a request chained
// right after another one is not mistaken for idleness), or at the deadline.
class IdleWaiter : public QObject
{
public:
    IdleWaiter(QObject *parent, std::function<bool()> idle, std::function<QJsonObject()> describe,
               int timeoutMs, Inspector::Reply done)
        : QObject(parent), m_idle(std::move(idle)), m_describe(std::move(describe)),
          m_timeoutMs(timeoutMs), m_done(std::move(done))
    {
        m_clock.start();
        connect(&m_poll, &QTimer::timeout, this, &IdleWaiter::check);
        connect(HttpTransport::instance(), &HttpTransport::inFlightChanged, this,
                [this] { m_streak = 0; });
        m_poll.start(kPollMs);
        check();
    }

private:
    void check()
    {
        if (m_idle()) {
            if (++m_streak >= 2)
                return finish(ok({{u"waitedMs"_s, double(m_clock.elapsed())}}));
        } else {
            m_streak = 0;
        }
        if (m_clock.elapsed() >= m_timeoutMs) {
            QJsonObject reply = fail(u"not idle after %1 ms"_s.arg(m_timeoutMs));
            const QJsonObject state = m_describe();
            for (auto it = state.begin(); it != state.end(); ++it)
                if (it.key() != u"ok"_s)
                    reply.insert(it.key(), it.value());
            finish(reply);
        }
    }

    void finish(const QJsonObject &reply)
    {
        m_poll.stop();
        auto done = std::move(m_done);
        deleteLater();
        done(reply);
    }

    std::function<bool()> m_idle;
    std::function<QJsonObject()> m_describe;
    int m_timeoutMs;
    Inspector::Reply m_done;
    QTimer m_poll;
    QElapsedTimer m_clock;
    int m_streak = 0;
};

// Positions a list at a row and taps the row once its delegate is laid out.
class RowTapper : public QObject
{
public:
    RowTapper(QObject *parent, std::function<QJsonObject(bool last)> attempt, Inspector::Reply done)
        : QObject(parent), m_attempt(std::move(attempt)), m_done(std::move(done))
    {
        m_clock.start();
        connect(&m_retry, &QTimer::timeout, this, &RowTapper::step);
        m_retry.start(kPollMs);
        step();
    }

private:
    void step()
    {
        const bool last = m_clock.elapsed() > 3000;
        QJsonObject reply = m_attempt(last);
        if (reply.isEmpty())
            return; // not laid out yet
        m_retry.stop();
        auto done = std::move(m_done);
        deleteLater();
        done(reply);
    }

    std::function<QJsonObject(bool)> m_attempt;
    Inspector::Reply m_done;
    QTimer m_retry;
    QElapsedTimer m_clock;
};

QElapsedTimer &eventClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock;
}

} // namespace

Inspector::Inspector(QQuickWindow *window, QObject *parent)
    : QObject(parent), m_window(window), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &Inspector::acceptConnections);
    eventClock();
}

Inspector::~Inspector() = default;

bool Inspector::listen(quint16 port)
{
    // Loopback only: the inspector drives the whole app and must not be reachable from outside.
    if (!m_server->listen(QHostAddress::LocalHost, port)) {
        qCCritical(lcInspector, "cannot listen on 127.0.0.1:%u: %s", unsigned(port),
                   qPrintable(m_server->errorString()));
        return false;
    }
    qCInfo(lcInspector, "listening on 127.0.0.1:%u", unsigned(m_server->serverPort()));
    return true;
}

quint16 Inspector::port() const
{
    return m_server->serverPort();
}

void Inspector::setWebSurfaceSource(std::function<QJsonArray()> source)
{
    webSurfaceSource() = std::move(source);
}

void Inspector::setScanner(std::function<bool(const QString &)> result,
                           std::function<bool()> cancel)
{
    scanResult() = std::move(result);
    scanCancel() = std::move(cancel);
}

void Inspector::acceptConnections()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection())
        new Connection(this, socket);
}

void Inspector::handle(const QJsonObject &request, Reply done)
{
    const QString cmd = request.value(u"cmd"_s).toString();
    const QString name = request.value(u"name"_s).toString();
    // Only the command and the control: typed texts (passwords) never reach the log.
    qCDebug(lcInspector, "%s %s", qPrintable(cmd), qPrintable(name));

    if (!m_window)
        return done(fail(u"no window"_s));
    const bool needsName = cmd == u"find"_s || cmd == u"click"_s || cmd == u"setText"_s ||
                           cmd == u"list"_s || cmd == u"clickItem"_s || cmd == u"swipe"_s;
    if (needsName && name.isEmpty())
        return done(fail(u"missing \"name\""_s));

    if (cmd == u"stack"_s)
        return done(stack());
    if (cmd == u"state"_s)
        return done(state());
    if (cmd == u"find"_s)
        return done(find(name));
    if (cmd == u"click"_s)
        return done(click(name));
    if (cmd == u"setText"_s) {
        if (!request.value(u"text"_s).isString())
            return done(fail(u"missing \"text\""_s));
        return done(setText(name, request.value(u"text"_s).toString()));
    }
    if (cmd == u"list"_s)
        return done(list(name));
    if (cmd == u"clickItem"_s) {
        if (!request.value(u"index"_s).isDouble())
            return done(fail(u"missing \"index\""_s));
        return clickItem(name, request.value(u"index"_s).toInt(),
                         request.value(u"part"_s).toString(), std::move(done));
    }
    if (cmd == u"closeAlert"_s)
        return done(closeAlert(request.value(u"index"_s).toInt(0),
                               request.value(u"commit"_s).toBool(false)));
    if (cmd == u"back"_s)
        return done(back());
    if (cmd == u"swipe"_s)
        return done(swipe(name, request.value(u"direction"_s).toString()));
    if (cmd == u"keyboard"_s)
        return done(keyboard());
    if (cmd == u"scan"_s) {
        if (!request.value(u"text"_s).isString())
            return done(fail(u"missing \"text\""_s));
        if (!scanResult() || !scanResult()(request.value(u"text"_s).toString()))
            return done(fail(u"no scanner"_s));
        return done(ok());
    }
    if (cmd == u"scanCancel"_s) {
        if (!scanCancel() || !scanCancel()())
            return done(fail(u"no scanner"_s));
        return done(ok());
    }
    if (cmd == u"web"_s)
        return done(web());
    if (cmd == u"waitIdle"_s)
        return waitIdle(request.value(u"timeoutMs"_s).toInt(kDefaultWaitMs), std::move(done));
    if (cmd == u"screenshot"_s)
        return done(screenshot(request.value(u"path"_s).toString()));
    if (cmd == u"quit"_s) {
        done(ok());
        // After the reply went out.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    done(fail(cmd.isEmpty() ? u"missing \"cmd\""_s : u"unknown command: "_s + cmd));
}

QQuickItem *Inspector::stackView() const
{
    return m_window ? findIn(m_window->contentItem(), u"stackView"_s, {}) : nullptr;
}

QQuickItem *Inspector::overlay() const
{
    if (!m_window)
        return nullptr;
    // ApplicationWindow publishes its pop-up layer; a plain window keeps it among the root's
    // children.
    if (auto *item = m_window->property("overlay").value<QQuickItem *>())
        return item;
    for (QQuickItem *child : m_window->contentItem()->childItems())
        if (child->inherits("QQuickOverlay"))
            return child;
    return nullptr;
}

QQuickItem *Inspector::findControl(const QString &name) const
{
    if (!m_window)
        return nullptr;
    QQuickItem *stack = stackView();
    QQuickItem *view = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    QQuickItem *layer = overlay();

    QQuickItem *screenHit = findIn(view, name, {});
    if (screenHit && effectivelyVisible(screenHit))
        return screenHit;

    // The shell, without the screens (a leaving screen may still be there) and the pop-ups.
    QList<QQuickItem *> skip;
    if (stack)
        skip += stack->childItems();
    if (layer)
        skip.append(layer);
    QQuickItem *shellHit = findIn(m_window->contentItem(), name, skip);
    if (shellHit && effectivelyVisible(shellHit))
        return shellHit;

    // Open pop-ups, the topmost first.
    QQuickItem *popupHit = nullptr;
    if (layer) {
        const QList<QQuickItem *> popups = layer->childItems();
        for (auto it = popups.crbegin(); it != popups.crend() && !popupHit; ++it)
            if ((*it)->isVisible())
                popupHit = findIn(*it, name, {});
    }
    if (popupHit)
        return popupHit;
    return screenHit ? screenHit : shellHit;
}

QJsonObject Inspector::stack() const
{
    ScreenStack *mainvn = vorlano_tarvel::instance()->mainvn();
    return ok({{u"stack"_s, QJsonArray::fromStringList(mainvn->kinds())},
               {u"active"_s, mainvn->activeKind()}});
}

QJsonObject Inspector::state() const
{
    vorlano_tarvel *shell = vorlano_tarvel::instance();
    QJsonArray alerts;
    for (const Alert *alert : shell->openAlerts())
        alerts.append(QJsonObject{{u"kind"_s, alert->kind()}, {u"text"_s, alert->message()}});
    return ok({{u"busy"_s, shell->alreadyWaiting()},
               {u"menuOpen"_s, shell->menuIsOpened()},
               {u"inFlight"_s, HttpTransport::instance()->inFlight()},
               {u"alerts"_s, alerts}});
}

QJsonObject Inspector::find(const QString &name) const
{
    QQuickItem *item = findControl(name);
    if (!item)
        return ok({{u"exists"_s, false},
                   {u"visible"_s, false},
                   {u"enabled"_s, false},
                   {u"text"_s, QJsonValue::Null}});
    QJsonObject reply = ok({{u"exists"_s, true},
                            {u"visible"_s, effectivelyVisible(item)},
                            {u"enabled"_s, item->isEnabled()},
                            {u"rect"_s, rectJson(windowRect(item))}});
    const QVariant text = item->property("text");
    reply.insert(u"text"_s, text.isValid() ? QJsonValue(text.toString()) : QJsonValue::Null);
    if (item->property("checkable").toBool())
        reply.insert(u"checked"_s, item->property("checked").toBool());
    return reply;
}

QString Inspector::tapTarget(QQuickItem *item, QPointF *pos) const
{
    if (!effectivelyVisible(item))
        return u"not visible"_s;
    if (item->window() != m_window)
        return u"not in the window"_s;
    if (item->width() <= 0 || item->height() <= 0)
        return u"has no area"_s;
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

void Inspector::sendMouse(int type, const QPointF &pos, Qt::MouseButton button,
                          Qt::MouseButtons buttons, int advanceMs)
{
    m_timestamp = std::max<quint64>(m_timestamp + advanceMs, eventClock().elapsed());
    QMouseEvent event(QEvent::Type(type), pos, pos, m_window->mapToGlobal(pos), button, buttons,
                      Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    event.setTimestamp(m_timestamp);
    QCoreApplication::sendEvent(m_window, &event);
}

void Inspector::tap(const QPointF &pos)
{
    QPointer<QQuickWindow> window = m_window;
    sendMouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    if (window)
        sendMouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, 40);
}

QJsonObject Inspector::click(const QString &name)
{
    QQuickItem *item = findControl(name);
    if (!item)
        return fail(u"no control named "_s + name);
    QPointF pos;
    const QString why = tapTarget(item, &pos);
    if (!why.isEmpty())
        return fail(name + u" "_s + why);
    const bool enabled = item->isEnabled();
    tap(pos);
    return ok({{u"x"_s, pos.x()}, {u"y"_s, pos.y()}, {u"enabled"_s, enabled}});
}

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

QJsonObject Inspector::list(const QString &name) const
{
    QQuickItem *item = findControl(name);
    if (!item)
        return fail(u"no control named "_s + name);
    const QVariant model = item->property("model");
    if (!model.isValid())
        return fail(name + u" has no model"_s);

    QJsonArray items;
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
    const QJsonValue json = toJson(model);
    if (json.isArray())
        return ok({{u"count"_s, json.toArray().size()}, {u"items"_s, json.toArray()}});
    return fail(name + u" has a model of an unknown kind"_s);
}

void Inspector::clickItem(const QString &name, int index, const QString &part, Reply done)
{
    QPointer<QQuickItem> view = findControl(name);
    if (!view)
        return done(fail(u"no control named "_s + name));
    const QJsonObject rows = list(name);
    const int count = rows.value(u"count"_s).toInt(-1);
    if (count >= 0 && (index < 0 || index >= count))
        return done(fail(u"no row %1 in %2 (%3 rows)"_s.arg(index).arg(name).arg(count)));

    const bool itemView = view->metaObject()->indexOfMethod("positionViewAtIndex(int,int)") >= 0;
    if (itemView) {
        constexpr int kContain = 4; // ListView.Contain: the least scrolling that shows the row
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index),
                                  Q_ARG(int, kContain));
    } else if (view->metaObject()->indexOfMethod("itemAt(int)") < 0) {
        return done(fail(name + u" is not a list"_s));
    }

    QPointer<Inspector> self(this);
    auto attempt = [self, view, index, part, itemView, name](bool last) -> QJsonObject {
        if (!self || !view)
            return fail(u"the list went away"_s);
        view->ensurePolished();
        QQuickItem *row = nullptr;
        if (itemView)
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                      Q_ARG(int, index));
        else
            QMetaObject::invokeMethod(view, "itemAt", Q_RETURN_ARG(QQuickItem *, row),
                                      Q_ARG(int, index));
        if (!row)
            return last ? fail(u"row %1 of %2 was not built"_s.arg(index).arg(name))
                        : QJsonObject();
        row->ensurePolished();
        QQuickItem *target = part.isEmpty() ? row : findIn(row, part, {});
        if (!target)
            return fail(u"row %1 of %2 has no control named %3"_s.arg(index).arg(name, part));
        QPointF pos;
        const QString why = self->tapTarget(target, &pos);
        if (!why.isEmpty())
            return last ? fail(u"row %1 of %2 %3"_s.arg(index).arg(name, why)) : QJsonObject();
        self->tap(pos);
        return ok({{u"x"_s, pos.x()}, {u"y"_s, pos.y()}});
    };
    new RowTapper(this, attempt, std::move(done));
}

QJsonObject Inspector::closeAlert(int index, bool commit)
{
    const QList<Alert *> alerts = vorlano_tarvel::instance()->openAlerts();
    if (index < 0 || index >= alerts.size())
        return fail(u"no open alert %1 (%2 open)"_s.arg(index).arg(alerts.size()));
    alerts.at(index)->close(commit);
    return ok();
}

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

QJsonObject Inspector::swipe(const QString &name, const QString &direction)
{
    QQuickItem *item = findControl(name);
    if (!item)
        return fail(u"no control named "_s + name);
    QPointF centre;
    const QString why = tapTarget(item, &centre);
    if (!why.isEmpty())
        return fail(name + u" "_s + why);

    // Across 80% of the control, kept inside the window.
    const QRectF r =
        windowRect(item).intersected(QRectF(0, 0, m_window->width(), m_window->height()));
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
        return fail(u"direction must be left, right, up or down"_s);
    }

    QPointer<QQuickWindow> window = m_window;
    sendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= kSwipeSteps && window; ++i) {
        const QPointF p = from + (to - from) * (qreal(i) / kSwipeSteps);
        sendMouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, 16);
    }
    if (window)
        sendMouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, 16);
    return ok();
}

QJsonObject Inspector::keyboard()
{
    Screen *screen = vorlano_tarvel::instance()->mainvn()->current();
    if (!screen)
        return fail(u"no active screen"_s);
    screen->keyboardAboutToShow();
    return ok();
}

QJsonObject Inspector::web() const
{
    return ok({{u"surfaces"_s, webSurfaceSource() ? webSurfaceSource()() : QJsonArray()}});
}

// A finite animation or transition still running somewhere in the window (the
// splash fading out, the menu sliding, an alert fading in): what a screenshot
// taken now would catch half-way. Endless ones (a spinner) do not count.
static bool animating(QObject *root)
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
                return true;
            continue; // its parts run with it
        }
        if (object->inherits("QQuickTransition")) {
            if (object->property("running").toBool())
                return true;
            continue;
        }
        pending += object->children();
        if (auto *item = qobject_cast<QQuickItem *>(object))
            for (QQuickItem *child : item->childItems())
                pending.append(child);
    }
    return false;
}

bool Inspector::isIdle() const
{
    if (!m_window)
        return true;
    if (HttpTransport::instance()->inFlight() > 0)
        return false;
    if (animating(m_window))
        return false;
    if (QQuickItem *stack = stackView(); stack && stack->property("busy").toBool())
        return false;
    if (webSurfaceSource())
        for (const QJsonValue &surface : webSurfaceSource()())
            if (surface.toObject().value(u"loading"_s).toBool())
                return false;
    return true;
}

void Inspector::waitIdle(int timeoutMs, Reply done)
{
    QPointer<Inspector> self(this);
    new IdleWaiter(
        this, [self] { return !self || self->isIdle(); },
        [self] { return self ? self->state() : QJsonObject(); }, timeoutMs, std::move(done));
}

QJsonObject Inspector::screenshot(const QString &path)
{
    if (path.isEmpty())
        return fail(u"missing \"path\""_s);
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath()))
        return fail(u"cannot create "_s + file.absolutePath());
    const QImage image = m_window->grabWindow();
    if (image.isNull())
        return fail(u"the window could not be grabbed"_s);
    if (!image.save(file.absoluteFilePath(), "PNG"))
        return fail(u"cannot write "_s + file.absoluteFilePath());
    return ok({{u"path"_s, file.absoluteFilePath()},
               {u"width"_s, image.width()},
               {u"height"_s, image.height()}});
}
