/*
 * Turns module URIs into plugin paths and loads those libraries on one worker thread, which the
 * constructor starts and the destructor joins. For each URI the worker reads the module's qmldir,
 * and pluginsOf picks the libraries out of it. The result of a load is not looked at.
 */
#include "QmlPluginPreload.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLibraryInfo>

namespace {

void loadPlugins(const QStringList &uris)
{
    const QString root = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
    for (const QString &uri : uris) {
        // QtQuick.Controls becomes QtQuick/Controls under the import root.
        const QString folder =
            root + QLatin1Char('/') + QString(uri).replace(QLatin1Char('.'), QLatin1Char('/'));
        QFile qmldir(folder + QStringLiteral("/qmldir"));
        if (!qmldir.open(QIODevice::ReadOnly))
            continue;
        for (const QString &plugin : QmlPluginPreload::pluginsOf(qmldir.readAll(), folder)) {
            // Never unloaded: the engine's own load of the same file then finds it in.
            QLibrary library(plugin);
            library.load();
        }
    }
}

} // namespace

QStringList QmlPluginPreload::pluginsOf(const QByteArray &qmldir, const QString &folder)
{
    QStringList plugins;
    for (const QByteArray &line : qmldir.split('\n')) {
        // simplified() also strips tabs and a trailing carriage return, so the words compare
        // exactly.
        QList<QByteArray> words = line.simplified().split(' ');
        if (words.value(0) == "optional")
            words.removeFirst();
        if (words.value(0) != "plugin" || words.size() < 2)
            continue;
        // With folder /q/A, "plugin foo ../lib" gives /q/lib/foo; without a third word it gives
        // /q/A/foo.
        const QDir where(words.size() >= 3 ? QDir(folder).filePath(QString::fromUtf8(words.at(2)))
                                           : folder);
        plugins.append(QDir::cleanPath(where.filePath(QString::fromUtf8(words.at(1)))));
    }
    return plugins;
}

QmlPluginPreload::QmlPluginPreload(QStringList moduleUris)
    : m_thread(loadPlugins, std::move(moduleUris))
{}

QmlPluginPreload::~QmlPluginPreload()
{
    m_thread.join();
}
