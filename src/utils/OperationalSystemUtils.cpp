/*
 * Answers platform questions from compile-time macros and keeps one run-time flag,
 * s_isMobileDevice, behind static functions. The single instance gives QML an object to bind to
 * and the change signal a sender.
 */
#include "OperationalSystemUtils.h"

#include <QQmlEngine>

bool OperationalSystemUtils::s_isMobileDevice = true;

OperationalSystemUtils *OperationalSystemUtils::instance()
{
    static auto *self = new OperationalSystemUtils;
    return self;
}

OperationalSystemUtils *OperationalSystemUtils::create(QQmlEngine *, QJSEngine *)
{
    // C++ callers share this function static, so the QML engine must not take ownership and delete
    // it.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

bool OperationalSystemUtils::isAndroid()
{
#if defined(VORLANO_PLATFORM_ANDROID)
    return true;
#else
    return false;
#endif
}

bool OperationalSystemUtils::isIOS()
{
#if defined(VORLANO_PLATFORM_IOS)
    return true;
#else
    return false;
#endif
}

bool OperationalSystemUtils::isWebSWF()
{
#if defined(VORLANO_PLATFORM_WEB)
    return true;
#else
    return false;
#endif
}

QString OperationalSystemUtils::getDeviceSO()
{
    if (isIOS())
        return QStringLiteral("IOS");
    if (isAndroid())
        return QStringLiteral("Android");
    return QStringLiteral("WEB");
}

QString OperationalSystemUtils::getAppVersion()
{
    return QStringLiteral(VORLANO_APP_VERSION);
}

bool OperationalSystemUtils::isMobileDevice()
{
    return s_isMobileDevice;
}

void OperationalSystemUtils::setIsMobileDevice(bool value)
{
    if (value == s_isMobileDevice)
        return;
    const bool old = s_isMobileDevice;
    // Stored before the signal, so a slot that calls isMobileDevice() already gets the new value.
    s_isMobileDevice = value;
    emit instance()->isMobileDeviceChanged(old, value);
}
