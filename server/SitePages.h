#pragma once

#include "AcademyDatabase.h"
#include "QueryString.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>

#include <functional>

// One parsed request, as the action handlers and the site pages see it.
struct RequestInfo
{
    QByteArray method;
    QByteArray path; // percent-encoded, as received
    QueryString query;
    QByteArray body;
    QHash<QByteArray, QByteArray> cookies;
    QByteArray origin; // Origin header, when sent
    QByteArray range;  // Range header, when sent
    QString siteBase;  // "http://host:port/" as the client addressed us
    QString remote;
    bool secure = false;
};

struct HttpReply
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray logDetail; // what the request log says about it; never a value of the query
    // Set by a handler whose answer needs slow work (a password's key derivation):
    // it is called with the function that sends the answer once that work is done.
    using Send = std::function<void(HttpReply)>;
    std::function<void(Send)> later;

    void header(const QByteArray &name, const QByteArray &value)
    {
        headers.append(qMakePair(name, value));
    }
};

// Addresses of the site that answers carry.
namespace SiteAddresses {
QString coursePicture(const QString &base, const QString &picture);
QString senderPicture(const QString &base, const QString &picture);
QString courseContent(int courseId); // relative, carries a query
QString courseContentFull(const QString &base, int courseId);
QString courseAssessment(int courseId); // relative, carries a query
QString video(const QString &base, int videoId);
inline constexpr const char *kVideoFile = "/media/demo.webm"; // the film every video page plays
// That film's length as "mm:ss", read from the film itself.
QString filmDuration();
} // namespace SiteAddresses

inline constexpr const char *kAppCookie = "academia_app";
inline constexpr const char *kWebCookie = "academia_web";

QByteArray sessionCookie(const char *name, const QByteArray &value, bool secure, bool strict);
QByteArray clearedCookie(const char *name, bool secure);

// The site's pages: course content, assessments, track videos, pictures, the
// preparatory page that opens a web session, and a small catalogue home page.
class SitePages
{
public:
    explicit SitePages(AcademyDatabase &db);

    // False when the path is not one of the site's pages.
    bool handle(const RequestInfo &request, HttpReply &reply);

private:
    struct Learner
    {
        qint64 id = 0;
        QString fullName;
        bool fromQuery = false;
        bool hasWebSession = false; // the request's web cookie is this learner's live session
    };
    std::optional<Learner> learnerOf(const RequestInfo &request);
    // The learner's live web session token (the cookie's value): the request's own when it is
    // this learner's, else a new one set as the cookie (when the page knows the learner from
    // its address). Empty when there is none.
    QByteArray openWebSession(const RequestInfo &request, const Learner &learner, HttpReply &reply);
    // The signed-in learner when enrolled in the course (or, with `trackOpens`, when a track
    // lists the course's assessment); otherwise answers 403 with a card under `headingHtml`
    // saying which of the two is missing, and gives nothing.
    std::optional<Learner> enrolledLearner(const RequestInfo &request, int courseId,
                                           const QString &title, const QString &headingHtml,
                                           const char *notSignedIn, const char *notEnrolled,
                                           HttpReply &reply, bool trackOpens = false);
    // The form token of a web session (its cookie's value), made when `create` and missing.
    QByteArray formToken(const QByteArray &webSession, bool create);
    // Scores a submitted assessment; answers the result page or a refusal.
    // course: nome, horas, modulos.
    void submitAssessment(const RequestInfo &request, int courseId, const QSqlRecord &course,
                          HttpReply &reply);

    void contato(const RequestInfo &request, HttpReply &reply);
    void courseContent(const RequestInfo &request, int courseId, HttpReply &reply);
    void assessment(const RequestInfo &request, int courseId, HttpReply &reply);
    void video(const RequestInfo &request, int videoId, HttpReply &reply);
    void home(const RequestInfo &request, HttpReply &reply);
    bool picture(const QByteArray &path, HttpReply &reply);
    bool media(const RequestInfo &request, HttpReply &reply);

    void page(HttpReply &reply, int status, const QString &title, const QString &bodyHtml);
    bool isEnrolled(qint64 userId, int courseId);
    bool isTrackAssessment(int courseId);

    AcademyDatabase &m_db;
};
