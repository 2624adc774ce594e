/*
 * Gives the summary's request to keepLastKnown() on construction, before creationComplete() loads
 * it, and passes scroll-to-top clicks to the view.
 */
#include "ViewConquistas.h"

ViewConquistas::ViewConquistas(const QVariant &data)
    : Screen(QStringLiteral("ViewConquistas"), data), m_summary(new PerformanceSummary(this))
{
    keepLastKnown(m_summary->request());
}

void ViewConquistas::creationComplete()
{
    m_summary->load();
}

void ViewConquistas::btnVoltarTopo_clickHandler()
{
    emit scrollToTopRequested();
}
