#include "FieldValidatorsQuenzo.h"

#include <QRandomGenerator>

#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

// ---- characters ------------------------------------------------------------

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isLetterOrDigit(QChar c)
{
    return isLetter(c) || isDigit(c);
}

// The listed control characters and every Unicode space, line or paragraph separator (the
// no-break space among them); not NEL nor the byte-order mark.
bool isWhitespace(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\v':
    case u'\f':
    case u'\n':
    case u'\r':
        return true;
    default:
        break;
    }
    const QChar::Category category = c.category();
    return category == QChar::Separator_Space || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

int digitValue(QChar c)
{
    return c.unicode() - u'0';
}

// ---- small readers over a text, all linear -------------------------------------

// Length of the run of characters passing the test, starting at from.
template <typename Test> qsizetype runLength(QStringView text, qsizetype from, Test test)
{
    qsizetype end = from;
    while (end < text.size() && test(text[end]))
        ++end;
    return end - from;
}

bool allOf(QStringView text, bool (*test)(QChar))
{
    for (QChar c : text)
        if (!test(c))
            return false;
    return true;
}

// The whole text is groups of exactly the given numbers of digits, with at most one separator
// between two groups. A separator is never a digit, so reading is a single pass.
bool digitGroups(QStringView text, std::initializer_list<int> sizes, bool (*isSeparator)(QChar))
{
    qsizetype at = 0;
    bool first = true;
    for (int size : sizes) {
        if (!first && at < text.size() && isSeparator(text[at]))
            ++at;
        first = false;
        if (text.size() - at < size)
            return false;
        for (int i = 0; i < size; ++i, ++at)
            if (!isDigit(text[at]))
                return false;
    }
    return at == text.size();
}

bool isDashOrWhitespace(QChar c)
{
    return c == u'-' || isWhitespace(c);
}

bool isCepSeparator(QChar c)
{
    return c == u'-' || c == u'.' || isWhitespace(c);
}

bool isCpfSeparator(QChar c)
{
    return c == u'-' || c == u'.' || c == u' ';
}

bool isCnpjSeparator(QChar c)
{
    return isCpfSeparator(c) || c == u'/';
}

// ---- check digits ---------------------------------------------------------------

int checkDigit(int sum)
{
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

QChar digitChar(int value)
{
    return QChar(u'0' + value);
}

// A uniform draw in [0, 1) times 9, rounded to the nearest integer: 0 and 9 come up half as
// often as the others. A source straying outside [0, 1) still yields a digit.
int randomDigit(const FieldValidatorsQuenzo::RandomSource &random)
{
    const double draw = random ? random() : FieldValidatorsQuenzo::systemRandom();
    const double scaled = std::floor(draw * 9 + 0.5);
    if (!(scaled >= 0)) // also NaN
        return 0;
    return scaled > 9 ? 9 : int(scaled);
}

QString randomDigits(int count, const FieldValidatorsQuenzo::RandomSource &random)
{
    QString out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(digitChar(randomDigit(random)));
    return out;
}

struct CpfStyle
{
    const QString *name;
    char16_t groups; // after digits 3 and 6
    char16_t check;  // before the check digits
};

} // namespace

// ---- error -----------------------------------------------------------------------

UnrecognizedCharactersError::UnrecognizedCharactersError()
    : m_message(QStringLiteral("Sua string contêm caracteres irreconhecidos pela função. Os "
                               "caracteres reconhecidos são: '-', '.', ' ', '_', '(' e ')'.")),
      m_utf8(m_message.toUtf8())
{}

// ---- internal operations -----------------------------------------------------------

int FieldValidatorsQuenzo::makeSum(QStringView digits, unsigned firstWeight)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digitValue(digits[i]) * (int(firstWeight) - int(i));
    return sum;
}

QString FieldValidatorsQuenzo::replaceString(QString text, const QString &pattern,
                                             const QString &replacement, unsigned passes)
{
    if (pattern.isEmpty())
        return text;
    // Each pass replaces the first occurrence. None lies before the last one replaced, except
    // one that the replacement itself completes, so the search resumes just before it.
    qsizetype from = 0;
    for (unsigned pass = 0; pass < passes; ++pass) {
        const qsizetype at = text.indexOf(pattern, from);
        if (at < 0)
            break;
        text.replace(at, pattern.size(), replacement);
        from = qMax<qsizetype>(0, at - (pattern.size() - 1));
    }
    return text;
}

QString FieldValidatorsQuenzo::putCaracters(QStringView digits, QStringView a, QStringView b,
                                            QStringView c)
{
    QString out;
    out.reserve(digits.size() + a.size() + b.size() + c.size());
    out.append(digits.mid(0, 3)).append(a).append(digits.mid(3, 3)).append(b);
    out.append(digits.mid(6, 3)).append(c).append(digits.mid(9, 2));
    return out;
}

double FieldValidatorsQuenzo::systemRandom()
{
    return QRandomGenerator::global()->generateDouble();
}

// ---- e-mail and domain -----------------------------------------------------------------

bool FieldValidatorsQuenzo::validateEmail(QStringView text)
{
    // Local part: a run of letters and digits, then groups of one "." or "_" and another run.
    qsizetype at = runLength(text, 0, isLetterOrDigit);
    if (at == 0)
        return false;
    while (at < text.size() && (text[at] == u'.' || text[at] == u'_')) {
        const qsizetype run = runLength(text, at + 1, isLetterOrDigit);
        if (run == 0)
            return false;
        at += 1 + run;
    }
    if (at >= text.size() || text[at] != u'@')
        return false;
    return validateDomain(text.mid(at + 1));
}

bool FieldValidatorsQuenzo::validateDomain(QStringView text)
{
    // First label: a letter or digit, then letters, digits or dashes.
    if (text.isEmpty() || !isLetterOrDigit(text[0]))
        return false;
    qsizetype at = 1 + runLength(text, 1, [](QChar c) { return isLetterOrDigit(c) || c == u'-'; });
    // Then one or two suffixes of 2 to 6 letters, each after a ".".
    int suffixes = 0;
    while (at < text.size()) {
        if (text[at] != u'.' || ++suffixes > 2)
            return false;
        const qsizetype run = runLength(text, at + 1, isLetter);
        if (run < 2 || run > 6)
            return false;
        at += 1 + run;
    }
    return suffixes >= 1;
}

// ---- telephone and postal code ------------------------------------------------------------

bool FieldValidatorsQuenzo::validateDDD(QStringView text)
{
    if (text.size() == 3 && text[0] == u'0')
        text = text.mid(1);
    return text.size() == 2 && allOf(text, isDigit);
}

bool FieldValidatorsQuenzo::validatePhone(QStringView text)
{
    return digitGroups(text, {4, 4}, isDashOrWhitespace);
}

bool FieldValidatorsQuenzo::validateCellphone(QStringView text)
{
    if (text.size() < 8 || !allOf(text.first(8), isDigit))
        return false;
    if (text[0] == u'0' || text[0] == u'1')
        return false;
    // No digit seven or more times in a row, anywhere in the text.
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        run = (isDigit(text[i]) && i > 0 && text[i] == text[i - 1]) ? run + 1 : 1;
        if (isDigit(text[i]) && run >= 7)
            return false;
    }
    return true;
}

bool FieldValidatorsQuenzo::validateCEPBrasileiro(QStringView text)
{
    return digitGroups(text, {2, 3, 3}, isCepSeparator);
}

// ---- CPF ------------------------------------------------------------------------------------

namespace {

// V1 and V2 of the first nine digits of a CPF.
std::array<int, 2> cpfCheckDigits(QStringView nine)
{
    const int first = checkDigit(FieldValidatorsQuenzoInternals::makeSum(nine, 10));
    const int second = checkDigit(FieldValidatorsQuenzoInternals::makeSum(nine, 11) + 2 * first);
    return {first, second};
}

// V1 and V2 of the first twelve digits of a CNPJ.
std::array<int, 2> cnpjCheckDigits(QStringView twelve)
{
    using I = FieldValidatorsQuenzoInternals;
    const int first = checkDigit(I::makeSum(twelve.first(4), 5) + I::makeSum(twelve.mid(4, 8), 9));
    const int second =
        checkDigit(I::makeSum(twelve.first(5), 6) + I::makeSum(twelve.mid(5, 7), 9) + 2 * first);
    return {first, second};
}

bool checkDigitsMatch(QStringView digits, const std::array<int, 2> &expected)
{
    const qsizetype n = digits.size();
    return digitValue(digits[n - 2]) == expected[0] && digitValue(digits[n - 1]) == expected[1];
}

} // namespace

bool FieldValidatorsQuenzo::validateCPF(QStringView text)
{
    if (!digitGroups(text, {3, 3, 3, 2}, isCpfSeparator))
        return false;
    QString digits = text.toString();
    for (const QString &separator : {QStringLiteral("-"), QStringLiteral("."), QStringLiteral(" ")})
        digits = replaceString(digits, separator);
    return checkDigitsMatch(digits, cpfCheckDigits(QStringView(digits).first(9)));
}

QString FieldValidatorsQuenzo::generateValidCPF(const QString &style, const RandomSource &random)
{
    QString digits = randomDigits(9, random);
    const std::array<int, 2> check = cpfCheckDigits(digits);
    digits.append(digitChar(check[0]));
    digits.append(digitChar(check[1]));

    static const CpfStyle styles[] = {
        {&DOT_DOT, u'.', u'.'},     {&DOT_DASH, u'.', u'-'},  {&DOT_SPACE, u'.', u' '},
        {&DASH_DASH, u'-', u'-'},   {&DASH_DOT, u'-', u'.'},  {&DASH_SPACE, u'-', u' '},
        {&SPACE_SPACE, u' ', u' '}, {&SPACE_DOT, u' ', u'.'}, {&SPACE_DASH, u' ', u'-'},
    };
    for (const CpfStyle &s : styles) {
        if (style == *s.name) {
            const QChar groups(s.groups);
            const QChar check(s.check);
            return putCaracters(digits, QStringView(&groups, 1), QStringView(&groups, 1),
                                QStringView(&check, 1));
        }
    }
    // "none" and any style not listed.
    return digits;
}

// ---- CNPJ -----------------------------------------------------------------------------------

bool FieldValidatorsQuenzo::validateCNPJ(QStringView text)
{
    if (!digitGroups(text, {2, 3, 3, 4, 2}, isCnpjSeparator))
        return false;
    QString digits = text.toString();
    for (const QString &separator :
         {QStringLiteral("-"), QStringLiteral("."), QStringLiteral(" "), QStringLiteral("/")})
        digits = replaceString(digits, separator);
    return checkDigitsMatch(digits, cnpjCheckDigits(QStringView(digits).first(12)));
}

QString FieldValidatorsQuenzo::generateValidCNPJ(bool formatted, const RandomSource &random)
{
    // A head office: branch number 0001.
    QString digits = randomDigits(8, random) + QStringLiteral("0001");
    const std::array<int, 2> check = cnpjCheckDigits(digits);
    digits.append(digitChar(check[0]));
    digits.append(digitChar(check[1]));
    if (!formatted)
        return digits;
    const QStringView d(digits);
    QString out;
    out.append(d.mid(0, 2)).append(u'.').append(d.mid(2, 3)).append(u'.').append(d.mid(5, 3));
    out.append(u'/').append(d.mid(8, 4)).append(u'-').append(d.mid(12, 2));
    return out;
}

// ---- numbers, letters, lengths --------------------------------------------------------------

double FieldValidatorsQuenzo::cleanNumberString(const QString &text)
{
    QString rest = text;
    for (const char16_t separator : {u'-', u'.', u' ', u'_', u'(', u')', u'/'})
        rest = replaceString(rest, QString(QChar(separator)));
    if (!isNumber(rest))
        throw UnrecognizedCharactersError();
    // Read as a double: leading zeros go, and long digit strings lose precision.
    return std::strtod(rest.toLatin1().constData(), nullptr);
}

bool FieldValidatorsQuenzo::isNumber(QStringView text)
{
    return !text.isEmpty() && allOf(text, isDigit);
}

bool FieldValidatorsQuenzo::isAlphaNumeric(QStringView text)
{
    return !text.isEmpty() && allOf(text, isLetterOrDigit);
}

bool FieldValidatorsQuenzo::minMax(QStringView text, unsigned minimum, unsigned maximum)
{
    const auto length = quint64(text.size());
    return length >= minimum && length <= maximum;
}
