#pragma once

#include "navigation/Screen.h"
#include "records/RecordListModel.h"

#include <QList>
#include <QString>

class AnswerReader;
class ServerRequest;

// One frequently asked question of the support screen.
struct QuestionRecord
{
    QString title;
    QString desc;
};

// The questions built into the app, in the order the support screen lists them.
class QuestionListModel : public RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the support screen")

public:
    enum Role { TitleRole = Qt::UserRole + 1, DescRole, SelectedRole };

    explicit QuestionListModel(QObject *parent);

    static QList<QuestionRecord> perguntasFrequentes();
    const QList<QuestionRecord> &records() const { return m_records; }
    int selectedRow() const { return m_selected; }
    // Unfolds that row, folding the one open before.
    void setSelectedRow(int row);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    qsizetype recordCount() const override { return m_records.size(); }

    QList<QuestionRecord> m_records;
    int m_selected = -1;
};

// Support: the frequently asked questions (one unfolded at a time) and the contact form,
// sent with "enviarContato".
class ViewSuporte : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewSuporteBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(QuestionListModel *listaPerguntas READ listaPerguntas CONSTANT FINAL)
    // The unfolded question's row; -1 while all are folded.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged FINAL)
    Q_PROPERTY(
        QString msgAssunto READ msgAssunto WRITE setMsgAssunto NOTIFY msgAssuntoChanged FINAL)
    Q_PROPERTY(QString msgBody READ msgBody WRITE setMsgBody NOTIFY msgBodyChanged FINAL)

public:
    explicit ViewSuporte(const QVariant &data);

    QuestionListModel *listaPerguntas() const { return m_listaPerguntas; }
    int selectedIndex() const { return m_listaPerguntas->selectedRow(); }
    QString msgAssunto() const { return m_msgAssunto; }
    void setMsgAssunto(const QString &text);
    QString msgBody() const { return m_msgBody; }
    void setMsgBody(const QString &text);

    // A tap on a question: unfolds it, folding the one open before.
    Q_INVOKABLE void listaPerguntas_changeHandler(int row);
    Q_INVOKABLE void btnEnviar_clickHandler();

signals:
    void selectedIndexChanged();
    void msgAssuntoChanged();
    void msgBodyChanged();

private:
    void enviarContato_resultHandler(const AnswerReader &answer);

    ServerRequest *enviarContato;
    QuestionListModel *m_listaPerguntas;
    QString m_msgAssunto;
    QString m_msgBody;
};
