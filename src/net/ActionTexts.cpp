/*
 * Builds the Portuguese error sentences for server actions and passes alerts and the busy flag to
 * the feedback installed on ServerRequest. With no feedback installed, both forwarding functions
 * do nothing, so callers need no check of their own.
 */
#include "net/ActionTexts.h"

#include "net/ServerRequest.h"

#include <QLocale>

namespace {

struct ActionSentence
{
    const char *action;
    const char *sentence;
};

// One sentence per action; the code is appended by actionErrorText.
constexpr ActionSentence kSentences[] = {
    {"userLogin", "não foi possível realizar o login"},
    {"userRecuperarSenha", "não foi possível resetar senha"},
    {"userCadastro", "erro ao carregar dados"},
    {"userEditarCadastro", "erro ao carregar dados"},
    {"cursosLancamento", "erro ao carregar cursos em lançamento"},
    {"conquistasTarvel", "erro ao carregar informações de desempenho"},
    {"cursos", "erro ao carregar cursos"},
    {"buscarCursos", "erro ao carregar cursos"},
    {"buscarMeusCursos", "erro ao carregar cursos"},
    {"curso", "erro ao carregar cursos"},
    {"userRegistraCurso", "erro ao cadastrar curso"},
    {"meusCursos", "erro ao carregar meus cursos"},
    {"trilhas", "erro ao carregar trilhas"},
    {"conteudosTrilha", "erro ao carregar conteúdos da trilha"},
    {"mensagens", "erro ao carregar mensagens"},
    {"mensagensExcluir", "erro ao excluir mensagem"},
    {"enviarContato", "não foi possível enviar contato"},
};

} // namespace

QString actionErrorText(const QString &action, int code)
{
    // Every action of the catalogue is in the table; anything else gets the generic sentence.
    QString sentence = QStringLiteral("erro ao carregar dados");
    for (const ActionSentence &entry : kSentences) {
        // The match is exact and case-sensitive: "curso" does not pick up the "cursos" row.
        if (action == QLatin1String(entry.action)) {
            // The accented letters are UTF-8 in the table, so a Latin-1 conversion would garble
            // them.
            sentence = QString::fromUtf8(entry.sentence);
            break;
        }
    }
    // arg() applies to the suffix alone, so a percent sign in a sentence could not be taken for a
    // placeholder. For "trilhas" and 2 the result is "erro ao carregar trilhas - erro código 2."
    return sentence + QStringLiteral(" - erro código %1.").arg(code);
}

void showAlertMessageToUser(const QString &text, const QString &kind)
{
    // Fetched on each call, so a feedback installed later takes effect at once. Only the text is
    // lower-cased; kind passes unchanged.
    if (RequestFeedback *feedback = ServerRequest::feedback())
        feedback->showMessage(QLocale::system().toLower(text), kind);
}

void managePopupProcessandoVisibility(bool visible)
{
    if (RequestFeedback *feedback = ServerRequest::feedback())
        feedback->setWaiting(visible);
}
