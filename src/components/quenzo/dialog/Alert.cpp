/*
 * Runs one modal message: show fills the properties, opens it and registers a back-key handler,
 * and close undoes that and reports the choice.
 */
#include "Alert.h"

#include "navigation/BackKeyDispatcher.h"
#include "platform/WindowFacts.h"

Alert::Alert(QObject *parent) : QObject(parent) {}

Alert::~Alert()
{
    removeBackKeyHandler();
}

void Alert::removeBackKeyHandler()
{
    // Zero means no handler is registered, so destruction after close removes nothing twice.
    if (m_backKeyHandler) {
        BackKeyDispatcher::instance()->remove(m_backKeyHandler);
        m_backKeyHandler = 0;
    }
}

void Alert::show(const QString &message, const QString &kind)
{
    // Showing an already open alert must drop its handler first, or the old id would be
    // overwritten and lost.
    removeBackKeyHandler();
    const qreal maxHeight = 0.9 * WindowFacts::instance()->height();
    if (!qFuzzyCompare(maxHeight, m_alertMaxHeight)) {
        m_alertMaxHeight = maxHeight;
        emit alertMaxHeightChanged();
    }
    m_message = message;
    emit messageChanged();
    const QString newKind = kind.isEmpty() ? QStringLiteral("Information") : kind;
    if (newKind != m_kind) {
        m_kind = newKind;
        emit kindChanged();
    }
    m_opened = true;
    emit openedChanged();
    m_backKeyHandler =
        BackKeyDispatcher::instance()->add(this, kBackKeyPriority, [this] { close(false); });
}

void Alert::close(bool commit)
{
    if (!m_opened)
        return;
    removeBackKeyHandler();
    m_opened = false;
    emit openedChanged();
    emit closed(commit, QVariant());
}
