// Any bytes as an answer body: reading must either give values or throw Unreadable.
#include "net/AnswerReader.h"
#include "records/CourseRows.h"

#include <cstddef>
#include <cstdint>

namespace {

// Reads six known fields, then descends into nested "itens"/"item" records. Callers start at depth
// 0, so depths 0 to 3 descend and a record at depth 4 has its fields read but goes no further.
void readRecord(const AnswerRecord &r, int depth)
{
    for (const char *field : {"id_curso", "nome", "descricao", "img", "id", "valor"}) {
        // The try sits inside the loop so that one unreadable field does not keep the later ones
        // from being read.
        try {
            (void)r.text(field).size();
        } catch (const Unreadable &) {
        }
    }
    if (depth > 3)
        return;
    try {
        for (const AnswerRecord &inner : r.records("itens", "item"))
            readRecord(inner, depth + 1);
    } catch (const Unreadable &) {
    }
}

// The rows of a list as the catalogue screens keep them, every text made.
void readRows(const AnswerReader &answer, const char *container, const char *record)
{
    // The same rows are read under both name sets, and a failure with the first still lets the
    // second run.
    for (const CourseRows::Names *names : {&CourseRows::kCatalogue, &CourseRows::kLaunches}) {
        try {
            const CourseRows rows = readCourseRows(answer, container, record, true, *names);
            for (qsizetype row = 0; row < rows.size(); ++row)
                for (int f = 0; f < CourseRows::FieldCount; ++f)
                    (void)rows.text(row, CourseRows::Field(f)).size();
        } catch (const Unreadable &) {
        }
    }
}

} // namespace

// Unreadable is the one accepted failure. Another exception leaves this function uncaught, and
// libFuzzer reports it as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const AnswerReader answer(body);
    try {
        (void)answer.success();
        (void)answer.message().size();
    } catch (const Unreadable &) {
    }
    // Every field the document happens to have, whatever its name.
    try {
        for (pugi::xml_node child = answer.root().first_child(); child;
             child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            try {
                (void)answer.text(child.name()).size();
            } catch (const Unreadable &) {
            }
            try {
                // The first child's tag serves as the record name, so input can reach the list
                // code under names of its own. An empty element gives a null node, which fails the
                // type test.
                const pugi::xml_node first = child.first_child();
                if (first.type() == pugi::node_element) {
                    readRows(answer, child.name(), first.name());
                    for (const AnswerRecord &r : answer.records(child.name(), first.name()))
                        readRecord(r, 0);
                }
            } catch (const Unreadable &) {
            }
        }
    } catch (const Unreadable &) {
    }
    // These names are tried even when the document lacks them, so a missing container is exercised
    // too.
    readRows(answer, "cursos", "curso");
    try {
        for (const AnswerRecord &r : answer.records("cursos", "curso"))
            readRecord(r, 0);
    } catch (const Unreadable &) {
    }
    return 0;
}
