#include "Inspector.h"

#include "InspectorConnection.h"
#include "InspectorItems.h"
#include "InspectorWaiters.h"
#include "components/quenzo/dialog/Alert.h"
#include "navigation/AppShell.h"
#include "navigation/Screen.h"
#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "platform/BarcodeScanner.h"
#include "platform/WebSurface.h"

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
using namespace InspectorItems;

Q_LOGGING_CATEGORY(lcInspector, "vorlano.inspector", QtInfoMsg)

namespace {

// Milliseconds. Used by waitIdle when the request holds no integer "timeoutMs", and always for
// reading a page's text in webText.
constexpr int kDefaultWaitMs = 10000;

// Every live web surface of the screens, attached or not.
QJsonArray liveSurfaces()
{
    QJsonArray surfaces;
    for (const WebSurface *surface : WebSurface::all())
        surfaces.append(surface->describe());
    return surfaces;
}

// Returns a reference to the one stored function, so that setWebSurfaceSource() can replace it in
// place. The replacement may be an empty function, which is why the callers test it before
// calling.
std::function<QJsonArray()> &webSurfaceSource()
{
    static std::function<QJsonArray()> source = liveSurfaces;
    return source;
}

} // namespace

// The window is held in a QPointer, so m_window turns null when the window is destroyed before the
// inspector; the functions that test it rely on that.
Inspector::Inspector(QQuickWindow *window, QObject *parent)
    : QObject(parent), m_window(window), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &Inspector::acceptConnections);
    InspectorInput::eventClock();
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
    // Codes come from the inspector's scan here, with or without a camera.
    BarcodeScanner::setAutomated(true);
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

void Inspector::acceptConnections()
{
    // Drains the queue, because several clients may be pending by the time the signal is handled.
    while (QTcpSocket *socket = m_server->nextPendingConnection())
        serveInspectorClient(this, socket);
}

namespace {

// Web surface `index` of the request (as "web" lists them); by default the last attached one.
WebSurface *webSurfaceOf(const QJsonObject &request)
{
    const QList<WebSurface *> all = WebSurface::all();
    int index = request.value(u"index"_s).toInt(-1);
    if (index < 0) {
        for (int i = 0; i < all.size(); ++i)
            if (all.at(i)->isAttached())
                index = i;
    }
    return index >= 0 && index < all.size() ? all.at(index) : nullptr;
}

} // namespace

// Each command: whether it needs a control's name, and what it does. A handler answers
// through done exactly once, possibly later.
struct Inspector::Command
{
    const char *name;
    bool needsName;
    // done is handle()'s own parameter, passed by reference. An entry that answers later has to
    // move or copy it, since it is gone once handle() returns.
    void (*run)(Inspector *self, const QJsonObject &request, const QString &name, Reply &done);
};

const QList<Inspector::Command> &Inspector::commands()
{
    using R = const QJsonObject &;
    using N = const QString &;
    static const QList<Command> table = {
        {"stack", false, [](Inspector *s, R, N, Reply &done) { done(s->stack()); }},
        {"state", false, [](Inspector *s, R, N, Reply &done) { done(s->state()); }},
        {"find", true, [](Inspector *s, R, N name, Reply &done) { done(s->find(name)); }},
        {"click", true, [](Inspector *s, R, N name, Reply &done) { done(s->click(name)); }},
        {"setText", true,
         [](Inspector *s, R request, N name, Reply &done) {
             if (!request.value(u"text"_s).isString())
                 return done(fail(u"missing \"text\""_s));
             done(s->setText(name, request.value(u"text"_s).toString()));
         }},
        {"list", true, [](Inspector *s, R, N name, Reply &done) { done(s->list(name)); }},
        {"clickItem", true,
         [](Inspector *s, R request, N name, Reply &done) {
             if (!request.value(u"index"_s).isDouble())
                 return done(fail(u"missing \"index\""_s));
             s->clickItem(name, request.value(u"index"_s).toInt(),
                          request.value(u"part"_s).toString(), std::move(done));
         }},
        {"closeAlert", false,
         [](Inspector *s, R request, N, Reply &done) {
             done(s->closeAlert(request.value(u"index"_s).toInt(0),
                                request.value(u"commit"_s).toBool(false)));
         }},
        {"back", false, [](Inspector *s, R, N, Reply &done) { done(s->back()); }},
        {"swipe", true,
         [](Inspector *s, R request, N name, Reply &done) {
             done(s->swipe(name, request.value(u"direction"_s).toString()));
         }},
        {"keyboard", false, [](Inspector *s, R, N, Reply &done) { done(s->keyboard()); }},
        {"scan", false,
         [](Inspector *, R request, N, Reply &done) {
             if (!request.value(u"text"_s).isString())
                 return done(fail(u"missing \"text\""_s));
             // The scanner open now, of whatever kind, reads the text.
             BarcodeScanner *scanner = BarcodeScanner::openScanner();
             if (!scanner || !scanner->deliver(request.value(u"text"_s).toString()))
                 return done(fail(u"no scanner"_s));
             done(ok());
         }},
        {"scanCancel", false,
         [](Inspector *, R, N, Reply &done) {
             // As its return button.
             BarcodeScanner *scanner = BarcodeScanner::openScanner();
             if (!scanner || !scanner->cancel())
                 return done(fail(u"no scanner"_s));
             done(ok());
         }},
        {"web", false, [](Inspector *s, R, N, Reply &done) { done(s->web()); }},
        {"webText", false,
         [](Inspector *, R request, N, Reply &done) {
             WebSurface *surface = webSurfaceOf(request);
             if (!surface)
                 return done(fail(u"no web surface"_s));
             surface->readText(kDefaultWaitMs, [done](const QString &text) {
                 done(ok({{u"text"_s, text}}));
             });
         }},
        {"webRun", false,
         [](Inspector *, R request, N, Reply &done) {
             if (!request.value(u"script"_s).isString())
                 return done(fail(u"missing \"script\""_s));
             WebSurface *surface = webSurfaceOf(request);
             if (!surface)
                 return done(fail(u"no web surface"_s));
             surface->runScript(request.value(u"script"_s).toString(), kDefaultWaitMs,
                                [done](const QString &json) {
                                    const QJsonDocument doc =
                                        QJsonDocument::fromJson("[" + json.toUtf8() + "]");
                                    if (json.isEmpty() || !doc.isArray())
                                        return done(fail(u"the page did not answer"_s));
                                    done(ok({{u"result"_s, doc.array().at(0)}}));
                                });
         }},
        {"a11y", false, [](Inspector *s, R, N, Reply &done) { done(s->a11y()); }},
        {"waitIdle", false,
         [](Inspector *s, R request, N, Reply &done) {
             s->waitIdle(request.value(u"timeoutMs"_s).toInt(kDefaultWaitMs), std::move(done));
         }},
        {"screenshot", false,
         [](Inspector *s, R request, N, Reply &done) {
             done(s->screenshot(request.value(u"path"_s).toString()));
         }},
        {"quit", false,
         [](Inspector *, R, N, Reply &done) {
             done(ok());
             // After the reply went out.
             QTimer::singleShot(0, qApp, &QCoreApplication::quit);
         }},
    };
    return table;
}

void Inspector::handle(const QJsonObject &request, Reply done)
{
    const QString cmd = request.value(u"cmd"_s).toString();
    const QString name = request.value(u"name"_s).toString();
    // Only the command and the control: typed texts (passwords) never reach the log.
    qCDebug(lcInspector, "%s %s", qPrintable(cmd), qPrintable(name));

    // Checked once here, before any entry runs; screenshot() uses m_window without testing it
    // again.
    if (!m_window)
        return done(fail(u"no window"_s));
    if (cmd.isEmpty())
        return done(fail(u"missing \"cmd\""_s));
    for (const Command &command : commands()) {
        if (cmd != QLatin1String(command.name))
            continue;
        // Entries marked needsName can count on a non-empty name, so they do not check it
        // themselves.
        if (command.needsName && name.isEmpty())
            return done(fail(u"missing \"name\""_s));
        return command.run(this, request, name, done);
    }
    done(fail(u"unknown command: "_s + cmd));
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

// A visible match beats a hidden one found earlier: if the name is hidden on the active screen but
// visible in the shell, the shell's control is returned. Callers must still handle null, and must
// not assume that the result is visible.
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
        // Walks the layer's children backwards and stops at the first match, passing over pop-ups
        // that are hidden.
        for (auto it = popups.crbegin(); it != popups.crend() && !popupHit; ++it)
            if ((*it)->isVisible())
                popupHit = findIn(*it, name, {});
    }
    if (popupHit)
        return popupHit;
    // Falls back to a hidden match, the screen's before the shell's, so that find() can report a
    // control that exists but is not visible.
    return screenHit ? screenHit : shellHit;
}

QJsonObject Inspector::stack() const
{
    ScreenStack *mainvn = AppShell::instance()->mainvn();
    return ok({{u"stack"_s, QJsonArray::fromStringList(mainvn->kinds())},
               {u"active"_s, mainvn->activeKind()}});
}

QJsonObject Inspector::state() const
{
    AppShell *shell = AppShell::instance();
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
    // An absent control is a successful answer and not a failure, so a script can check that
    // something is gone. There is no "rect" in this case.
    if (!item)
        return ok({{u"exists"_s, false},
                   {u"visible"_s, false},
                   {u"enabled"_s, false},
                   {u"text"_s, QJsonValue::Null}});
    QJsonObject reply = ok({{u"exists"_s, true},
                            {u"visible"_s, effectivelyVisible(item)},
                            {u"enabled"_s, item->isEnabled()},
                            {u"rect"_s, rectJson(windowRect(item))}});
    // An item without a text property yields an invalid QVariant, reported as JSON null, which
    // keeps it distinct from a control whose text is empty.
    const QVariant text = item->property("text");
    reply.insert(u"text"_s, text.isValid() ? QJsonValue(text.toString()) : QJsonValue::Null);
    if (item->property("checkable").toBool())
        reply.insert(u"checked"_s, item->property("checked").toBool());
    return reply;
}

QJsonObject Inspector::web() const
{
    // Calling an empty std::function would throw, so a source that was set to nothing counts as no
    // surfaces.
    return ok({{u"surfaces"_s, webSurfaceSource() ? webSurfaceSource()() : QJsonArray()}});
}

bool Inspector::isIdle() const
{
    return busyWith().isEmpty();
}

QString Inspector::busyWith() const
{
    if (!m_window)
        return {};
    if (const int requests = HttpTransport::instance()->inFlight(); requests > 0)
        return u"%1 requests running"_s.arg(requests);
    if (const QObject *animation = runningAnimation(m_window))
        return u"%1 %2 running under %3"_s.arg(
            QString::fromLatin1(animation->metaObject()->className()), animation->objectName(),
            animation->parent()
                ? QString::fromLatin1(animation->parent()->metaObject()->className()) + u" "_s +
                      animation->parent()->objectName()
                : u"nothing"_s);
    if (QQuickItem *stack = stackView(); stack && stack->property("busy").toBool())
        return u"the screen stack is busy"_s;
    if (webSurfaceSource()) {
        const QJsonArray surfaces = webSurfaceSource()();
        for (const auto &surface : surfaces)
            if (surface.toObject().value(u"loading"_s).toBool())
                return u"a page is loading"_s;
    }
    return {};
}

// Hands the waiter two callbacks, one that tests for idleness and one that describes the state.
// Both hold a QPointer, as they may be called after the inspector is destroyed; the test then
// answers true, so there is nothing left to wait for.
void Inspector::waitIdle(int timeoutMs, Reply done)
{
    QPointer<Inspector> self(this);
    InspectorWaiters::whenIdle(
        this, [self] { return !self || self->isIdle(); },
        [self] {
            if (!self)
                return QJsonObject();
            QJsonObject state = self->state();
            state.insert(u"busyWith"_s, self->busyWith());
            return state;
        },
        timeoutMs, std::move(done));
}

QJsonObject Inspector::screenshot(const QString &path)
{
    if (path.isEmpty())
        return fail(u"missing \"path\""_s);
    // A relative path is resolved against the working directory of the app, not of the client,
    // which is why the reply carries the absolute path.
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath()))
        return fail(u"cannot create "_s + file.absolutePath());
    const QImage image = m_window->grabWindow();
    if (image.isNull())
        return fail(u"the window could not be grabbed"_s);
    // The format is fixed, so the file holds PNG data whatever its extension says.
    if (!image.save(file.absoluteFilePath(), "PNG"))
        return fail(u"cannot write "_s + file.absoluteFilePath());
    // The size is that of the image in pixels. On a scaled display it can exceed the window's
    // logical size: 400 wide at a ratio of 2 gives 800.
    return ok({{u"path"_s, file.absoluteFilePath()},
               {u"width"_s, image.width()},
               {u"height"_s, image.height()}});
}
