/*
 * Chooses a scanner and carries each scan from open() to either a result or a cancel. The base
 * class owns the open state and the order of the signals, while a subclass supplies start() and
 * stop() and ends its scan through deliver() or cancel(). The camera and the decoder are reached
 * through three functions resolved at run time, so this code talks to the camera object by method
 * name only. The factory, the open scanner, the automation flag and the picture path are shared by
 * the whole process and are not locked. A factory or picture path affects only scanners created
 * after it is set.
 */
#include "BarcodeScanner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QQmlEngine>
#include <QTimer>

#if defined(Q_OS_ANDROID)
#include <QFutureWatcher>
#include <QtCore/private/qandroidextras_p.h>
#endif

namespace {

BarcodeScanner::Factory &factory()
{
    static BarcodeScanner::Factory make;
    return make;
}

// The scanner opened last. If A is open and B opens, this becomes B, and closing A afterwards
// leaves it at B.
QPointer<BarcodeScanner> &current()
{
    static QPointer<BarcodeScanner> scanner;
    return scanner;
}

bool s_automated = false;

QString &scanImage()
{
    static QString path;
    return path;
}

// The camera and the decoder, with the multimedia and barcode libraries they need, are
// loaded at the first scan: none of it is wanted at start-up. Looked up beside the program
// (where a build and a package put it), then in the build's own folder (the tests).
struct ScannerLibrary
{
    using MakeCamera = QObject *(*)(QObject *);
    using HasCamera = bool (*)();
    using Decode = void (*)(const QImage *, bool, QString *);
    MakeCamera makeCamera = nullptr;
    HasCamera hasCamera = nullptr;
    Decode decode = nullptr;
};

// The search runs once and its outcome is kept for the run, a failure included: a library put in
// place later is not noticed.
const ScannerLibrary &scannerLibrary()
{
    static const ScannerLibrary loaded = [] {
        ScannerLibrary entry;
        const QStringList places = {QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/vorlano_scanner"),
#ifdef VORLANO_SCANNER_DIR
                                    QStringLiteral(VORLANO_SCANNER_DIR "/vorlano_scanner"),
#endif
                                    QStringLiteral("vorlano_scanner")};
        for (const QString &place : places) {
            // Destroying a QLibrary does not unload what it loaded, so the resolved pointers stay
            // valid after this local goes.
            QLibrary library(place);
            if (!library.load())
                continue;
            entry.makeCamera = reinterpret_cast<ScannerLibrary::MakeCamera>(
                library.resolve("vorlano_scanner_camera"));
            entry.hasCamera = reinterpret_cast<ScannerLibrary::HasCamera>(
                library.resolve("vorlano_scanner_has_camera"));
            entry.decode =
                reinterpret_cast<ScannerLibrary::Decode>(library.resolve("vorlano_scanner_decode"));
            if (entry.makeCamera && entry.hasCamera && entry.decode)
                return entry;
            // All three functions or none: without the reset, a partial set from the last library
            // that loaded would be returned after the loop.
            entry = {};
        }
        qWarning("scanner: the scanner library is missing; no code can be read");
        return entry;
    }();
    return loaded;
}

bool cameraPresent()
{
    return scannerLibrary().hasCamera && scannerLibrary().hasCamera();
}

} // namespace

// ---- BarcodeScanner -------------------------------------------------------------

BarcodeScanner *BarcodeScanner::create(QObject *parent)
{
    // An installed factory wins over a picture path, and a picture path over the camera.
    if (factory())
        return factory()(parent);
    if (!ImageBarcodeScanner::imagePath().isEmpty())
        return new ImageBarcodeScanner(ImageBarcodeScanner::imagePath(), parent);
    return new CameraBarcodeScanner(parent);
}

void BarcodeScanner::setFactory(Factory make)
{
    factory() = std::move(make);
}

BarcodeScanner *BarcodeScanner::openScanner()
{
    return current();
}

void BarcodeScanner::setAutomated(bool automated)
{
    s_automated = automated;
}

bool BarcodeScanner::isAutomated()
{
    return s_automated;
}

BarcodeScanner::~BarcodeScanner()
{
    // A QPointer is cleared only in the QObject destructor, which runs later; until then
    // openScanner() would hand out a half-destroyed scanner.
    if (current() == this)
        current() = nullptr;
}

void BarcodeScanner::open(const Options &options)
{
    if (m_open)
        return;
    // Stored before setOpen(), because openChanged also announces returnLabel and its readers must
    // find the new one.
    m_options = options;
    setOpen(true);
    start();
}

bool BarcodeScanner::deliver(const QString &text)
{
    if (!m_open)
        return false;
    // Closed and stopped before the signal, so a handler of result may open this scanner again
    // without the new scan being stopped on return. A second code for the same scan finds it
    // closed and gets false.
    setOpen(false);
    stop();
    emit result(text);
    return true;
}

bool BarcodeScanner::cancel()
{
    if (!m_open)
        return false;
    setOpen(false);
    stop();
    emit cancelled();
    return true;
}

void BarcodeScanner::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    if (open)
        current() = this;
    else if (current() == this)
        current() = nullptr;
    // Emitted after both the flag and the shared pointer have changed, so handlers see them agree.
    emit openChanged();
}

// ---- decoding -------------------------------------------------------------------

QString decodeBarcode(const QImage &image, bool tryHarder)
{
    // An empty text therefore means no picture, no library or no code; callers cannot tell which.
    if (image.isNull() || !scannerLibrary().decode)
        return {};
    QString text;
    scannerLibrary().decode(&image, tryHarder, &text);
    return text;
}

// ---- CameraBarcodeScanner ---------------------------------------------------------

CameraBarcodeScanner::CameraBarcodeScanner(QObject *parent) : BarcodeScanner(parent) {}

CameraBarcodeScanner::~CameraBarcodeScanner()
{
    // The page's QPointer would become null silently; clearing it here emits scannerChanged. The
    // comparison leaves another scanner's page alone.
    if (ScannerPage::instance()->scanner() == this)
        ScannerPage::instance()->setScanner(nullptr);
}

#if defined(Q_OS_ANDROID)
namespace {
BarcodeScanner::Permission fromAndroid(QtAndroidPrivate::PermissionResult result)
{
    switch (result) {
    case QtAndroidPrivate::Undetermined:
        return BarcodeScanner::Permission::NotDetermined;
    case QtAndroidPrivate::Denied:
        return BarcodeScanner::Permission::Denied;
    default:
        return BarcodeScanner::Permission::Granted;
    }
}
} // namespace

BarcodeScanner::Permission CameraBarcodeScanner::cameraPermission() const
{
    return fromAndroid(QtAndroidPrivate::checkPermission(QtAndroidPrivate::Camera).result());
}

void CameraBarcodeScanner::requestCameraPermission()
{
    // Owned by the scanner, so an answer that comes after its destruction is dropped.
    auto *watcher = new QFutureWatcher<QtAndroidPrivate::PermissionResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        emit permissionAnswered(fromAndroid(watcher->result()));
    });
    // Set after the connection, so that a future which finishes at once is still reported.
    watcher->setFuture(QtAndroidPrivate::requestPermission(QtAndroidPrivate::Camera));
}
#else
BarcodeScanner::Permission CameraBarcodeScanner::cameraPermission() const
{
    // A desktop grants the camera to every program; iOS asks the user itself when the
    // camera first starts.
    return Permission::Granted;
}

void CameraBarcodeScanner::requestCameraPermission()
{
    // Answered from the event loop, so permissionAnswered comes after this call has returned,
    // never inside it.
    QTimer::singleShot(0, this, [this] { emit permissionAnswered(cameraPermission()); });
}
#endif

bool CameraBarcodeScanner::isSupported() const
{
    // Automation is tested first, so the library is not loaded just to answer this.
    return isAutomated() || cameraPresent();
}

QObject *CameraBarcodeScanner::device()
{
    // Without a camera (a desktop under automation) the page shows, and nothing is filmed.
    if (!m_device && scannerLibrary().makeCamera && cameraPresent()) {
        m_device = scannerLibrary().makeCamera(this);
        // Connected by signature text because the camera's class is unknown here; a mismatch shows
        // only at run time.
        connect(m_device, SIGNAL(decoded(QString)), this, SLOT(decoded(QString)));
    }
    return m_device;
}

void CameraBarcodeScanner::start()
{
    if (QObject *camera = device())
        QMetaObject::invokeMethod(camera, "start", Q_ARG(QString, options().beepSound),
                                  Q_ARG(bool, options().tryHarder));
    ScannerPage::instance()->setScanner(this);
}

void CameraBarcodeScanner::stop()
{
    // Uses the member, not device(), so that stopping never creates a camera.
    if (m_device)
        QMetaObject::invokeMethod(m_device, "stop");
    ScannerPage::instance()->setScanner(nullptr);
}

void CameraBarcodeScanner::setVideoOutput(QObject *videoOutput)
{
    // Goes through device(), so an output given before the first start() still reaches the camera.
    if (QObject *camera = device())
        QMetaObject::invokeMethod(camera, "setVideoOutput", Q_ARG(QObject *, videoOutput));
}

void CameraBarcodeScanner::decoded(const QString &text)
{
    // A frame decoded after the scan was closed is dropped, without a beep.
    if (!isOpen())
        return;
    QMetaObject::invokeMethod(m_device, "beep");
    // Last, since a handler of result may delete this scanner.
    deliver(text);
}

// ---- ImageBarcodeScanner ----------------------------------------------------------

ImageBarcodeScanner::ImageBarcodeScanner(QString path, QObject *parent)
    : BarcodeScanner(parent), m_path(std::move(path))
{}

void ImageBarcodeScanner::setImagePath(const QString &path)
{
    scanImage() = path;
}

QString ImageBarcodeScanner::imagePath()
{
    return scanImage();
}

void ImageBarcodeScanner::requestCameraPermission()
{
    QTimer::singleShot(0, this, [this] { emit permissionAnswered(Permission::Granted); });
}

bool ImageBarcodeScanner::isSupported() const
{
    // Checks only that the file can be read; whether it is a picture with a code shows at the
    // scan.
    return QFileInfo(m_path).isReadable();
}

void ImageBarcodeScanner::start()
{
    // Reported from the event loop, as a camera would: the screen has finished opening.
    QTimer::singleShot(0, this, [this] {
        // The scan may have been cancelled before the timer fired.
        if (!isOpen())
            return;
        // A file that is no picture gives a null image and so an empty text, which ends as a
        // cancel.
        const QString text = decodeBarcode(QImage(m_path), options().tryHarder);
        if (text.isEmpty()) {
            qWarning("scanner: no code found in the picture");
            cancel();
            return;
        }
        deliver(text);
    });
}

// ---- ScannerPage ------------------------------------------------------------------

ScannerPage *ScannerPage::instance()
{
    // Never deleted, so a scanner destroyed late in shutdown can still reach the page.
    static auto *self = new ScannerPage;
    return self;
}

ScannerPage *ScannerPage::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine could take ownership and delete the instance that the scanners
    // go on using.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void ScannerPage::setScanner(CameraBarcodeScanner *scanner)
{
    if (scanner == m_scanner)
        return;
    m_scanner = scanner;
    emit scannerChanged();
}
