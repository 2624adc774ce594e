// The screens whose answers are kept for a lost connection, as the last-known tests drive them:
// each screen's action, a good answer whose visible content carries a tag, and what the screen
// shows of it.
#pragma once

#include "FakeAcademy.h"
#include "ShellCase.h"
#include "SiteAnswers.h"

#include "navigation/ScreenStack.h"
#include "records/ContentRecord.h"
#include "records/CourseRecord.h"
#include "records/TrackRecord.h"
#include "utils/JoomlaUtils.h"
#include "utils/LastKnownAnswers.h"
#include "views/ViewConquistas.h"
#include "views/ViewCurso.h"
#include "views/ViewCursos.h"
#include "views/ViewMensagens.h"
#include "views/ViewMeusCursos.h"
#include "views/ViewTrilha.h"
#include "views/ViewTrilhas.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <functional>

namespace lastknown {

// The slash and the plus have meanings of their own in paths and query strings, so this value only
// comes through intact where it is escaped.
inline const QString kHash = QStringLiteral("h4sh/d0+l3arner");

// The learner the site knows by `id`, signed in as the login screen leaves the context.
inline void signInLearner(const QString &id, const QString &user = QStringLiteral("ana.souza"))
{
    signInShellAs(user, kHash);
    // The shell's sign-in takes just a name and a hash, so the id is set separately after it. Two
    // learners can then share name and hash and differ by id alone.
    JoomlaUtils::setIdUser(id);
}

// Wraps `xml` in an accepted answer, with success "1" and a fixed message, so two answers of one
// kind differ only in their payload.
inline QByteArray granted(const QByteArray &xml)
{
    return FakeAcademy::answer(QStringLiteral("1"), QStringLiteral("ok."), xml);
}

// One row of the table: which screen to push with which data, the action its request carries, and
// a matched pair of functions. Whatever tag `answer` writes must be readable through `content`, so
// a change to the element that carries the tag in one needs the same change in the other.
struct Kind
{
    QString screen;
    QString action;
    QVariant data;
    // A good answer whose content shows `tag`.
    std::function<QByteArray(const QString &tag)> answer;
    // What the screen shows of its answer, joined.
    std::function<QString(Screen *)> content;
};

// Two records with ids 1 and 2, the tag leading each title: tag "A" gives "A1" and "A2". The
// element names are parameters because the catalogue and the learner's own courses wrap the same
// record fields differently. `img` is empty, so no row names a picture.
inline QByteArray courseList(const QByteArray &container, const QByteArray &record,
                             const QString &tag)
{
    QByteArray rows;
    for (int i = 1; i <= 2; ++i)
        rows += FakeAcademy::record(record, {{"id_curso", QString::number(i)},
                                             {"nome", tag + QString::number(i)},
                                             {"descricao", QStringLiteral("Descrição")},
                                             {"img", QString()}});
    return granted("<" + container + ">" + rows + "</" + container + ">");
}

// Joins the titles in row order, so the two records made from tag "A" read "A1|A2" and a missing
// or swapped row changes the text. An empty list gives an empty string.
inline QString courseTitles(const CourseListModel *list)
{
    QStringList out;
    for (int row = 0; row < list->rowCount(); ++row)
        out << list->titulo(row);
    return out.join(u'|');
}

// The record a detail screen is opened with, made anew on each call; id "4" gets the title "Curso
// 4".
inline QVariant courseData(const QString &id)
{
    auto course = CourseRef::create();
    course->id = id;
    course->titulo = QStringLiteral("Curso ") + id;
    return QVariant::fromValue(course);
}

// The tag goes into the description, which is what the course detail row reads back; the other
// three fields are the same for every tag.
inline QByteArray courseDetail(const QString &tag)
{
    return granted(FakeAcademy::field("descricao", tag) +
                   FakeAcademy::field("acessar_curso", QStringLiteral("http://x/c")) +
                   FakeAcademy::field("acessar_avaliacao", QStringLiteral("http://x/a")) +
                   FakeAcademy::field("possui_curso", QStringLiteral("1")));
}

// The table is built afresh on each call, so the records in `data` are not shared between calls.
// Its keys are the names that addKindRows() gives to the test rows. Each `content` casts to its
// own row's screen class and must be handed that screen, once its answer has been handled.
inline QHash<QString, Kind> kinds()
{
    auto track = TrackRef::create();
    track->trail_id = QStringLiteral("3");
    track->trail_name = QStringLiteral("Liderança");
    return {
        {QStringLiteral("catalogue"),
         {QStringLiteral("ViewCursos"),
          QStringLiteral("cursos"),
          {},
          [](const QString &tag) { return courseList("cursos", "curso", tag); },
          [](Screen *s) { return courseTitles(qobject_cast<ViewCursos *>(s)->listaCursos()); }}},
        {QStringLiteral("my courses"),
         {QStringLiteral("ViewMeusCursos"),
          QStringLiteral("meusCursos"),
          {},
          [](const QString &tag) { return courseList("meusCursos", "meuCurso", tag); },
          [](Screen *s) {
              return courseTitles(qobject_cast<ViewMeusCursos *>(s)->listaMeusCursos());
          }}},
        {QStringLiteral("tracks"),
         {QStringLiteral("ViewTrilhas"),
          QStringLiteral("trilhas"),
          {},
          [](const QString &tag) {
              return granted("<trilhas>" +
                             FakeAcademy::record("trilha", {{"trail_id", QStringLiteral("3")},
                                                            {"trail_name", tag},
                                                            {"trail_desc", QStringLiteral("d")},
                                                            {"num_cursos", QStringLiteral("2")},
                                                            {"status", QStringLiteral("s")}}) +
                             "</trilhas>");
          },
          [](Screen *s) {
              const TrackListModel *list = qobject_cast<ViewTrilhas *>(s)->listaTrilhas();
              // An empty list reads as an empty string, which lets a test look before the answer
              // is in without asking for a row that is not there.
              return list->rowCount() ? list->at(0)->trail_name : QString();
          }}},
        {QStringLiteral("track contents"),
         {QStringLiteral("ViewTrilha"), QStringLiteral("conteudosTrilha"),
          QVariant::fromValue(track),
          [](const QString &tag) {
              // Here the tag travels in `name`; the description stays fixed, so reading the wrong
              // field would show "d".
              return granted(
                  "<conteudosTrilha>" +
                  FakeAcademy::record("conteudoTrilha", {{"content_id", QStringLiteral("9")},
                                                         {"content_type", QStringLiteral("1")},
                                                         {"description", QStringLiteral("d")},
                                                         {"name", tag},
                                                         {"status", QStringLiteral("s")},
                                                         {"url", QStringLiteral("http://x/v")}}) +
                  "</conteudosTrilha>");
          },
          [](Screen *s) {
              const ContentListModel *list = qobject_cast<ViewTrilha *>(s)->listaConteudosTrilha();
              return list->rowCount() ? list->at(0)->name : QString();
          }}},
        {QStringLiteral("messages"),
         {QStringLiteral("ViewMensagens"),
          QStringLiteral("mensagens"),
          {},
          [](const QString &tag) {
              // The tag is the title, while sender and body are constant.
              return granted(
                  "<mensagens>" +
                  FakeAcademy::record("mensagem", {{"id", QStringLiteral("5")},
                                                   {"imagem", QString()},
                                                   {"nome", QStringLiteral("Academia")},
                                                   {"titulo", tag},
                                                   {"mensagem", QStringLiteral("Olá")},
                                                   {"dt_inclusao", QStringLiteral("01/01")}}) +
                  "</mensagens>");
          },
          [](Screen *s) {
              const MessageListModel *list = qobject_cast<ViewMensagens *>(s)->listaMensagens();
              return list->rowCount() ? list->at(0)->titulo : QString();
          }}},
        {QStringLiteral("achievements"),
         {QStringLiteral("ViewConquistas"),
          QStringLiteral("conquistasTarvel"),
          {},
          [](const QString &tag) {
              // The values follow the order of kPerformanceElements, whose second element is
              // tarvelCoins. The tag therefore sits second and comes back in lblTarvelCoins, a
              // label that shows its value without added words.
              return performanceAnswer({"1", tag, "2", "3", "4", "5", "6", "7", "Ouro"},
                                       QStringLiteral("ok."));
          },
          [](Screen *s) { return qobject_cast<ViewConquistas *>(s)->labels().lblTarvelCoins; }}},
        {QStringLiteral("course detail"),
         {QStringLiteral("ViewCurso"), QStringLiteral("curso"), courseData(QStringLiteral("4")),
          courseDetail, [](Screen *s) { return qobject_cast<ViewCurso *>(s)->lblDescricao(); }}},
    };
}

inline void addKindRows()
{
    QTest::addColumn<QString>("kind");
    const QHash<QString, Kind> all = kinds();
    QStringList names = all.keys();
    // QHash gives its keys in no fixed order, so they are sorted to keep the rows in the same
    // order on every run.
    names.sort();
    for (const QString &name : names)
        QTest::addRow("%s", qPrintable(name)) << name;
}

// The band's text for an answer that arrived at `time`.
inline QString bandFor(const QDateTime &time)
{
    // Day and time are shown in the device's zone, so a time given in UTC is converted first. An
    // arrival on 5 March at 14:07 local time reads "Sem conexão — dados de 05/03 às 14:07".
    const QDateTime local = time.toLocalTime();
    return QStringLiteral("Sem conexão — dados de %1 às %2")
        .arg(local.toString(QStringLiteral("dd/MM")), local.toString(QStringLiteral("HH:mm")));
}

// The entry files of the kept answers (not the key).
inline QFileInfoList entryFiles(LastKnownAnswers &kept)
{
    // Writes still pending would be missing from the listing, so they are waited for before the
    // folder is read.
    kept.waitForWrites();
    QFileInfoList out;
    // Folders and special files are listed as well as plain ones, so anything unexpected left
    // there shows up in the result.
    for (const QFileInfo &info :
         QDir(kept.directory())
             .entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot)) {
        // The key lives in the same folder under this name and would otherwise count as an entry.
        if (info.fileName() != QLatin1String("chave"))
            out << info;
    }
    return out;
}

} // namespace lastknown
