/*
 * Runs the default camera into a video output and looks for barcodes in the frames that output's
 * sink receives. Each start() makes a new camera and stop() drops it; a frame is decoded only
 * while both camera and sink are there. The exported functions at the end also offer the same
 * decoding for a single still image.
 */
#include "CameraDevice.h"

#include <QCamera>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

// Texts as UTF-8 std::string, the form ZXing moves to.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace {

// A frame is decoded at most this often; the camera delivers far more.
constexpr int kDecodeIntervalMs = 150;

QString decode(const QImage &image, bool tryHarder)
{
    if (image.isNull())
        return {};
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into gray's pixels, so gray must live until the read is done. QImage
    // pads its rows to four bytes, hence the explicit stride: 638 pixels take 640 bytes.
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

} // namespace

CameraDevice::CameraDevice(QObject *parent) : QObject(parent) {}

CameraDevice::~CameraDevice() = default;

void CameraDevice::start(const QString &beepSound, bool tryHarder)
{
    m_tryHarder = tryHarder;
    m_beep.setSource(beepSound.isEmpty() ? QUrl() : QUrl(beepSound));
    m_camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
    m_session.setCamera(m_camera.get());
    m_camera->start();
    m_sinceDecode.start();
}

void CameraDevice::stop()
{
    if (m_camera)
        m_camera->stop();
    // The session lets go of the camera before the camera is destroyed.
    m_session.setVideoOutput(nullptr);
    m_session.setCamera(nullptr);
    m_camera.reset();
    if (m_sink)
        disconnect(m_sink, nullptr, this, nullptr);
    m_sink = nullptr;
}

void CameraDevice::setVideoOutput(QObject *videoOutput)
{
    // Frames of the earlier sink must no longer reach decodeFrame.
    if (m_sink)
        disconnect(m_sink, nullptr, this, nullptr);
    m_session.setVideoOutput(videoOutput);
    m_sink = m_session.videoSink();
    if (m_sink)
        connect(m_sink, &QVideoSink::videoFrameChanged, this, &CameraDevice::decodeFrame);
}

void CameraDevice::beep()
{
    m_beep.play();
}

void CameraDevice::decodeFrame()
{
    if (!m_camera || !m_sink || m_sinceDecode.elapsed() < kDecodeIntervalMs)
        return;
    // Restarted before decoding, so the decoding time counts towards the interval: after 40 ms of
    // work the next frame is due in 110.
    m_sinceDecode.restart();
    const QString text = decode(m_sink->videoFrame().toImage(), m_tryHarder);
    if (!text.isEmpty())
        emit decoded(text);
}

QObject *vorlano_scanner_camera(QObject *parent)
{
    return new CameraDevice(parent);
}

bool vorlano_scanner_has_camera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

// Both pointers are dereferenced unchecked, so the caller must pass valid ones; text becomes empty
// when no code is found.
void vorlano_scanner_decode(const QImage *image, bool tryHarder, QString *text)
{
    *text = decode(*image, tryHarder);
}
