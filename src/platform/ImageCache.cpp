/*
 * Gives each network manager its own disk cache object over the folder all of them share, limited
 * to kMaximumCacheSize.
 */
#include "ImageCache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

ImageCache::ImageCache(QString directory) : m_directory(std::move(directory)) {}

QString ImageCache::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/imagens");
}

QNetworkAccessManager *ImageCache::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    // A picture address never leads to a less safe scheme.
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // The manager is the parent and setCache takes ownership too, so the cache goes when its
    // manager does.
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_directory);
    cache->setMaximumCacheSize(kMaximumCacheSize);
    manager->setCache(cache);
    return manager;
}
