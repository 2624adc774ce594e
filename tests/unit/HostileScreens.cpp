/*
 * Describes, as a table, how to bring a screen to the point where it sends a given request, and
 * what is expected of it after a refusal or a success. In a row, `data` builds what the screen is
 * opened with, `prepare` queues good replies for the requests that come before the one of
 * interest, `trigger` plays the user's action, and `actions` names the requests that follow. A row
 * without a trigger is about the requests that opening the screen sends by itself. The helpers
 * above the table build the records and replies and drive the screens by slot, property or form
 * field.
 */
#include "HostileScreens.h"

#include "records/ContentRecord.h"
#include "records/CourseRecord.h"
#include "records/TrackRecord.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewCadastre.h"

#include <QTest>

namespace {

// Used both as the typed search and inside the expected empty-list texts, so the two cannot drift
// apart. The accented letter also takes the search through text encoding on its way to the site.
const QString kSearch = QStringLiteral("ética");

// The picture address is the caller's choice, while the other fields stay fixed. Each call creates
// a new record, so a screen that changes its record cannot affect the next one.
CourseRef courseRecord(const QString &picture)
{
    auto record = CourseRef::create();
    record->id = QStringLiteral("42");
    record->titulo = QStringLiteral("Liderança & Ética");
    record->img = picture;
    return record;
}

// Takes no picture, unlike courseRecord(): both rows that open with a track set `showsPictures` to
// false.
TrackRef trackRecord()
{
    auto track = TrackRef::create();
    track->trail_id = QStringLiteral("3");
    track->trail_name = QStringLiteral("Gestão");
    return track;
}

// A well-formed list of one course, for the load that comes before a search. The element names are
// parameters because the catalogue and the learner's own list use different ones: "cursos" and
// "curso" put the record between <cursos> and </cursos>.
QByteArray saneCourses(const char *container, const char *record)
{
    // The QByteArray around the first "<" is needed: two plain character pointers cannot be added,
    // so the chain has to start from an object.
    return FakeAcademy::answer(
        QStringLiteral("1"), QStringLiteral("ok"),
        QByteArray("<") + container + ">" +
            FakeAcademy::record(record, {{"id_curso", QStringLiteral("42")},
                                         {"nome", QStringLiteral("Ética")},
                                         {"descricao", QStringLiteral("Sobre ética.")},
                                         {"img", QStringLiteral("https://a.example/42.png")}}) +
            "</" + container + ">");
}

// Calls a slot by name, so the table needs no header for most screens. The name is looked up at
// run time: a renamed slot or a changed parameter type still compiles, and shows up as a failed
// test that prints the slot's name. The argument's type is a template parameter because what Q_ARG
// yields depends on the Qt version.
template <typename T> void call(Screen *screen, const char *slot, T argument)
{
    QVERIFY2(QMetaObject::invokeMethod(screen, slot, argument), slot);
}
void call(Screen *screen, const char *slot)
{
    // A failed check returns from this helper only; the trigger that called it carries on with its
    // next statement.
    QVERIFY2(QMetaObject::invokeMethod(screen, slot), slot);
}

// Fills the registration form's fields by control name.
void fill(Screen *screen, const QList<std::pair<const char *, QString>> &texts)
{
    // The form's fields are objects of ViewCadastre rather than properties of the screen, hence
    // the cast. Another screen type, or a control name the form does not know, fails the test here
    // instead of dereferencing null, and the fields after an unknown name stay unfilled.
    auto *form = qobject_cast<ViewCadastre *>(screen);
    QVERIFY(form);
    for (const auto &[control, text] : texts) {
        CadastreField *field = form->field(QString::fromLatin1(control));
        QVERIFY2(field, control);
        field->setText(text);
    }
}

// A profile answer that fills the form before a save. All fifteen fields carry the same e-mail
// address, so the e-mail field holds something of the right shape; the other fields, the date and
// the postcode among them, hold that text too.
QByteArray saneProfile()
{
    QByteArray fields;
    for (const char *name :
         {"username", "email", "primeiroNome", "sobrenome", "dataNasc", "empresa", "cargo", "cep",
          "endereco", "numero", "complemento", "bairro", "estado", "cidade", "pais"})
        fields += FakeAcademy::field(name, QStringLiteral("ana@vorlano.com.br"));
    return FakeAcademy::answer(QStringLiteral("1"), QStringLiteral("ok"), fields);
}

// Adding a screen is one row here.
} // namespace

// Rows use designated initialisers, which must follow the order in which ScreenRow declares its
// fields; a field left out keeps the struct's default. A screen can have several rows, one for
// each request worth checking, and the name then tells them apart.
const QList<ScreenRow> &screenRows()
{
    // Built on the first call and kept until the program ends, so references to rows stay valid. A
    // call from another file's static initialiser could come before kSearch is constructed, and
    // the texts built from it here would then be wrong.
    static const QList<ScreenRow> rows = {
        {.name = "ViewLogin typed",
         .kind = QStringLiteral("ViewLogin"),
         .signedIn = false,
         .trigger =
             [](Screen *s) {
                 // Both properties are set before the click because the handler takes no
                 // arguments. The row after this one has no trigger: there, opening the screen is
                 // enough to send the same userLogin.
                 s->setProperty("userName", QStringLiteral("ana.souza"));
                 s->setProperty("password", QStringLiteral("segredo"));
                 call(s, "loginButton_clickHandler");
             },
         .actions = {QStringLiteral("userLogin")},
         .onRefusal = OnRefusal::ShowsMessage,
         .afterSuccess = QStringLiteral("ViewHomeUser")},
        {.name = "ViewLogin automatic",
         .kind = QStringLiteral("ViewLogin"),
         .actions = {QStringLiteral("userLogin")},
         .onRefusal = OnRefusal::ShowsMessage,
         .afterSuccess = QStringLiteral("ViewHomeUser")},
        {.name = "ViewHomeUser",
         .kind = QStringLiteral("ViewHomeUser"),
         .actions = {QStringLiteral("cursosLancamento"), QStringLiteral("conquistasTarvel")}},
        {.name = "ViewHomeUser enrol",
         .kind = QStringLiteral("ViewHomeUser"),
         .prepare =
             [](FakeAcademy &site) {
                 // Opening the home screen sends two requests, as the row above lists, and both
                 // get a reply here so that `actions` can name the enrolment alone. This one
                 // supplies a single launch card, course 42, which is the card at index 0 that the
                 // trigger enrols in.
                 site.queueReply(QStringLiteral("cursosLancamento"),
                                 {FakeAcademy::answer(
                                     QStringLiteral("1"), QStringLiteral("ok"),
                                     "<cursosLancamento>" +
                                         FakeAcademy::record(
                                             "cursoLancamento",
                                             {{"id", QStringLiteral("42")},
                                              {"nome", QStringLiteral("Ética")},
                                              {"descricao", QStringLiteral("Sobre ética.")},
                                              {"img", QStringLiteral("https://a.example/42.png")},
                                              {"tem_curso", QStringLiteral("0")}}) +
                                         "</cursosLancamento>")});
                 // The enrolment does not depend on this answer, so a bare refusal with no fields
                 // is enough to finish the load.
                 site.queueReply(QStringLiteral("conquistasTarvel"),
                                 {FakeAcademy::answer(QStringLiteral("0"), QStringLiteral("-"))});
             },
         .trigger = [](Screen *s) { call(s, "btnInscrevase_clickHandler", Q_ARG(int, 0)); },
         .actions = {QStringLiteral("userRegistraCurso")},
         .onRefusal = OnRefusal::ShowsMessage,
         .successShowsMessage = true,
         .afterSuccess = QStringLiteral("ViewCurso")},
        {.name = "ViewCursos",
         .kind = QStringLiteral("ViewCursos"),
         .actions = {QStringLiteral("cursos")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblListaDeCursosVazia",
         .emptyText = QStringLiteral("Nenhum curso cadastrado.")},
        {.name = "ViewCursos search",
         .kind = QStringLiteral("ViewCursos"),
         .prepare =
             [](FakeAcademy &site) {
                 // Answers the catalogue load that opening the screen sends. That leaves
                 // buscarCursos, sent by the click, as the one request in `actions`, and a list on
                 // screen that a refused search has to replace with the empty label.
                 site.queueReply(QStringLiteral("cursos"), {saneCourses("cursos", "curso")});
             },
         .trigger =
             [](Screen *s) {
                 // The search text has to be in place before the click. The expected label repeats
                 // it between single quotes: Nenhum curso foi encontrado por 'ética'.
                 s->setProperty("cursoBuscar", kSearch);
                 call(s, "btnBuscar_clickHandler");
             },
         .actions = {QStringLiteral("buscarCursos")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblListaDeCursosVazia",
         .emptyText = QStringLiteral("Nenhum curso foi encontrado por '") + kSearch + u'\''},
        {.name = "ViewBuscarCursos",
         .kind = QStringLiteral("ViewBuscarCursos"),
         .data = [](const QString &) { return QVariant(kSearch); },
         .actions = {QStringLiteral("buscarCursos")}},
        {.name = "ViewCurso",
         .kind = QStringLiteral("ViewCurso"),
         .data = [](const QString &picture) { return QVariant::fromValue(courseRecord(picture)); },
         .actions = {QStringLiteral("curso")},
         .onRefusal = OnRefusal::Unreadable},
        {.name = "ViewCurso enrol",
         .kind = QStringLiteral("ViewCurso"),
         .data = [](const QString &picture) { return QVariant::fromValue(courseRecord(picture)); },
         .prepare =
             [](FakeAcademy &site) {
                 // The detail screen loads its course on opening, and this answer, with
                 // possui_curso at "0", leaves the enrolment to be done. The trigger passes no
                 // index, unlike the one on the home screen, because this screen shows one course.
                 // The refusal expected also differs from the plain ViewCurso row: there the load
                 // itself is under test, here the enrolment that follows it.
                 site.queueReply(
                     QStringLiteral("curso"),
                     {FakeAcademy::answer(
                         QStringLiteral("1"), QStringLiteral("ok"),
                         FakeAcademy::field("descricao", QStringLiteral("Sobre ética.")) +
                             FakeAcademy::field("acessar_curso", QStringLiteral("c/42")) +
                             FakeAcademy::field("possui_curso", QStringLiteral("0")))});
             },
         .trigger = [](Screen *s) { call(s, "btnInscrevase_clickHandler"); },
         .actions = {QStringLiteral("userRegistraCurso")},
         .onRefusal = OnRefusal::ShowsMessage,
         .successShowsMessage = true},
        {.name = "ViewMeusCursos",
         .kind = QStringLiteral("ViewMeusCursos"),
         .actions = {QStringLiteral("meusCursos")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblListaDeCursosVazia",
         .emptyText = QStringLiteral("Você não possui cursos.")},
        {.name = "ViewMeusCursos search",
         .kind = QStringLiteral("ViewMeusCursos"),
         .prepare =
             [](FakeAcademy &site) {
                 // Same course as in the catalogue search, under the element names of the
                 // learner's own list; the request name and the container are both "meusCursos".
                 site.queueReply(QStringLiteral("meusCursos"),
                                 {saneCourses("meusCursos", "meuCurso")});
             },
         .trigger =
             [](Screen *s) {
                 // A refused search shows the same text as in the catalogue, with the search in
                 // it, while the plain load in the row above has a text of its own for a learner
                 // without courses.
                 s->setProperty("cursoBuscar", kSearch);
                 call(s, "btnBuscar_clickHandler");
             },
         .actions = {QStringLiteral("buscarMeusCursos")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblListaDeCursosVazia",
         .emptyText = QStringLiteral("Nenhum curso foi encontrado por '") + kSearch + u'\''},
        {.name = "ViewConquistas",
         .kind = QStringLiteral("ViewConquistas"),
         .actions = {QStringLiteral("conquistasTarvel")},
         .showsPictures = false},
        {.name = "ViewMensagens",
         .kind = QStringLiteral("ViewMensagens"),
         .actions = {QStringLiteral("mensagens")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblMensagem2",
         .emptyText = QStringLiteral("sem novas mensagens.")},
        {.name = "ViewMensagens delete",
         .kind = QStringLiteral("ViewMensagens"),
         .prepare =
             [](FakeAcademy &site) {
                 // One reply is queued, for the load on opening, and its single message is the one
                 // at index 0 that the trigger deletes. The "mensagens" in `actions` is the second
                 // load, after the delete, which this reply does not cover. That is why a row
                 // about deleting expects the empty-list label on refusal: the label belongs to
                 // the reload.
                 site.queueReply(
                     QStringLiteral("mensagens"),
                     {FakeAcademy::answer(
                         QStringLiteral("1"), QStringLiteral("ok"),
                         "<mensagens>" +
                             FakeAcademy::record(
                                 "mensagem", {{"id", QStringLiteral("7")},
                                              {"imagem", QStringLiteral("https://a.example/7.png")},
                                              {"nome", QStringLiteral("Academia")},
                                              {"titulo", QStringLiteral("Bem-vinda")},
                                              {"mensagem", QStringLiteral("Olá!")},
                                              {"dt_inclusao", QStringLiteral("2026-12-01")}}) +
                             "</mensagens>")});
             },
         .trigger = [](Screen *s) { call(s, "btnExcluir_clickHandler", Q_ARG(int, 0)); },
         // Whatever became of the delete, a fresh list is loaded, unless the connection
         // was lost.
         .actions = {QStringLiteral("mensagensExcluir"), QStringLiteral("mensagens")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblMensagem2",
         .emptyText = QStringLiteral("sem novas mensagens."),
         .successShowsMessage = true},
        {.name = "ViewSuporte",
         .kind = QStringLiteral("ViewSuporte"),
         .trigger =
             [](Screen *s) {
                 // Subject and body are both filled, so that the click has a complete message to
                 // send.
                 s->setProperty("msgAssunto", QStringLiteral("Certificado"));
                 s->setProperty("msgBody", QStringLiteral("Não recebi o certificado."));
                 call(s, "btnEnviar_clickHandler");
             },
         .actions = {QStringLiteral("enviarContato")},
         .onRefusal = OnRefusal::ShowsMessage,
         .successShowsMessage = true,
         .showsPictures = false,
         .showsAnswerTexts = false},
        {.name = "ViewTrilhas",
         .kind = QStringLiteral("ViewTrilhas"),
         .actions = {QStringLiteral("trilhas")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblListaDeTrilhasVazia",
         .emptyText = QStringLiteral("Nenhuma trilha disponível no momento."),
         .showsPictures = false},
        {.name = "ViewTrilha",
         .kind = QStringLiteral("ViewTrilha"),
         .data = [](const QString &) { return QVariant::fromValue(trackRecord()); },
         .actions = {QStringLiteral("conteudosTrilha")},
         .onRefusal = OnRefusal::EmptyLabel,
         .emptyLabel = "lblListaDeConteudosTrilhaVazia",
         .emptyText = QStringLiteral("Esta trilha ainda não tem conteúdos disponíveis."),
         .showsPictures = false},
        {.name = "ViewTrilha assessment",
         .kind = QStringLiteral("ViewTrilha"),
         .data = [](const QString &) { return QVariant::fromValue(trackRecord()); },
         .prepare =
             [](FakeAcademy &site) {
                 // The list needs one entry for the trigger to choose at index 0. Choosing it
                 // sends a "curso" request, for which the entry carries its own id_curso and
                 // nome_curso, and the answer leads on to ViewCursoConteudo. The list's own
                 // refusal is the subject of the row above, so here the list is always answered
                 // well.
                 site.queueReply(
                     QStringLiteral("conteudosTrilha"),
                     {FakeAcademy::answer(
                         QStringLiteral("1"), QStringLiteral("ok"),
                         "<conteudosTrilha>" +
                             FakeAcademy::record("conteudoTrilha",
                                                 {{"content_id", QStringLiteral("9")},
                                                  {"content_type", QStringLiteral("2")},
                                                  {"description", QStringLiteral("Prova")},
                                                  {"name", QStringLiteral("Avaliação")},
                                                  {"status", QStringLiteral("")},
                                                  {"id_curso", QStringLiteral("42")},
                                                  {"nome_curso", QStringLiteral("Ética")}}) +
                             "</conteudosTrilha>")});
             },
         .trigger = [](Screen *s) { call(s, "listaConteudosTrilha_changeHandler", Q_ARG(int, 0)); },
         .actions = {QStringLiteral("curso")},
         // The answer opens the assessment whatever `success` says.
         .onRefusal = OnRefusal::Unreadable,
         .afterSuccess = QStringLiteral("ViewCursoConteudo"),
         .showsPictures = false,
         .showsAnswerTexts = false},
        {.name = "ViewForgottenPassword",
         .kind = QStringLiteral("ViewForgottenPassword"),
         .signedIn = false,
         .trigger =
             [](Screen *s) {
                 // The row is signed out, so the address has to be typed; there is no learner in
                 // the context to take it from.
                 s->setProperty("userEmail", QStringLiteral("ana.souza@vorlano.com.br"));
                 call(s, "btnEnviar_clickHandler");
             },
         .actions = {QStringLiteral("userRecuperarSenha")},
         .onRefusal = OnRefusal::ShowsMessage,
         .successShowsMessage = true,
         .showsPictures = false,
         .showsAnswerTexts = false},
        {.name = "ViewCadastre registration",
         .kind = QStringLiteral("ViewCadastre"),
         .signedIn = false,
         .trigger =
             [](Screen *s) {
                 // The same screen kind serves two purposes. Signed out, as here, it is an empty
                 // registration form, so the three fields are typed first. The two profile rows
                 // below leave `signedIn` at its default and start with a userEditarCadastro load
                 // instead. Both forms save through userCadastro, and the success text tells them
                 // apart: "cadastro realizado." here, "dados atualizados." for a profile.
                 fill(s, {{"userFullName", QStringLiteral("ana.souza")},
                          {"userEmail", QStringLiteral("ana.souza@vorlano.com.br")},
                          {"userSenha", QStringLiteral("segredo")}});
                 call(s, "btnCadastrar_clickHandler");
             },
         .actions = {QStringLiteral("userCadastro")},
         .onRefusal = OnRefusal::ShowsMessage,
         .successText = QStringLiteral("cadastro realizado."),
         .afterSuccess = QStringLiteral("ViewHomeUser")},
        {.name = "ViewCadastre profile",
         .kind = QStringLiteral("ViewCadastre"),
         .actions = {QStringLiteral("userEditarCadastro")},
         .onRefusal = OnRefusal::ShowsText,
         .refusalText = QStringLiteral(
             "houve um erro ao recuperar os dados. por favor, tente novamente mais tarde."),
         .showsPictures = false},
        {.name = "ViewCadastre profile save",
         .kind = QStringLiteral("ViewCadastre"),
         .prepare =
             [](FakeAcademy &site) {
                 // The loaded profile fills the form, so the trigger clicks without typing
                 // anything. Without this reply the row would depend on the load that the row
                 // above tests, whose refusal leaves an error text in place of the data.
                 site.queueReply(QStringLiteral("userEditarCadastro"), {saneProfile()});
             },
         .trigger = [](Screen *s) { call(s, "btnCadastrar_clickHandler"); },
         .actions = {QStringLiteral("userCadastro")},
         .onRefusal = OnRefusal::ShowsMessage,
         .successText = QStringLiteral("dados atualizados."),
         .showsPictures = false,
         .showsAnswerTexts = false},
    };
    return rows;
}
