#pragma once

#include <QList>
#include <QString>

// The demo academy: a corporate catalogue in Brazilian Portuguese, learning
// tracks, videos, messages and performance figures. AcademyDatabase writes it
// into a new database.
namespace DemoData {

struct Course
{
    int id;
    const char *nome;
    const char *picture; // under images/cursos/, without ".png"
    int horas;
    const char *descricao;
    const char *modulos; // module titles separated by '|'
    bool assessment;
    bool fullUrl;   // content opened through its full address on the site
    int launchRank; // 0: not among the new launches; 1 is the newest
};

struct Question
{
    int courseId;
    const char *pergunta;
    const char *opcoes; // separated by '|'
    int correta;        // index into opcoes
};

struct Video
{
    int id;
    const char *titulo;
    const char *descricao;
    const char *roteiro; // scenes separated by '|'; every video page plays the one film
};

struct TrackItem
{
    int contentType; // 0 course, 1 video, 2 course assessment
    int refId;       // course id or video id
};

struct Track
{
    int id;
    const char *nome;
    const char *descricao;
    QList<TrackItem> items;
};

struct Learner
{
    const char *username;
    const char *email;
    const char *primeiroNome;
    const char *sobrenome;
    const char *empresa;
    const char *cargo;
    const char *cidade;
    const char *estado;
};

struct Enrolment
{
    const char *username;
    int courseId;
    int progress;           // percent
    int assessmentScore;    // -1: not taken
    const char *enrolledAt; // ISO date
};

struct Message
{
    const char *username;
    const char *remetente;
    const char *imagem; // under images/remetentes/, without ".png"
    const char *titulo;
    const char *corpo;
    const char *data; // dd/MM/yyyy
};

struct Performance
{
    const char *username;
    int coins;
    int nivel;
    int pontosProxNivel;
    int qtdExercicios;
    int qtdAulasFinalizadas;
};

extern const QList<Course> courses;
extern const QList<Question> questions;
extern const QList<Video> videos;
extern const QList<Track> tracks;
extern const QList<Learner> learners;
extern const QList<Enrolment> enrolments;
extern const QList<Message> messages;
extern const QList<Performance> performance;
extern const QList<int> watchedVideosOfDemoLearner;

// The demo learner whose login is printed at start.
inline constexpr const char *demoUserName = "ana.souza";
inline constexpr const char *demoPassword = "academia2026";

// Level names by level number (1-based); the last level has no next one.
QString levelName(int level);

// Generated catalogue entry number i (0-based) beyond the hand-written courses.
struct GeneratedCourse
{
    int id;
    QString nome;
    QString descricao;
    QString picture;
    QString modulos;
    int horas;
};
GeneratedCourse generatedCourse(int i);

} // namespace DemoData
