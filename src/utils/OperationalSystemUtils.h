#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Facts about the device and the build. The platform flags are fixed at build
// time (VORLANO_PLATFORM); only isMobileDevice changes at run time.
class OperationalSystemUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isAndroid READ isAndroid CONSTANT FINAL)
    Q_PROPERTY(bool isIOS READ isIOS CONSTANT FINAL)
    Q_PROPERTY(bool isWebSWF READ isWebSWF CONSTANT FINAL)
    Q_PROPERTY(bool isMobileDevice READ isMobileDevice WRITE setIsMobileDevice NOTIFY
                   isMobileDeviceChanged FINAL)

public:
    static OperationalSystemUtils *instance();
    static OperationalSystemUtils *create(QQmlEngine *, QJSEngine *);

    static bool isAndroid();
    static bool isIOS();
    static bool isWebSWF();
    static QString getDeviceSO();
    static QString getAppVersion();

    static bool isMobileDevice();
    static void setIsMobileDevice(bool value);

signals:
    void isMobileDeviceChanged(bool oldValue, bool newValue);

private:
    // Private: QML must take the one instance through create(), not make its own.
    explicit OperationalSystemUtils(QObject *parent = nullptr) : QObject(parent) {}
    static bool s_isMobileDevice;
};
