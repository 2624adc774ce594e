// The field validators' checks: every rule as a table of texts, and hostile texts (long,
// lone surrogates, NULs) that no check may choke on.
#include "components/quenzo/validators/FieldValidatorsQuenzo.h"

#include <QTest>

using V = FieldValidatorsQuenzo;

namespace {

// Serves the checks that take one text and answer yes or no. It declares the columns itself, so a
// data function calls it once and adds no columns of its own. The row name puts the text in
// brackets, which keeps an empty text or a space at either end visible in the test log. Texts
// arrive as C strings and would end at the first NUL, so texts holding NULs are built as QString
// in hostileTexts_data.
void addChecks(std::initializer_list<std::pair<const char *, bool>> rows)
{
    // Values are streamed into a row in the order the columns were declared, and QFETCH finds them
    // by these names and types.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // The literals hold accented letters and foreign digits, so they are read as UTF-8 and not as
    // Latin-1.
    for (const auto &[text, accepted] : rows)
        QTest::addRow("[%s]", text) << QString::fromUtf8(text) << accepted;
}

} // namespace

// QtTest pairs the slots by name: it runs the slot ending in _data first, then the slot of the
// same name once for each row. A failed QCOMPARE or QVERIFY leaves only the current row's call,
// and the other rows still run.
class tst_Validators : public QObject
{
    Q_OBJECT

private slots:
    void email_data()
    {
        // Before the '@' stand ASCII letters and digits, with single dots or underscores only
        // between them: "a_b.c9" passes, "a._b" and "_a" do not. After it the limits of the domain
        // table show again, so "mail.example.com" fails on its seven-letter middle part. The row
        // ending in a line feed matters because '$' in a regular expression can also match just
        // before a final line feed.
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
        // The first part takes letters, digits and hyphens but may not begin with a hyphen. One or
        // two endings of two to six letters follow: "mail.abcdef" passes with six, "mail.abcdefg"
        // fails with seven, and "mail.com.br.pt" fails because it has three endings. Digits and
        // hyphens are refused in the endings.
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
        // Two digits are wanted, with one optional zero in front. That is why "011" passes while
        // "111" fails, though both have three digits, and why "0111" is too long even with its
        // zero.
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
        // Two rules must both hold. The first wants eight digits at the start, not beginning with
        // 0 or 1 and with no separator among them; the second refuses seven equal digits in a row.
        // "2999999" has only six nines, so it fails on its length and not on the run.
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
        // The digits fall into groups of two, three and three. Each of the two gaps may be empty
        // or hold a single separator, independently of the other, so "01310-100" passes with the
        // first gap empty. "013-10100" has the right digits but its hyphen stands outside a gap.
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
        // For 123456789 the weights 10 down to 2 give 210, which leaves 1 when divided by 11; a
        // remainder below 2 makes the first check digit 0. With that 0 appended, the weights 11
        // down to 2 give 255, remainder 2, and 11 - 2 = 9, hence "09". The ending "00" spoils the
        // second check digit, "19" the first. Numbers of one repeated digit pass when the
        // arithmetic holds: nine ones give 54, remainder 10, check digit 1.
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
        // The weights run 5 to 2 and then 9 to 2. For 112223330001 the sum is 19 + 83 = 102,
        // remainder 3 by 11, so the first check digit is 8. With the 8 appended and the weights
        // starting at 6, the sum is 29 + 91 = 120, remainder 10, so the second is 1.
        // "112.223.33/0001-81" keeps these digits and fails on the grouping alone.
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
        // At least one digit, and only 0 to 9. QChar::isDigit would also say yes to the
        // Arabic-Indic and full-width rows, so it can't stand in for this check.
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
        // The underscore rows set this rule apart from \w in a regular expression, which would let
        // "_" through.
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
        // The bounds need two more columns, so this table is built without addChecks.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minimum"); // -1: the default bounds
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("empty, defaults") << "" << -1 << -1 << false;
        QTest::addRow("one, defaults") << "a" << -1 << -1 << true;
        // The defaults are 1 and 30, both inclusive: 30 characters pass and 31 do not.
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
        // The negative minimum selects the call without bounds, so the defaults are the
        // validator's own and not copies kept here. It must not reach the cast below, where -1
        // would become a huge unsigned minimum.
        if (minimum < 0)
            QCOMPARE(V::minMax(text), accepted);
        else
            QCOMPARE(V::minMax(text, unsigned(minimum), unsigned(maximum)), accepted);
    }

    void hostileTexts_data()
    {
        // Only the e-mail answer differs from row to row and gets a column. A new row has to be
        // refused by the domain, telephone, CEP, CPF and CNPJ checks, or hostileTexts fails on it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("email");
        QTest::addRow("million digits") << QString(1'000'000, u'7') << false;
        QTest::addRow("million dashes") << QString(1'000'000, u'-') << false;
        QTest::addRow("long local part")
            << QString(500'000, u'a') + QStringLiteral("@x.com") << true;
        // The fault, a dot right before the '@', shows only after 600,000 characters, where a
        // matcher that backtracks has the most to retry.
        QTest::addRow("long alternation")
            << QStringLiteral("a.").repeated(300'000) + QStringLiteral("@x.com") << false;
        QTest::addRow("long alternation, good end")
            << QStringLiteral("a.").repeated(300'000) + QStringLiteral("a@x.com") << true;
        QTest::addRow("long domain")
            << QStringLiteral("a@") + QString(500'000, u'b') + QStringLiteral(".com") << true;
        QTest::addRow("lone high surrogate") << QString(QChar(0xD83D)) << false;
        // Without the surrogate this would be a CEP: it stands in the gap after the second digit,
        // where a separator may be.
        QTest::addRow("lone low surrogate")
            << QStringLiteral("12") + QChar(0xDE00) + QStringLiteral("345678") << false;
        QTest::addRow("surrogate in e-mail")
            << QStringLiteral("ana") + QChar(0xD800) + QStringLiteral("@x.com") << false;
        QTest::addRow("NULs") << QString(16, QChar(0)) << false;
        // Dropping the NUL would leave a CPF that passes, so it must count as a foreign character.
        QTest::addRow("NUL in a CPF")
            << QStringLiteral("123.456.789-0") + QChar(0) + QStringLiteral("9") << false;
        // A check that read the text as a C string would stop at the NUL and accept the address
        // before it.
        QTest::addRow("NUL after an e-mail") << QStringLiteral("a@x.com") + QChar(0) << false;
        QTest::addRow("empty") << QString() << false;
    }
    void hostileTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, email);
        // Taken first because it is also the expected answer for isAlphaNumeric and
        // cleanNumberString below. This holds only while no row is made of letters and digits with
        // a letter among them, or of digits mixed with separators.
        const bool digitsOnly = V::isNumber(text);
        QCOMPARE(V::validateEmail(text), email);
        QVERIFY(!V::validateDomain(text));
        QVERIFY(!V::validateDDD(text));
        QVERIFY(!V::validatePhone(text));
        // The million sevens are not refused for their length, as the first rule reads no further
        // than the eighth character; the run of equal digits is enough to refuse them.
        QVERIFY(!V::validateCellphone(text));
        QVERIFY(!V::validateCEPBrasileiro(text));
        QVERIFY(!V::validateCPF(text));
        QVERIFY(!V::validateCNPJ(text));
        QCOMPARE(V::isAlphaNumeric(text), digitsOnly);
        // The size counts UTF-16 code units, as minMax does, so a lone surrogate has length 1 and
        // passes.
        QCOMPARE(V::minMax(text, 1, 100), !text.isEmpty() && text.size() <= 100);
        try {
            const double value = V::cleanNumberString(text);
            // Reached only when no error was raised, which is right for plain digits alone. The
            // million dashes must raise, since only 200 of them are removed.
            QVERIFY(digitsOnly);
            // The million sevens overflow to infinity, which still passes here; NaN would fail.
            QVERIFY(value > 0);
        } catch (const UnrecognizedCharactersError &) {
            QVERIFY(!digitsOnly);
        }
    }
};

// The main function made here starts a QCoreApplication, so no display is needed. The moc output
// is included below because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_GUILESS_MAIN(tst_Validators)
#include "tst_validators.moc"
