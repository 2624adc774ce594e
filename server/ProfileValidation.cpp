/*
 * Checks profile values by position against kProfileFields, which gives each one its label, kind
 * and length limit, and stops at the first refusal. The answer is a Portuguese sentence for the
 * user; an empty text means that every field passed.
 */
#include "ProfileValidation.h"

#include "AcademyDatabase.h"

#include <QDate>
#include <QRegularExpression>

namespace ProfileValidation {

namespace {

QString msg(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

bool hasControlCharacter(const QString &text)
{
    // The two separators are named one by one because Unicode puts them in categories of their
    // own, outside control and format.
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
    // 31/02/2000 fits the pattern, but QDate finds no such day and isValid turns it down.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return date.isValid() && date.year() >= 1900 && date <= QDate::currentDate();
}

} // namespace

QString refusal(const QStringList &values, bool editing)
{
    for (int i = 0; i < int(std::size(kProfileFields)); ++i) {
        const ProfileField &field = kProfileFields[i];
        // A list shorter than the table reads as empty values here.
        const QString &v = values.value(i);
        const QString label = msg(field.label);
        if (editing && field.kind == ProfileField::Name && v.isEmpty())
            return msg("preencha o campo %1.").arg(label);
        if (v.size() > field.maxChars)
            return msg("o campo %1 é muito longo: use até %2 caracteres.")
                .arg(label)
                .arg(field.maxChars);
        // Must stay ahead of the date check: $ in that pattern also matches before a final
        // newline, which is refused here.
        if (hasControlCharacter(v))
            return msg("o campo %1 contém caracteres inválidos.").arg(label);
        if (field.kind == ProfileField::BirthDate && !v.isEmpty() && !isBirthDate(v))
            return msg("data de nascimento inválida: informe uma data real no formato "
                       "dd/mm/aaaa.");
    }
    return {};
}

} // namespace ProfileValidation
