/*
 * Holds the state shared by the whole app and drives the screen stack and side menu from it.
 * start() puts the login screen at the bottom of the stack; signing in pushes the home screen and
 * signing out returns to the bottom one. Both change the session first and rebuild the menu
 * afterwards, because the menu picks its list from the login state. The shell also registers
 * itself as the feedback target for requests, showing their waiting state and messages.
 */
#include "vorlano_tarvel.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/BackKeyDispatcher.h"
#include "navigation/Screen.h"
#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"
#include "utils/LastKnownAnswers.h"
#include "utils/OperationalSystemUtils.h"
#include "views/ViewVerticalMenu.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {
vorlano_tarvel *s_instance = nullptr;
}

vorlano_tarvel::vorlano_tarvel(QObject *parent)
    : QObject(parent), m_mainvn(new ScreenStack(this)), m_viewMenu(new ViewVerticalMenu(this)),
      m_exit([] { QCoreApplication::exit(0); })
{
    ServerRequest::setFeedback(this);
}

vorlano_tarvel::~vorlano_tarvel()
{
    // Unregisters only itself: if another target has been set meanwhile, that one stays.
    if (ServerRequest::feedback() == this)
        ServerRequest::setFeedback(nullptr);
}

vorlano_tarvel *vorlano_tarvel::instance()
{
    // Created on first use. After reset() the next call builds a new shell.
    if (!s_instance)
        s_instance = new vorlano_tarvel;
    return s_instance;
}

AppShell *AppShell::instance()
{
    return vorlano_tarvel::instance();
}

vorlano_tarvel *vorlano_tarvel::create(QQmlEngine *, QJSEngine *)
{
    // The engine must not own the shell: it would delete the object on shutdown and leave
    // s_instance dangling.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void vorlano_tarvel::reset()
{
    delete s_instance;
    s_instance = nullptr;
}

void vorlano_tarvel::start()
{
    // The session is restored before the menu is built, so that a restored user can affect the
    // choice of list.
    doAutoLogin();
    m_viewMenu->view1_creationCompleteHandler();
    m_mainvn->push(QStringLiteral("ViewLogin"));
}

void vorlano_tarvel::windowReady()
{
    // The flag keeps a repeated call from registering the handler twice, which could make one key
    // press act twice.
    if (OperationalSystemUtils::isAndroid() && !m_backKeyRegistered) {
        m_backKeyRegistered = true;
        BackKeyDispatcher::instance()->add(this, kBackKeyPriority, [this] { backKeyHandler(); });
    }
}

void vorlano_tarvel::doAutoLogin()
{
    if (OperationalSystemUtils::isMobileDevice())
        Session::restore();
}

void vorlano_tarvel::signInSent()
{
    setSignIn(SignIn::SigningIn);
}

void vorlano_tarvel::signInDropped()
{
    // Falls back from a pending sign-in only; a completed one is not undone.
    if (m_signIn == SignIn::SigningIn)
        setSignIn(SignIn::SignedOut);
}

void vorlano_tarvel::doLogin(const userObj &user)
{
    Session::signIn(user);
    setSignIn(SignIn::SignedIn);
    m_viewMenu->view1_creationCompleteHandler();
    setBtnVoltarVisible(true);
    m_mainvn->push(QStringLiteral("ViewHomeUser"));
}

void vorlano_tarvel::doLogout()
{
    // Clear first: the login screen that popToFirst builds reads the store.
    if (LastKnownAnswers *kept = ServerRequest::lastKnown())
        kept->clear();
    Session::signOut();
    setSignIn(SignIn::SignedOut);
    m_mainvn->popToFirst();
    setBtnVoltarVisible(false);
    m_viewMenu->view1_creationCompleteHandler();
}

void vorlano_tarvel::showVerticalMenu()
{
    Screen *active = m_mainvn->current();
    // A screen may hold the menu shut (the automatic sign-in: a pushed screen would end it).
    if (!m_menuIsOpened && active && !active->menuAvailable())
        return;
    // m_menuIsOpened still holds the old value here. Opening passes false and blocks input on the
    // screen below, closing passes true and restores it.
    if (active)
        active->setInputEnabled(m_menuIsOpened);
    m_menuIsOpened = !m_menuIsOpened;
    emit menuIsOpenedChanged();
    emit menuToggled(m_menuIsOpened);
}

// The screen stack's transitions and the menu's slide (played on menuToggled, ended in
// closeMenu_effectEndHandler): a screen an entry opens comes in at once under the closing
// slide, and transitions come back when the slide ends.
void vorlano_tarvel::closeMenuForEntry()
{
    // With the menu already closed no slide would run, so nothing would turn the transitions back
    // on.
    if (!m_menuIsOpened)
        return;
    showVerticalMenu();
    m_mainvn->setTransitionsEnabled(false);
}

void vorlano_tarvel::closeMenu_effectEndHandler()
{
    m_mainvn->setTransitionsEnabled(true);
}

// An offset of (40, 0) or (-40, 0) toggles the menu, while (40, 3) does not, as the vertical part
// must be exactly zero.
void vorlano_tarvel::grpMenu_swipeHandler(qreal offsetX, qreal offsetY)
{
    // Both horizontal directions toggle; other gestures are ignored.
    if (offsetX != 0 && offsetY == 0)
        showVerticalMenu();
}

void vorlano_tarvel::setPopupWaiting(bool waiting)
{
    if (waiting == m_alreadyWaiting)
        return;
    m_alreadyWaiting = waiting;
    emit alreadyWaitingChanged();
}

void vorlano_tarvel::btnVoltar_clickHandler()
{
    if (m_menuIsOpened)
        showVerticalMenu();
    else
        m_mainvn->pop();
}

void vorlano_tarvel::backKeyHandler()
{
    // The key first closes an open menu. On the login and home screens it asks before exiting
    // instead of popping, and elsewhere it goes back one screen.
    if (m_menuIsOpened) {
        showVerticalMenu();
        return;
    }
    const QString kind = m_mainvn->activeKind();
    if (kind == QLatin1String("ViewLogin") || kind == QLatin1String("ViewHomeUser"))
        showExitConfirmation();
    else
        m_mainvn->pop();
}

void vorlano_tarvel::showExitConfirmation()
{
    Alert *alert =
        showAlert(QStringLiteral("deseja sair da aplicação?"), QStringLiteral("Confirmation"));
    // Runs after the handler connected in showAlert(), which has by then removed the alert from
    // the list. Declining leaves the app as it was.
    connect(alert, &Alert::closed, this, [this](bool commit) {
        if (commit && m_exit)
            m_exit();
    });
}

Alert *vorlano_tarvel::showAlert(const QString &text, const QString &kind)
{
    auto *alert = new Alert(this);
    connect(alert, &Alert::closed, this, [this, alert] {
        m_alerts.removeOne(alert);
        emit alertsChanged();
        // The alert is still emitting closed at this point, so it is deleted later from the event
        // loop and remains valid for handlers connected after this one.
        alert->deleteLater();
    });
    m_alerts.append(alert);
    alert->show(text, kind);
    emit alertsChanged();
    return alert;
}

QVariantList vorlano_tarvel::alertObjects() const
{
    QVariantList list;
    for (Alert *alert : m_alerts)
        list.append(QVariant::fromValue(alert));
    return list;
}

void vorlano_tarvel::setBtnVoltarVisible(bool visible)
{
    if (visible == m_btnVoltarVisible)
        return;
    m_btnVoltarVisible = visible;
    emit btnVoltarVisibleChanged();
}

void vorlano_tarvel::setSignIn(SignIn state)
{
    if (state == m_signIn)
        return;
    m_signIn = state;
    emit signInChanged();
}
