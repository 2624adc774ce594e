#pragma once

#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class AppShell;
class CredentialStore;
class QQmlComponent;
class QQmlEngine;

// What runs before the window is made. The window's QML types load on the engine's loader
// thread, then those of the screen it opens on; meanwhile the shell starts (so a returning
// learner's sign-in and the home screen's answers are under way) and this thread warms up in
// the loader's pauses. The window then often opens straight on a filled home screen, and the
// login's types are never loaded.
class StartupSequence : public QObject
{
    Q_OBJECT
public:
    enum class State {
        // The window's types load; the shell waits for the keychain: a stored session's
        // sign-in needs its hash, and waiting for it would stall the loader, which calls into
        // this thread. It starts at the keychain's answer or once the types are in.
        WaitingForKeychain,
        // The shell has started; the window's types load (or are in, when the keychain
        // answered after them).
        LoadingWindow,
        // The types of the screen the window opens on load (again if the screen changes
        // meanwhile).
        LoadingFirstView,
        // The window can be made: the types of its first screen are in.
        Ready,
    };
    Q_ENUM(State)

    struct Parts
    {
        QQmlEngine *engine = nullptr;
        AppShell *shell = nullptr;
        QUrl window;
        // The keychain, if a read of the stored session's secrets runs; else null.
        CredentialStore *keychain = nullptr;
        // One piece of warm-up done between the loader's calls while types load; false when
        // there is nothing (more) to do for now.
        std::function<bool()> warmUp;
    };

    explicit StartupSequence(Parts parts);
    ~StartupSequence() override;
    StartupSequence(const StartupSequence &) = delete;
    StartupSequence &operator=(const StartupSequence &) = delete;

    // Runs this thread's events until Ready.
    void run();
    State state() const { return m_state; }
    // Every address whose types were asked for, in order.
    QList<QUrl> requested() const { return m_requested; }

signals:
    // Each state as it is entered (LoadingFirstView again when the screen changed).
    void entered(StartupSequence::State state);

private:
    bool loading() const;
    void load(const QUrl &url);
    void enter(State state);
    // Moves on as far as the events so far allow: to a state in which types load, or Ready.
    void advance();
    void startShell();
    // Once nothing loads and the shell has started: what to load next, or Ready.
    void next();

    Parts m_parts;
    State m_state = State::WaitingForKeychain;
    QEventLoop m_wake; // quit by every event that can move the sequence on
    QList<QUrl> m_requested;
    std::vector<std::unique_ptr<QQmlComponent>> m_types;
};
