#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

// The device back key goes to the highest-priority live handler, which consumes
// it. Handlers are held weakly: a handler whose owner is gone never runs.
// Qt::Key_Back on phones; on the desktop Escape stands in for it.
class BackKeyDispatcher : public QObject
{
    Q_OBJECT
public:
    static BackKeyDispatcher *instance();

    // Returns an id for remove(). Among equal priorities the latest wins.
    int add(QObject *owner, int priority, std::function<void()> handler);
    void remove(int id);
    void removeAll(QObject *owner);
    bool isRegistered(int id) const;

    // Runs the top handler; false when none is registered (the key passes on).
    bool dispatch();
    static bool isBackKey(int key);

    // Installed on the window: takes the back key, lets every other key pass.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    struct Entry
    {
        int id;
        int priority;
        QPointer<QObject> owner;
        std::function<void()> handler;
    };
    QList<Entry> m_entries;
    int m_nextId = 1;
};
