// The track list: the request, every kind of answer, and the record a tap hands on.
#include "FakeAcademy.h"
#include "RowTexts.h"
#include "ShellCase.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "navigation/ScreenStack.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewTrilhas.h"
#include "vorlano_tarvel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Code 1 is for an answer that arrived but lacks something the list needs, code 2 for an empty
// body.
const QString kCode1 = QStringLiteral("erro ao carregar trilhas - erro código 1.");
const QString kCode2 = QStringLiteral("erro ao carregar trilhas - erro código 2.");

using Fields = QList<std::pair<QByteArray, QString>>;

// The five fields a track must have. The name is the one the tests look for in the list; the
// description has an ampersand and accents, so plain records exercise those characters too.
Fields trackFields(const QString &id, const QString &name)
{
    return {{"trail_id", id},
            {"trail_name", name},
            {"trail_desc", QStringLiteral("Cursos, vídeos & uma avaliação.")},
            {"num_cursos", QStringLiteral("3")},
            {"status", QStringLiteral("Em andamento (2 de 6)")}};
}

// Builds one record, complete unless `without` names a field to drop. The default matches no field
// name.
QByteArray track(const QString &id, const QString &name, const QByteArray &without = {})
{
    Fields fields = trackFields(id, name);
    fields.removeIf([&](const auto &f) { return f.first == without; });
    return FakeAcademy::record("trilha", fields);
}

// `records` inside <trilhas>; no container at all when withContainer is false.
QByteArray answer(const QByteArray &records, const QString &success = QStringLiteral("1"),
                  bool withContainer = true)
{
    // The message is part of every answer built here, whatever the value of success; the "no
    // message" row below therefore puts its document together by hand.
    return FakeAcademy::answer(success, QStringLiteral("nenhuma trilha disponível."),
                               withContainer ? "<trilhas>" + records + "</trilhas>" : QByteArray());
}

QStringList names(const TrackListModel *model)
{
    // Reads the names row by row through the model, so a comparison checks both the order and the
    // number of rows.
    return rowTexts(model, [model](int row) { return model->at(row)->trail_name; });
}

} // namespace

// Each test scripts the "trilhas" answer first, then creates the screen, which sends its request
// on creation. By the time loadAndWait() returns the answer has been handled, so list, label and
// alerts can be compared directly.
class tst_Trilhas : public QObject, public ShellCase
{
    Q_OBJECT

    ViewTrilhas *screen() const { return qobject_cast<ViewTrilhas *>(app->mainvn()->current()); }
    // Runs the screen's creation steps and waits until the overlay of their answer is gone.
    void loadAndWait(bool push = true)
    {
        // With push the screen is created and loads by itself. Without it the creation steps run
        // again on the screen already open, which keeps the list and label left by the earlier
        // answer. That second form needs ViewTrilhas on top of the stack.
        throughOverlay([&] {
            if (push)
                app->mainvn()->push(QStringLiteral("ViewTrilhas"));
            else
                screen()->creationComplete();
        });
    }

private slots:
    void init()
    {
        startShell({QStringLiteral("ViewTrilha")});
        // The name and hash contain a blank, &, /, + and an accented letter, so a missing encoding
        // step shows up in the request.
        signInShellAs(QStringLiteral("ana souza&co"), QStringLiteral("t0k/3n+ç"));
    }
    void cleanup() { endCase(); }

    void answers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("label"); // lblListaDeTrilhasVazia shown
        QTest::addColumn<QString>("alert");
        // The ids arrive as 4, 1, 2 and the rows must keep that order: nothing sorts them. The
        // tags in the first name are kept as text.
        QTest::addRow("tracks in the answer's order")
            << FakeAcademy::Reply{answer(track("4", "Segurança <b>&</b> LGPD") +
                                         track("1", "Liderança") + track("2", "Onboarding"))}
            << QStringList{"Segurança <b>&</b> LGPD", "Liderança", "Onboarding"} << false << "";
        QTest::addRow("one track is a list of one")
            << FakeAcademy::Reply{answer(track("1", "Liderança"))} << QStringList{"Liderança"}
            << false << "";
        // A refusal is shown by the label alone. The message that comes with it must not appear as
        // an alert.
        QTest::addRow("refused: the label, not the message")
            << FakeAcademy::Reply{answer({}, "0")} << QStringList{} << true << "";
        // Only 1 counts as success. With 2 the label is shown and the track in the answer is not
        // listed, although it is complete.
        QTest::addRow("refused as another number")
            << FakeAcademy::Reply{answer(track("1", "Liderança"), "2")} << QStringList{} << true
            << "";
        // Success without a single track counts as an unreadable answer, not as an empty list:
        // code 1, and the label stays hidden.
        QTest::addRow("no trilha")
            << FakeAcademy::Reply{answer({})} << QStringList{} << false << kCode1;
        QTest::addRow("no trilhas")
            << FakeAcademy::Reply{answer({}, "1", false)} << QStringList{} << false << kCode1;
        // Makes five rows, one for each field. The first track is complete in all of them and
        // still is not listed: one incomplete record rejects the whole answer.
        for (const QByteArray field :
             {"trail_id", "trail_name", "trail_desc", "num_cursos", "status"})
            QTest::addRow("second track without %s", field.constData())
                << FakeAcademy::Reply{answer(track("1", "Liderança") +
                                             track("2", "Onboarding", field))}
                << QStringList{} << false << kCode1;
        // The message is required even though a successful load never shows it.
        QTest::addRow("no message") << FakeAcademy::Reply{FakeAcademy::document(
                                           FakeAcademy::field("success", "1") + "<trilhas>" +
                                           track("1", "A") + "</trilhas>")}
                                    << QStringList{} << false << kCode1;
        QTest::addRow("empty body")
            << FakeAcademy::Reply{QByteArray()} << QStringList{} << false << kCode2;
        QTest::addRow("dropped") << FakeAcademy::dropped() << QStringList{} << false
                                 << kConnectionLost;
        // The body is a valid list, but status 500 makes the app treat the reply as a lost
        // connection and leave the body unused.
        QTest::addRow("server error") << FakeAcademy::Reply{answer(track("1", "A")), 500}
                                      << QStringList{} << false << kConnectionLost;
    }
    void answers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QStringList, rows);
        QFETCH(bool, label);
        QFETCH(QString, alert);
        server->setReply(QStringLiteral("trilhas"), reply);
        loadAndWait();
        // The network layer may resend a GET once on a dropped connection: each is this one.
        QVERIFY(server->requestCount() >= 1);
        // Comparing every request received keeps the check valid for one as well as for two. The
        // blank is sent as %20, & as %26 and ç as its two UTF-8 bytes.
        for (const QByteArray &target : server->targets())
            QCOMPARE(target, kActionPrefix +
                                 "trilhas&username=ana%20souza%26co&password=t0k%2F3n%2B%C3%A7");
        QCOMPARE(names(screen()->listaTrilhas()), rows);
        QCOMPARE(screen()->lblListaDeTrilhasVazia()->visible(), label);
        // Hiding the label also takes it out of the layout, so the two flags have to change
        // together.
        QCOMPARE(screen()->lblListaDeTrilhasVazia()->includeInLayout(), label);
        // The empty text in a data row means that no alert may be open.
        QCOMPARE(openAlertTexts(), alert.isEmpty() ? QStringList{} : QStringList{alert});
        QVERIFY(!app->alreadyWaiting());
    }

    void recordsKeepTheFieldsAsReceived()
    {
        // The id has blanks and a leading zero and the description is empty. An element that is
        // present but empty is accepted, unlike a missing one, and nothing is trimmed or turned
        // into a number.
        server->setAnswer(QStringLiteral("trilhas"),
                          answer(FakeAcademy::record("trilha", {{"trail_id", " 07 "},
                                                                {"trail_name", "Liderança"},
                                                                {"trail_desc", ""},
                                                                {"num_cursos", "1"},
                                                                {"status", "Concluída"}}) +
                                 track("2", "Onboarding")));
        loadAndWait();
        const TrackListModel *list = screen()->listaTrilhas();
        QCOMPARE(list->rowCount(), 2);
        // The record holds the received texts; the wording for display is made by the model's
        // roles, checked further down.
        const TrackRef first = list->at(0);
        QCOMPARE(first->trail_id, QStringLiteral(" 07 "));
        QCOMPARE(first->trail_desc, QString());
        QCOMPARE(first->num_cursos, QStringLiteral("1"));
        QCOMPARE(first->status, QStringLiteral("Concluída"));
        // What the item shows with them.
        const QModelIndex row = list->index(0);
        // Singular for 1, plural for the 3 courses of the second track.
        QCOMPARE(row.data(TrackListModel::NumCursosTextRole).toString(), QStringLiteral("1 curso"));
        QCOMPARE(row.data(TrackListModel::StatusTextRole).toString(),
                 QStringLiteral("Situação: Concluída"));
        QCOMPARE(list->index(1).data(TrackListModel::NumCursosTextRole).toString(),
                 QStringLiteral("3 cursos"));
    }

    void countAndStatusTexts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("status");
        QTest::addRow("none") << "0"
                              << "0 cursos"
                              << "Situação: 0";
        // The blanks are removed before the value is read as a number and before the status is put
        // into its sentence.
        QTest::addRow("one") << " 1 "
                             << "1 curso"
                             << "Situação: 1";
        QTest::addRow("many") << "12"
                              << "12 cursos"
                              << "Situação: 12";
        // A count that is not a number is shown behind a prefix instead of being lost or turned
        // into 0.
        QTest::addRow("not a number") << "vários"
                                      << "Cursos: vários"
                                      << "Situação: vários";
        QTest::addRow("empty") << ""
                               << ""
                               << "";
        // Blanks alone give an empty text in both cases, so the item shows no prefix with nothing
        // after it.
        QTest::addRow("blank") << "  "
                               << ""
                               << "";
    }
    void countAndStatusTexts()
    {
        QFETCH(QString, value);
        QFETCH(QString, count);
        QFETCH(QString, status);
        // Both functions are static and depend only on the text, so no screen has to be opened.
        QCOMPARE(TrackListModel::numCursosText(value), count);
        QCOMPARE(TrackListModel::statusText(value), status);
    }

    // The screen loads once per creation; what a later answer leaves is checked by running
    // the creation steps again on the same screen.
    void laterAnswersKeepTheList()
    {
        // Replies are queued one at a time, just before the load that uses each of them.
        server->queueReply(QStringLiteral("trilhas"),
                           {answer(track("1", "Liderança") + track("2", "Onboarding"))});
        loadAndWait();
        const QStringList both{"Liderança", "Onboarding"};
        QCOMPARE(names(screen()->listaTrilhas()), both);

        // A refusal that still carries a track: neither is the old list cleared nor is "Outra"
        // taken over. The label therefore appears while two rows are still there.
        server->queueReply(QStringLiteral("trilhas"), {answer(track("3", "Outra"), "0")});
        loadAndWait(false);
        QCOMPARE(names(screen()->listaTrilhas()), both);
        QVERIFY(screen()->lblListaDeTrilhasVazia()->visible());
        QVERIFY(openAlertTexts().isEmpty());

        // Hidden again before the records turn out unreadable; the list stays.
        server->queueReply(QStringLiteral("trilhas"),
                           {answer(track("3", "Outra") + track("4", "Quarta", "status"))});
        loadAndWait(false);
        // The first of the two new tracks is complete, yet it must not show up: the list is
        // replaced as a whole or not at all.
        QCOMPARE(names(screen()->listaTrilhas()), both);
        QVERIFY(!screen()->lblListaDeTrilhasVazia()->visible());
        // Only the failed load opened an alert; the refusal before it left none.
        QCOMPARE(openAlertTexts(), QStringList{kCode1});
    }

    void tapOpensTheTrackWithItsRecord()
    {
        // A standing answer rather than a queued one, because the list is requested a second time
        // after the return.
        server->setAnswer(QStringLiteral("trilhas"),
                          answer(track("1", "Liderança") + track("9", "Atendimento")));
        loadAndWait();
        // Keeps the record so that it can be compared with the one handed on.
        const TrackRef tapped = screen()->listaTrilhas()->at(1);
        screen()->listaTrilhas_changeHandler(5); // outside the list: nothing
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewTrilhas"));

        screen()->listaTrilhas_changeHandler(1);
        // The kinds are listed from the bottom of the stack to the top: the tap adds a screen and
        // leaves the list below it.
        QCOMPARE(app->mainvn()->kinds(), (QStringList{"ViewLogin", "ViewTrilhas", "ViewTrilha"}));
        const TrackRef handed =
            StandInScreen::lastData(QStringLiteral("ViewTrilha")).value<TrackRef>();
        // Compares addresses: the next screen works on the list's own record, not on a copy.
        QCOMPARE(handed.data(), tapped.data());
        QCOMPARE(handed->trail_id, QStringLiteral("9"));
        // Neither the tap outside the list nor the real one asked for the list again.
        QCOMPARE(server->requestCount(), 1);

        // Back on the list, it is loaded again.
        app->mainvn()->pop();
        // Nothing waits for the overlay here, so the event loop runs until the second request has
        // reached the server.
        QTRY_COMPARE(server->requestCount(), 2);
        // The request is counted before its answer has been handled, so the names need a wait of
        // their own.
        QTRY_COMPARE(names(screen()->listaTrilhas()), (QStringList{"Liderança", "Atendimento"}));
    }
};

// Runs without a display; the event loop is still there for the requests and the waits above.
QTEST_GUILESS_MAIN(tst_Trilhas)
#include "tst_trilhas.moc"
