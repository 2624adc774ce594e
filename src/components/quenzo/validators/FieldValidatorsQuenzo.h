#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <exception>
#include <functional>

// What cleanNumberString raises when the text holds more than digits and separators.
class UnrecognizedCharactersError : public std::exception
{
public:
    UnrecognizedCharactersError();
    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Checks and formatters for text typed into forms: e-mail and mail domain, Brazilian phone
// numbers, CEP, CPF and CNPJ (with their check digits), digits-only and letters-and-digits
// text, length bounds; random valid CPF and CNPJ numbers. No state: every member is static.
// Digits and letters are ASCII only; lengths count UTF-16 code units. A check never throws and
// takes time linear in the text, whatever the text holds.
class FieldValidatorsQuenzo
{
public:
    FieldValidatorsQuenzo() = delete;

    // Separator styles of a generated CPF: the separator after digits 3 and 6, then the one
    // before the check digits.
    static inline const QString DOT_DOT = QStringLiteral("dotDot");
    static inline const QString DOT_DASH = QStringLiteral("dotDash");
    static inline const QString DOT_SPACE = QStringLiteral("dotSpace");
    static inline const QString DASH_DASH = QStringLiteral("dashDash");
    static inline const QString DASH_DOT = QStringLiteral("dashDot");
    static inline const QString DASH_SPACE = QStringLiteral("dashSpace");
    static inline const QString SPACE_SPACE = QStringLiteral("spaceSpace");
    static inline const QString SPACE_DOT = QStringLiteral("spaceDot");
    static inline const QString SPACE_DASH = QStringLiteral("spaceDash");
    static inline const QString NONE = QStringLiteral("none");

    // A uniform real number in [0, 1).
    using RandomSource = std::function<double()>;
    static double systemRandom();

    static bool validateEmail(QStringView text);
    static bool validateDomain(QStringView text);
    static bool validateDDD(QStringView text);
    static bool validatePhone(QStringView text);
    static bool validateCellphone(QStringView text);
    static bool validateCEPBrasileiro(QStringView text);
    static bool validateCPF(QStringView text);
    static QString generateValidCPF(const QString &style = DOT_DASH,
                                    const RandomSource &random = systemRandom);
    static bool validateCNPJ(QStringView text);
    static QString generateValidCNPJ(bool formatted = true,
                                     const RandomSource &random = systemRandom);
    // Throws UnrecognizedCharactersError.
    static double cleanNumberString(const QString &text);
    static bool isNumber(QStringView text);
    static bool isAlphaNumeric(QStringView text);
    static bool minMax(QStringView text, unsigned minimum = 1, unsigned maximum = 30);

private:
    friend class FieldValidatorsQuenzoInternals;
    static int makeSum(QStringView digits, unsigned firstWeight = 10);
    static QString replaceString(QString text, const QString &pattern,
                                 const QString &replacement = QString(), unsigned passes = 200);
    static QString putCaracters(QStringView digits, QStringView a, QStringView b, QStringView c);
};

// Reach into the internal operations from the tests.
class FieldValidatorsQuenzoInternals
{
public:
    static int makeSum(QStringView digits, unsigned firstWeight = 10)
    {
        return FieldValidatorsQuenzo::makeSum(digits, firstWeight);
    }
    static QString replaceString(const QString &text, const QString &pattern,
                                 const QString &replacement = QString(), unsigned passes = 200)
    {
        return FieldValidatorsQuenzo::replaceString(text, pattern, replacement, passes);
    }
    static QString putCaracters(QStringView digits, QStringView a, QStringView b, QStringView c)
    {
        return FieldValidatorsQuenzo::putCaracters(digits, a, b, c);
    }
};
