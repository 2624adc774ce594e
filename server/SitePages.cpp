/*
 * Routes a request to the site's pages, pictures or film and fills in the reply. handle() chooses
 * by path, query and method, and returns false when nothing matches. The pages find out who is
 * asking through learnerOf(), which accepts an app token in the query or a web session cookie;
 * openWebSession() turns the first into the second, so that later links need no token. page() puts
 * the common headers and frame around a body. The addresses built in SiteAddresses are the ones
 * handle() recognises, so the two must change together.
 */
#include "SitePages.h"

#include "SitePageText.h"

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
    // The base is joined as it is, so it must end with a slash. The folder name has to match the
    // pattern in picture().
    return base + QStringLiteral("images/cursos/") + picture + QStringLiteral(".png");
}

QString senderPicture(const QString &base, const QString &picture)
{
    return base + QStringLiteral("images/remetentes/") + picture + QStringLiteral(".png");
}

QString courseContent(int courseId)
{
    // Relative, unlike courseContentFull(): it resolves against the address of the page or base it
    // is used with. The view name is the one handle() compares.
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
    // The value is written without any encoding, so it must not contain a semicolon or a line
    // break. With no Max-Age or Expires, the browser drops the cookie when its session ends.
    QByteArray c = QByteArray(name) + '=' + value +
                   "; Path=/; HttpOnly; SameSite=" + (strict ? "Strict" : "Lax");
    if (secure)
        c += "; Secure";
    return c;
}

QByteArray clearedCookie(const char *name, bool secure)
{
    // A browser replaces a cookie only when name and path match, so Path=/ must stay the same as
    // in sessionCookie(). Max-Age=0 then removes it.
    QByteArray c = QByteArray(name) + "=; Path=/; HttpOnly; Max-Age=0; SameSite=Lax";
    if (secure)
        c += "; Secure";
    return c;
}

namespace {

// Turns an id from the query into a number, or 0 when it is empty, too long or not made of the
// digits 0 to 9. Nine digits reach at most 999,999,999, which fits an int. The pages treat 0 as an
// id that does not exist.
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

// The captions share a 12 s cycle meant for three scenes: each fades out between 3.6 and 4.2 s of
// its turn, and the next starts 4 s after it. Another number of scenes needs new delays, duration
// and key frames.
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

using namespace SitePageText;

SitePages::SitePages(AcademyDatabase &db) : m_db(db) {}

// Escapes the title but inserts bodyHtml as markup, so callers must pass database and user text
// through esc() first.
void SitePages::page(HttpReply &reply, int status, const QString &title, const QString &bodyHtml)
{
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    reply.header("Cache-Control", "no-store");
    reply.header("Referrer-Policy", "no-referrer");
    reply.header("X-Content-Type-Options", "nosniff");
    // Everything not listed is blocked, scripts included. The inline style permission is needed
    // for the style element below and for the width of the progress bar; a page that loads a new
    // kind of content needs its own entry here.
    reply.header("Content-Security-Policy",
                 "default-src 'none'; img-src 'self'; media-src 'self'; style-src 'unsafe-inline';"
                 " form-action 'self';"
                 " base-uri 'none'; frame-ancestors 'self'");
    // One arg() call fills all three places in a single pass, so percent signs in the style sheet
    // or the body are not mistaken for markers.
    const QString html =
        QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
            "<title>%1 - Academia Vorlano</title><style>%2</style></head>"
            "<body><header>Academia <span>Vorlano</span></header><main>%3</main></body></html>\n")
            .arg(esc(title), QString::fromLatin1(kStyle), bodyHtml);
    reply.body = html.toUtf8();
}

// Finds the learner behind a request, or nothing. A complete user and passw pair decides alone: if
// it is wrong, the cookie is not used instead, so a link made for one learner never opens as
// another. With either part missing, the cookie counts.
std::optional<SitePages::Learner> SitePages::learnerOf(const RequestInfo &request)
{
    std::optional<qint64> id;
    bool fromQuery = false;
    const QString user = request.query.value(u"user");
    const QString passw = request.query.value(u"passw");
    std::optional<qint64> cookieId;
    // Looked up even when the query names a learner, because the comparison at the end needs it.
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
    // A token can be accepted and still lead to no account; the visitor then counts as unknown.
    if (!account)
        return std::nullopt;
    // The last field is true when the cookie belongs to this very learner. A cookie of someone
    // else, or none, leaves it false, and openWebSession() then issues a new one.
    return Learner{account->id, account->fullName, fromQuery, cookieId == id};
}

QByteArray SitePages::openWebSession(const RequestInfo &request, const Learner &learner,
                                     HttpReply &reply)
{
    // A live session of the same learner is kept: a page view then writes nothing.
    if (learner.hasWebSession)
        return request.cookies.value(kWebCookie);
    // A new session is given only in exchange for the app token from the query.
    if (!learner.fromQuery)
        return {};
    QByteArray token = m_db.issueToken(learner.id, AcademyDatabase::TokenKind::Web);
    // When no token could be issued, no cookie is set and the caller gets an empty array; the page
    // itself can still be shown.
    if (!token.isEmpty())
        reply.header("Set-Cookie", sessionCookie(kWebCookie, token, request.secure, false));
    return token;
}

bool SitePages::isEnrolled(qint64 userId, int courseId)
{
    QSqlQuery q(m_db.db());
    // A failed query reads as not enrolled, so a database error closes the course instead of
    // opening it.
    return execBound(q,
                     QStringLiteral("SELECT 1 FROM enrolments WHERE user_id = ? AND course_id = ?"),
                     {userId, courseId}) &&
           q.next();
}

bool SitePages::isTrackAssessment(int courseId)
{
    QSqlQuery q(m_db.db());
    return execBound(
               q,
               QStringLiteral(
                   "SELECT 1 FROM track_items WHERE content_type = 2 AND course_id = ? LIMIT 1"),
               {courseId}) &&
           q.next();
}

// True means that the reply is filled in; false leaves the request to the caller. The order of the
// tests matters: pictures and the film come first because they need no parameters, and the query
// is checked before any page reads from it.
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
    // HEAD takes the same path as GET from here on.
    if (request.method != "GET" && request.method != "HEAD" && !post)
        return false;
    if (path == "/index.php/contato" && !post) {
        contato(request, reply);
        return true;
    }
    static const QRegularExpression fullCourse(
        QStringLiteral("^/index\\.php/cursos/([0-9]{1,9})$"));
    // The pattern allows one to nine digits, so toInt() cannot overflow. An id of 0 passes and
    // ends in the 404 of courseContent().
    if (const auto m = fullCourse.match(QString::fromLatin1(path)); m.hasMatch() && !post) {
        courseContent(request, m.captured(1).toInt(), reply);
        return true;
    }
    if (path == "/index.php" && request.query.value(u"option") == QLatin1String("com_academia")) {
        const QString view = request.query.value(u"view");
        const int id = parsePositive(request.query.value(u"id"));
        // Tested before POST is turned away, since the assessment is the one view here that also
        // accepts a posted form.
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
    // The start page answers only a bare address: "/index.php?x=1" returns false instead of
    // showing the catalogue.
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
    // A session cookie alone is not enough here: the visitor must bring the app's token. Otherwise
    // the old web session cookie is removed, so the browser does not go on as an earlier learner.
    // The answer is still a 200 page.
    if (!learner || !learner->fromQuery) {
        reply.header("Set-Cookie", clearedCookie(kWebCookie, request.secure));
        page(reply, 200, msg("Contato"),
             msg("<div class=\"card\"><p>Não foi possível identificar o usuário. Faça login no "
                 "aplicativo.</p></div>"));
        return;
    }
    // Adds the session cookie to the reply unless the browser already holds a live one for this
    // learner.
    openWebSession(request, *learner, reply);
    page(reply, 200, msg("Contato"),
         msg("<div class=\"card\"><p>Olá, %1! Sua sessão na Academia foi iniciada.</p></div>")
             .arg(esc(learner->fullName)));
}

void SitePages::home(const RequestInfo &, HttpReply &reply)
{
    reply.logDetail = "page=inicio";
    QSqlQuery q(m_db.db());
    QString html = msg("<h1>Catálogo de cursos</h1><p>Acesse os cursos pelo aplicativo da Academia "
                       "Vorlano.</p><div class=\"card lista\">");
    // Lists up to 100 courses by name. If the query fails the list stays empty, and the page is
    // still sent with status 200.
    if (execBound(q, QStringLiteral("SELECT nome, horas FROM courses ORDER BY nome LIMIT 100"))) {
        while (q.next())
            html += msg("<div>%1 <span class=\"meta\">(%2 h)</span></div>")
                        .arg(esc(q.value(0).toString()))
                        .arg(q.value(1).toInt());
    }
    html += QStringLiteral("</div>");
    page(reply, 200, msg("Início"), html);
}
