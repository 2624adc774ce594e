// The QML plugin preload: which libraries a qmldir names, and that they are really loaded.
#include "platform/QmlPluginPreload.h"

#include <QLibraryInfo>
#include <QTest>

#include <dlfcn.h>

// Covers the preload from two sides: pluginsOf() as a plain function from qmldir text and module
// folder to library paths, and a real preload whose effect is observed through the dynamic loader.
// The second part depends on the process state, so the controls' library must not have been loaded
// before that test runs.
class tst_plugin_preload : public QObject
{
    Q_OBJECT

private slots:
    void pluginsOf_data()
    {
        QTest::addColumn<QByteArray>("qmldir");
        QTest::addColumn<QStringList>("plugins");
        QTest::addRow("plugin") << QByteArray("module A.B\nlinktarget Qt6::p\nplugin p\n")
                                << QStringList{"/m/A/B/p"};
        QTest::addRow("optional plugin, spaces and CRLF")
            << QByteArray("module A.B\r\n  optional   plugin  p \r\nclassname C\r\n")
            << QStringList{"/m/A/B/p"};
        // The folder is taken relative to the module's: /m/A/B plus ../../lib gives /m/lib/p, with
        // the dots resolved.
        QTest::addRow("plugin with its own folder")
            << QByteArray("plugin p ../../lib\n") << QStringList{"/m/lib/p"};
        QTest::addRow("two plugins")
            << QByteArray("plugin p\nplugin q\n") << QStringList{"/m/A/B/p", "/m/A/B/q"};
        QTest::addRow("no plugin: imports, types, a bare keyword")
            << QByteArray("module A.B\nimport QtQuick auto\ndepends QtQml\nplugin\n"
                          "Thing 1.0 Thing.qml\n# plugin commented\n")
            << QStringList{};
    }
    void pluginsOf()
    {
        QFETCH(QByteArray, qmldir);
        QFETCH(QStringList, plugins);
        QCOMPARE(QmlPluginPreload::pluginsOf(qmldir, QStringLiteral("/m/A/B")), plugins);
    }

    // The controls' plugin is not in this process until the preload has run; an unknown module
    // is passed over.
    void loadsTheModulesPlugins()
    {
        const QByteArray controls =
            (QLibraryInfo::path(QLibraryInfo::QmlImportsPath) +
             QStringLiteral("/QtQuick/Controls/libqtquickcontrols2plugin.so"))
                .toLocal8Bit();
        // RTLD_NOLOAD loads nothing: it yields a handle only for a library already in the process.
        QVERIFY2(!dlopen(controls.constData(), RTLD_LAZY | RTLD_NOLOAD), "loaded beforehand");
        {
            const QmlPluginPreload preload(
                {QStringLiteral("No.Such.Module"), QStringLiteral("QtQuick.Controls")});
        }
        // The preload object is destroyed by now, so the library has to outlive it.
        void *handle = dlopen(controls.constData(), RTLD_LAZY | RTLD_NOLOAD);
        QVERIFY(handle);
        // A successful RTLD_NOLOAD open still takes a reference, given back here.
        dlclose(handle);
    }
};

QTEST_GUILESS_MAIN(tst_plugin_preload)
#include "tst_plugin_preload.moc"
