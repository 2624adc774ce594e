/*
 * Runs the app's main window against a scripted site and lets tests drive it and read what it
 * draws. start() points the app at the site, loads the window, waits for the splash to go and
 * signs in; push() then opens a screen and settle() waits for requests and slides to end. item(),
 * richTexts() and picturesOffTheRule() share one walk over the visible items. Calls that touch the
 * window or the engine need a start() that got past loading them.
 */
#include "ScreenLook.h"

#include "QuickItems.h"

#include "app/MainWindow.h"
#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "utils/JoomlaUtils.h"
#include "vorlano_tarvel.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Depth first, a parent before its children; `root` itself is not visited. A hidden item ends the
// walk for everything below it.
void collect(QQuickItem *root, const std::function<void(QQuickItem *)> &visit)
{
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *i : children) {
        if (!i->isVisible())
            continue;
        visit(i);
        collect(i, visit);
    }
}

// Items of the Text family carry textFormat; PlainText is 0.
bool readsMarkup(QQuickItem *i)
{
    const QVariant format = i->property("textFormat");
    const QVariant text = i->property("text");
    if (!format.isValid() || text.typeId() != QMetaType::QString)
        return false;
    // Any format but PlainText counts, automatic detection included, yet an item is reported only
    // when its current text looks like markup.
    return format.toInt() != 0 && Qt::mightBeRichText(text.toString());
}

} // namespace

ScreenLook::ScreenLook() : m_server(std::make_unique<FakeAcademy>())
{
    m_session.wipe();
    const QByteArray refused = FakeAcademy::answer(u"0"_s, u"sem dados"_s);
    m_server->setAnswer(u"cursosLancamento"_s, refused);
    m_server->setAnswer(u"conquistasTarvel"_s, refused);
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    picture.save(localPicture().mid(int(qstrlen("file://"))), "PNG");
}

ScreenLook::~ScreenLook()
{
    // The window's objects go while the app object and the site still exist; the site goes last.
    m_engine.reset();
    vorlano_tarvel::reset();
    m_server.reset();
}

bool ScreenLook::start()
{
    // Set before the window loads, so that no screen asks another address first.
    if (!JoomlaUtils::setJoomlaUrlBase(m_server->baseUrl()))
        return false;
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_window = loadMainWindow(*m_engine);
    if (!m_window || !QTest::qWaitForWindowExposed(m_window))
        return false;
    QObject *splash = m_engine->rootObjects().first()->findChild<QObject *>(u"splash"_s);
    if (!splash || !QTest::qWaitFor([&] { return !splash->property("visible").toBool(); }))
        return false;
    auto *app = vorlano_tarvel::instance();
    app->mainvn()->setTransitionsEnabled(false);
    app->doLogin({u"17"_s, u"Ana Souza"_s, u"ana.souza"_s, u"h4sh"_s});
    return settle();
}

bool ScreenLook::settle()
{
    QObject *stack = m_engine->rootObjects().first()->findChild<QObject *>(u"stackView"_s);
    return QTest::qWaitFor([&] {
        return HttpTransport::instance()->inFlight() == 0 &&
               !vorlano_tarvel::instance()->alreadyWaiting() && !stack->property("busy").toBool();
    });
}

bool ScreenLook::push(const QString &kind, const QVariant &data)
{
    if (!vorlano_tarvel::instance()->mainvn()->push(kind, data))
        return false;
    // The item is awaited first: settle() alone could succeed before the new view exists.
    return QTest::qWaitFor([&] { return item(kind) != nullptr; }) && settle();
}

QQuickItem *ScreenLook::item(const QString &name, QQuickItem *under) const
{
    // From the window's root item: the overlay with the pop-ups sits under it too.
    QQuickItem *root = under ? under : m_window->contentItem();
    QQuickItem *found = nullptr;
    // The walk cannot stop early, so `!found` keeps the first match when names repeat, as they do
    // in list rows.
    collect(root, [&](QQuickItem *i) {
        if (!found && i->objectName() == name)
            found = i;
    });
    return found;
}

QQuickItem *ScreenLook::row(const QString &list, int index) const
{
    QQuickItem *view = item(list);
    QQuickItem *r = nullptr;
    // The result stays null when the list is not visible or has not made that row yet.
    if (view)
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, r),
                                  Q_ARG(int, index));
    return r;
}

QImage ScreenLook::frame(const QString &name)
{
    // The spy exists before update() so the swap cannot be missed. After 2 seconds without one the
    // grab goes ahead anyway.
    QSignalSpy swapped(m_window, &QQuickWindow::frameSwapped);
    m_window->update();
    swapped.wait(2000);
    QImage image = m_window->grabWindow();
    const QString dir = QStringLiteral(VORLANO_SCREENS_DIR);
    QDir().mkpath(dir);
    image.save(dir + u"/test-"_s + name + u".png"_s);
    return image;
}

void ScreenLook::tap(QQuickItem *target)
{
    tapCentre(m_window, target);
}

QString ScreenLook::localPicture() const
{
    return u"file://"_s + m_dir.filePath(u"espiao.png"_s);
}

QString ScreenLook::markup() const
{
    return u"<b>negrito</b> <img src=\""_s + localPicture() + u"\"><img src=\""_s +
           m_server->baseUrl() + u"images/espiao.png\"> &amp; fim"_s;
}

QStringList ScreenLook::richTexts(QQuickItem *root) const
{
    QStringList out;
    collect(root ? root : m_window->contentItem(), [&](QQuickItem *i) {
        if (readsMarkup(i))
            out << i->objectName() + u": "_s + i->property("text").toString();
    });
    return out;
}

QStringList ScreenLook::picturesOffTheRule(QQuickItem *root) const
{
    QStringList out;
    collect(root ? root : m_window->contentItem(), [&](QQuickItem *i) {
        if (!i->inherits("QQuickImageBase"))
            return;
        const QUrl source = i->property("source").toUrl();
        const QString scheme = source.scheme();
        // An empty source passes; a relative address has no scheme and is listed.
        if (!source.isEmpty() && scheme != "http"_L1 && scheme != "https"_L1 && scheme != "qrc"_L1)
            out << i->objectName() + u": "_s + source.toString();
    });
    return out;
}
