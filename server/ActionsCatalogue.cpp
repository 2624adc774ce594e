// Catalogue actions: launches, performance, catalogue, search, course detail,
// enrolment and my courses.
#include "ActionHandlers.h"

#include "ActionSupport.h"
#include "AnswerWriter.h"
#include "DemoData.h"

#include <QSqlQuery>

using namespace ActionSupport;

namespace {

// Counted with QString::size, so in UTF-16 units and on the text as received: 200 pass, 201 are
// refused before any words are cut out of it.
constexpr int kMaxSearchChars = 200;

// A course row: id, nome, descricao, picture.
std::function<void(AnswerWriter &, const QSqlQuery &)> courseRow(const QString &siteBase,
                                                                 const char *idElement)
{
    // The site address is captured by value, so the returned function can outlive the request. The
    // element name is captured only as a pointer and has to stay valid as long as the function
    // does, which a string literal ensures. Columns are read by position, so a query used with
    // this must put id, nome, descricao and picture in columns 0 to 3.
    return [siteBase, idElement](AnswerWriter &w, const QSqlQuery &q) {
        w.field(idElement, q.value(0).toLongLong())
            .field("nome", q.value(1).toString())
            .field("descricao", q.value(2).toString())
            .field("img", SiteAddresses::coursePicture(siteBase, q.value(3).toString()));
    };
}

} // namespace

QByteArray ActionHandlers::cursosLancamento(const RequestInfo &request, HttpReply &)
{
    // Kept in a local because the row lambda below holds it by reference and adds one field after
    // it.
    const RowWriter course = courseRow(request.siteBase, "id");
    return learnerList(
        request,
        {"cursosLancamento", "cursoLancamento", "cursos em lançamento.",
         "não foi possível carregar os lançamentos.", "nenhum curso em lançamento no momento."},
        [this](QSqlQuery &q, qint64 learner) { return m_db.selectLaunches(q, learner); },
        [&course](AnswerWriter &w, const QSqlQuery &q) {
            course(w, q);
            // Column 4 comes after the four that courseRow reads. Whatever non-zero number it
            // holds is written as 1, and NULL reads as 0.
            w.field("tem_curso", q.value(4).toInt() ? 1 : 0);
        });
}

QByteArray ActionHandlers::conquistasTarvel(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    QSqlQuery q(m_db.db());
    // next() has to succeed before a column can be read. A failed query and a missing row end in
    // the same refusal.
    if (!m_db.selectPerformance(q, c.id) || !q.next())
        return AnswerWriter::refusal(msg("informações de desempenho indisponíveis."));
    // The columns are not in the order of the answer's fields: column 0 is tarvelCoins, 2 is
    // pontosProxNivel and 7 is qtdCertificados, so a change to the select must be matched here by
    // number. The level is kept in a variable since it is used twice: with nivel 3, proxNivelName
    // is the name for level 4.
    const int nivel = q.value(1).toInt();
    return AnswerWriter(1, msg("desempenho do usuário."))
        .field("qtdCertificados", q.value(7).toLongLong())
        .field("tarvelCoins", q.value(0).toLongLong())
        .field("nivel", nivel)
        .field("qtdExercicios", q.value(3).toLongLong())
        .field("qtdCursosIniciados", q.value(5).toLongLong())
        .field("qtdAulasFinalizadas", q.value(4).toLongLong())
        .field("qtdCursosConcluidos", q.value(6).toLongLong())
        .field("pontosProxNivel", q.value(2).toLongLong())
        .field("proxNivelName", DemoData::levelName(nivel + 1))
        .finish();
}

QByteArray ActionHandlers::cursos(const RequestInfo &request, HttpReply &)
{
    // Tested before the cache is looked at, so a request with another tipoVersao is refused even
    // when the list is already stored.
    if (request.query.value(u"tipoVersao") != QLatin1String("2"))
        return AnswerWriter::refusal(msg("versão do aplicativo não suportada."));
    // The catalogue is the same for visitors and learners, so the credentials
    // play no part and the document can be kept per site address.
    if (const auto it = m_catalogueCache.constFind(request.siteBase);
        it != m_catalogueCache.constEnd())
        return *it;
    QByteArray doc = listAnswer(
        {"cursos", "curso", "cursos disponíveis.", "não foi possível carregar os cursos.",
         "nenhum curso cadastrado."},
        [this](QSqlQuery &q) { return m_db.selectCatalogue(q); },
        courseRow(request.siteBase, "id_curso"));
    // The size is tested before the insert: at 16 entries the new one still goes in and makes 17,
    // and the next unknown site address empties the cache and starts again at one. This bounds the
    // memory that differing site addresses can take.
    if (m_catalogueCache.size() > 16)
        m_catalogueCache.clear();
    m_catalogueCache.insert(request.siteBase, doc);
    return doc;
}

// Serves both searches: buscarCursos passes 0 as onlyOfUser, buscarMeusCursos the id of the
// signed-in learner. The id must come from a checked caller, since nothing is checked here.
QByteArray ActionHandlers::courseSearch(const RequestInfo &request, const QString &text,
                                        qint64 onlyOfUser)
{
    if (text.size() > kMaxSearchChars)
        return AnswerWriter::refusal(msg("texto de busca muito longo."));
    // Skipping empty parts keeps doubled spaces from producing empty search words. A key without
    // words gives an empty list, which still goes to selectCourseSearch.
    QStringList words =
        AcademyDatabase::searchKey(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Words past the eighth are dropped without a refusal, which bounds the size of the search:
    // ten words typed search by the first eight.
    if (words.size() > 8)
        words = words.mid(0, 8);
    return listAnswer(
        {"cursos", "curso", "resultado da busca.", "não foi possível buscar os cursos.",
         "nenhum curso encontrado."},
        [&](QSqlQuery &q) { return m_db.selectCourseSearch(q, words, onlyOfUser); },
        courseRow(request.siteBase, "id_curso"));
}

QByteArray ActionHandlers::buscarCursos(const RequestInfo &request, HttpReply &)
{
    return courseSearch(request, request.query.value(u"txtassunto"), 0);
}

QByteArray ActionHandlers::curso(const RequestInfo &request, HttpReply &)
{
    const QueryString &q = request.query;
    // The credentials arrive under two pairs of names. They must match exactly, so that it makes
    // no difference which pair is read afterwards.
    if (q.value(u"user") != q.value(u"username") || q.value(u"passw") != q.value(u"password"))
        return AnswerWriter::refusal(msg("requisição inválida: credenciais divergentes."));
    const qint64 courseId = parseId(q.value(u"course_id"));
    if (!courseId)
        return AnswerWriter::refusal(msg("curso inválido."));
    // Stale credentials still see the public course page.
    const Caller c = caller(q);
    QSqlQuery sql(m_db.db());
    // Callers in a state other than Learner are looked up with learner id 0 instead of being
    // refused.
    if (!m_db.selectCourseDetail(sql, c.state == Caller::Learner ? c.id : 0, courseId) ||
        !sql.next())
        return AnswerWriter::refusal(msg("curso não encontrado."));
    // Enrolment chooses the message here and the possui_curso value below; it does not decide
    // which addresses are written.
    const bool enrolled = sql.value(3).toInt() != 0;
    AnswerWriter w(1,
                   enrolled ? msg("curso disponível.") : msg("inscreva-se para acessar o curso."));
    w.field("descricao", sql.value(0).toString());
    w.field("acessar_curso", SiteAddresses::courseContent(int(courseId)));
    // This address and the assessment's are left out entirely when their column is 0 or NULL, so a
    // reader of the answer has to treat both elements as optional.
    if (sql.value(2).toInt())
        w.field("acessar_curso_url",
                SiteAddresses::courseContentFull(request.siteBase, int(courseId)));
    if (sql.value(1).toInt())
        w.field("acessar_avaliacao", SiteAddresses::courseAssessment(int(courseId)));
    w.field("possui_curso", enrolled ? 1 : 0);
    return w.finish();
}

QByteArray ActionHandlers::userRegistraCurso(const RequestInfo &request, HttpReply &)
{
    const LearnerTarget t =
        learnerTarget(request.query, request.query.value(u"course_id"), "curso inválido.");
    // The learner and course ids in t are used only once the refusal is known to be empty.
    if (!t.refusal.isEmpty())
        return t.refusal;
    // The name does double duty: its absence means there is no course to enrol in, and enrol needs
    // it further down.
    const auto nome = m_db.courseName(t.id);
    if (!nome)
        return AnswerWriter::refusal(msg("curso não encontrado."));
    // An optional with two separate questions: no value means the lookup failed, while the value
    // inside says whether the learner is enrolled. Testing only the first would take "not
    // enrolled" for "already enrolled".
    const auto enrolled = m_db.isEnrolled(t.learner, t.id);
    if (!enrolled)
        return AnswerWriter::refusal(msg("não foi possível realizar a inscrição."));
    if (*enrolled)
        return AnswerWriter::refusal(msg("você já está inscrito neste curso."));
    if (!m_db.enrol(t.learner, t.id, *nome, today()))
        return AnswerWriter::refusal(msg("não foi possível realizar a inscrição."));
    return AnswerWriter(1, msg("inscrição realizada com sucesso! bons estudos.")).finish();
}

QByteArray ActionHandlers::meusCursos(const RequestInfo &request, HttpReply &)
{
    return learnerList(
        request,
        {"meusCursos", "meuCurso", "seus cursos.", "não foi possível carregar seus cursos."},
        [this](QSqlQuery &q, qint64 learner) { return m_db.selectMyCourses(q, learner); },
        courseRow(request.siteBase, "id_curso"));
}

QByteArray ActionHandlers::buscarMeusCursos(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    // c.id may be used because the guard above has already returned for callers that are not
    // learners.
    return courseSearch(request, request.query.value(u"txtassunto"), c.id);
}
