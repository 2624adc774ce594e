#pragma once

#include <QStringList>

#include <thread>

// Loads the libraries behind the plugins of the given QML modules, in their order, on a thread
// of its own while the engine is made: the engine's loader, which imports them one after
// another before the first frame, then finds them loaded and linked. A module with no qmldir
// under the toolkit's import folder (one built into the app, or another platform's layout) is
// passed over. The destructor waits for the thread.
class QmlPluginPreload
{
public:
    explicit QmlPluginPreload(QStringList moduleUris);
    ~QmlPluginPreload();
    QmlPluginPreload(const QmlPluginPreload &) = delete;
    QmlPluginPreload &operator=(const QmlPluginPreload &) = delete;

    // The plugin libraries a module's qmldir names, as QLibrary takes them (folder and base
    // name); a plugin's own path in the qmldir is relative to the module's folder.
    static QStringList pluginsOf(const QByteArray &qmldir, const QString &folder);

private:
    std::thread m_thread;
};
