#pragma once

#include <QByteArray>
#include <QString>

// Writes an answer document: root <xml>, one element per field with its value
// in a <valor> child, lists as a container of same-named records. Element names
// come from code; every value is escaped.
class AnswerWriter
{
public:
    AnswerWriter(int success, const QString &message);

    AnswerWriter &field(const char *name, const QString &value);
    AnswerWriter &field(const char *name, qint64 value);
    AnswerWriter &beginList(const char *name);
    AnswerWriter &endList(const char *name);
    AnswerWriter &beginRecord(const char *name);
    AnswerWriter &endRecord(const char *name);

    QByteArray finish();

    static QByteArray refusal(const QString &message);

private:
    QByteArray m_out;
};

// Text made safe for XML 1.0 character data and attribute values: markup
// characters escaped, characters XML cannot carry dropped.
void appendXmlEscaped(QByteArray &out, QStringView text);
QByteArray xmlEscaped(QStringView text);
