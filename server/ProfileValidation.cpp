#include "ProfileValidation.h"

#include "AcademyDatabase.h"

#include <QDate>
#include <QRegularExpression>

#include <string_view>

namespace ProfileValidation {

namespace {

QString msg(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

enum Kind { Text, Name, BirthDate };

struct Rule
{
    const char *param;
    int maxChars;
    Kind kind; // names are required when a profile is edited
};

// In kProfileFields order.
constexpr Rule kRules[] = {
    {"primeiroNome", 60, Name}, {"sobrenome", 80, Name}, {"dataNascimento", 10, BirthDate},
    {"empresa", 120, Text},     {"cargo", 120, Text},    {"cep", 16, Text},
    {"endereco", 120, Text},    {"numero", 16, Text},    {"complemento", 60, Text},
    {"bairro", 80, Text},       {"estado", 40, Text},    {"cidade", 80, Text},
    {"pais", 60, Text},
};

constexpr bool sameOrder()
{
    for (int i = 0; i < int(std::size(kRules)); ++i) {
        if (std::string_view(kRules[i].param) != kProfileFields[i].param)
            return false;
    }
    return true;
}
static_assert(sameOrder());
static_assert(std::size(kRules) == std::size(kProfileFields));

bool hasControlCharacter(const QString &text)
{
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
}

// dd/mm/aaaa, a day that exists, not in the future and not before 1900.
bool isBirthDate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{2})/([0-9]{2})/([0-9]{4})$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return date.isValid() && date.year() >= 1900 && date <= QDate::currentDate();
}

} // namespace

QString refusal(const QStringList &values, bool editing)
{
    for (int i = 0; i < int(std::size(kRules)); ++i) {
        const QString &v = values.value(i);
        const QString label = msg(kProfileFields[i].label);
        if (editing && kRules[i].kind == Name && v.isEmpty())
            return msg("preencha o campo %1.").arg(label);
        if (v.size() > kRules[i].maxChars)
            return msg("o campo %1 é muito longo: use até %2 caracteres.")
                .arg(label)
                .arg(kRules[i].maxChars);
        if (hasControlCharacter(v))
            return msg("o campo %1 contém caracteres inválidos.").arg(label);
        if (kRules[i].kind == BirthDate && !v.isEmpty() && !isBirthDate(v))
            return msg("data de nascimento inválida: informe uma data real no formato "
                       "dd/mm/aaaa.");
    }
    return {};
}

} // namespace ProfileValidation
