#pragma once

// Helpers of the site's page files.

#include "AnswerWriter.h"

#include <QString>

namespace SitePageText {

inline QString esc(const QString &text)
{
    return QString::fromUtf8(xmlEscaped(text));
}

inline QString msg(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace SitePageText
