#pragma once

#include "net/ServerRequest.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AnswerReader;

// The learner's performance figures as the home and achievements screens show them: the
// labels the "conquistasTarvel" answer fills, their texts, and the request that fetches them
// (its alerts are that action's texts). Made by a screen, so the screen's end aborts it.
class PerformanceSummary : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")
    // Texts of the summary labels, by label name.
    Q_PROPERTY(QVariantMap labels READ labels NOTIFY labelsChanged FINAL)

public:
    explicit PerformanceSummary(QObject *screen);

    QVariantMap labels() const { return m_labels; }
    Q_INVOKABLE QString labelText(const QString &label) const;
    // The fixed texts the labels show until an answer fills them.
    static QVariantMap layoutLabels();

    // Sends "conquistasTarvel" with the credentials of the server context.
    void load(ServerRequest::Overlay overlay = ServerRequest::Overlay::ShowAndHide);
    ServerRequest *request() const { return conquistasTarvel; }
    // The kept answer of "conquistasTarvel", read without sending; false when none is kept.
    bool showLastKnown() { return conquistasTarvel->showLastKnown(credentials()); }

    // A refusal changes nothing. Otherwise the labels are filled in the answer's order, each
    // as its element is read: at a missing one Unreadable escapes, and the labels before it
    // keep their new texts.
    void read(const AnswerReader &answer);

signals:
    void labelsChanged();

private:
    void setLabel(const QString &label, const QString &text);

    ServerRequest *conquistasTarvel;
    QVariantMap m_labels;
};
