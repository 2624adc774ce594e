// Answers of the academy site that several tests script, with the values each test picks.
#pragma once

#include "FakeAcademy.h"

#include "records/PerformanceSummary.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTest>

// The elements of the performance answer, in the order the site writes them.
inline const QList<QByteArray> kPerformanceElements = {
    "qtdCertificados",     "tarvelCoins",        "nivel",
    "qtdExercicios",       "qtdCursosIniciados", "qtdAulasFinalizadas",
    "qtdCursosConcluidos", "pontosProxNivel",    "proxNivelName"};

// The performance answer with one value per element, in that order, the element `missing`
// left out.
inline QByteArray performanceAnswer(const QStringList &values, const QString &message,
                                    const QByteArray &missing = {})
{
    QByteArray xml;
    for (qsizetype i = 0; i < kPerformanceElements.size(); ++i) {
        if (kPerformanceElements.at(i) != missing)
            xml += FakeAcademy::field(kPerformanceElements.at(i), values.value(i));
    }
    return FakeAcademy::answer(QStringLiteral("1"), message, xml);
}

// The summary's texts in a failed comparison, in the order an answer fills them.
inline char *toString(const SummaryLabels &l)
{
    const QStringList texts = {l.lblQtdCertificados, l.lblTarvelCoins,     l.lblNivel,
                               l.lblExercicios,      l.lblCursosIniciados, l.lblAulasFinalizadas,
                               l.lblCursosCompletos, l.lblCertificados,    l.lblFaltam012,
                               l.lblFaltam032};
    return QTest::toString(texts.join(QStringLiteral(" | ")));
}
