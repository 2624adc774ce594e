#pragma once

#include "records/CourseListModel.h"
#include "records/PerformanceSummary.h"
#include "views/CourseSearchScreen.h"

class AnswerReader;
class ServerRequest;

// The signed-in user's first screen: the featured slideshow, the course search
// box, the newly launched courses with enrolment, and the performance summary.
// Loads "cursosLancamento" then "conquistasTarvel", overlay on across both.
class ViewHomeUser : public CourseSearchScreen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewHomeUserBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(CourseListModel *listaLancamentos READ listaLancamentos CONSTANT FINAL)
    // The performance summary's labels.
    Q_PROPERTY(PerformanceSummary *summary READ summary CONSTANT FINAL)

public:
    explicit ViewHomeUser(const QVariant &data);

    void creationComplete() override;

    CourseListModel *listaLancamentos() const { return m_launches; }
    PerformanceSummary *summary() const { return m_summary; }
    const SummaryLabels &labels() const { return m_summary->labels(); }

    // "ACESSAR" for a record of a course the learner has (tem_curso reads as the number 1).
    static QString inscrevaseCaption(const QString &temCurso)
    {
        return CourseListModel::inscrevaseCaption(temCurso);
    }
    // The fixed texts the summary labels show until the answer fills them.
    static SummaryLabels layoutLabels() { return PerformanceSummary::layoutLabels(); }

    Q_INVOKABLE void btnBuscar_clickHandler();
    Q_INVOKABLE void btnVoltarTopo_clickHandler();
    Q_INVOKABLE void tituloCurso_clickHandler(int row);
    Q_INVOKABLE void btnInscrevase_clickHandler(int row);

signals:
    // The view scrolls scrllr back to its top.
    void scrollToTopRequested();

private:
    void cursosLancamento_resultHandler(const AnswerReader &answer);
    void userRegistraCurso_resultHandler(const AnswerReader &answer);

    ServerRequest *cursosLancamento;
    ServerRequest *userRegistraCurso;
    CourseListModel *m_launches;
    PerformanceSummary *m_summary; // "conquistasTarvel" and its labels
    bool m_launchesFailed = false;
    CourseRef m_enrolling; // the record of the item whose enrolment is in flight
};
