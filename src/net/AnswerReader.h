#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <exception>
#include <memory>

#include <pugixml.hpp>

// Any element or `valor` the reader was asked for and did not find, or a body that is not an
// answer document. A result handler lets it escape; the request cycle turns it into code 1.
struct Unreadable : std::exception
{
    const char *what() const noexcept override { return "unreadable answer"; }
};

// The value of a field element: the element and its <valor> must exist, else Unreadable; an
// empty <valor/> is an empty value. The text lives in the element's document.
const char *valorOf(pugi::xml_node element);

// Hands memory freed by a large answer (its document, its bytes) back to the system a moment
// later, once things are quiet: the allocator would keep it.
void releaseFreedMemorySoon();

// One record of a list: a view into the reader's document, valid while the reader lives.
class AnswerRecord
{
public:
    QString text(const char *field) const;
    QList<AnswerRecord> records(const char *container, const char *record) const;

private:
    friend class AnswerReader;
    explicit AnswerRecord(pugi::xml_node node) : m_node(node) {}
    pugi::xml_node m_node;
};

// Reads an answer document: root <xml>, one child per field, the value in its <valor> child.
// A body with more markup than any real answer has (see kMaxMarkup) is not parsed at all and
// reads as unreadable.
class AnswerReader
{
public:
    // Parses in place: a body handed over with std::move is not copied.
    explicit AnswerReader(QByteArray body);
    ~AnswerReader();
    AnswerReader(const AnswerReader &) = delete;
    AnswerReader &operator=(const AnswerReader &) = delete;

    QString text(const char *field) const;
    // Reads `message`, then `success`; true when `success` reads as the number 1.
    bool success() const;
    QString message() const;
    QList<AnswerRecord> records(const char *container, const char *record) const;

    // The root element; throws when the body is no answer document.
    pugi::xml_node root() const;
    // The parsed bytes: texts of the document point into them, unless the body had to be
    // converted to UTF-8 first (then they live in the document).
    const QByteArray &buffer() const { return m_buffer; }

private:
    QByteArray m_buffer; // parsed in place: the document points into it
    pugi::xml_document m_doc;
    pugi::xml_node m_root;
};

// The records of a list that must hold at least one, each made by `read`, all of them before
// any is used: one broken record (Unreadable) fails the whole list.
template <typename Read>
auto readEveryRecord(const AnswerReader &answer, const char *container, const char *record,
                     Read read)
{
    const QList<AnswerRecord> elements = answer.records(container, record);
    if (elements.isEmpty())
        throw Unreadable();
    QList<decltype(read(elements.first()))> made;
    made.reserve(elements.size());
    for (const AnswerRecord &element : elements)
        made.append(read(element));
    return made;
}
