// Texts from the site and from the learner are drawn as they are, never read as HTML, and
// course pictures load only from the web: every screen drawn offscreen with markup in each
// field it shows and a picture address on the disk.
#include "ScreenLook.h"

#include "records/CourseRecord.h"
#include "views/ViewCurso.h"
#include "views/ViewCursos.h"
#include "views/ViewMeusCursos.h"
#include "vorlano_tarvel.h"

#include "navigation/ScreenStack.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

using namespace Qt::StringLiterals;

// The checks below are helpers: a failure inside one ends the test case too.
#define CHECKED(call)                                                                              \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// Each test gets a new ScreenLook and must script its answers before start() or push(), since a
// screen may ask for its data as soon as it opens.
class tst_OutsideTexts : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenLook> look;

    QString text(QQuickItem *item) const
    {
        // Null gives an empty string, so a label that is not there shows up as a text mismatch and
        // not as a crash.
        return item ? item->property("text").toString() : QString();
    }
    template <typename T> T *screen() const
    {
        // Gives the C++ object behind the screen on top, or null if it is not a T. The tests call
        // handlers on it directly, so push() must have succeeded first.
        return qobject_cast<T *>(vorlano_tarvel::instance()->mainvn()->current());
    }
    // A course record element of a list, every text field marked up.
    QByteArray course(const QByteArray &element, const QByteArray &idName, const QString &id,
                      const QString &extra = {}, const QByteArray &extraName = {}) const
    {
        // The name of the id element is a parameter because the lists differ: the launches use id,
        // the catalogue and the learner's courses id_curso. The picture address points to the disk
        // in every record, which is what verifyNoPicture() relies on.
        QList<std::pair<QByteArray, QString>> fields = {{idName, id},
                                                        {"nome", look->markup() + u" título"_s},
                                                        {"descricao", look->markup()},
                                                        {"img", look->localPicture()}};
        // The additional field is written only when it has a name. Of the lists here just the
        // launches pass one, tem_curso.
        if (!extraName.isEmpty())
            fields.append({extraName, extra});
        return FakeAcademy::record(element, fields);
    }
    QByteArray list(const QByteArray &container, const QByteArray &records) const
    {
        // Puts the records inside their container within a successful answer: list("cursos", r)
        // carries <cursos>r</cursos> after the status 1 and the message ok.
        return FakeAcademy::answer(u"1"_s, u"ok"_s,
                                   "<" + container + ">" + records + "</" + container + ">");
    }
    // Every text drawn as it is, and no picture off the web, anywhere in the window.
    void verifyWindow(const QString &frame)
    {
        // Rendering comes first so that both lists are taken from a window that has been drawn.
        // Each must be empty, which makes one stray label or picture anywhere in the window fail
        // the test.
        look->frame(frame);
        QCOMPARE(look->richTexts(), QStringList());
        QCOMPARE(look->picturesOffTheRule(), QStringList());
    }
    // A course row: its title (and description) literally, its picture not loaded.
    void verifyRow(const QString &listName, bool withDescription)
    {
        QTRY_VERIFY(look->row(listName, 0));
        // QTRY_VERIFY only waits and keeps no pointer, so the row is fetched again once it is
        // known to exist.
        QQuickItem *row = look->row(listName, 0);
        QCOMPARE(text(look->item(u"tituloCurso"_s, row)), look->markup() + u" título"_s);
        if (withDescription)
            QCOMPARE(text(look->item(u"lblDescricao"_s, row)), look->markup());
        // Inside this helper CHECKED returns from verifyRow() alone. Its callers wrap the call in
        // CHECKED too, and that carries the failure on up to the test function.
        CHECKED(verifyNoPicture(look->item(u"imgCurso"_s, row)));
    }
    static qreal shownOpacity(QQuickItem *item)
    {
        // An item's own opacity stays at 1 while a parent fades, so the values are multiplied up
        // to the root: a label at 1 in a pop-up at 0.5 is seen at 0.5. A null item gives 1, which
        // would look like fully shown, so the caller makes sure first that the item exists.
        qreal opacity = 1;
        for (; item; item = item->parentItem())
            opacity *= item->opacity();
        return opacity;
    }
    void verifyNoPicture(QQuickItem *picture)
    {
        // QVERIFY returns on null, which keeps the property reads below from following a missing
        // item.
        QVERIFY(picture);
        QCOMPARE(picture->property("source").toUrl(), QUrl());
        // Null means that no load was ever tried. An address that was handed over and then failed
        // would leave the status at Error, so this separates a picture held back from one that
        // could not be read.
        QCOMPARE(picture->property("status").toInt(), 0); // Image.Null
    }

private slots:
    void init() { look = std::make_unique<ScreenLook>(); }
    void cleanup() { look.reset(); }

    void homeScreen()
    {
        // tem_curso is passed as the additional field because only the launch list has it.
        look->server().setAnswer(u"cursosLancamento"_s,
                                 list("cursosLancamento", course("cursoLancamento", "id", u"59"_s,
                                                                 u"0"_s, "tem_curso")));
        // All nine figures carry the same text here. The loop below therefore proves that they are
        // shown literally, along with the fixed words around them, but not which figure goes to
        // which label.
        QByteArray figures;
        for (const char *name :
             {"qtdCertificados", "tarvelCoins", "nivel", "qtdExercicios", "qtdCursosIniciados",
              "qtdAulasFinalizadas", "qtdCursosConcluidos", "pontosProxNivel", "proxNivelName"})
            figures += FakeAcademy::field(name, look->markup());
        look->server().setAnswer(u"conquistasTarvel"_s,
                                 FakeAcademy::answer(u"1"_s, u"ok"_s, figures));
        QVERIFY(look->start());
        QVERIFY(look->item(u"ViewHomeUser"_s));

        // The launch cards are checked for title and picture only, hence false.
        CHECKED(verifyRow(u"listaLancamentos"_s, false));
        const QList<std::pair<QString, QString>> labels = {
            {u"lblNivel"_s, u"Nível "_s + look->markup()},
            {u"lblTarvelCoins"_s, look->markup()},
            {u"lblQtdCertificados"_s, look->markup()},
            {u"lblFaltam012"_s, look->markup()},
            {u"lblFaltam032"_s, look->markup()},
            {u"lblExercicios"_s, look->markup() + u" Exercícios"_s},
            {u"lblCursosIniciados"_s, look->markup() + u" Cursos iniciados"_s},
            {u"lblAulasFinalizadas"_s, look->markup() + u" Aulas finalizadas"_s},
            {u"lblCursosCompletos"_s, look->markup() + u" Cursos completos"_s},
            {u"lblCertificados"_s, look->markup() + u" Certificados"_s},
        };
        for (const auto &[name, shown] : labels)
            QCOMPARE(text(look->item(name)), shown);
        CHECKED(verifyWindow(u"plain-home"_s));
    }

    void catalogue()
    {
        // The catalogue and its search are two different services. The first returns one course,
        // so there is a row to check before the search replaces the list with an empty result.
        look->server().setAnswer(u"cursos"_s, list("cursos", course("curso", "id_curso", u"7"_s)));
        // The in-place search finds nothing: the label repeats what the learner typed.
        look->server().setAnswer(u"buscarCursos"_s, FakeAcademy::answer(u"0"_s, u"nada"_s));
        QVERIFY(look->start());
        QVERIFY(look->push(u"ViewCursos"_s));
        CHECKED(verifyRow(u"listaCursos"_s, true));
        CHECKED(verifyWindow(u"plain-catalogue"_s));

        // The search word is set on the C++ screen and the button's handler called directly, which
        // spares typing and tapping.
        screen<ViewCursos>()->setCursoBuscar(look->markup());
        screen<ViewCursos>()->btnBuscar_clickHandler();
        QVERIFY(look->settle());
        QTRY_VERIFY(look->item(u"lblListaDeCursosVazia"_s));
        // The label is built around what was typed, not from the site's message "nada". It must
        // show the markup literally between the single quotes.
        QCOMPARE(text(look->item(u"lblListaDeCursosVazia"_s)),
                 u"Nenhum curso foi encontrado por '"_s + look->markup() + u"'"_s);
        CHECKED(verifyWindow(u"plain-catalogue-search"_s));
    }

    void searchResults()
    {
        look->server().setAnswer(u"buscarCursos"_s,
                                 list("cursos", course("curso", "id_curso", u"7"_s)));
        QVERIFY(look->start());
        // The search word travels as the data of push(), so the screen starts out with markup in
        // the word as well as in the results.
        QVERIFY(look->push(u"ViewBuscarCursos"_s, look->markup()));
        CHECKED(verifyRow(u"listaCursos"_s, true));
        CHECKED(verifyWindow(u"plain-search"_s));
    }

    void courseDetail()
    {
        QByteArray fields;
        // This answer is put together field by field, because the course's own fields stand beside
        // success and message without a container around them.
        for (const auto &[name, value] :
             QList<std::pair<QByteArray, QString>>{{"success", u"1"_s},
                                                   {"message", u"ok"_s},
                                                   {"descricao", look->markup()},
                                                   {"acessar_curso", u"index.php?id=42"_s},
                                                   {"acessar_avaliacao", u"index.php?a=42"_s},
                                                   {"possui_curso", u"0"_s}})
            fields += FakeAcademy::field(name, value);
        look->server().setAnswer(u"curso"_s, FakeAcademy::document(fields));
        // The site's refusal of the enrolment, shown in the alert.
        look->server().setAnswer(u"userRegistraCurso"_s,
                                 FakeAcademy::answer(u"0"_s, look->markup()));
        QVERIFY(look->start());
        // The record is filled by hand, as a list would hand it over. Title and picture come from
        // it, while descricao is left unset, so the description checked below can only come from
        // the site's answer.
        auto record = CourseRef::create();
        record->id = u"42"_s;
        record->titulo = look->markup();
        record->img = look->localPicture();
        QVERIFY(look->push(u"ViewCurso"_s, QVariant::fromValue(record)));

        QCOMPARE(text(look->item(u"tituloCurso"_s)), look->markup());
        QCOMPARE(text(look->item(u"lblDescricao"_s)), look->markup());
        CHECKED(verifyNoPicture(look->item(u"imgCurso"_s)));
        CHECKED(verifyWindow(u"plain-detail"_s));

        // Calling the handler sends the enrolment, for which the site was scripted to refuse with
        // markup as its message. This is the way a text from the site gets into an alert.
        screen<ViewCurso>()->btnInscrevase_clickHandler();
        QVERIFY(look->settle());
        QTRY_VERIFY(look->item(u"lblMensagem"_s));
        // Once the pop-up has faded in, for the screenshot.
        QTRY_COMPARE(shownOpacity(look->item(u"lblMensagem"_s)), 1.0);
        // Lower-cased as every alert text, otherwise as the site sent it.
        QCOMPARE(text(look->item(u"lblMensagem"_s)), look->markup().toLower());
        CHECKED(verifyWindow(u"plain-alert"_s));
    }

    void myCourses()
    {
        // The learner's own courses have their own services for list and search. The list returns
        // one record and the search answers 0, so both the filled and the empty page are drawn.
        look->server().setAnswer(u"meusCursos"_s,
                                 list("meusCursos", course("meuCurso", "id_curso", u"7"_s)));
        look->server().setAnswer(u"buscarMeusCursos"_s, FakeAcademy::answer(u"0"_s, u"nada"_s));
        QVERIFY(look->start());
        QVERIFY(look->push(u"ViewMeusCursos"_s));
        CHECKED(verifyRow(u"listaMeusCursos"_s, false));
        CHECKED(verifyWindow(u"plain-my-courses"_s));

        // The same steps as on the catalogue, through another screen class: its search and its
        // empty label are checked on their own because a mistake in one does not show in the
        // other.
        screen<ViewMeusCursos>()->setCursoBuscar(look->markup());
        screen<ViewMeusCursos>()->btnBuscar_clickHandler();
        QVERIFY(look->settle());
        QTRY_VERIFY(look->item(u"lblListaDeCursosVazia"_s));
        QCOMPARE(text(look->item(u"lblListaDeCursosVazia"_s)),
                 u"Nenhum curso foi encontrado por '"_s + look->markup() + u"'"_s);
        CHECKED(verifyWindow(u"plain-my-courses-search"_s));
    }
};

QTEST_MAIN(tst_OutsideTexts)
#include "tst_outside_texts.moc"
