// The registration and profile screen's answers: every kind of answer to the profile load and
// to the save, in both modes, with the form kept after each failure.
#include "tst_cadastre_fixture.h"

// Feeds one scripted reply per row to the profile load or to the save and checks which alert
// follows and what is left in the form. The load rows count how many fields were filled before
// reading stopped. The save rows run in both modes, then send the same form a second time with a
// good answer, to show that a failure leaves the screen usable. A reply must be scripted before
// the step that triggers it: the opening for a load, the click for a save.
class tst_CadastreAnswers : public QObject, CadastreFixture
{
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void profileLoadAnswers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<int>("filled"); // profile fields filled, in the form's order
        QTest::addColumn<QStringList>("texts");
        // The refusal is not looked at when the fields are there: all 15 are filled and no alert
        // opens.
        QTest::addRow("refused, fields given")
            << FakeAcademy::Reply{profileAnswer(QStringLiteral("0"))} << 15 << QStringList{};
        // Fields are read in the form's order up to the first one missing. The six before cargo
        // are filled, username to empresa, and those after it stay empty although the answer has
        // them.
        QTest::addRow("cargo missing")
            << FakeAcademy::Reply{profileAnswer(QStringLiteral("1"), "cargo")} << 6
            << QStringList{kRecovery};
        QTest::addRow("username missing")
            << FakeAcademy::Reply{profileAnswer(QStringLiteral("1"), "username")} << 0
            << QStringList{kRecovery};
        // The alert reports the missing fields with the fixed recovery text; the answer's own
        // message is not shown.
        QTest::addRow("refused, no fields")
            << FakeAcademy::Reply{FakeAcademy::answer("0", "Sessão EXPIRADA")} << 0
            << QStringList{kRecovery};
        // A success value alone is not enough: without a message the answer counts as unreadable,
        // the same code 1 as a body that is not the expected XML.
        QTest::addRow("no message")
            << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("success", "1"))} << 0
            << QStringList{kCode1};
        QTest::addRow("not xml") << FakeAcademy::Reply{"<html/>"} << 0 << QStringList{kCode1};
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()} << 0 << QStringList{kCode2};
        // The body is a complete profile, yet the status decides: nothing is filled and the text
        // is the one for a dropped connection.
        QTest::addRow("status 500")
            << FakeAcademy::Reply{profileAnswer(), 500} << 0 << QStringList{kLost};
        QTest::addRow("dropped") << FakeAcademy::dropped() << 0 << QStringList{kLost};
    }
    void profileLoadAnswers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(int, filled);
        QFETCH(QStringList, texts);
        server->setReply(QStringLiteral("userEditarCadastro"), reply);
        openSignedIn();
        QVERIFY(server->waitForRequests(1));
        QTRY_VERIFY(!app->alreadyWaiting());
        // With nothing left in flight, the alerts can be compared at once, including the row that
        // expects none.
        QTRY_COMPARE(HttpTransport::instance()->inFlight(), 0);
        QCOMPARE(openAlertTexts(), texts);
        // For filled = 6, indexes 0 to 5 must hold the stored values and 6 to 14 must be empty.
        for (qsizetype i = 0; i < kProfile.size(); ++i)
            QCOMPARE(screen()->field(kProfileControls[i])->text(),
                     i < filled ? kProfile[i].second : QString());
        QCOMPARE(screen()->btnCadastrarLabel(), QStringLiteral("salvar"));
        QVERIFY(screen()->btnCadastrarEnabled());
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCadastre"));
    }

    void saveAnswers_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QString>("text");
        // The five replies in the loop are expected to give the same text in both modes; the
        // mode's name keeps the row names distinct.
        for (bool signedIn : {false, true}) {
            const char *mode = signedIn ? "profile" : "registration";
            QTest::addRow("%s, refused in mixed case", mode)
                << signedIn
                << FakeAcademy::Reply{FakeAcademy::answer("0",
                                                          "Este NOME de Usuário já está em USO.")}
                << "este nome de usuário já está em uso.";
            QTest::addRow("%s, no message", mode)
                << signedIn
                << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("success", "1"))}
                << kCode1;
            QTest::addRow("%s, empty", mode)
                << signedIn << FakeAcademy::Reply{QByteArray()} << kCode2;
            QTest::addRow("%s, status 500", mode)
                << signedIn << FakeAcademy::Reply{registered(), 500} << kLost;
            QTest::addRow("%s, dropped", mode) << signedIn << FakeAcademy::dropped() << kLost;
        }
        // Only a registration needs these fields, as it signs in with them. A profile save
        // succeeds on a plain answer without them.
        QTest::addRow("registration, no hash")
            << false << FakeAcademy::Reply{registered("hash")} << kCode1;
        QTest::addRow("registration, no userNome")
            << false << FakeAcademy::Reply{registered("userNome")} << kCode1;
    }
    void saveAnswers()
    {
        QFETCH(bool, signedIn);
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QString, text);
        if (signedIn)
            openProfileLoaded();
        else
            openAsVisitor();
        // Kept to show that a failed save neither opens nor closes a screen.
        const QStringList kinds = app->mainvn()->kinds();
        type("userFullName", QStringLiteral("bia.lima"));
        type("userEmail", QStringLiteral("bia@vorlano.com.br"));
        type("userSenha", QStringLiteral("segredo1"));
        // An optional field; in the profile rows it replaces the loaded São Paulo, so a reload of
        // the form would be noticed.
        type("txtInputCidade", QStringLiteral("Recife"));
        server->setReply(QStringLiteral("userCadastro"), reply);
        screen()->btnCadastrar_clickHandler();
        QTRY_COMPARE(openAlertTexts(), QStringList{text});
        QVERIFY(!app->alreadyWaiting());
        QCOMPARE(app->mainvn()->kinds(), kinds);
        // A registration answered with success 1 but no hash must leave the visitor signed out,
        // while a failed profile save must not sign the user out.
        QCOMPARE(JoomlaUtils::isUserLogged(), signedIn);
        QCOMPARE(screen()->btnCadastrarLabel(),
                 signedIn ? QStringLiteral("salvar") : QStringLiteral("CADASTRE-SE"));
        QVERIFY(screen()->btnCadastrarEnabled());
        // The mode survives the failure, so the second click sends the same kind of save.
        QCOMPARE(screen()->isEdit(), signedIn ? 1 : 0);
        // The form keeps what was typed and can be sent again.
        QCOMPARE(this->text("userFullName"), QStringLiteral("bia.lima"));
        QCOMPARE(this->text("userSenha"), QStringLiteral("segredo1"));
        QCOMPARE(this->text("txtInputCidade"), QStringLiteral("Recife"));
        // Replaces the failing reply for the same action, so that the second click succeeds.
        server->setAnswer(QStringLiteral("userCadastro"),
                          signedIn ? FakeAcademy::answer("1", "ok") : registered());
        screen()->btnCadastrar_clickHandler();
        // The failure's alert is still open, so the new one is the second and last in the list.
        QTRY_COMPARE(openAlertTexts().size(), 2);
        QCOMPARE(openAlertTexts().last(), signedIn ? QStringLiteral("dados atualizados.")
                                                   : QStringLiteral("cadastro realizado."));
    }
};

QTEST_GUILESS_MAIN(tst_CadastreAnswers)
#include "tst_cadastre_answers.moc"
