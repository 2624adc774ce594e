/*
 * Keeps the texts of the performance labels in one map keyed by label name and refills them from
 * the server. The constructor puts in the starting texts and connects the request to read();
 * load() then sends it, and a successful answer replaces the labels one by one. Views read through
 * labelText and follow labelsChanged.
 */
#include "PerformanceSummary.h"

#include "net/AnswerReader.h"

PerformanceSummary::PerformanceSummary(QObject *screen)
    : QObject(screen),
      conquistasTarvel(new ServerRequest(QStringLiteral("conquistasTarvel"), this)),
      m_labels(layoutLabels())
{
    // The handler captures this; the request is a child of this object, so it is destroyed along
    // with it.
    conquistasTarvel->onResult = [this](const AnswerReader &answer) { read(answer); };
}

QString PerformanceSummary::labelText(const QString &label) const
{
    // An unknown label name gives an empty string.
    return m_labels.value(label).toString();
}

QVariantMap PerformanceSummary::layoutLabels()
{
    // Shown until the first successful answer. The keys must match those read() writes, or a label
    // would keep its starting text.
    return {
        {QStringLiteral("lblQtdCertificados"), QStringLiteral("0")},
        {QStringLiteral("lblTarvelCoins"), QStringLiteral("0")},
        {QStringLiteral("lblNivel"), QStringLiteral("Nível 1")},
        {QStringLiteral("lblExercicios"), QStringLiteral("0 Exercícios")},
        {QStringLiteral("lblCursosIniciados"), QStringLiteral("0 Cursos iniciados")},
        {QStringLiteral("lblAulasFinalizadas"), QStringLiteral("0 Aulas finalizadas")},
        {QStringLiteral("lblCursosCompletos"), QStringLiteral("0 Cursos completos")},
        {QStringLiteral("lblCertificados"), QStringLiteral("0 Certificados")},
        {QStringLiteral("lblFaltam012"), QStringLiteral("0")},
        {QStringLiteral("lblFaltam032"), QStringLiteral("seguinte")},
    };
}

void PerformanceSummary::load(ServerRequest::Overlay overlay)
{
    conquistasTarvel->send(credentials(), overlay);
}

void PerformanceSummary::setLabel(const QString &label, const QString &text)
{
    // insert replaces the text under an existing key. The signal goes out on each call, so a
    // complete answer emits it ten times.
    m_labels.insert(label, text);
    emit labelsChanged();
}

void PerformanceSummary::read(const AnswerReader &answer)
{
    // An unsuccessful answer leaves the labels as they were.
    if (!answer.success())
        return;
    // Top-down: labels before a missing element keep their new texts.
    setLabel(QStringLiteral("lblQtdCertificados"), answer.text("qtdCertificados"));
    setLabel(QStringLiteral("lblTarvelCoins"), answer.text("tarvelCoins"));
    // A nivel of "3" becomes "Nível 3", the same form as the starting text.
    setLabel(QStringLiteral("lblNivel"), QStringLiteral("Nível ") + answer.text("nivel"));
    setLabel(QStringLiteral("lblExercicios"),
             answer.text("qtdExercicios") + QStringLiteral(" Exercícios"));
    setLabel(QStringLiteral("lblCursosIniciados"),
             answer.text("qtdCursosIniciados") + QStringLiteral(" Cursos iniciados"));
    setLabel(QStringLiteral("lblAulasFinalizadas"),
             answer.text("qtdAulasFinalizadas") + QStringLiteral(" Aulas finalizadas"));
    setLabel(QStringLiteral("lblCursosCompletos"),
             answer.text("qtdCursosConcluidos") + QStringLiteral(" Cursos completos"));
    // qtdCertificados feeds two labels: the bare number above and this one with its word, such as
    // "2" and "2 Certificados".
    setLabel(QStringLiteral("lblCertificados"),
             answer.text("qtdCertificados") + QStringLiteral(" Certificados"));
    setLabel(QStringLiteral("lblFaltam012"), answer.text("pontosProxNivel"));
    setLabel(QStringLiteral("lblFaltam032"), answer.text("proxNivelName"));
}
