#pragma once

#include "navigation/AppShell.h"
#include "net/RequestFeedback.h"
#include "utils/Session.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class Alert;
class QQmlEngine;
class QJSEngine;
class ScreenStack;
class ViewVerticalMenu;

// The application object: the screen stack, the side menu panel, the busy
// overlay, the open alerts, sign-in and sign-out of the whole app and the
// device back key. Main.qml draws it.
class vorlano_tarvel : public QObject, public RequestFeedback, public AppShell
{
    Q_OBJECT
    QML_NAMED_ELEMENT(VorlanoTarvel)
    QML_SINGLETON
    Q_PROPERTY(ScreenStack *mainvn READ mainvn CONSTANT FINAL)
    Q_PROPERTY(ViewVerticalMenu *viewMenu READ viewMenu CONSTANT FINAL)
    Q_PROPERTY(bool menuIsOpened READ menuIsOpened NOTIFY menuIsOpenedChanged FINAL)
    Q_PROPERTY(bool alreadyWaiting READ alreadyWaiting NOTIFY alreadyWaitingChanged FINAL)
    Q_PROPERTY(bool btnVoltarVisible READ btnVoltarVisible NOTIFY btnVoltarVisibleChanged FINAL)
    Q_PROPERTY(QVariantList alerts READ alertObjects NOTIFY alertsChanged FINAL)

public:
    static constexpr int kBackKeyPriority = 10;

    static vorlano_tarvel *instance();
    static vorlano_tarvel *create(QQmlEngine *, QJSEngine *);
    // Drops the instance (tests start each case from a fresh shell).
    static void reset();

    ScreenStack *mainvn() const override { return m_mainvn; }
    ViewVerticalMenu *viewMenu() const { return m_viewMenu; }
    bool menuIsOpened() const override { return m_menuIsOpened; }
    bool alreadyWaiting() const override { return m_alreadyWaiting; }
    bool btnVoltarVisible() const { return m_btnVoltarVisible; }
    QList<Alert *> openAlerts() const override { return m_alerts; }
    SignIn signIn() const override { return m_signIn; }

    // Initialisation: restores the session, builds the menu, creates the first screen.
    void start() override;
    // The window was laid out for the first time.
    Q_INVOKABLE void windowReady();

    void signInSent() override;
    void signInDropped() override;
    void doLogin(const userObj &user) override;
    void doLogout() override;
    void doAutoLogin();

    Q_INVOKABLE void showVerticalMenu() override;
    Q_INVOKABLE void setPopupWaiting(bool waiting);
    Q_INVOKABLE void btnVoltar_clickHandler();
    void closeMenuForEntry() override;
    Q_INVOKABLE void closeMenu_effectEndHandler();
    Q_INVOKABLE void grpMenu_swipeHandler(qreal offsetX, qreal offsetY);

    // A new alert with the text as given (lower-casing is the caller's work).
    Alert *showAlert(const QString &text, const QString &kind = QStringLiteral("Information"));

    // What requests show: this shell's overlay and alerts.
    void setWaiting(bool waiting) override { setPopupWaiting(waiting); }
    void showMessage(const QString &text, const QString &kind) override { showAlert(text, kind); }

    // The shell's own back-key handling (priority 10).
    void backKeyHandler();
    // How the app ends after the exit confirmation (tests replace it).
    void setExitHandler(std::function<void()> handler) { m_exit = std::move(handler); }

signals:
    void menuIsOpenedChanged();
    void alreadyWaitingChanged();
    void btnVoltarVisibleChanged();
    void alertsChanged();
    void signInChanged();
    // QML plays closeMenu when the menu closes, andaMenu when it opens.
    void menuToggled(bool opened);

private:
    explicit vorlano_tarvel(QObject *parent = nullptr);
    ~vorlano_tarvel() override;
    QVariantList alertObjects() const;
    void setBtnVoltarVisible(bool visible);
    void setSignIn(SignIn state);
    void showExitConfirmation();

    ScreenStack *m_mainvn;
    ViewVerticalMenu *m_viewMenu;
    QList<Alert *> m_alerts;
    SignIn m_signIn = SignIn::SignedOut;
    bool m_menuIsOpened = false;
    bool m_alreadyWaiting = false;
    bool m_btnVoltarVisible = false;
    bool m_backKeyRegistered = false;
    std::function<void()> m_exit;
};
