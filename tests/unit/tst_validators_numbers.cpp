// The field validators' numbers: the number read from formatted text, the internal
// operations, and the CPF and CNPJ generators over seeded draws.
#include "components/quenzo/validators/FieldValidatorsQuenzo.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using V = FieldValidatorsQuenzo;
using I = FieldValidatorsQuenzoInternals;

namespace {

// A source that hands out the given draws in turn.
V::RandomSource fixedDraws(QList<double> draws)
{
    // The position lives inside the closure, so every call of fixedDraws starts again at the first
    // draw. The modulo wraps round when more draws are asked for than were given; the list must
    // not be empty, or it would divide by zero.
    return [draws, at = qsizetype(0)]() mutable { return draws.at(at++ % draws.size()); };
}

// The same seed gives the same draws on every run, so a failure can be repeated. The generator is
// held by a shared pointer so that copies of the source advance one common state; held by value,
// each copy would replay the same numbers.
V::RandomSource seeded(quint32 seed)
{
    auto generator = std::make_shared<QRandomGenerator>(seed);
    return [generator] { return generator->generateDouble(); };
}

} // namespace

// The generators' results are handed back to the matching validators, which proves only that the
// two agree. The fixed sums in weightedSum and the fixed digits in
// drawsAreRoundedToTheNearestDigit tie them to known values.
class tst_ValidatorsNumbers : public QObject
{
    Q_OBJECT

private slots:
    void numberFromFormattedText_data()
    {
        // Rows that raise are judged by the error alone, and their value is not compared.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("raises");
        QTest::addColumn<double>("value");
        QTest::addRow("telephone") << "(11) 3234-5678" << false << 1132345678.0;
        QTest::addRow("leading zeros") << "007" << false << 7.0;
        // Seven different separators, one between each pair of digits, so a separator that stopped
        // being removed would make this row raise.
        QTest::addRow("every separator") << "1-2.3 4_5(6)7/8" << false << 12345678.0;
        QTest::addRow("cpf") << "123.456.789-09" << false << 12345678909.0;
        // No digits at all is an error and not zero; the next row gets there by losing all its
        // characters.
        QTest::addRow("empty") << "" << true << 0.0;
        QTest::addRow("only separators") << "(-)" << true << 0.0;
        QTest::addRow("letter") << "11 3234-567a" << true << 0.0;
        QTest::addRow("plus sign") << "+55 11 3234-5678" << true << 0.0;
        // The landline check takes a tab as whitespace, but here only the space character is
        // removed.
        QTest::addRow("tab") << "11\t32345678" << true << 0.0;
        QTest::addRow("200 dashes") << QString(200, u'-') + QStringLiteral("42") << false << 42.0;
        // Only 200 of each separator are taken away.
        QTest::addRow("201 dashes") << QString(201, u'-') + QStringLiteral("42") << true << 0.0;
        // The limit counts for each separator on its own: 400 characters go in all, and the 1
        // remains.
        QTest::addRow("200 dashes and 200 dots")
            << QString(200, u'-') + QString(200, u'.') + QStringLiteral("1") << false << 1.0;
        // Too large for a signed 64-bit integer and beyond the 53 bits a double holds exactly, so
        // the comparison is between rounded doubles.
        QTest::addRow("twenty digits") << "12345678901234567890" << false << 12345678901234567890.0;
    }
    void numberFromFormattedText()
    {
        QFETCH(QString, text);
        QFETCH(bool, raises);
        QFETCH(double, value);
        try {
            const double got = V::cleanNumberString(text);
            // Reaching this line on a row that should raise is itself the failure.
            QVERIFY2(!raises, "no error raised");
            QCOMPARE(got, value);
        } catch (const UnrecognizedCharactersError &error) {
            QVERIFY2(raises, qPrintable(error.message()));
            QCOMPARE(error.message(),
                     QStringLiteral("Sua string contêm caracteres irreconhecidos pela função. Os "
                                    "caracteres reconhecidos são: '-', '.', ' ', '_', '(' e ')'."));
            // The text has accented letters, so what() has to carry it as UTF-8 to survive the way
            // back.
            QCOMPARE(QString::fromUtf8(error.what()), error.message());
        }
    }

    void weightedSum()
    {
        // The weights start at 10 unless told otherwise and fall by one per digit: 1*10 + 2*9 +
        // ... + 9*2 = 210.
        QCOMPARE(I::makeSum(u"123456789"), 210);
        // Starting at 11 raises each weight by one, which adds the digit sum 45 to the 210.
        QCOMPARE(I::makeSum(u"123456789", 11), 255);
        // 1*5 + 1*4 + 2*3 + 2*2 = 19, the first part of the CNPJ sum for a number beginning with
        // 1122.
        QCOMPARE(I::makeSum(u"1122", 5), 19);
        QCOMPARE(I::makeSum(u""), 0);
    }

    void boundedReplace_data()
    {
        // One pass replaces the first match only, so the number of passes is also the largest
        // number of replacements. "aab" with "ab" to "b" goes to "ab" and then to "b"; a single
        // sweep that never looks back would stop at "ab".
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
        // 205 dashes less 200 passes leave five.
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
        // The three separators go after the third, sixth and ninth digit, in the order given. The
        // function only places them and is not asked here to judge the number.
        QCOMPARE(I::putCaracters(u"12345678909", u".", u".", u"-"),
                 QStringLiteral("123.456.789-09"));
        QCOMPARE(I::putCaracters(u"12345678909", u"", u"", u""), QStringLiteral("12345678909"));
    }

    void separatorStyleNames()
    {
        // Styles are passed as plain text, so the spelling counts: generatedCpf shows that an
        // unlisted name raises no error and gives bare digits.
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
        // The first word of a style names the separator used in both gaps between the groups of
        // three, the second word the one before the check digits.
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
        // Anchoring makes the shape cover the whole text; otherwise eleven digits inside a longer
        // text would match too.
        const QRegularExpression whole(QRegularExpression::anchoredPattern(shape));
        // Made once, outside the loop. Seeding it anew in each round would test the same number
        // 3000 times.
        const V::RandomSource random = seeded(20260101u);
        for (int i = 0; i < 3000; ++i) {
            const QString cpf = V::generateValidCPF(style, random);
            QVERIFY2(whole.match(cpf).hasMatch(), qPrintable(cpf));
            QVERIFY2(V::validateCPF(cpf), qPrintable(cpf));
        }
    }

    void generatedCpfDefaultsToDotDash()
    {
        // Without arguments the draws do not come from a seeded source here, so the message prints
        // the number, which may not come up again.
        const QString cpf = V::generateValidCPF();
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^\d{3}\.\d{3}\.\d{3}-\d{2}$)"))
                     .match(cpf)
                     .hasMatch(),
                 qPrintable(cpf));
        QVERIFY(V::validateCPF(cpf));
    }

    void generatedCnpj()
    {
        // Only the first eight digits are drawn; 0001 is fixed, and the two check digits are
        // worked out from those twelve.
        const QRegularExpression formatted(QStringLiteral(R"(^\d{2}\.\d{3}\.\d{3}/0001-\d{2}$)"));
        const QRegularExpression plain(QStringLiteral(R"(^\d{8}0001\d{2}$)"));
        const V::RandomSource random = seeded(4242u);
        for (int i = 0; i < 3000; ++i) {
            const QString a = V::generateValidCNPJ(true, random);
            QVERIFY2(formatted.match(a).hasMatch(), qPrintable(a));
            QVERIFY2(V::validateCNPJ(a), qPrintable(a));
            // Both forms draw from the same source in turn, so b is a new number and not a without
            // its separators.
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
        // Times 9 the draws are 0, just under 0.5, just over 0.5, 1, 4.49, 4.5, just under 8.5,
        // just over 8.5 and nearly 9, giving 0 0 1 1 4 5 8 9 9. The tie at 4.5 goes up to 5, where
        // rounding halves to even would give 4. The 1e-9 keeps the other edges clear of
        // floating-point error.
        const QString cpf = V::generateValidCPF(V::NONE, fixedDraws(draws));
        QCOMPARE(cpf.first(9), QStringLiteral("001145899"));
        QVERIFY(V::validateCPF(cpf));

        // A fresh source begins at the first draw again. Only eight are used, 00114589, and the
        // fixed 0001 follows.
        const QString cnpj = V::generateValidCNPJ(false, fixedDraws(draws));
        QCOMPARE(cnpj.first(12), QStringLiteral("001145890001"));
        QVERIFY(V::validateCNPJ(cnpj));
    }

    void zeroAndNineComeUpHalfAsOften()
    {
        // After rounding, each of 1 to 8 owns a ninth of the range, while 0 and 9 own half of that
        // at the two ends.
        QList<int> counts(10, 0);
        const V::RandomSource random = seeded(7u);
        const int numbers = 4000;
        for (int i = 0; i < numbers; ++i) {
            // The plain style matters: a separator among the first nine characters has the digit
            // value -1 and would index outside the list. The check digits are left out because
            // they are computed, not drawn.
            const QString cpf = V::generateValidCPF(V::NONE, random);
            for (QChar c : cpf.first(9))
                ++counts[c.digitValue()];
        }
        // 4000 numbers of nine digits are 36,000 digits, so 4000 are expected for each middle
        // digit and 2000 for 0 and for 9.
        const double middle = (numbers * 9.0) / 9; // expected count of each of 1..8
        for (int d = 1; d <= 8; ++d)
            QVERIFY2(std::abs(counts[d] - middle) < middle * 0.1, qPrintable(QString::number(d)));
        // The margin stays at 400, which is a tenth of the middle count but a fifth of this one.
        for (int d : {0, 9})
            QVERIFY2(std::abs(counts[d] - middle / 2) < middle * 0.1,
                     qPrintable(QString::number(d)));
    }

    void aStrayRandomSourceStillYieldsDigits()
    {
        // Times 9 these draws are -27, 63 and NaN, none of them a digit, and converting NaN to an
        // integer is undefined in C++. Which digits come out is left open; the result only has to
        // pass validateCPF.
        const QString cpf = V::generateValidCPF(V::DOT_DASH, fixedDraws({-3.0, 7.0, qQNaN()}));
        QVERIFY2(V::validateCPF(cpf), qPrintable(cpf));
    }

    // No check may crash, throw or take more than linear time, whatever it is handed.
    void aMillionDigitsIsAHugeNumberNotACrash()
    {
        // A double ends near 1.8e308, so a million nines become infinity and raise no error.
        QVERIFY(std::isinf(V::cleanNumberString(QString(1'000'000, u'9'))));
    }
};

// This macro defines main(), so the class is built as a program of its own and can't be linked
// together with another test that has one.
QTEST_GUILESS_MAIN(tst_ValidatorsNumbers)
#include "tst_validators_numbers.moc"
