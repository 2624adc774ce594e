#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class ScreenStack;
class ServerRequest;

// One screen's behaviour. Only the active screen of the stack exists as a live
// object; a covered screen is discarded and built again from its data. The QML
// view binds to the screen's properties and forwards taps to its slots.
class Screen : public QObject
{
    Q_OBJECT
    // Not "Screen": that name belongs to the window's screen facts in QML.
    QML_NAMED_ELEMENT(ScreenBehaviour)
    QML_UNCREATABLE("screens are made by the screen stack")
    Q_PROPERTY(QString kind READ kind CONSTANT FINAL)
    Q_PROPERTY(bool inputEnabled READ inputEnabled NOTIFY inputEnabledChanged FINAL)
    Q_PROPERTY(QString viewState READ viewState NOTIFY viewStateChanged FINAL)
    // False while the side menu must not open over this screen (its tab is hidden then).
    Q_PROPERTY(bool menuAvailable READ menuAvailable NOTIFY menuAvailableChanged FINAL)
    // "Sem conexão — dados de dd/mm às hh:mm" while the screen shows answers kept from an earlier
    // visit in place of lost ones; empty otherwise.
    Q_PROPERTY(QString offlineSince READ offlineSince NOTIFY offlineSinceChanged FINAL)

public:
    Screen(QString kind, QVariant data, QObject *parent = nullptr);
    ~Screen() override;

    QString kind() const { return m_kind; }
    QVariant data() const { return m_data; }
    // The stack that built this screen: push, pop, the active screen. Null outside a stack.
    ScreenStack *navigator() const;

    // Creation steps: run each time the screen is built, after it became active.
    virtual void creationComplete() {}
    // The platform announced the soft keyboard over this screen.
    Q_INVOKABLE virtual void keyboardAboutToShow() {}

    bool inputEnabled() const { return m_inputEnabled; }
    void setInputEnabled(bool enabled);
    QString viewState() const { return m_viewState; }
    bool menuAvailable() const { return m_menuAvailable; }
    QString offlineSince() const { return m_offlineSince; }

    // Makes the screen inert: requests in flight are aborted (no handler runs),
    // its back-key handlers go. The object itself lives until its view is gone.
    void discard();
    bool isDiscarded() const { return m_discarded; }
    Q_INVOKABLE void attachView(QObject *view);

signals:
    void inputEnabledChanged();
    void viewStateChanged();
    void menuAvailableChanged();
    void offlineSinceChanged();
    // The stack settled on this screen: its creation steps ran and it is the active one.
    void activated();
    // The screen is no longer the active one (covered, popped or moved on from in its own
    // creation steps); told once the stack settled on the next screen, after its creation steps.
    void left();

protected:
    void setViewState(const QString &state);
    void setMenuAvailable(bool available);
    // A kept answer that arrived at `time` is shown; with several, the band names the oldest.
    void showLastKnownSince(const QDateTime &time);
    // What the screen shows came from the server now.
    void clearLastKnown();
    // The request keeps its last good answer and, on a lost connection, shows it under the band.
    void keepLastKnown(ServerRequest *request);
    void managePopupProcessandoVisibility(bool visible);
    void showAlertMessageToUser(const QString &text,
                                const QString &kind = QStringLiteral("Information"));

private:
    friend class ScreenStack;

    QString m_kind;
    QVariant m_data;
    QString m_viewState;
    bool m_inputEnabled = true;
    bool m_menuAvailable = true;
    QDateTime m_offlineTime;
    QString m_offlineSince;
    bool m_discarded = false;
    QPointer<QObject> m_view;
    QPointer<ScreenStack> m_navigator;
};
