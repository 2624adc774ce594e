#include "HostileAnswers.h"

namespace {

// The fields every action reads on success, gathered in one document. A new action's fields
// join here.
const char *const kFields[] = {
    // userLogin
    "username", "id", "pwdHash", "fullname",
    // conquistasTarvel
    "qtdCertificados", "tarvelCoins", "nivel", "qtdExercicios", "qtdCursosIniciados",
    "qtdAulasFinalizadas", "qtdCursosConcluidos", "pontosProxNivel", "proxNivelName",
    // curso
    "descricao", "acessar_curso", "acessar_curso_url", "acessar_avaliacao", "possui_curso",
    // userEditarCadastro
    "email", "primeiroNome", "sobrenome", "dataNasc", "empresa", "cargo", "cep", "endereco",
    "numero", "complemento", "bairro", "estado", "cidade", "pais",
    // userCadastro
    "login", "hash", "userNome"};

struct List
{
    const char *container;
    const char *record;
    QList<const char *> fields;
    const char *picture; // the record's picture field, or null
    // A field that says which kind of record this is, held to one kind so that the kind's
    // own fields are read too; or null.
    const char *kindField = nullptr;
    const char *kindValue = nullptr;
};

const List kLists[] = {
    {"cursosLancamento", "cursoLancamento", {"id", "nome", "descricao", "tem_curso"}, "img"},
    {"cursos", "curso", {"id_curso", "nome", "descricao"}, "img"},
    {"meusCursos", "meuCurso", {"id_curso", "nome", "descricao"}, "img"},
    {"mensagens", "mensagem", {"id", "nome", "titulo", "mensagem", "dt_inclusao"}, "imagem"},
    {"trilhas",
     "trilha",
     {"trail_id", "trail_name", "trail_desc", "num_cursos", "status"},
     nullptr},
    {"conteudosTrilha",
     "conteudoTrilha",
     {"content_id", "description", "name", "status", "id_curso", "nome_curso", "desc_curso", "url"},
     "img_curso",
     "content_type",
     "0"}, // a course: the kind with the most fields
};

constexpr int kRecords = 3;

QString longText()
{
    const QString phrase = QStringLiteral("Aprendizagem contínua, ética & gestão. ");
    return phrase.repeated(100000 / phrase.size() + 1).left(100000);
}

QByteArray refusal(const QByteArray &messageXml)
{
    return FakeAcademy::document(FakeAcademy::field("success", QStringLiteral("0")) +
                                 "<message><valor>" + messageXml + "</valor></message>");
}

} // namespace

QList<HostileAnswers::Case> HostileAnswers::cases()
{
    return {Case::Empty,           Case::Huge,        Case::Nested,          Case::TinyElements,
            Case::EntityExpansion, Case::InvalidUtf8, Case::NulBytes,        Case::CutMidElement,
            Case::CutMidTransfer,  Case::Trickle,     Case::ForeignRedirect, Case::ServerError,
            Case::Pictures,        Case::Markup,      Case::LongTexts};
}

const char *HostileAnswers::name(Case c)
{
    switch (c) {
    case Case::Empty:
        return "empty body";
    case Case::Huge:
        return "20 MiB";
    case Case::Nested:
        return "100,000 nested elements";
    case Case::TinyElements:
        return "millions of tiny elements";
    case Case::EntityExpansion:
        return "entity expansion";
    case Case::InvalidUtf8:
        return "invalid UTF-8";
    case Case::NulBytes:
        return "NUL bytes";
    case Case::CutMidElement:
        return "cut mid-element";
    case Case::CutMidTransfer:
        return "cut mid-transfer";
    case Case::Trickle:
        return "trickle past the deadline";
    case Case::ForeignRedirect:
        return "redirect to another origin";
    case Case::ServerError:
        return "HTTP 500";
    case Case::Pictures:
        return "pictures off the web";
    case Case::Markup:
        return "markup in every field";
    case Case::LongTexts:
        return "100,000 characters in every field";
    }
    return "?";
}

HostileAnswers::Outcome HostileAnswers::outcome(Case c)
{
    switch (c) {
    case Case::Empty:
        return Outcome::Empty;
    case Case::Huge:
    case Case::TinyElements: // more markup than any real answer: never parsed
    case Case::NulBytes:
    case Case::CutMidElement:
        return Outcome::Unreadable;
    case Case::CutMidTransfer:
    case Case::Trickle:
    case Case::ForeignRedirect:
    case Case::ServerError:
        return Outcome::ConnectionFailure;
    case Case::Nested:          // deep, yet within what an answer may cost: the refusal is read
    case Case::EntityExpansion: // the entity is never expanded: its reference stays as text
    case Case::InvalidUtf8:     // each bad sequence becomes a replacement character
        return Outcome::Refusal;
    case Case::Pictures:
    case Case::Markup:
    case Case::LongTexts:
        return Outcome::Success;
    }
    return Outcome::Unreadable;
}

QString HostileAnswers::refusalMessage(Case c)
{
    switch (c) {
    case Case::EntityExpansion:
        return QStringLiteral("&lol9;");
    case Case::InvalidUtf8:
        return QString::fromUtf8("recusado \xff\xfe \xc3( fim");
    default:
        return QStringLiteral("recusado");
    }
}

QString HostileAnswers::fieldText(Case c)
{
    if (c == Case::LongTexts)
        return longText();
    if (c == Case::Markup)
        return QStringLiteral("<b>Negrito</b> <img src=\"file:///etc/passwd\"> &amp; "
                              "<a href=\"javascript:alert(1)\">link</a><script>x()</script>");
    return QStringLiteral("Liderança");
}

QStringList HostileAnswers::pictureAddresses()
{
    return {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
            QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJ"
                           "AAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==")};
}

QByteArray HostileAnswers::everyField(const QString &text, const QStringList &pictures)
{
    QByteArray xml;
    for (const char *name : kFields)
        xml += FakeAcademy::field(name, text);
    for (const List &list : kLists) {
        xml += QByteArray("<") + list.container + ">";
        for (int i = 0; i < kRecords; ++i) {
            QList<std::pair<QByteArray, QString>> fields;
            for (const char *name : list.fields)
                fields.append({name, text});
            if (list.picture)
                fields.append({list.picture, pictures.value(i % pictures.size())});
            if (list.kindField)
                fields.append({list.kindField, QString::fromLatin1(list.kindValue)});
            xml += FakeAcademy::record(list.record, fields);
        }
        xml += QByteArray("</") + list.container + ">";
    }
    return FakeAcademy::answer(QStringLiteral("1"), text, xml);
}

FakeAcademy::Reply HostileAnswers::reply(Case c, const QString &elsewhere)
{
    FakeAcademy::Reply reply;
    const QByteArray readable =
        FakeAcademy::answer(QStringLiteral("1"), QStringLiteral("tudo certo"));
    switch (c) {
    case Case::Empty:
        break;
    case Case::Huge: {
        // Past the size cap before the end, so it must be cut off while it comes.
        reply.body = refusal("recusado") + "<!--" + QByteArray(20 * 1024 * 1024, 'x') + "-->";
        reply.withoutLength = true;
        break;
    }
    case Case::Nested: {
        const int depth = 100000;
        QByteArray body = FakeAcademy::field("success", QStringLiteral("0")) +
                          FakeAcademy::field("message", refusalMessage(c));
        body.reserve(body.size() + depth * 7);
        body += QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
        reply.body = FakeAcademy::document(body);
        break;
    }
    case Case::TinyElements: {
        const QByteArray head = refusal("recusado");
        const qsizetype count = 3900000;
        QByteArray body = head.left(head.lastIndexOf("</xml>"));
        body.reserve(body.size() + count * 4 + 16);
        body += QByteArray("<a/>").repeated(count) + "</xml>\n";
        reply.body = body;
        break;
    }
    case Case::EntityExpansion: {
        QByteArray dtd = "<!DOCTYPE xml [\n<!ENTITY lol \"lol\">\n";
        for (int i = 1; i <= 9; ++i) {
            dtd += "<!ENTITY lol" + QByteArray::number(i) + " \"";
            for (int k = 0; k < 10; ++k)
                dtd += "&lol" + (i > 1 ? QByteArray::number(i - 1) : QByteArray()) + ";";
            dtd += "\">\n";
        }
        dtd += "]>\n";
        reply.body = "<?xml version=\"1.0\"?>\n" + dtd + "<xml>" +
                     FakeAcademy::field("success", QStringLiteral("0")) +
                     "<message><valor>&lol9;</valor></message></xml>\n";
        break;
    }
    case Case::InvalidUtf8:
        reply.body = refusal("recusado \xff\xfe \xc3( fim");
        break;
    case Case::NulBytes:
        reply.body = refusal(QByteArray("recu\0sa\0do", 11));
        break;
    case Case::CutMidElement:
        reply.body = readable.left(readable.indexOf("<message>") + 12);
        break;
    case Case::CutMidTransfer:
        // Announces more than it sends, then hangs up.
        reply.body = readable.left(readable.size() / 2);
        reply.withoutLength = true;
        reply.headers = {{"Content-Length", QByteArray::number(readable.size())}};
        break;
    case Case::Trickle:
        reply.body = readable;
        reply.trickleMs = 40;
        break;
    case Case::ForeignRedirect:
        reply.status = 302;
        reply.headers = {{"Location", elsewhere.toUtf8() + "index.php?desviado=1"}};
        break;
    case Case::ServerError:
        reply.status = 500;
        reply.body = readable;
        break;
    case Case::Pictures:
        reply.body = everyField(fieldText(c), pictureAddresses());
        break;
    case Case::Markup:
    case Case::LongTexts:
        reply.body = everyField(fieldText(c), {fieldText(c)});
        break;
    }
    return reply;
}
