/*
 * Resolves and filters picture addresses.
 */
#include "CourseRecord.h"

#include "utils/JoomlaUtils.h"

QUrl coursePictureUrl(const QString &img)
{
    const QString address = img.trimmed();
    if (address.isEmpty())
        return {};
    // An absolute address replaces the base, so the scheme can only be judged after resolving.
    const QUrl url = QUrl(JoomlaUtils::joomlaUrlBase()).resolved(QUrl(address));
    const QString scheme = url.scheme();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http") ? url : QUrl();
}
