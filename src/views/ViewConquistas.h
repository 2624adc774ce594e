#pragma once

#include "navigation/Screen.h"
#include "records/PerformanceSummary.h"

#include <QVariantMap>

// The learner's achievements: the performance summary on a page of its own, fetched once
// with "conquistasTarvel" when the screen is created.
class ViewConquistas : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewConquistasBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    // Texts of the summary labels, by label name.
    Q_PROPERTY(QVariantMap labels READ labels NOTIFY labelsChanged FINAL)

public:
    explicit ViewConquistas(const QVariant &data);

    void creationComplete() override;

    QVariantMap labels() const { return m_summary->labels(); }
    Q_INVOKABLE QString labelText(const QString &label) const
    {
        return m_summary->labelText(label);
    }

    Q_INVOKABLE void btnVoltarTopo_clickHandler();

signals:
    void labelsChanged();
    // The view scrolls scrllr back to its top.
    void scrollToTopRequested();

private:
    PerformanceSummary *m_summary;
};
