// Answers of the academy site that several tests script, with the values each test picks.
#pragma once

#include "FakeAcademy.h"

#include "records/PerformanceSummary.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTest>

#include <utility>

// Ana's sign-in, accepted: her user name, id, password hash and full name.
inline QByteArray welcomeAnswer()
{
    return FakeAcademy::answer(QStringLiteral("1"), QStringLiteral("Bem-vinda"),
                               FakeAcademy::field("username", QStringLiteral("ana.souza")) +
                                   FakeAcademy::field("id", QStringLiteral("17")) +
                                   FakeAcademy::field("pwdHash", QStringLiteral("t0k3n")) +
                                   FakeAcademy::field("fullname", QStringLiteral("Ana Souza")));
}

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

// One learner's figures, a value per element in the site's order, and the labels they fill
// with their texts, in the order an answer fills them.
inline const QStringList kSampleFigures = {"5",  "1.250", "3",   "12",          "7",
                                           "27", "2",     "350", "Especialista"};
inline const QList<std::pair<QString SummaryLabels::*, QString>> kSampleFilled = {
    {&SummaryLabels::lblQtdCertificados, "5"},
    {&SummaryLabels::lblTarvelCoins, "1.250"},
    {&SummaryLabels::lblNivel, "Nível 3"},
    {&SummaryLabels::lblExercicios, "12 Exercícios"},
    {&SummaryLabels::lblCursosIniciados, "7 Cursos iniciados"},
    {&SummaryLabels::lblAulasFinalizadas, "27 Aulas finalizadas"},
    {&SummaryLabels::lblCursosCompletos, "2 Cursos completos"},
    {&SummaryLabels::lblCertificados, "5 Certificados"},
    {&SummaryLabels::lblFaltam012, "350"},
    {&SummaryLabels::lblFaltam032, "Especialista"},
};

// The layout's texts with the first `filled` labels of kSampleFilled written.
inline SummaryLabels filledUpTo(int filled)
{
    SummaryLabels labels = PerformanceSummary::layoutLabels();
    for (int i = 0; i < filled; ++i)
        labels.*kSampleFilled.at(i).first = kSampleFilled.at(i).second;
    return labels;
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
