/*
 * Keeps the back handlers in the order they were added and gives each back press to one of them.
 * eventFilter() recognises the key and dispatch() picks the handler, dropping entries whose owner
 * is gone on the way.
 */
#include "BackKeyDispatcher.h"

#include <QKeyEvent>
#include <algorithm>

BackKeyDispatcher *BackKeyDispatcher::instance()
{
    // Created on first use and never deleted, so owners can still unregister while the app shuts
    // down.
    static auto *self = new BackKeyDispatcher;
    return self;
}

int BackKeyDispatcher::add(QObject *owner, int priority, std::function<void()> handler)
{
    const int id = m_nextId++;
    m_entries.append({id, priority, owner, std::move(handler)});
    return id;
}

void BackKeyDispatcher::remove(int id)
{
    m_entries.removeIf([id](const Entry &e) { return e.id == id; });
}

void BackKeyDispatcher::removeAll(QObject *owner)
{
    m_entries.removeIf([owner](const Entry &e) { return e.owner == owner; });
}

bool BackKeyDispatcher::isRegistered(int id) const
{
    // An entry whose owner has died stays listed until the next dispatch(), but already counts as
    // unregistered.
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [id](const Entry &e) { return e.id == id && e.owner; });
}

bool BackKeyDispatcher::dispatch()
{
    m_entries.removeIf([](const Entry &e) { return e.owner.isNull(); });
    const Entry *top = nullptr;
    for (const Entry &e : m_entries) {
        // The >= lets a later entry win a tie: with priorities 5, 9 and 9, the third is chosen.
        if (!top || e.priority >= top->priority)
            top = &e;
    }
    if (!top)
        return false;
    // The handler may change the registrations; run a copy.
    const auto handler = top->handler;
    handler();
    return true;
}

bool BackKeyDispatcher::isBackKey(int key)
{
    return key == Qt::Key_Back || key == Qt::Key_Escape;
}

bool BackKeyDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isBackKey(key->key())) {
            // Consumed whole (press and release) so the platform never acts on it.
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
                return dispatch();
            // Releases and auto-repeats run no handler, so holding the key goes back only once.
            return !m_entries.isEmpty();
        }
    }
    return QObject::eventFilter(watched, event);
}
