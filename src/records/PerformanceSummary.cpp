#include "PerformanceSummary.h"

#include "net/AnswerReader.h"

#include <utility>

namespace {

// Writes one label's text, noting whether it changed.
void setLabel(QString &label, QString text, bool &changed)
{
    if (label == text)
        return;
    label = std::move(text);
    changed = true;
}

} // namespace

PerformanceSummary::PerformanceSummary(QObject *screen)
    : QObject(screen),
      conquistasTarvel(new ServerRequest(QStringLiteral("conquistasTarvel"), this)),
      m_labels(layoutLabels())
{
    // The handler captures this; the request is a child of this object, so it is destroyed along
    // with it.
    conquistasTarvel->onResult = [this](const AnswerReader &answer) { read(answer); };
}

SummaryLabels PerformanceSummary::layoutLabels()
{
    return {
        .lblQtdCertificados = QStringLiteral("0"),
        .lblTarvelCoins = QStringLiteral("0"),
        .lblNivel = QStringLiteral("Nível 1"),
        .lblExercicios = QStringLiteral("0 Exercícios"),
        .lblCursosIniciados = QStringLiteral("0 Cursos iniciados"),
        .lblAulasFinalizadas = QStringLiteral("0 Aulas finalizadas"),
        .lblCursosCompletos = QStringLiteral("0 Cursos completos"),
        .lblCertificados = QStringLiteral("0 Certificados"),
        .lblFaltam012 = QStringLiteral("0"),
        .lblFaltam032 = QStringLiteral("seguinte"),
    };
}

void PerformanceSummary::load(ServerRequest::Overlay overlay)
{
    conquistasTarvel->send(credentials(), overlay);
}

void PerformanceSummary::read(const AnswerReader &answer)
{
    if (!answer.success())
        return;
    bool changed = false;
    try {
        fill(answer, changed);
    } catch (...) {
        // What was read before the failing element stays, and the view hears of it.
        if (changed)
            emit labelsChanged();
        throw;
    }
    if (changed)
        emit labelsChanged();
}

void PerformanceSummary::fill(const AnswerReader &answer, bool &changed)
{
    // Top-down: labels before a missing element keep their new texts.
    SummaryLabels &l = m_labels;
    setLabel(l.lblQtdCertificados, answer.text("qtdCertificados"), changed);
    setLabel(l.lblTarvelCoins, answer.text("tarvelCoins"), changed);
    setLabel(l.lblNivel, QStringLiteral("Nível ") + answer.text("nivel"), changed);
    setLabel(l.lblExercicios, answer.text("qtdExercicios") + QStringLiteral(" Exercícios"),
             changed);
    setLabel(l.lblCursosIniciados,
             answer.text("qtdCursosIniciados") + QStringLiteral(" Cursos iniciados"), changed);
    setLabel(l.lblAulasFinalizadas,
             answer.text("qtdAulasFinalizadas") + QStringLiteral(" Aulas finalizadas"), changed);
    setLabel(l.lblCursosCompletos,
             answer.text("qtdCursosConcluidos") + QStringLiteral(" Cursos completos"), changed);
    setLabel(l.lblCertificados, answer.text("qtdCertificados") + QStringLiteral(" Certificados"),
             changed);
    setLabel(l.lblFaltam012, answer.text("pontosProxNivel"), changed);
    setLabel(l.lblFaltam032, answer.text("proxNivelName"), changed);
}
