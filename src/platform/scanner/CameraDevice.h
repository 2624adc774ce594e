#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QMediaCaptureSession>
#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QString>

#include <memory>

class QCamera;
class QVideoSink;

// The camera side of the scanner, in a library of its own: the app loads it (and the
// multimedia and barcode libraries behind it) at the first scan, not at start-up. The app
// reaches it only through the functions below and this object's slots and signal.
class CameraDevice : public QObject
{
    Q_OBJECT
public:
    explicit CameraDevice(QObject *parent = nullptr);
    ~CameraDevice() override;

public slots:
    void start(const QString &beepSound, bool tryHarder);
    void stop();
    void setVideoOutput(QObject *videoOutput);
    // The beep of a read, once the scanner has taken the code.
    void beep();

signals:
    // A code was read in a frame; the device keeps running until stopped.
    void decoded(const QString &text);

private:
    void decodeFrame();

    QMediaCaptureSession m_session;
    std::unique_ptr<QCamera> m_camera;
    QPointer<QVideoSink> m_sink;
    QSoundEffect m_beep;
    QElapsedTimer m_sinceDecode;
    bool m_tryHarder = true;
};

// The library's entry points, looked up by name.
extern "C" {
Q_DECL_EXPORT QObject *vorlano_scanner_camera(QObject *parent);
Q_DECL_EXPORT bool vorlano_scanner_has_camera();
Q_DECL_EXPORT void vorlano_scanner_decode(const QImage *image, bool tryHarder, QString *text);
}
