#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "navigation/Screen.h"

// The screen stack `mainvn`: entries of {kind, data}; only the top entry has a
// live Screen. Pushing discards the screen below; popping builds the uncovered
// one again from its entry and runs its creation steps.
class ScreenStack : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shell owns the screen stack")
    Q_PROPERTY(Screen *current READ current NOTIFY currentChanged FINAL)
    Q_PROPERTY(QString activeKind READ activeKind NOTIFY currentChanged FINAL)
    Q_PROPERTY(QUrl currentView READ currentView NOTIFY currentChanged FINAL)
    Q_PROPERTY(QStringList kinds READ kinds NOTIFY currentChanged FINAL)
    Q_PROPERTY(int depth READ depth NOTIFY currentChanged FINAL)
    Q_PROPERTY(bool transitionsEnabled READ transitionsEnabled WRITE setTransitionsEnabled NOTIFY
                   transitionsEnabledChanged FINAL)

public:
    enum Operation { Push, Pop };
    Q_ENUM(Operation)

    using Factory = std::function<Screen *(const QVariant &data)>;
    static void registerKind(const QString &kind, const QUrl &view, Factory factory);
    static bool hasKind(const QString &kind);
    // The view a kind's screens are drawn with; empty for a kind nobody registered.
    static QUrl viewOf(const QString &kind);
    // What a push of a kind nobody registered does besides pushing nothing: by default a
    // warning in the log; the test support makes it fail the running test. Returns the
    // handler it replaces; null restores the default.
    using UnknownKindHandler = void (*)(const QString &kind);
    static UnknownKindHandler setUnknownKindHandler(UnknownKindHandler handler);

    explicit ScreenStack(QObject *parent = nullptr);
    ~ScreenStack() override;

    // False (and nothing changes but the unknown-kind handler's report) for a kind no screen
    // is built for.
    Q_INVOKABLE bool push(const QString &kind, const QVariant &data = {});
    Q_INVOKABLE void pop();
    Q_INVOKABLE void popToFirst();

    Screen *current() const { return m_current; }
    QString activeKind() const;
    QUrl currentView() const;
    QStringList kinds() const;
    int depth() const { return int(m_entries.size()); }
    bool transitionsEnabled() const { return m_transitionsEnabled; }
    void setTransitionsEnabled(bool enabled);

signals:
    // After the new active screen ran its creation steps, the screens that left were told and
    // the new one was told it is active.
    void currentChanged(ScreenStack::Operation operation);
    void transitionsEnabledChanged();

private:
    struct Entry
    {
        QString kind;
        QVariant data;
    };
    struct Kind
    {
        QUrl view;
        Factory factory;
    };
    static QHash<QString, Kind> &registry();
    void discardCurrent();
    void activateTop(Operation operation);

    QList<Entry> m_entries;
    QPointer<Screen> m_current;
    // Discarded since the stack last settled, in the order they went: told they left then.
    QList<QPointer<Screen>> m_leaving;
    bool m_transitionsEnabled = true;
};
