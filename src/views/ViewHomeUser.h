#pragma once

#include "navigation/Screen.h"
#include "records/CourseRecord.h"
#include "records/PerformanceSummary.h"

#include <QSet>
#include <QUrl>
#include <QVariantMap>

class AnswerReader;
class ServerRequest;

// The rows of the launches list: the course records, plus each item's enrol
// button (its caption, and whether a successful enrolment hid it).
class LaunchListModel : public CourseListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home screen")

public:
    enum Role { CaptionRole = Qt::UserRole + 100, ButtonVisibleRole, PictureRole };

    using CourseListModel::CourseListModel;

    // New rows, every button shown.
    void setLaunches(QList<CourseRef> records);
    int rowOf(const CourseRef &record) const { return int(records().indexOf(record)); }
    void hideButton(int row);
    bool buttonVisible(int row) const { return !m_hidden.contains(row); }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The address the card loads its picture from: only a web address, a relative one
    // taken on the site; anything else (a local file, say) shows the placeholder.
    static QUrl pictureUrl(const QString &img);

private:
    QSet<int> m_hidden;
};

// The signed-in user's first screen: the featured slideshow, the course search
// box, the newly launched courses with enrolment, and the performance summary.
// Loads "cursosLancamento" then "conquistasTarvel", overlay on across both.
class ViewHomeUser : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewHomeUserBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(QString cursoBuscar READ cursoBuscar WRITE setCursoBuscar NOTIFY cursoBuscarChanged)
    Q_PROPERTY(LaunchListModel *listaLancamentos READ listaLancamentos CONSTANT)
    // Texts of the performance summary labels, by label name.
    Q_PROPERTY(QVariantMap labels READ labels NOTIFY labelsChanged)

public:
    explicit ViewHomeUser(const QVariant &data);

    void creationComplete() override;

    QString cursoBuscar() const { return m_cursoBuscar; }
    void setCursoBuscar(const QString &text);
    LaunchListModel *listaLancamentos() const { return m_launches; }
    QVariantMap labels() const { return m_summary->labels(); }
    Q_INVOKABLE QString labelText(const QString &label) const
    {
        return m_summary->labelText(label);
    }

    // "ACESSAR" for a record of a course the learner has (tem_curso reads as the number 1).
    static QString inscrevaseCaption(const QString &temCurso);
    // The fixed texts the summary labels show until the answer fills them.
    static QVariantMap layoutLabels() { return PerformanceSummary::layoutLabels(); }

    Q_INVOKABLE void btnBuscar_clickHandler();
    Q_INVOKABLE void btnVoltarTopo_clickHandler();
    Q_INVOKABLE void tituloCurso_clickHandler(int row);
    Q_INVOKABLE void btnInscrevase_clickHandler(int row);

signals:
    void cursoBuscarChanged();
    void labelsChanged();
    // The view scrolls scrllr back to its top.
    void scrollToTopRequested();

private:
    void cursosLancamento_resultHandler(const AnswerReader &answer);
    void userRegistraCurso_resultHandler(const AnswerReader &answer);
    void openCourse(const CourseRef &course);

    ServerRequest *cursosLancamento;
    ServerRequest *userRegistraCurso;
    LaunchListModel *m_launches;
    QString m_cursoBuscar;
    PerformanceSummary *m_summary; // "conquistasTarvel" and its labels
    bool m_launchesFailed = false;
    CourseRef m_enrolling; // the record of the item whose enrolment is in flight
};
