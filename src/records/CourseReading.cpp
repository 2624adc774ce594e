#include "records/CourseReading.h"

std::optional<QString> optionalText(const AnswerReader &answer, const char *field)
{
    // Only absence is tested here; an element that exists goes through the normal reading.
    if (!answer.root().child(field))
        return std::nullopt;
    return answer.text(field);
}
