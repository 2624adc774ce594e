// My courses: the list with its own containers, the search with the catalogue's, and the
// two message labels.
#include "FakeAcademy.h"
#include "RowTexts.h"
#include "ShellCase.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/ScreenStack.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewMeusCursos.h"
#include "vorlano_tarvel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray course(const QByteArray &element, const QString &id, const QString &nome)
{
    return FakeAcademy::record(element, {{"id_curso", id},
                                         {"nome", nome},
                                         {"descricao", QStringLiteral("Descrição & prática")},
                                         {"img", QStringLiteral("http://x/") + id + ".png"}});
}

// A list answer: `records` inside <container>, or no container at all when it is empty.
QByteArray answer(const QByteArray &container, const QByteArray &records,
                  const QString &success = QStringLiteral("1"))
{
    // An empty container name drops the records as well, so answer({}, {}) has no list at all,
    // while answer("cursos", {}) gives <cursos></cursos>.
    return FakeAcademy::answer(success, QStringLiteral("ok"),
                               container.isEmpty()
                                   ? QByteArray()
                                   : "<" + container + ">" + records + "</" + container + ">");
}

QStringList titles(const CourseListModel *model)
{
    return rowTexts(model, [model](int row) { return model->titulo(row); });
}

} // namespace

class tst_MeusCursos : public QObject, public ShellCase
{
    Q_OBJECT

    ViewMeusCursos *screen() const
    {
        // Looks up the top of the stack on every call instead of keeping a pointer. The cast gives
        // null once another kind of screen is on top, so it must not be used after a course has
        // been opened.
        return qobject_cast<ViewMeusCursos *>(app->mainvn()->current());
    }
    void openAndWait()
    {
        // The push triggers the list request, so its reply must be scripted beforehand. Running it
        // through the overlay helper lets the tests read the outcome straight afterwards.
        throughOverlay([&] { app->mainvn()->push(QStringLiteral("ViewMeusCursos")); });
    }

private slots:
    void init()
    {
        // ViewCurso is named here for the last test, which opens a course and asks StandInScreen
        // which one it received.
        startShell({QStringLiteral("ViewCurso")});
        signInShellAs(QStringLiteral("ana.souza"), QStringLiteral("t0k/3n"));
    }
    void cleanup() { endCase(); }

    // In each row at most one of label, mensagem2 and alert is filled: the outcomes exclude each
    // other, and a list with courses shows none of them.
    void listAnswers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("label");     // lblListaDeCursosVazia, empty: hidden
        QTest::addColumn<QString>("mensagem2"); // lblMensagem2, empty: hidden
        QTest::addColumn<QString>("alert");
        const QString code1 = QStringLiteral("erro ao carregar meus cursos - erro código 1.");
        QTest::addRow("two courses")
            << FakeAcademy::Reply{answer("meusCursos", course("meuCurso", "1", "Ética & Conduta") +
                                                           course("meuCurso", "2", "Gestão"))}
            << QStringList{"Ética & Conduta", "Gestão"} << ""
            << ""
            << "";
        QTest::addRow("one course is a list of one")
            << FakeAcademy::Reply{answer("meusCursos", course("meuCurso", "1", "Único"))}
            << QStringList{"Único"} << ""
            << ""
            << "";
        // Refused and empty use different labels. This reply has the same empty container as the
        // next row, and only the success value, 0 against 1, moves the text from one label to the
        // other.
        QTest::addRow("refused") << FakeAcademy::Reply{answer("meusCursos", {}, "0")}
                                 << QStringList{} << "Você não possui cursos."
                                 << ""
                                 << "";
        QTest::addRow("empty container")
            << FakeAcademy::Reply{answer("meusCursos", {})} << QStringList{} << ""
            << "lista de cursos vazia."
            << "";
        QTest::addRow("no container") << FakeAcademy::Reply{answer({}, {})} << QStringList{} << ""
                                      << "lista de cursos vazia."
                                      << "";
        // The missing descricao makes the whole answer unreadable, so it gives an alert and no
        // row, not a course with a blank description.
        QTest::addRow("a record without descricao")
            << FakeAcademy::Reply{answer(
                   "meusCursos", FakeAcademy::record(
                                     "meuCurso", {{"id_curso", "1"}, {"nome", "A"}, {"img", ""}}))}
            << QStringList{} << ""
            << "" << code1;
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()} << QStringList{} << ""
                               << ""
                               << "erro ao carregar meus cursos - erro código 2.";
        QTest::addRow("dropped") << FakeAcademy::dropped() << QStringList{} << ""
                                 << "" << kConnectionLost;
    }
    void listAnswers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QStringList, rows);
        QFETCH(QString, label);
        QFETCH(QString, mensagem2);
        QFETCH(QString, alert);
        server->setReply(QStringLiteral("meusCursos"), reply);
        openAndWait();
        // The first target is compared, without counting requests, because a dropped connection
        // may be tried twice.
        QCOMPARE(server->targets().constFirst(),
                 kActionPrefix + "meusCursos&username=ana.souza&password=t0k%2F3n");
        QCOMPARE(titles(screen()->listaMeusCursos()), rows);
        QCOMPARE(screen()->lblListaDeCursosVazia()->visible(), !label.isEmpty());
        QCOMPARE(screen()->lblListaDeCursosVazia()->includeInLayout(), !label.isEmpty());
        // The text is compared for hidden labels too, so a label that is not in use must also hold
        // no text.
        QCOMPARE(screen()->lblListaDeCursosVazia()->text(), label);
        QCOMPARE(screen()->lblMensagem2()->visible(), !mensagem2.isEmpty());
        QCOMPARE(screen()->lblMensagem2()->includeInLayout(), !mensagem2.isEmpty());
        QCOMPARE(screen()->lblMensagem2()->text(), mensagem2);
        // A row without an alert expects an empty list of alerts, not a list with one blank text.
        QCOMPARE(openAlertTexts(), alert.isEmpty() ? QStringList{} : QStringList{alert});
    }

    void searchAnswers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("alert");
        // The rows loaded before the search. They are expected again wherever the search fails,
        // while a refusal clears them.
        const QStringList before{"Alfa", "Beta"};
        const QString code1 = QStringLiteral("erro ao carregar cursos - erro código 1.");
        QTest::addRow("one result replaces the list")
            << FakeAcademy::Reply{answer("cursos", course("curso", "5", "Redes & Ética"))}
            << QStringList{"Redes & Ética"} << ""
            << "";
        // The label quotes the search term as typed, not in the encoded form used in the request.
        QTest::addRow("refused empties the list")
            << FakeAcademy::Reply{answer("cursos", {}, "0")} << QStringList{}
            << "Nenhum curso foi encontrado por 'ação & redes'"
            << "";
        // A successful search with an empty container counts as unreadable, although the same
        // shape in the list answer just shows "lista de cursos vazia."
        QTest::addRow("no result")
            << FakeAcademy::Reply{answer("cursos", {})} << before << "" << code1;
        // The search reads only its own element names. A complete course under meusCursos and
        // meuCurso gives error code 1 and leaves the old rows in place.
        QTest::addRow("laid out like the list answer")
            << FakeAcademy::Reply{answer("meusCursos", course("meuCurso", "5", "Redes"))} << before
            << "" << code1;
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()} << before << ""
                               << "erro ao carregar cursos - erro código 2.";
        QTest::addRow("dropped") << FakeAcademy::dropped() << before << "" << kConnectionLost;
    }
    void searchAnswers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QStringList, rows);
        QFETCH(QString, label);
        QFETCH(QString, alert);
        server->queueReply(QStringLiteral("meusCursos"),
                           {answer("meusCursos", course("meuCurso", "1", "Alfa") +
                                                     course("meuCurso", "2", "Beta"))});
        openAndWait();
        server->setReply(QStringLiteral("buscarMeusCursos"), reply);
        // Created after the first load, so that it counts only the changes caused by the search.
        QSignalSpy waiting(app, &vorlano_tarvel::alreadyWaitingChanged);
        screen()->setCursoBuscar(QStringLiteral("ação & redes"));
        screen()->btnBuscar_clickHandler();
        // The waiting state changes once when the search starts and once when it ends, so a count
        // of 2 means that the outcome can be read, on failure as well.
        QTRY_COMPARE(waiting.count(), 2);
        // The term is encoded as UTF-8 bytes, with ç as %C3%A7 and ã as %C3%A3. Its ampersand
        // becomes %26, so "redes" stays part of the term, which goes before the credentials.
        QCOMPARE(server->lastTarget(), kActionPrefix +
                                           "buscarMeusCursos&txtassunto=a%C3%A7%C3%A3o%20%26%20"
                                           "redes&username=ana.souza&password=t0k%2F3n");
        QCOMPARE(titles(screen()->listaMeusCursos()), rows);
        QCOMPARE(screen()->lblListaDeCursosVazia()->visible(), !label.isEmpty());
        QCOMPARE(screen()->lblListaDeCursosVazia()->text(), label);
        QVERIFY(!screen()->lblMensagem2()->visible());
        QCOMPARE(openAlertTexts(), alert.isEmpty() ? QStringList{} : QStringList{alert});
    }

    // Starts from an empty list so that lblMensagem2 is showing, then runs a refused, an
    // unreadable and a successful search. Searching may change the list and the other label, but
    // not this one.
    void searchLeavesTheSecondLabelAlone()
    {
        server->setAnswer(QStringLiteral("meusCursos"), answer("meusCursos", {}));
        openAndWait();
        QVERIFY(screen()->lblMensagem2()->visible());

        server->queueReply(QStringLiteral("buscarMeusCursos"), {answer("cursos", {}, "0")});
        // No term has been set, and the search is sent all the same, with an empty txtassunto; the
        // label then quotes nothing between its marks.
        screen()->btnBuscar_clickHandler();
        QTRY_VERIFY(screen()->lblListaDeCursosVazia()->visible());
        QCOMPARE(server->lastTarget(), kActionPrefix +
                                           "buscarMeusCursos&txtassunto=&username=ana.souza"
                                           "&password=t0k%2F3n");
        QCOMPARE(screen()->lblListaDeCursosVazia()->text(),
                 QStringLiteral("Nenhum curso foi encontrado por ''"));

        // Hidden before the records are read, even when they turn out unreadable.
        server->queueReply(QStringLiteral("buscarMeusCursos"), {answer("cursos", {})});
        screen()->btnBuscar_clickHandler();
        QTRY_VERIFY(!screen()->lblListaDeCursosVazia()->visible());
        // The label is hidden before the records are read, so seeing it vanish does not prove that
        // the search is over. The alert does, and it must be there before the next search starts.
        QTRY_COMPARE(openAlertTexts().size(), 1);

        server->queueReply(QStringLiteral("buscarMeusCursos"),
                           {answer("cursos", course("curso", "3", "Gama"))});
        screen()->btnBuscar_clickHandler();
        QTRY_COMPARE(titles(screen()->listaMeusCursos()), QStringList{"Gama"});
        // The label from the first load stays up with its text, even though the list now holds a
        // course.
        QVERIFY(screen()->lblMensagem2()->visible());
        QCOMPARE(screen()->lblMensagem2()->text(), QStringLiteral("lista de cursos vazia."));

        // Taken before the click, because afterwards ViewCurso is on top and screen() would return
        // null.
        const CourseRef gama = screen()->listaMeusCursos()->at(0);
        screen()->listaMeusCursos_changeHandler(0);
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCurso"));
        // The course screen must receive the very course picked from the search result, not one
        // from the earlier list.
        QCOMPARE(StandInScreen::openedCourse(), gama);
    }
};

// No GUI application is created. The moc file is included at the end because the Q_OBJECT class
// lives in this source file.
QTEST_GUILESS_MAIN(tst_MeusCursos)
#include "tst_meuscursos.moc"
