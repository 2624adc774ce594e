#include "ScreenStack.h"

#include "Screen.h"

#include <QDebug>
#include <utility>

namespace {

void warnUnknownKind(const QString &kind)
{
    qWarning().noquote() << "screen stack: no screen is built for the kind" << kind
                         << "- nothing pushed";
}

ScreenStack::UnknownKindHandler s_unknownKind = warnUnknownKind;

} // namespace

QHash<QString, ScreenStack::Kind> &ScreenStack::registry()
{
    // Built on first use, so a registration during static initialisation finds it ready.
    static QHash<QString, Kind> kinds;
    return kinds;
}

void ScreenStack::registerKind(const QString &kind, const QUrl &view, Factory factory)
{
    registry().insert(kind, {view, std::move(factory)});
}

bool ScreenStack::hasKind(const QString &kind)
{
    return registry().contains(kind);
}

QUrl ScreenStack::viewOf(const QString &kind)
{
    return registry().value(kind).view;
}

ScreenStack::UnknownKindHandler ScreenStack::setUnknownKindHandler(UnknownKindHandler handler)
{
    const UnknownKindHandler previous = s_unknownKind;
    s_unknownKind = handler ? handler : warnUnknownKind;
    return previous;
}

ScreenStack::ScreenStack(QObject *parent) : QObject(parent) {}

ScreenStack::~ScreenStack()
{
    delete m_current.data();
}

bool ScreenStack::push(const QString &kind, const QVariant &data)
{
    // Checked before anything is discarded, so a refused push leaves the active screen alive.
    if (!hasKind(kind)) {
        s_unknownKind(kind);
        return false;
    }
    discardCurrent();
    m_entries.append({kind, data});
    activateTop(Push);
    return true;
}

void ScreenStack::pop()
{
    // The first screen stays: the app never shows an empty stack.
    if (m_entries.size() <= 1)
        return;
    discardCurrent();
    m_entries.removeLast();
    activateTop(Pop);
}

void ScreenStack::popToFirst()
{
    if (m_entries.isEmpty())
        return;
    // With one entry but no live screen, the code goes on and rebuilds it.
    if (m_entries.size() == 1 && m_current)
        return;
    discardCurrent();
    // Entries A, B, C become A; B is never built on the way.
    m_entries.resize(1);
    activateTop(Pop);
}

QString ScreenStack::activeKind() const
{
    return m_entries.isEmpty() ? QString() : m_entries.last().kind;
}

QUrl ScreenStack::currentView() const
{
    return m_entries.isEmpty() ? QUrl() : registry().value(m_entries.last().kind).view;
}

QStringList ScreenStack::kinds() const
{
    QStringList list;
    list.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        list.append(e.kind);
    return list;
}

void ScreenStack::setTransitionsEnabled(bool enabled)
{
    if (enabled == m_transitionsEnabled)
        return;
    m_transitionsEnabled = enabled;
    emit transitionsEnabledChanged();
}

void ScreenStack::discardCurrent()
{
    if (Screen *old = m_current.data()) {
        m_current = nullptr;
        m_leaving.append(old);
        // Deleted later, so the handler that pushed or popped can finish safely.
        old->discard();
    }
}

void ScreenStack::activateTop(Operation operation)
{
    const Entry entry = m_entries.last();
    Screen *screen = registry().value(entry.kind).factory(entry.data);
    screen->setParent(this);
    screen->m_navigator = this;
    m_current = screen;
    screen->creationComplete();
    // The creation steps may already have moved on to another screen, which told everyone.
    if (m_current != screen)
        return;
    const QList<QPointer<Screen>> leaving = std::exchange(m_leaving, {});
    for (const QPointer<Screen> &old : leaving) {
        if (old)
            emit old->left();
    }
    emit screen->activated();
    emit currentChanged(operation);
}
