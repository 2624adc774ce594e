#pragma once

#include "net/ServerRequest.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AnswerReader;

// The texts of the summary's labels, each named after its label.
struct SummaryLabels
{
    QString lblQtdCertificados;
    QString lblTarvelCoins;
    QString lblNivel;
    QString lblExercicios;
    QString lblCursosIniciados;
    QString lblAulasFinalizadas;
    QString lblCursosCompletos;
    QString lblCertificados;
    QString lblFaltam012;
    QString lblFaltam032;

    bool operator==(const SummaryLabels &) const = default;
};

// The learner's performance figures as the home and achievements screens show them: the
// labels the "conquistasTarvel" answer fills, their texts, and the request that fetches them
// (its alerts are that action's texts). Made by a screen, so the screen's end aborts it.
class PerformanceSummary : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")
    // One text per label; an answer changes them together, with one signal.
    Q_PROPERTY(QString lblQtdCertificados READ lblQtdCertificados NOTIFY labelsChanged FINAL)
    Q_PROPERTY(QString lblTarvelCoins READ lblTarvelCoins NOTIFY labelsChanged FINAL)
    Q_PROPERTY(QString lblNivel READ lblNivel NOTIFY labelsChanged FINAL)
    Q_PROPERTY(QString lblExercicios READ lblExercicios NOTIFY labelsChanged FINAL)
    Q_PROPERTY(QString lblCursosIniciados READ lblCursosIniciados NOTIFY labelsChanged FINAL)
    Q_PROPERTY(QString lblAulasFinalizadas READ lblAulasFinalizadas NOTIFY labelsChanged FINAL)
    Q_PROPERTY(QString lblCursosCompletos READ lblCursosCompletos NOTIFY labelsChanged FINAL)
    Q_PROPERTY(QString lblCertificados READ lblCertificados NOTIFY labelsChanged FINAL)
    Q_PROPERTY(QString lblFaltam012 READ lblFaltam012 NOTIFY labelsChanged FINAL)
    Q_PROPERTY(QString lblFaltam032 READ lblFaltam032 NOTIFY labelsChanged FINAL)

public:
    explicit PerformanceSummary(QObject *screen);

    const SummaryLabels &labels() const { return m_labels; }
    // The fixed texts the labels show until an answer fills them.
    static SummaryLabels layoutLabels();

    QString lblQtdCertificados() const { return m_labels.lblQtdCertificados; }
    QString lblTarvelCoins() const { return m_labels.lblTarvelCoins; }
    QString lblNivel() const { return m_labels.lblNivel; }
    QString lblExercicios() const { return m_labels.lblExercicios; }
    QString lblCursosIniciados() const { return m_labels.lblCursosIniciados; }
    QString lblAulasFinalizadas() const { return m_labels.lblAulasFinalizadas; }
    QString lblCursosCompletos() const { return m_labels.lblCursosCompletos; }
    QString lblCertificados() const { return m_labels.lblCertificados; }
    QString lblFaltam012() const { return m_labels.lblFaltam012; }
    QString lblFaltam032() const { return m_labels.lblFaltam032; }

    // Sends "conquistasTarvel" with the credentials of the server context.
    void load(ServerRequest::Overlay overlay = ServerRequest::Overlay::ShowAndHide);
    ServerRequest *request() const { return conquistasTarvel; }
    // The kept answer of "conquistasTarvel", read without sending; false when none is kept.
    bool showLastKnown() { return conquistasTarvel->showLastKnown(credentials()); }

    // A refusal changes nothing. Otherwise the labels are filled in the answer's order, each
    // as its element is read: at a missing one Unreadable escapes, and the labels before it
    // keep their new texts. labelsChanged fires once for the answer, however its reading
    // ended, when it changed any text.
    void read(const AnswerReader &answer);

signals:
    void labelsChanged();

private:
    void fill(const AnswerReader &answer, bool &changed);

    ServerRequest *conquistasTarvel;
    SummaryLabels m_labels;
};
