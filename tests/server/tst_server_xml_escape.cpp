// What the server writes into its XML documents: markup escaped, the characters
// XML 1.0 cannot carry dropped, everything else (a surrogate pair too) kept.
#include "AnswerWriter.h"

#include <QTest>

class TestServerXmlEscape : public QObject
{
    Q_OBJECT

private slots:
    void escapes_data();
    void escapes();
};

void TestServerXmlEscape::escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");

    QTest::addRow("markup") << QStringLiteral("<a href=\"x\">'&'</a>")
                            << QByteArray(
                                   "&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt;");
    QTest::addRow("tab and line breaks kept")
        << QStringLiteral("a\tb\nc\rd") << QByteArray("a\tb\nc\rd");
    QTest::addRow("control characters dropped")
        << QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0x1B) +
               QStringLiteral("c")
        << QByteArray("abc");
    QTest::addRow("non-characters dropped")
        << QStringLiteral("a") + QChar(0xFFFE) + QStringLiteral("b") + QChar(0xFFFF)
        << QByteArray("ab");
    QTest::addRow("accents kept") << QStringLiteral("ação") << QByteArray("a\xC3\xA7\xC3\xA3o");
    QTest::addRow("surrogate pair kept")
        << QStringLiteral("ok \U0001F600!") << QByteArray("ok \xF0\x9F\x98\x80!");
    QTest::addRow("lone high surrogate dropped")
        << QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b") << QByteArray("ab");
    QTest::addRow("high surrogate at the end dropped")
        << QStringLiteral("ab") + QChar(0xD83D) << QByteArray("ab");
    QTest::addRow("lone low surrogate dropped")
        << QStringLiteral("a") + QChar(0xDE00) + QStringLiteral("b") << QByteArray("ab");
    QTest::addRow("two high surrogates, then a low one")
        << QStringLiteral("a") + QChar(0xD83D) + QChar(0xD83D) + QChar(0xDE00)
        << QByteArray("a\xF0\x9F\x98\x80");
}

void TestServerXmlEscape::escapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QCOMPARE(xmlEscaped(text), written);
    QByteArray out("x");
    appendXmlEscaped(out, text);
    QCOMPARE(out, "x" + written);
}

QTEST_APPLESS_MAIN(TestServerXmlEscape)
#include "tst_server_xml_escape.moc"
