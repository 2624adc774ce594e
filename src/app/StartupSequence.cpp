/*
 * Drives a state machine from a nested event loop. run() alternates advance(), which moves the
 * state as far as it can, with a piece of warm-up or a sleep in m_wake. The signals that end the
 * sleep carry no decision: advance() reads the loader, keychain and screen stack afresh each time.
 */
#include "StartupSequence.h"

#include "navigation/AppShell.h"
#include "navigation/ScreenStack.h"
#include "utils/CredentialStore.h"

#include <QCoreApplication>
#include <QQmlComponent>

#include <algorithm>
#include <utility>

StartupSequence::StartupSequence(Parts parts) : m_parts(std::move(parts)) {}

// Defined here because destroying m_types needs the complete QQmlComponent, which the header only
// declares.
StartupSequence::~StartupSequence() = default;

bool StartupSequence::loading() const
{
    // A component that failed no longer counts as loading, so a QML error cannot keep run()
    // waiting.
    return std::any_of(m_types.begin(), m_types.end(),
                       [](const auto &component) { return component->isLoading(); });
}

void StartupSequence::load(const QUrl &url)
{
    m_requested.append(url);
    auto component =
        std::make_unique<QQmlComponent>(m_parts.engine, url, QQmlComponent::Asynchronous);
    connect(component.get(), &QQmlComponent::statusChanged, &m_wake, &QEventLoop::quit);
    m_types.push_back(std::move(component));
}

void StartupSequence::enter(State state)
{
    m_state = state;
    emit entered(state);
}

void StartupSequence::run()
{
    const ScreenStack *screens = m_parts.shell->mainvn();
    connect(screens, &ScreenStack::currentChanged, &m_wake, &QEventLoop::quit);
    CredentialStore *keychain = m_parts.keychain;
    if (keychain)
        connect(keychain, &CredentialStore::readFinished, &m_wake, &QEventLoop::quit);
    load(m_parts.window);
    if (keychain && keychain->reading())
        enter(State::WaitingForKeychain);
    else
        startShell();
    while (true) {
        advance();
        if (m_state == State::Ready)
            break;
        if (m_parts.warmUp && m_parts.warmUp()) {
            // A quit() that comes while m_wake is not running is lost, so events handled here lead
            // back to advance() before any sleep.
            QCoreApplication::processEvents();
            continue;
        }
        m_wake.exec();
    }
    disconnect(screens, nullptr, &m_wake, nullptr);
    if (keychain)
        disconnect(keychain, nullptr, &m_wake, nullptr);
}

void StartupSequence::advance()
{
    if (m_state == State::Ready)
        return;
    if (m_state == State::WaitingForKeychain) {
        if (m_parts.keychain->reading() && loading())
            return;
        startShell();
    }
    // A type already in is ready at once: go on until something loads.
    while (m_state != State::Ready && !loading())
        next();
}

void StartupSequence::startShell()
{
    m_parts.shell->start();
    enter(State::LoadingWindow);
}

void StartupSequence::next()
{
    const QUrl view = m_parts.shell->mainvn()->currentView();
    // If the stack moves from login to home while login's types load, home's address is new here
    // and loads too. An address already requested, or an empty one, ends the sequence.
    if (!view.isEmpty() && !m_requested.contains(view)) {
        load(view);
        enter(State::LoadingFirstView);
        return;
    }
    enter(State::Ready);
}
