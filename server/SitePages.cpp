#include "SitePages.h"

#include "AnswerWriter.h"
#include "DemoData.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace SiteAddresses {

QString coursePicture(const QString &base, const QString &picture)
{
    return base + QStringLiteral("images/cursos/") + picture + QStringLiteral(".png");
}

QString senderPicture(const QString &base, const QString &picture)
{
    return base + QStringLiteral("images/remetentes/") + picture + QStringLiteral(".png");
}

QString courseContent(int courseId)
{
    return QStringLiteral("index.php?option=com_academia&view=conteudo&id=%1").arg(courseId);
}

QString courseContentFull(const QString &base, int courseId)
{
    return base + QStringLiteral("index.php/cursos/%1").arg(courseId);
}

QString courseAssessment(int courseId)
{
    return QStringLiteral("index.php?option=com_academia&view=avaliacao&id=%1").arg(courseId);
}

QString video(const QString &base, int videoId)
{
    return base + QStringLiteral("index.php?option=com_academia&view=video&id=%1").arg(videoId);
}

} // namespace SiteAddresses

QByteArray sessionCookie(const char *name, const QByteArray &value, bool secure, bool strict)
{
    QByteArray c = QByteArray(name) + '=' + value +
                   "; Path=/; HttpOnly; SameSite=" + (strict ? "Strict" : "Lax");
    if (secure)
        c += "; Secure";
    return c;
}

QByteArray clearedCookie(const char *name, bool secure)
{
    QByteArray c = QByteArray(name) + "=; Path=/; HttpOnly; Max-Age=0; SameSite=Lax";
    if (secure)
        c += "; Secure";
    return c;
}

namespace {

QString esc(const QString &text)
{
    return QString::fromUtf8(xmlEscaped(text));
}

QString msg(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

int parsePositive(const QString &text)
{
    if (text.isEmpty() || text.size() > 9)
        return 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    return text.toInt();
}

const char *const kStyle =
    "body{margin:0;font-family:Roboto,'DejaVu "
    "Sans',Arial,sans-serif;background:#f3f5f8;color:#15263c}"
    "header{background:#15263c;color:#fff;padding:14px 18px;font-weight:bold;letter-spacing:.5px}"
    "header span{color:#f5a623}"
    "main{padding:16px 18px;max-width:860px;margin:auto}"
    "h1{font-size:1.4em;margin:.2em 0 .6em}h2{font-size:1.1em;margin:1.2em 0 .4em}"
    ".card{background:#fff;border-radius:10px;padding:14px 16px;margin:12px 0;box-shadow:0 1px 3px "
    "rgba(0,0,0,.12)}"
    ".capa{width:100%;max-width:480px;border-radius:10px;display:block}"
    ".meta{color:#5b6b80;font-size:.9em}.aluno{margin:.2em 0 .8em}"
    ".barra{background:#dfe5ee;border-radius:6px;height:10px;overflow:hidden}"
    ".barra div{background:#2e9e5b;height:10px}"
    "button{background:#f5a623;border:0;color:#15263c;font-weight:bold;padding:10px "
    "18px;border-radius:6px}"
    "label{display:block;margin:6px 0}"
    ".ok{color:#2e7d32}.erro{color:#c62828}"
    ".tela{position:relative;background:#0d1826;border-radius:10px;aspect-ratio:16/"
    "9;overflow:hidden;color:#fff}"
    ".tela video{width:100%;height:100%;object-fit:cover;display:block}"
    ".legenda{position:absolute;left:0;right:0;bottom:0;height:3.2em}"
    ".cena{position:absolute;inset:0;display:flex;align-items:center;justify-content:center;"
    "padding:0 8%;background:rgba(13,24,38,.7);"
    "text-align:center;font-size:1em;opacity:0;animation:cena 12s infinite}"
    ".cena:nth-child(2){animation-delay:4s}.cena:nth-child(3){animation-delay:8s}"
    "@keyframes cena{0%{opacity:0}5%{opacity:1}30%{opacity:1}35%{opacity:0}100%{opacity:0}}"
    ".lista a{display:block;padding:8px 0;color:#15263c}";

} // namespace

SitePages::SitePages(AcademyDatabase &db) : m_db(db) {}

void SitePages::page(HttpReply &reply, int status, const QString &title, const QString &bodyHtml)
{
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    reply.header("Cache-Control", "no-store");
    reply.header("Referrer-Policy", "no-referrer");
    reply.header("X-Content-Type-Options", "nosniff");
    reply.header("Content-Security-Policy",
                 "default-src 'none'; img-src 'self'; media-src 'self'; style-src 'unsafe-inline';"
                 " form-action 'self';"
                 " base-uri 'none'; frame-ancestors 'self'");
    const QString html =
        QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
            "<title>%1 - Academia Vorlano</title><style>%2</style></head>"
            "<body><header>Academia <span>Vorlano</span></header><main>%3</main></body></html>\n")
            .arg(esc(title), QString::fromLatin1(kStyle), bodyHtml);
    reply.body = html.toUtf8();
}

std::optional<SitePages::Learner> SitePages::learnerOf(const RequestInfo &request)
{
    std::optional<qint64> id;
    bool fromQuery = false;
    const QString user = request.query.value(u"user");
    const QString passw = request.query.value(u"passw");
    std::optional<qint64> cookieId;
    if (request.cookies.contains(kWebCookie))
        cookieId = m_db.userForToken(QString::fromLatin1(request.cookies.value(kWebCookie)),
                                     AcademyDatabase::TokenKind::Web);
    if (!user.isEmpty() && !passw.isEmpty()) {
        id = m_db.userForToken(passw, AcademyDatabase::TokenKind::App, user);
        fromQuery = true;
    } else {
        id = cookieId;
    }
    if (!id)
        return std::nullopt;
    const auto account = m_db.accountById(*id);
    if (!account)
        return std::nullopt;
    return Learner{account->id, account->fullName, fromQuery, cookieId == id};
}

void SitePages::openWebSession(const RequestInfo &request, const Learner &learner, HttpReply &reply)
{
    // A live session of the same learner is kept: a page view then writes nothing.
    if (learner.hasWebSession)
        return;
    const QByteArray token = m_db.issueToken(learner.id, AcademyDatabase::TokenKind::Web);
    if (!token.isEmpty())
        reply.header("Set-Cookie", sessionCookie(kWebCookie, token, request.secure, false));
}

bool SitePages::isEnrolled(qint64 userId, int courseId)
{
    QSqlQuery q(m_db.db());
    return execBound(q,
                     QStringLiteral("SELECT 1 FROM enrolments WHERE user_id = ? AND course_id = ?"),
                     {userId, courseId}) &&
           q.next();
}

bool SitePages::handle(const RequestInfo &request, HttpReply &reply)
{
    const QByteArray &path = request.path;
    if (path.startsWith("/images/"))
        return picture(path, reply);
    if (path == SiteAddresses::kVideoFile)
        return media(request, reply);
    if (!request.query.ok()) {
        page(reply, 400, msg("Endereço inválido"),
             msg("<div class=\"card\"><h1>Endereço inválido</h1><p>Verifique o link e tente "
                 "novamente.</p></div>"));
        reply.logDetail = "page=invalid-query";
        return true;
    }
    const bool post = request.method == "POST";
    if (request.method != "GET" && request.method != "HEAD" && !post)
        return false;
    if (path == "/index.php/contato" && !post) {
        contato(request, reply);
        return true;
    }
    static const QRegularExpression fullCourse(
        QStringLiteral("^/index\\.php/cursos/([0-9]{1,9})$"));
    if (const auto m = fullCourse.match(QString::fromLatin1(path)); m.hasMatch() && !post) {
        courseContent(request, m.captured(1).toInt(), reply);
        return true;
    }
    if (path == "/index.php" && request.query.value(u"option") == QLatin1String("com_academia")) {
        const QString view = request.query.value(u"view");
        const int id = parsePositive(request.query.value(u"id"));
        if (view == QLatin1String("avaliacao")) {
            assessment(request, id, reply);
            return true;
        }
        if (post)
            return false;
        if (view == QLatin1String("conteudo")) {
            courseContent(request, id, reply);
            return true;
        }
        if (view == QLatin1String("video")) {
            video(request, id, reply);
            return true;
        }
        return false;
    }
    if ((path == "/" || path == "/index.php") && request.query.size() == 0 && !post) {
        home(request, reply);
        return true;
    }
    return false;
}

void SitePages::contato(const RequestInfo &request, HttpReply &reply)
{
    reply.logDetail = "page=contato";
    const auto learner = learnerOf(request);
    if (!learner || !learner->fromQuery) {
        reply.header("Set-Cookie", clearedCookie(kWebCookie, request.secure));
        page(reply, 200, msg("Contato"),
             msg("<div class=\"card\"><p>Não foi possível identificar o usuário. Faça login no "
                 "aplicativo.</p></div>"));
        return;
    }
    openWebSession(request, *learner, reply);
    page(reply, 200, msg("Contato"),
         msg("<div class=\"card\"><p>Olá, %1! Sua sessão na Academia foi iniciada.</p></div>")
             .arg(esc(learner->fullName)));
}

void SitePages::courseContent(const RequestInfo &request, int courseId, HttpReply &reply)
{
    reply.logDetail = "page=conteudo";
    QSqlQuery q(m_db.db());
    if (!courseId ||
        !execBound(q,
                   QStringLiteral("SELECT nome, descricao, picture, horas, modulos, has_assessment "
                                  "FROM courses WHERE id = ?"),
                   {courseId}) ||
        !q.next()) {
        page(reply, 404, msg("Curso não encontrado"),
             msg("<div class=\"card\"><h1>Curso não encontrado</h1><p>O curso procurado não existe "
                 "ou foi retirado do catálogo.</p></div>"));
        return;
    }
    // The row is copied and the statement closed before anything is written.
    const QSqlRecord row = q.record();
    q.finish();
    const QString nome = row.value(0).toString();
    const auto learner = learnerOf(request);
    if (!learner) {
        page(reply, 403, nome,
             msg("<div class=\"card\"><h1>%1</h1><p>Faça login no aplicativo para acessar o "
                 "conteúdo deste curso.</p></div>")
                 .arg(esc(nome)));
        return;
    }
    if (!isEnrolled(learner->id, courseId)) {
        page(reply, 403, nome,
             msg("<div class=\"card\"><h1>%1</h1><p>Você ainda não está inscrito neste curso. "
                 "Inscreva-se pelo aplicativo para começar.</p></div>")
                 .arg(esc(nome)));
        return;
    }
    if (learner->fromQuery) // links and the assessment form inside the page then know the learner
        openWebSession(request, *learner, reply);
    QSqlQuery p(m_db.db());
    int progress = 0;
    if (execBound(
            p,
            QStringLiteral("SELECT progress FROM enrolments WHERE user_id = ? AND course_id = ?"),
            {learner->id, courseId}) &&
        p.next())
        progress = p.value(0).toInt();

    const QStringList modulos = row.value(4).toString().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QString html =
        msg("<h1>%1</h1><img class=\"capa\" alt=\"\" src=\"/images/cursos/%2.png\">"
            "<p id=\"aluno\" class=\"aluno\">Aluno(a): <strong>%5</strong></p>"
            "<p class=\"meta\">Carga horária: %3 horas · %4 módulos</p>"
            "<div class=\"barra\"><div style=\"width:%6%\"></div></div><p class=\"meta\">Seu "
            "progresso: %6%</p>"
            "<p>%7</p>")
            .arg(esc(nome), esc(row.value(2).toString()), QString::number(row.value(3).toInt()),
                 QString::number(modulos.size()), esc(learner->fullName), QString::number(progress),
                 esc(row.value(1).toString()));
    for (int i = 0; i < modulos.size(); ++i) {
        const bool done = (i + 1) * 100 <= progress * modulos.size();
        html += msg("<div class=\"card\"><h2>Módulo %1: %2</h2><p>Neste módulo você estuda %3, com "
                    "exemplos da rotina da "
                    "Vorlano, um exercício prático e um resumo para consulta.</p><p "
                    "class=\"%4\">%5</p></div>")
                    .arg(i + 1)
                    .arg(esc(modulos[i]), esc(modulos[i].toLower()),
                         done ? QStringLiteral("ok") : QStringLiteral("meta"),
                         done ? msg("Concluído") : msg("Disponível"));
    }
    if (row.value(5).toInt())
        html += msg("<div class=\"card\"><p>Ao concluir os módulos, faça a avaliação final pelo "
                    "aplicativo.</p></div>");
    page(reply, 200, nome, html);
}

namespace {

struct AssessmentQuestion
{
    QString pergunta;
    QStringList opcoes;
    int correta;
};

QList<AssessmentQuestion> questionsFor(QSqlDatabase db, int courseId, const QString &nome,
                                       int horas, const QString &modulos)
{
    QList<AssessmentQuestion> out;
    QSqlQuery q(db);
    if (execBound(
            q,
            QStringLiteral(
                "SELECT pergunta, opcoes, correta FROM questions WHERE course_id = ? ORDER BY ord"),
            {courseId})) {
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString().split(QLatin1Char('|')),
                        q.value(2).toInt()});
    }
    if (!out.isEmpty())
        return out;
    // Courses without written questions get two about their own outline.
    const QStringList m = modulos.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    const int pos = courseId % 4;
    QStringList opcoes = {msg("Astronomia amadora"), msg("Culinária regional"),
                          msg("Jardinagem urbana")};
    opcoes.insert(pos, m.value(0));
    out.append({msg("Qual destes temas é abordado no curso %1?").arg(nome), opcoes, pos});
    QStringList horasOpcoes = {QString::number(horas + 2), QString::number(horas * 3),
                               QString::number(horas + 7)};
    horasOpcoes.insert(pos, QString::number(horas));
    out.append({msg("Qual é a carga horária do curso, em horas?"), horasOpcoes, pos});
    return out;
}

} // namespace

void SitePages::assessment(const RequestInfo &request, int courseId, HttpReply &reply)
{
    reply.logDetail = request.method == "POST" ? "page=avaliacao-envio" : "page=avaliacao";
    QSqlQuery q(m_db.db());
    if (!courseId ||
        !execBound(
            q,
            QStringLiteral("SELECT nome, horas, modulos, has_assessment FROM courses WHERE id = ?"),
            {courseId}) ||
        !q.next() || !q.value(3).toInt()) {
        page(reply, 404, msg("Avaliação não encontrada"),
             msg("<div class=\"card\"><h1>Avaliação não encontrada</h1><p>Este curso não possui "
                 "avaliação.</p></div>"));
        return;
    }
    // The row is copied and the statement closed before anything is written.
    const QSqlRecord row = q.record();
    q.finish();
    const QString nome = row.value(0).toString();
    const auto learner = learnerOf(request);
    if (!learner) {
        page(reply, 403, nome,
             msg("<div class=\"card\"><h1>Avaliação: %1</h1><p>Faça login no aplicativo para fazer "
                 "a avaliação.</p></div>")
                 .arg(esc(nome)));
        return;
    }
    if (!isEnrolled(learner->id, courseId)) {
        page(reply, 403, nome,
             msg("<div class=\"card\"><h1>Avaliação: %1</h1><p>Inscreva-se no curso para fazer a "
                 "avaliação.</p></div>")
                 .arg(esc(nome)));
        return;
    }
    const QList<AssessmentQuestion> questions =
        questionsFor(m_db.db(), courseId, nome, row.value(1).toInt(), row.value(2).toString());

    if (request.method == "POST") {
        // Only our own form may submit (the web session cookie is SameSite=Lax as well).
        if (!request.origin.isEmpty() && request.origin + '/' != request.siteBase.toLatin1()) {
            page(reply, 403, nome, msg("<div class=\"card\"><p>Envio não permitido.</p></div>"));
            return;
        }
        const QueryString answers = QueryString::parse(request.body, 64);
        int correct = 0;
        for (int i = 0; i < questions.size(); ++i) {
            if (answers.ok() && answers.value(QStringLiteral("q%1").arg(i)) ==
                                    QString::number(questions[i].correta))
                ++correct;
        }
        const int score = questions.isEmpty() ? 0 : correct * 100 / int(questions.size());
        const bool passed = score >= 70;
        QSqlQuery w(m_db.db());
        execBound(
            w,
            QStringLiteral(
                "INSERT INTO assessment_results (user_id, course_id, score, passed, taken_at)"
                " VALUES (?, ?, ?, ?, ?) ON CONFLICT (user_id, course_id) DO UPDATE SET"
                " score = max(score, excluded.score), passed = max(passed, excluded.passed),"
                " taken_at = excluded.taken_at"),
            {learner->id, courseId, score, passed ? 1 : 0, QDateTime::currentSecsSinceEpoch()});
        execBound(w,
                  QStringLiteral("UPDATE performance SET qtd_exercicios = qtd_exercicios + 1,"
                                 " coins = coins + ? WHERE user_id = ?"),
                  {passed ? 50 : 10, learner->id});
        page(reply, 200, nome,
             msg("<div class=\"card\"><h1>Avaliação: %1</h1><p>Você acertou %2 de %3 questões "
                 "(%4%).</p><p class=\"%5\">%6</p></div>")
                 .arg(esc(nome))
                 .arg(correct)
                 .arg(questions.size())
                 .arg(score)
                 .arg(passed ? QStringLiteral("ok") : QStringLiteral("erro"),
                      passed ? msg("Parabéns, você foi aprovado(a)! Seu certificado está "
                                   "disponível em Conquistas.")
                             : msg("Nota mínima: 70%. Revise o conteúdo e tente novamente.")));
        return;
    }

    if (learner->fromQuery)
        openWebSession(request, *learner, reply);
    QString html = msg("<h1>Avaliação: %1</h1><p id=\"aluno\" class=\"aluno\">Aluno(a): "
                       "<strong>%2</strong></p><p class=\"meta\">Nota mínima para "
                       "aprovação: 70%</p>"
                       "<form method=\"post\" "
                       "action=\"/index.php?option=com_academia&amp;view=avaliacao&amp;id=%3\">")
                       .arg(esc(nome), esc(learner->fullName))
                       .arg(courseId);
    for (int i = 0; i < questions.size(); ++i) {
        html +=
            msg("<div class=\"card\"><h2>%1. %2</h2>").arg(i + 1).arg(esc(questions[i].pergunta));
        for (int k = 0; k < questions[i].opcoes.size(); ++k)
            html +=
                QStringLiteral(
                    "<label><input type=\"radio\" name=\"q%1\" value=\"%2\" required> %3</label>")
                    .arg(i)
                    .arg(k)
                    .arg(esc(questions[i].opcoes[k]));
        html += QStringLiteral("</div>");
    }
    html += msg("<button type=\"submit\">Enviar respostas</button></form>");
    page(reply, 200, nome, html);
}

void SitePages::video(const RequestInfo &request, int videoId, HttpReply &reply)
{
    reply.logDetail = "page=video";
    QSqlQuery q(m_db.db());
    if (!videoId ||
        !execBound(
            q,
            QStringLiteral("SELECT titulo, descricao, duracao, roteiro FROM videos WHERE id = ?"),
            {videoId}) ||
        !q.next()) {
        page(reply, 404, msg("Vídeo não encontrado"),
             msg("<div class=\"card\"><h1>Vídeo não encontrado</h1></div>"));
        return;
    }
    // The row is copied and the statement closed before anything is written.
    const QSqlRecord row = q.record();
    q.finish();
    if (const auto learner = learnerOf(request)) {
        QSqlQuery w(m_db.db());
        execBound(
            w,
            QStringLiteral("INSERT OR IGNORE INTO video_views (user_id, video_id) VALUES (?, ?)"),
            {learner->id, videoId});
    }
    const QStringList cenas = row.value(3).toString().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QString tela;
    QString roteiro;
    for (const QString &cena : cenas) {
        tela += QStringLiteral("<div class=\"cena\">%1</div>").arg(esc(cena));
        roteiro += QStringLiteral("<li>%1</li>").arg(esc(cena));
    }
    page(reply, 200, row.value(0).toString(),
         msg("<h1>%1</h1><div class=\"tela\"><video id=\"video\" src=\"%6\" autoplay muted loop"
             " playsinline controls></video><div class=\"legenda\">%2</div></div>"
             "<p class=\"meta\">Duração: %3</p><p>%4</p><div "
             "class=\"card\"><h2>Roteiro</h2><ol>%5</ol></div>")
             .arg(esc(row.value(0).toString()), tela, esc(row.value(2).toString()),
                  esc(row.value(1).toString()), roteiro,
                  QString::fromLatin1(SiteAddresses::kVideoFile)));
}

void SitePages::home(const RequestInfo &, HttpReply &reply)
{
    reply.logDetail = "page=inicio";
    QSqlQuery q(m_db.db());
    QString html = msg("<h1>Catálogo de cursos</h1><p>Acesse os cursos pelo aplicativo da Academia "
                       "Vorlano.</p><div class=\"card lista\">");
    if (execBound(q, QStringLiteral("SELECT nome, horas FROM courses ORDER BY nome LIMIT 100"))) {
        while (q.next())
            html += msg("<div>%1 <span class=\"meta\">(%2 h)</span></div>")
                        .arg(esc(q.value(0).toString()))
                        .arg(q.value(1).toInt());
    }
    html += QStringLiteral("</div>");
    page(reply, 200, msg("Início"), html);
}

bool SitePages::media(const RequestInfo &request, HttpReply &reply)
{
    static const QByteArray film = [] {
        QFile f(QStringLiteral(":/academy/media/demo.webm"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    if (film.isEmpty())
        return false;
    reply.contentType = "video/webm";
    reply.header("Accept-Ranges", "bytes");
    reply.header("Cache-Control", "public, max-age=86400");
    reply.logDetail = "video-file";
    // The player asks for ranges; one range "bytes=a-b", "a-" or "-n" is served.
    static const QRegularExpression range(QStringLiteral("^bytes=([0-9]{0,12})-([0-9]{0,12})$"));
    const auto m = range.match(QString::fromLatin1(request.range));
    if (request.range.isEmpty() || !m.hasMatch() ||
        (m.captured(1).isEmpty() && m.captured(2).isEmpty())) {
        reply.status = 200;
        reply.body = film;
        return true;
    }
    const qint64 size = film.size();
    qint64 first;
    qint64 last;
    if (m.captured(1).isEmpty()) { // the last n bytes
        first = qMax<qint64>(0, size - m.captured(2).toLongLong());
        last = size - 1;
    } else {
        first = m.captured(1).toLongLong();
        last = m.captured(2).isEmpty() ? size - 1 : qMin(m.captured(2).toLongLong(), size - 1);
    }
    if (first >= size || last < first) {
        reply.status = 416;
        reply.header("Content-Range", "bytes */" + QByteArray::number(size));
        return true;
    }
    reply.status = 206;
    reply.header("Content-Range", "bytes " + QByteArray::number(first) + '-' +
                                      QByteArray::number(last) + '/' + QByteArray::number(size));
    reply.body = film.mid(first, last - first + 1);
    return true;
}

bool SitePages::picture(const QByteArray &path, HttpReply &reply)
{
    static const QRegularExpression re(
        QStringLiteral("^/images/(cursos|remetentes)/([a-z0-9_-]{1,40})\\.png$"));
    const auto m = re.match(QString::fromLatin1(path));
    if (!m.hasMatch())
        return false;
    QFile f(QStringLiteral(":/academy/%1/%2.png").arg(m.captured(1), m.captured(2)));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    reply.status = 200;
    reply.contentType = "image/png";
    reply.body = f.readAll();
    reply.header("Cache-Control", "public, max-age=86400");
    reply.logDetail = "picture";
    return true;
}
