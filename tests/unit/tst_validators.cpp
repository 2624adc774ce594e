// The field validators: every rule as a table of texts, the generators over seeded draws, and
// hostile texts (long, lone surrogates, NULs) that no check may choke on.
#include "components/quenzo/validators/FieldValidatorsQuenzo.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using V = FieldValidatorsQuenzo;
using I = FieldValidatorsQuenzoInternals;

namespace {

void addChecks(std::initializer_list<std::pair<const char *, bool>> rows)
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    for (const auto &[text, accepted] : rows)
        QTest::addRow("[%s]", text) << QString::fromUtf8(text) << accepted;
}

// A source that hands out the given draws in turn.
V::RandomSource fixedDraws(QList<double> draws)
{
    return [draws, at = qsizetype(0)]() mutable { return draws.at(at++ % draws.size()); };
}

V::RandomSource seeded(quint32 seed)
{
    auto generator = std::make_shared<QRandomGenerator>(seed);
    return [generator] { return generator->generateDouble(); };
}

} // namespace

class tst_Validators : public QObject
{
    Q_OBJECT

private slots:
    void email_data()
    {
        addChecks({
            {"ana.souza@vorlano.com.br", true},
            {"Ana.Souza@Example.COM", true},
            {"a_b.c9@x.io", true},
            {"a1_2.b3@mail.co.uk", true},
            {"ana@mail-.com", true},
            {"ana@1mail.com", true},
            {"a-b@x.com", false},
            {"a+b@x.com", false},
            {"o'neil@x.com", false},
            {"josé@x.com", false},
            {"a..b@x.com", false},
            {"a._b@x.com", false},
            {".a@x.com", false},
            {"a.@x.com", false},
            {"_a@x.com", false},
            {"a@@x.com", false},
            {"a@b@x.com", false},
            {" a@x.com", false},
            {"a@x.com ", false},
            {"a@x.com\n", false},
            {"@x.com", false},
            {"ana", false},
            {"ana@", false},
            {"", false},
            {"a@-mail.com", false},
            {"a@mail.example.com", false},
            {"a@x.c", false},
        });
    }
    void email()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(V::validateEmail(text), accepted);
    }

    void domain_data()
    {
        addChecks({
            {"x.io", true},
            {"vorlano.com.br", true},
            {"Mail.Acad.COM", true},
            {"Mail.Example.COM", false}, // seven letters in the middle
            {"mail.abcdef.com", true},
            {"mail.abcdefg.com", false},
            {"a.b.c.d", false},
            {"mail.com.br.pt", false},
            {"mail.c", false},
            {"mail.abcdefg", false},
            {"mail.abcdef", true},
            {"mail.c0m", false},
            {"mail.co1.br", false},
            {"mail.co-m.br", false},
            {"-mail.com", false},
            {"mail-.com", true},
            {"m-a-1l.com", true},
            {"9.com", true},
            {"mail", false},
            {"mail.", false},
            {".com", false},
            {"mail..com", false},
            {"mail.com.", false},
            {"ma_il.com", false},
            {"mãil.com", false},
            {"", false},
        });
    }
    void domain()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(V::validateDomain(text), accepted);
    }

    void areaCode_data()
    {
        addChecks({{"11", true},
                   {"011", true},
                   {"1", false},
                   {"0111", false},
                   {"111", false},
                   {"1a", false},
                   {"١١", false}, // Arabic-Indic digits are no digits
                   {"", false}});
    }
    void areaCode()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(V::validateDDD(text), accepted);
    }

    void landline_data()
    {
        addChecks({
            {"32345678", true},
            {"3234-5678", true},
            {"3234 5678", true},
            {"3234\t5678", true},
            {"3234\u00A05678", true},  // no-break space
            {"3234\u20285678", true},  // line separator
            {"3234\u30005678", true},  // ideographic space
            {"3234\u00855678", false}, // next line is no listed whitespace
            {"3234--5678", false},
            {"3234.5678", false},
            {"323-45678", false},
            {"32345-678", false},
            {"3234567", false},
            {"323456789", false},
            {"-32345678", false},
            {"32345678-", false},
        });
    }
    void landline()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(V::validatePhone(text), accepted);
    }

    void mobile_data()
    {
        addChecks({
            {"91234567", true},
            {"912345678", true},
            {"29999998", true},  // six equal digits in a row
            {"29999999", false}, // seven
            {"2999999", false},  // seven digits in all
            {"01234567", false},
            {"11234567", false},
            {"91234567x", true},        // after the eighth nothing is read by the first rule
            {"912345670000000", false}, // seven zeros after the eighth digit
            {"9123456-7", false},
            {"9123 4567", false},
            {"", false},
        });
    }
    void mobile()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(V::validateCellphone(text), accepted);
    }

    void cep_data()
    {
        addChecks({
            {"01310100", true},
            {"01310-100", true},
            {"01.310-100", true},
            {"01 310 100", true},
            {"01.310.100", true},
            {"01\t310-100", true},
            {"013-10100", false},
            {"01--310100", false},
            {"0131-0100", false},
            {"0131010", false},
            {"013101000", false},
            {"01/310-100", false},
        });
    }
    void cep()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(V::validateCEPBrasileiro(text), accepted);
    }

    void cpf_data()
    {
        addChecks({
            {"123.456.789-09", true},
            {"12345678909", true},
            {"123 456 789 09", true},
            {"123-456.789 09", true},
            {"123.456789-09", true},
            {"123.456.789-00", false},
            {"123.456.789-19", false},
            {"000.000.000-00", true},
            {"111.111.111-11", true},
            {"123/456/789-09", false},
            {"123.456.789/09", false},
            {"123\t456.789-09", false}, // only the space character among the whitespace
            {"123..456.789-09", false},
            {"1234567890", false},
            {"123456789090", false},
            {"", false},
        });
    }
    void cpf()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(V::validateCPF(text), accepted);
    }

    void cnpj_data()
    {
        addChecks({
            {"11.222.333/0001-81", true},
            {"11222333000181", true},
            {"11 222 333 0001 81", true},
            {"11.222.333/0001-80", false},
            {"11.222.333/0001-91", false},
            {"00000000000000", true},
            {"00.000.000/0000-00", true},
            {"11.222.333//0001-81", false},
            {"112.223.33/0001-81", false},
            {"1122233300018", false},
            {"11.222.333\\0001-81", false},
        });
    }
    void cnpj()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(V::validateCNPJ(text), accepted);
    }

    void digitsOnly_data()
    {
        addChecks({{"0", true},
                   {"0123456789", true},
                   {"", false},
                   {" 1", false},
                   {"1.0", false},
                   {"-1", false},
                   {"١٢", false},
                   {"１２", false}}); // full-width digits
    }
    void digitsOnly()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(V::isNumber(text), accepted);
    }

    void lettersAndDigits_data()
    {
        addChecks({{"abcXYZ019", true},
                   {"a", true},
                   {"", false},
                   {"ana_souza", false},
                   {"_", false},
                   {"joão", false},
                   {"ana souza", false},
                   {"ana-1", false}});
    }
    void lettersAndDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(V::isAlphaNumeric(text), accepted);
    }

    void lengthBounds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minimum"); // -1: the default bounds
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("empty, defaults") << "" << -1 << -1 << false;
        QTest::addRow("one, defaults") << "a" << -1 << -1 << true;
        QTest::addRow("30, defaults") << QString(30, u'a') << -1 << -1 << true;
        QTest::addRow("31, defaults") << QString(31, u'a') << -1 << -1 << false;
        QTest::addRow("empty, minimum 0") << "" << 0 << 5 << true;
        QTest::addRow("on the minimum") << "abc" << 3 << 5 << true;
        QTest::addRow("under the minimum") << "ab" << 3 << 5 << false;
        QTest::addRow("on the maximum") << "abcde" << 3 << 5 << true;
        // A character outside the basic plane counts two code units.
        QTest::addRow("surrogate pair") << QStringLiteral("a\U0001F600") << 1 << 2 << false;
        QTest::addRow("surrogate pair fits") << QStringLiteral("\U0001F600") << 2 << 2 << true;
    }
    void lengthBounds()
    {
        QFETCH(QString, text);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(bool, accepted);
        if (minimum < 0)
            QCOMPARE(V::minMax(text), accepted);
        else
            QCOMPARE(V::minMax(text, unsigned(minimum), unsigned(maximum)), accepted);
    }

    void numberFromFormattedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("raises");
        QTest::addColumn<double>("value");
        QTest::addRow("telephone") << "(11) 3234-5678" << false << 1132345678.0;
        QTest::addRow("leading zeros") << "007" << false << 7.0;
        QTest::addRow("every separator") << "1-2.3 4_5(6)7/8" << false << 12345678.0;
        QTest::addRow("cpf") << "123.456.789-09" << false << 12345678909.0;
        QTest::addRow("empty") << "" << true << 0.0;
        QTest::addRow("only separators") << "(-)" << true << 0.0;
        QTest::addRow("letter") << "11 3234-567a" << true << 0.0;
        QTest::addRow("plus sign") << "+55 11 3234-5678" << true << 0.0;
        QTest::addRow("tab") << "11\t32345678" << true << 0.0;
        QTest::addRow("200 dashes") << QString(200, u'-') + QStringLiteral("42") << false << 42.0;
        // Only 200 of each separator are taken away.
        QTest::addRow("201 dashes") << QString(201, u'-') + QStringLiteral("42") << true << 0.0;
        QTest::addRow("200 dashes and 200 dots")
            << QString(200, u'-') + QString(200, u'.') + QStringLiteral("1") << false << 1.0;
        QTest::addRow("twenty digits") << "12345678901234567890" << false << 12345678901234567890.0;
    }
    void numberFromFormattedText()
    {
        QFETCH(QString, text);
        QFETCH(bool, raises);
        QFETCH(double, value);
        try {
            const double got = V::cleanNumberString(text);
            QVERIFY2(!raises, "no error raised");
            QCOMPARE(got, value);
        } catch (const UnrecognizedCharactersError &error) {
            QVERIFY2(raises, qPrintable(error.message()));
            QCOMPARE(error.message(),
                     QStringLiteral("Sua string contêm caracteres irreconhecidos pela função. Os "
                                    "caracteres reconhecidos são: '-', '.', ' ', '_', '(' e ')'."));
            QCOMPARE(QString::fromUtf8(error.what()), error.message());
        }
    }

    void weightedSum()
    {
        QCOMPARE(I::makeSum(u"123456789"), 210);
        QCOMPARE(I::makeSum(u"123456789", 11), 255);
        QCOMPARE(I::makeSum(u"1122", 5), 19);
        QCOMPARE(I::makeSum(u""), 0);
    }

    void boundedReplace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("passes");
        QTest::addColumn<QString>("result");
        QTest::addRow("all") << "a-b-c"
                             << "-"
                             << "" << 200 << "abc";
        QTest::addRow("first two") << "a-b-c-d"
                                   << "-"
                                   << "" << 2 << "abc-d";
        QTest::addRow("none") << "abc"
                              << "-"
                              << "" << 200 << "abc";
        QTest::addRow("replacement") << "1.2.3"
                                     << "."
                                     << "," << 200 << "1,2,3";
        QTest::addRow("longer pattern") << "x--y--z"
                                        << "--"
                                        << "+" << 200 << "x+y+z";
        // Each pass starts again from the beginning, so a replacement that completes the
        // pattern with what stands before it is found again.
        QTest::addRow("completed by the replacement") << "aab"
                                                      << "ab"
                                                      << "b" << 200 << "b";
        QTest::addRow("limit left over") << QString(205, u'-') << "-"
                                         << "" << 200 << "-----";
        QTest::addRow("zero passes") << "a-b"
                                     << "-"
                                     << "" << 0 << "a-b";
    }
    void boundedReplace()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(int, passes);
        QFETCH(QString, result);
        QCOMPARE(I::replaceString(text, pattern, replacement, unsigned(passes)), result);
    }

    void cpfSeparators()
    {
        QCOMPARE(I::putCaracters(u"12345678909", u".", u".", u"-"),
                 QStringLiteral("123.456.789-09"));
        QCOMPARE(I::putCaracters(u"12345678909", u"", u"", u""), QStringLiteral("12345678909"));
    }

    void separatorStyleNames()
    {
        QCOMPARE(V::DOT_DOT, QStringLiteral("dotDot"));
        QCOMPARE(V::DOT_DASH, QStringLiteral("dotDash"));
        QCOMPARE(V::DOT_SPACE, QStringLiteral("dotSpace"));
        QCOMPARE(V::DASH_DASH, QStringLiteral("dashDash"));
        QCOMPARE(V::DASH_DOT, QStringLiteral("dashDot"));
        QCOMPARE(V::DASH_SPACE, QStringLiteral("dashSpace"));
        QCOMPARE(V::SPACE_SPACE, QStringLiteral("spaceSpace"));
        QCOMPARE(V::SPACE_DOT, QStringLiteral("spaceDot"));
        QCOMPARE(V::SPACE_DASH, QStringLiteral("spaceDash"));
        QCOMPARE(V::NONE, QStringLiteral("none"));
    }

    void generatedCpf_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("shape");
        QTest::addRow("dotDot") << V::DOT_DOT << R"(\d{3}\.\d{3}\.\d{3}\.\d{2})";
        QTest::addRow("dotDash") << V::DOT_DASH << R"(\d{3}\.\d{3}\.\d{3}-\d{2})";
        QTest::addRow("dotSpace") << V::DOT_SPACE << R"(\d{3}\.\d{3}\.\d{3} \d{2})";
        QTest::addRow("dashDash") << V::DASH_DASH << R"(\d{3}-\d{3}-\d{3}-\d{2})";
        QTest::addRow("dashDot") << V::DASH_DOT << R"(\d{3}-\d{3}-\d{3}\.\d{2})";
        QTest::addRow("dashSpace") << V::DASH_SPACE << R"(\d{3}-\d{3}-\d{3} \d{2})";
        QTest::addRow("spaceSpace") << V::SPACE_SPACE << R"(\d{3} \d{3} \d{3} \d{2})";
        QTest::addRow("spaceDot") << V::SPACE_DOT << R"(\d{3} \d{3} \d{3}\.\d{2})";
        QTest::addRow("spaceDash") << V::SPACE_DASH << R"(\d{3} \d{3} \d{3}-\d{2})";
        QTest::addRow("none") << V::NONE << R"(\d{11})";
        QTest::addRow("unlisted") << "slashSlash"
                                  << R"(\d{11})";
        QTest::addRow("empty style") << ""
                                     << R"(\d{11})";
    }
    void generatedCpf()
    {
        QFETCH(QString, style);
        QFETCH(QString, shape);
        const QRegularExpression whole(QRegularExpression::anchoredPattern(shape));
        const V::RandomSource random = seeded(20260101u);
        for (int i = 0; i < 3000; ++i) {
            const QString cpf = V::generateValidCPF(style, random);
            QVERIFY2(whole.match(cpf).hasMatch(), qPrintable(cpf));
            QVERIFY2(V::validateCPF(cpf), qPrintable(cpf));
        }
    }

    void generatedCpfDefaultsToDotDash()
    {
        const QString cpf = V::generateValidCPF();
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^\d{3}\.\d{3}\.\d{3}-\d{2}$)"))
                     .match(cpf)
                     .hasMatch(),
                 qPrintable(cpf));
        QVERIFY(V::validateCPF(cpf));
    }

    void generatedCnpj()
    {
        const QRegularExpression formatted(QStringLiteral(R"(^\d{2}\.\d{3}\.\d{3}/0001-\d{2}$)"));
        const QRegularExpression plain(QStringLiteral(R"(^\d{8}0001\d{2}$)"));
        const V::RandomSource random = seeded(4242u);
        for (int i = 0; i < 3000; ++i) {
            const QString a = V::generateValidCNPJ(true, random);
            QVERIFY2(formatted.match(a).hasMatch(), qPrintable(a));
            QVERIFY2(V::validateCNPJ(a), qPrintable(a));
            const QString b = V::generateValidCNPJ(false, random);
            QVERIFY2(plain.match(b).hasMatch(), qPrintable(b));
            QVERIFY2(V::validateCNPJ(b), qPrintable(b));
        }
        QVERIFY(formatted.match(V::generateValidCNPJ()).hasMatch());
    }

    // Each draw in [0, 1) is multiplied by 9 and rounded to the nearest integer.
    void drawsAreRoundedToTheNearestDigit()
    {
        // 0.5/9 is where 0 turns into 1; 8.5/9 where 8 turns into 9.
        const QList<double> draws = {0.0,     0.5 / 9 - 1e-9, 0.5 / 9 + 1e-9, 1.0 / 9,    4.49 / 9,
                                     4.5 / 9, 8.5 / 9 - 1e-9, 8.5 / 9 + 1e-9, 0.999999999};
        const QString cpf = V::generateValidCPF(V::NONE, fixedDraws(draws));
        QCOMPARE(cpf.first(9), QStringLiteral("001145899"));
        QVERIFY(V::validateCPF(cpf));

        const QString cnpj = V::generateValidCNPJ(false, fixedDraws(draws));
        QCOMPARE(cnpj.first(12), QStringLiteral("001145890001"));
        QVERIFY(V::validateCNPJ(cnpj));
    }

    void zeroAndNineComeUpHalfAsOften()
    {
        QList<int> counts(10, 0);
        const V::RandomSource random = seeded(7u);
        const int numbers = 4000;
        for (int i = 0; i < numbers; ++i) {
            const QString cpf = V::generateValidCPF(V::NONE, random);
            for (QChar c : cpf.first(9))
                ++counts[c.digitValue()];
        }
        const double middle = (numbers * 9.0) / 9; // expected count of each of 1..8
        for (int d = 1; d <= 8; ++d)
            QVERIFY2(std::abs(counts[d] - middle) < middle * 0.1, qPrintable(QString::number(d)));
        for (int d : {0, 9})
            QVERIFY2(std::abs(counts[d] - middle / 2) < middle * 0.1,
                     qPrintable(QString::number(d)));
    }

    void aStrayRandomSourceStillYieldsDigits()
    {
        const QString cpf = V::generateValidCPF(V::DOT_DASH, fixedDraws({-3.0, 7.0, qQNaN()}));
        QVERIFY2(V::validateCPF(cpf), qPrintable(cpf));
    }

    // No check may crash, throw or take more than linear time, whatever it is handed.
    void hostileTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("email");
        QTest::addRow("million digits") << QString(1'000'000, u'7') << false;
        QTest::addRow("million dashes") << QString(1'000'000, u'-') << false;
        QTest::addRow("long local part")
            << QString(500'000, u'a') + QStringLiteral("@x.com") << true;
        QTest::addRow("long alternation")
            << QStringLiteral("a.").repeated(300'000) + QStringLiteral("@x.com") << false;
        QTest::addRow("long alternation, good end")
            << QStringLiteral("a.").repeated(300'000) + QStringLiteral("a@x.com") << true;
        QTest::addRow("long domain")
            << QStringLiteral("a@") + QString(500'000, u'b') + QStringLiteral(".com") << true;
        QTest::addRow("lone high surrogate") << QString(QChar(0xD83D)) << false;
        QTest::addRow("lone low surrogate")
            << QStringLiteral("12") + QChar(0xDE00) + QStringLiteral("345678") << false;
        QTest::addRow("surrogate in e-mail")
            << QStringLiteral("ana") + QChar(0xD800) + QStringLiteral("@x.com") << false;
        QTest::addRow("NULs") << QString(16, QChar(0)) << false;
        QTest::addRow("NUL in a CPF")
            << QStringLiteral("123.456.789-0") + QChar(0) + QStringLiteral("9") << false;
        QTest::addRow("NUL after an e-mail") << QStringLiteral("a@x.com") + QChar(0) << false;
        QTest::addRow("empty") << QString() << false;
    }
    void hostileTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, email);
        const bool digitsOnly = V::isNumber(text);
        QCOMPARE(V::validateEmail(text), email);
        QVERIFY(!V::validateDomain(text));
        QVERIFY(!V::validateDDD(text));
        QVERIFY(!V::validatePhone(text));
        QVERIFY(!V::validateCellphone(text));
        QVERIFY(!V::validateCEPBrasileiro(text));
        QVERIFY(!V::validateCPF(text));
        QVERIFY(!V::validateCNPJ(text));
        QCOMPARE(V::isAlphaNumeric(text), digitsOnly);
        QCOMPARE(V::minMax(text, 1, 100), !text.isEmpty() && text.size() <= 100);
        try {
            const double value = V::cleanNumberString(text);
            QVERIFY(digitsOnly);
            QVERIFY(value > 0);
        } catch (const UnrecognizedCharactersError &) {
            QVERIFY(!digitsOnly);
        }
    }

    void aMillionDigitsIsAHugeNumberNotACrash()
    {
        QVERIFY(std::isinf(V::cleanNumberString(QString(1'000'000, u'9'))));
    }
};

QTEST_GUILESS_MAIN(tst_Validators)
#include "tst_validators.moc"
