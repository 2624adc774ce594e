// The performance summary on its own: what one answer writes into its labels, and that the
// view hears of an answer once, however its reading ended.
#include "FakeAcademy.h"
#include "SiteAnswers.h"

#include "net/AnswerReader.h"
#include "records/PerformanceSummary.h"

#include <QMetaProperty>
#include <QTest>

namespace {

// Reads one answer into `summary`; true when its reading escaped as unreadable.
bool readAnswer(PerformanceSummary &summary, const QByteArray &body)
{
    // Building the reader and reading it are both inside the try, so a throw from either counts.
    // Labels written before the throw stay in `summary` for the caller to compare. A refused
    // answer does not throw and gives false.
    try {
        summary.read(AnswerReader(body));
    } catch (const Unreadable &) {
        return true;
    }
    return false;
}

} // namespace

// Each test builds its own PerformanceSummary under a local screen object, feeds it answers
// through readAnswer() and watches labelsChanged. The expected texts come from the shared sample:
// filledUpTo(n) is compared with the labels after a reading that stopped at n.
class tst_PerformanceSummary : public QObject
{
    Q_OBJECT

private slots:
    void oneAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // How many labels hold the answer's texts when the reading ends, in the order they are
        // read. A full answer fills all ten; the rest keep their layout text.
        QTest::addColumn<int>("filled");
        QTest::addColumn<bool>("unreadable");
        // How many times labelsChanged is expected. A reading that fails part way still tells the
        // view once, because some labels did change.
        QTest::addColumn<int>("told");
        const QString message = QStringLiteral("desempenho");
        QTest::addRow("every figure")
            << performanceAnswer(kSampleFigures, message) << 10 << false << 1;
        // The third figure read is missing, so two labels are written and then the reading throws.
        // The view must hear of those two although the exception leaves read().
        QTest::addRow("no nivel: the two before it stay")
            << performanceAnswer(kSampleFigures, message, "nivel") << 2 << true << 1;
        QTest::addRow("no qtdCursosIniciados: the four before it stay")
            << performanceAnswer(kSampleFigures, message, "qtdCursosIniciados") << 4 << true << 1;
        QTest::addRow("no proxNivelName, the last: all the others stay")
            << performanceAnswer(kSampleFigures, message, "proxNivelName") << 9 << true << 1;
        QTest::addRow("no qtdCertificados, the first: nothing written, nothing told")
            << performanceAnswer(kSampleFigures, message, "qtdCertificados") << 0 << true << 0;
        // The refused answer does carry a qtdCertificados of 9. Zero filled labels show that the
        // figures of a refusal are not looked at.
        QTest::addRow("refused: nothing written, nothing told")
            << FakeAcademy::answer("0", "indisponível", FakeAcademy::field("qtdCertificados", "9"))
            << 0 << false << 0;
        QTest::addRow("not a document") << QByteArray("<html>erro</html>") << 0 << true << 0;
    }
    void oneAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, filled);
        QFETCH(bool, unreadable);
        QFETCH(int, told);
        QObject screen;
        // The screen is its parent and deletes it at the end of the function, also when a QCOMPARE
        // returns early.
        auto *summary = new PerformanceSummary(&screen);
        // Checks the starting point, since the labels that an answer does not reach are expected
        // to keep these texts.
        QCOMPARE(summary->labels(), PerformanceSummary::layoutLabels());
        // What the view sees each time it is told.
        QList<SummaryLabels> seen;
        // The labels are copied while the signal is being delivered. This shows what the view
        // would read at that moment, not just the final state.
        connect(summary, &PerformanceSummary::labelsChanged, this,
                [&] { seen << summary->labels(); });
        QCOMPARE(readAnswer(*summary, answer), unreadable);
        QCOMPARE(summary->labels(), filledUpTo(filled));
        QCOMPARE(seen.size(), told);
        // constFirst() needs an element, and the rows that tell nothing leave the list empty.
        // Where there is one, the view must have seen every written label together and not a
        // half-finished set.
        if (told)
            QCOMPARE(seen.constFirst(), filledUpTo(filled));
    }

    // Told only of a change: an answer with the texts already shown says nothing.
    void toldOnlyOfAChange_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<int>("told");
        // Counted over both answers: the first changes the layout's labels and is told, the second
        // changes nothing, so 1.
        QTest::addRow("the same answer again") << kSampleFigures << kSampleFigures << 1;
        QStringList coins = kSampleFigures;
        // Index 1 is the figure shown in lblTarvelCoins. One differing text is enough for a second
        // signal, so 2.
        coins[1] = QStringLiteral("1.300");
        QTest::addRow("one figure moved") << kSampleFigures << coins << 2;
        // These texts equal what the labels show before any answer, so even the first reading is
        // no change and the count stays 0.
        QTest::addRow("the layout's own figures, twice")
            << QStringList{"0", "0", "1", "0", "0", "0", "0", "0", "seguinte"}
            << QStringList{"0", "0", "1", "0", "0", "0", "0", "0", "seguinte"} << 0;
    }
    void toldOnlyOfAChange()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(int, told);
        QObject screen;
        auto *summary = new PerformanceSummary(&screen);
        int count = 0;
        connect(summary, &PerformanceSummary::labelsChanged, this, [&] { ++count; });
        // False means that the answer was read to its end, so the count does not rest on a reading
        // that broke off.
        QVERIFY(!readAnswer(*summary, performanceAnswer(first, QStringLiteral("ok"))));
        QVERIFY(!readAnswer(*summary, performanceAnswer(second, QStringLiteral("ok"))));
        QCOMPARE(count, told);
        // The label must show the second answer's text whether or not a signal was sent for it.
        QCOMPARE(summary->lblTarvelCoins(), second.at(1));
    }

    // The view binds to one property per label, each named after it, all told by the one
    // signal, each reading its own label.
    void onePropertyPerLabel()
    {
        QObject screen;
        auto *summary = new PerformanceSummary(&screen);
        QVERIFY(!readAnswer(*summary, performanceAnswer(kSampleFigures, QStringLiteral("ok"))));
        const QMetaObject *meta = summary->metaObject();
        const QMetaMethod told = QMetaMethod::fromSignal(&PerformanceSummary::labelsChanged);
        QStringList names;
        // Starting at propertyOffset() leaves out what QObject itself declares, such as
        // objectName.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            names << QString::fromLatin1(property.name());
            QCOMPARE(property.notifySignal(), told);
        }
        // Compares names and declaration order together. The loop below relies on that order,
        // because it pairs the names with the sample by position. A new label needs its property
        // here and its text in the sample.
        QCOMPARE(names,
                 (QStringList{"lblQtdCertificados", "lblTarvelCoins", "lblNivel", "lblExercicios",
                              "lblCursosIniciados", "lblAulasFinalizadas", "lblCursosCompletos",
                              "lblCertificados", "lblFaltam012", "lblFaltam032"}));
        // Reads through the property system, as a binding would, so a property wired to another
        // label's getter shows up here.
        for (qsizetype i = 0; i < kSampleFilled.size(); ++i)
            QCOMPARE(summary->property(names.at(i).toLatin1().constData()).toString(),
                     kSampleFilled.at(i).second);
    }
};

QTEST_GUILESS_MAIN(tst_PerformanceSummary)
#include "tst_performance_summary.moc"
