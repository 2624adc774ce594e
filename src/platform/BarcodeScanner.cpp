#include "BarcodeScanner.h"

#include <QCamera>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QQmlEngine>
#include <QSoundEffect>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

// Texts as UTF-8 std::string, the form ZXing moves to.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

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

QPointer<BarcodeScanner> &current()
{
    static QPointer<BarcodeScanner> scanner;
    return scanner;
}

QString &scanImage()
{
    static QString path;
    return path;
}

// A frame is decoded at most this often; the camera delivers far more.
constexpr int kDecodeIntervalMs = 150;

} // namespace

// ---- BarcodeScanner -------------------------------------------------------------

BarcodeScanner *BarcodeScanner::create(QObject *parent)
{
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

BarcodeScanner::~BarcodeScanner()
{
    if (current() == this)
        current() = nullptr;
}

void BarcodeScanner::open(const Options &options)
{
    if (m_open)
        return;
    m_options = options;
    setOpen(true);
    start();
}

bool BarcodeScanner::deliver(const QString &text)
{
    if (!m_open)
        return false;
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
    emit openChanged();
}

// ---- decoding -------------------------------------------------------------------

QString decodeBarcode(const QImage &image, bool tryHarder)
{
    if (image.isNull())
        return {};
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    // No formats named: every kind of code is read.
    hints.setTryHarder(tryHarder);
    hints.setTryRotate(tryHarder);
    const ZXing::Result found = ZXing::ReadBarcode(view, hints);
    if (!found.isValid())
        return {};
    return QString::fromStdString(found.text());
}

// ---- CameraBarcodeScanner ---------------------------------------------------------

struct CameraBarcodeScanner::Camera
{
    QMediaCaptureSession session;
    std::unique_ptr<QCamera> camera;
    QPointer<QVideoSink> sink;
    QSoundEffect beep;
    QElapsedTimer sinceDecode;
};

CameraBarcodeScanner::CameraBarcodeScanner(QObject *parent)
    : BarcodeScanner(parent), d(std::make_unique<Camera>())
{}

CameraBarcodeScanner::~CameraBarcodeScanner()
{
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
    auto *watcher = new QFutureWatcher<QtAndroidPrivate::PermissionResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        emit permissionAnswered(fromAndroid(watcher->result()));
    });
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
    QTimer::singleShot(0, this, [this] { emit permissionAnswered(cameraPermission()); });
}
#endif

bool CameraBarcodeScanner::isSupported() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void CameraBarcodeScanner::start()
{
    d->beep.setSource(options().beepSound.isEmpty() ? QUrl() : QUrl(options().beepSound));
    d->camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
    d->session.setCamera(d->camera.get());
    d->camera->start();
    d->sinceDecode.start();
    ScannerPage::instance()->setScanner(this);
}

void CameraBarcodeScanner::stop()
{
    if (d->camera)
        d->camera->stop();
    d->session.setVideoOutput(nullptr);
    d->session.setCamera(nullptr);
    d->camera.reset();
    if (d->sink)
        disconnect(d->sink, nullptr, this, nullptr);
    d->sink = nullptr;
    ScannerPage::instance()->setScanner(nullptr);
}

void CameraBarcodeScanner::setVideoOutput(QObject *videoOutput)
{
    if (d->sink)
        disconnect(d->sink, nullptr, this, nullptr);
    d->session.setVideoOutput(videoOutput);
    d->sink = d->session.videoSink();
    if (d->sink)
        connect(d->sink, &QVideoSink::videoFrameChanged, this, &CameraBarcodeScanner::decodeFrame);
}

void CameraBarcodeScanner::decodeFrame()
{
    if (!isOpen() || !d->sink || d->sinceDecode.elapsed() < kDecodeIntervalMs)
        return;
    d->sinceDecode.restart();
    const QString text = decodeBarcode(d->sink->videoFrame().toImage(), options().tryHarder);
    if (text.isEmpty())
        return;
    d->beep.play();
    deliver(text);
}

// ---- ImageBarcodeScanner ----------------------------------------------------------

ImageBarcodeScanner::ImageBarcodeScanner(const QString &path, QObject *parent)
    : BarcodeScanner(parent), m_path(path)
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
    return QFileInfo(m_path).isReadable();
}

void ImageBarcodeScanner::start()
{
    // Reported from the event loop, as a camera would: the screen has finished opening.
    QTimer::singleShot(0, this, [this] {
        if (!isOpen())
            return;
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
    static auto *self = new ScannerPage;
    return self;
}

ScannerPage *ScannerPage::create(QQmlEngine *, QJSEngine *)
{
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
