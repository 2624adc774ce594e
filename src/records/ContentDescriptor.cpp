#include "ContentDescriptor.h"

#include "net/ServerRequest.h"
#include "utils/JoomlaUtils.h"

QString learnerSuffix()
{
    // The suffix opens with "&", so it continues a query the stored address has already begun.
    return QStringLiteral("&user=") +
           QString::fromLatin1(encodeValue(JoomlaUtils::usernameJoomla())) +
           QStringLiteral("&passw=") +
           QString::fromLatin1(encodeValue(JoomlaUtils::passwordJoomla()));
}

QString courseDescriptor(const CourseRecord &course)
{
    // A non-empty acessar_curso_url wins and gets no learner suffix.
    if (!course.acessar_curso_url.isEmpty())
        return course.acessar_curso_url + QStringLiteral("||curso");
    return course.acessar_curso + learnerSuffix() + QStringLiteral("||curso");
}

QString assessmentDescriptor(const CourseRecord &course)
{
    return course.acessar_avaliacao + learnerSuffix() + QStringLiteral("||avaliacao");
}
