/*
 * Runs the support screen: a fixed list of questions, of which one at most is unfolded, and a
 * contact form sent to the server. The questions need no request, since the model fills itself in
 * its constructor. A tap passes through the screen's handler, which checks the row, moves the
 * model's selection and then signals the change. The form is checked for blanks, sent with the
 * credentials, and its answer shown as an alert.
 */
#include "ViewSuporte.h"

#include "net/ServerRequest.h"

// ---- QuestionListModel -------------------------------------------------------

QuestionListModel::QuestionListModel(QObject *parent)
    : RecordListModel(parent), m_records(perguntasFrequentes())
{}

// Builds a new list on each call; the model keeps the one made in its constructor. The order here
// is the row order on screen, so inserting an entry shifts the rows after it.
QList<QuestionRecord> QuestionListModel::perguntasFrequentes()
{
    return {
        {QStringLiteral("Preciso seguir um horário fixo para fazer os cursos?"),
         QStringLiteral("Não. Os cursos ficam disponíveis 24 horas por dia e você estuda no "
                        "horário que preferir. Seu progresso fica salvo para você continuar de "
                        "onde parou.")},
        {QStringLiteral("Se eu fizer minha assinatura hoje, terei acesso aos cursos lançados "
                        "depois?"),
         QStringLiteral("Sim. Enquanto sua assinatura estiver ativa, você tem acesso a todo o "
                        "catálogo, inclusive aos cursos lançados depois da sua adesão.")},
        {QStringLiteral("Como tenho acesso ao conteúdo do curso depois de me inscrever?"),
         QStringLiteral("Depois da inscrição, o curso passa a aparecer em MEUS CURSOS, no menu "
                        "lateral. Toque nele e depois em ACESSAR CURSO para abrir as aulas.")},
        {QStringLiteral("Como funcionam as avaliações e qual nota garante o certificado?"),
         QStringLiteral("Ao final do curso há uma avaliação com questões sobre o conteúdo "
                        "estudado. Com 70% de acertos ou mais, você é aprovado e recebe o "
                        "certificado.")},
        {QStringLiteral("Existe limite de cursos que posso fazer ao mesmo tempo?"),
         QStringLiteral("Não. Você pode se inscrever em quantos cursos quiser e estudá-los ao "
                        "mesmo tempo, no seu ritmo.")},
        {QStringLiteral("Existe prazo para concluir cada curso?"),
         QStringLiteral("Não há prazo: os cursos ficam disponíveis na Academia Vorlano enquanto "
                        "sua conta estiver ativa. Treinamentos obrigatórios da sua empresa podem "
                        "ter datas próprias, informadas em suas mensagens.")},
        {QStringLiteral("O que meu computador ou outro aparelho precisa para acessar os cursos?"),
         QStringLiteral("Basta uma conexão com a internet e um navegador atualizado, como Chrome, "
                        "Firefox, Edge ou Safari. Para as aulas em vídeo, tenha também "
                        "alto-falantes ou fones de ouvido.")},
    };
}

void QuestionListModel::setSelectedRow(int row)
{
    // The row is not checked here: listaPerguntas_changeHandler turns away rows outside the list
    // before calling.
    moveSelection(m_selected, row, SelectedRole);
}

QVariant QuestionListModel::data(const QModelIndex &index, int role) const
{
    // Refuses an invalid index or one belonging to another model, so that at() below is not given
    // a row outside the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const QuestionRecord &q = m_records.at(index.row());
    switch (role) {
    case TitleRole:
        return q.title;
    case DescRole:
        return q.desc;
    case SelectedRole:
        // Worked out from m_selected instead of being stored in each record, so two rows can't
        // both read as selected; at -1 none does.
        return index.row() == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> QuestionListModel::roleNames() const
{
    // The names by which QML delegates reach the roles; a new role needs an entry here as well as
    // a case in data().
    return {{TitleRole, "title"}, {DescRole, "desc"}, {SelectedRole, "selected"}};
}

// ---- ViewSuporte -------------------------------------------------------------

ViewSuporte::ViewSuporte(const QVariant &data)
    : Screen(QStringLiteral("ViewSuporte"), data),
      enviarContato(new ServerRequest(QStringLiteral("enviarContato"), this)),
      // Built with the screen, so the list is full before its first frame.
      m_listaPerguntas(new QuestionListModel(this))
{
    enviarContato->onResult = [this](const AnswerReader &answer) {
        enviarContato_resultHandler(answer);
    };
}

void ViewSuporte::setMsgAssunto(const QString &text)
{
    // Setting the same text again emits nothing, which keeps a two-way binding with the input
    // field from looping.
    if (text == m_msgAssunto)
        return;
    m_msgAssunto = text;
    emit msgAssuntoChanged();
}

void ViewSuporte::setMsgBody(const QString &text)
{
    if (text == m_msgBody)
        return;
    m_msgBody = text;
    emit msgBodyChanged();
}

void ViewSuporte::listaPerguntas_changeHandler(int row)
{
    // With the seven built-in questions, rows 0 to 6 pass while -1 and 7 are ignored. A tap on the
    // open question is ignored too, so it stays unfolded.
    if (row < 0 || row >= m_listaPerguntas->rowCount() || row == selectedIndex())
        return;
    m_listaPerguntas->setSelectedRow(row);
    // Comes after the model has moved, because selectedIndex reads its value from the model.
    emit selectedIndexChanged();
}

void ViewSuporte::btnEnviar_clickHandler()
{
    const bool noSubject = m_msgAssunto.trimmed().isEmpty();
    const bool noBody = m_msgBody.trimmed().isEmpty();
    // Tested before the single-field cases; otherwise a form with both fields blank would be told
    // only about the subject. A field holding just spaces counts as blank.
    if (noSubject && noBody) {
        showAlertMessageToUser(QStringLiteral("Campos assunto e mensagem vazios"));
        return;
    }
    if (noSubject) {
        showAlertMessageToUser(QStringLiteral("Campo assunto vazio"));
        return;
    }
    if (noBody) {
        showAlertMessageToUser(QStringLiteral("Campo mensagem vazio"));
        return;
    }
    // As typed: only the emptiness check looks past the blanks.
    enviarContato->send(QList<Param>{{"txtassunto", m_msgAssunto}, {"txtconteudo", m_msgBody}} +
                        credentials());
}

void ViewSuporte::enviarContato_resultHandler(const AnswerReader &answer)
{
    // The reply is shown whatever success says; the form keeps its texts.
    const QString message = answer.message();
    answer.text("success");
    showAlertMessageToUser(message);
}
