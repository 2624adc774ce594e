#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

// Network access of the QML engine (course pictures): every manager keeps what it fetched in
// a disk cache under the app's cache folder, so a picture seen once loads from disk after.
class ImageCache : public QQmlNetworkAccessManagerFactory
{
public:
    static constexpr qint64 kMaximumCacheSize = 64 * 1024 * 1024;

    // The app makes one, which outlives the engine it is installed on.
    explicit ImageCache(QString directory = defaultDirectory());

    // Called by the engine, possibly from its loader threads.
    QNetworkAccessManager *create(QObject *parent) override;

    QString directory() const { return m_directory; }
    static QString defaultDirectory();

private:
    QString m_directory;
};
