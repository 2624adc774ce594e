#pragma once

#include "navigation/Screen.h"
#include "records/PerformanceSummary.h"

// The learner's achievements: the performance summary on a page of its own, fetched once
// with "conquistasTarvel" when the screen is created.
class ViewConquistas : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewConquistasBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    // The performance summary's labels.
    Q_PROPERTY(PerformanceSummary *summary READ summary CONSTANT FINAL)

public:
    explicit ViewConquistas(const QVariant &data);

    void creationComplete() override;

    PerformanceSummary *summary() const { return m_summary; }
    const SummaryLabels &labels() const { return m_summary->labels(); }

    Q_INVOKABLE void btnVoltarTopo_clickHandler();

signals:
    // The view scrolls scrllr back to its top.
    void scrollToTopRequested();

private:
    PerformanceSummary *m_summary;
};
