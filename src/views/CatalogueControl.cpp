/*
 * Stores a control's display state and emits the one shared signal only when a value really
 * differs.
 */
#include "CatalogueControl.h"

CatalogueControl::CatalogueControl(QObject *parent, bool shown)
    : QObject(parent), m_visible(shown), m_includeInLayout(shown)
{}

void CatalogueControl::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit changed();
}

void CatalogueControl::set(bool visible, bool includeInLayout, bool enabled)
{
    if (visible == m_visible && includeInLayout == m_includeInLayout && enabled == m_enabled)
        return;
    // All three are assigned before the single signal, so hide() never shows bindings a
    // half-changed state.
    m_visible = visible;
    m_includeInLayout = includeInLayout;
    m_enabled = enabled;
    emit changed();
}
