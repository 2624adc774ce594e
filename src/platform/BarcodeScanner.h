#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The device's barcode scanner: camera permission, whether it can scan here, a
// full-screen scan over the app, then one result (the scanner has closed) or a cancel
// (the user left with its return button).
class BarcodeScanner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens that scan")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openChanged FINAL)
    Q_PROPERTY(QString returnLabel READ returnLabel NOTIFY openChanged FINAL)

public:
    // Any other state the platform knows counts as granted.
    enum class Permission { NotDetermined, Denied, Granted };
    Q_ENUM(Permission)

    struct Options
    {
        bool allFormats = true; // no restriction of code kinds
        QString beepSound;      // played on a read; one of the app's own files
        bool tryHarder = true;  // the further option: slower, deeper search of each frame
        QString returnLabel;    // the button that returns to the app
    };

    using Factory = std::function<BarcodeScanner *(QObject *parent)>;
    // The platform's scanner: a picture file given on the command line, else the camera.
    static BarcodeScanner *create(QObject *parent);
    static void setFactory(Factory factory);
    // The scanner open now, if any (the inspector's scan / scanCancel reach it).
    static BarcodeScanner *openScanner();
    // Under automation the inspector stands in for the camera: a camera scanner opens (its
    // page and its return button) also on a machine without one, and reads what it is handed.
    static void setAutomated(bool automated);
    static bool isAutomated();

    using QObject::QObject;
    ~BarcodeScanner() override;

    virtual Permission cameraPermission() const = 0;
    // Answered by permissionAnswered with the new state.
    virtual void requestCameraPermission() = 0;
    virtual bool isSupported() const = 0;
    void open(const Options &options);

    bool isOpen() const { return m_open; }
    Options options() const { return m_options; }
    QString returnLabel() const { return m_options.returnLabel; }

    // A code was read: the scanner closes, then reports it. False when not open.
    Q_INVOKABLE bool deliver(const QString &text);
    // The return button. False when not open.
    Q_INVOKABLE bool cancel();

signals:
    void permissionAnswered(BarcodeScanner::Permission state);
    void result(const QString &text);
    void cancelled();
    void openChanged();

protected:
    // Starts scanning (camera, picture); the base class has marked the scanner open.
    virtual void start() = 0;
    // Stops scanning; the scanner is closed already.
    virtual void stop() {}
    void setOpen(bool open);

private:
    bool m_open = false;
    Options m_options;
};

// The camera, its frames decoded with ZXing, on a full-screen page of the main window
// with the return button; a beep on a read. The camera itself lives in the scanner library,
// loaded at the first use.
class CameraBarcodeScanner : public BarcodeScanner
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens that scan")

public:
    explicit CameraBarcodeScanner(QObject *parent = nullptr);
    ~CameraBarcodeScanner() override;

    Permission cameraPermission() const override;
    void requestCameraPermission() override;
    bool isSupported() const override;

    // The page's video output: camera frames go there and are decoded from there.
    Q_INVOKABLE void setVideoOutput(QObject *videoOutput);

protected:
    void start() override;
    void stop() override;

private slots:
    // A code in a camera frame.
    void decoded(const QString &text);

private:
    // The library's camera, made at the first start (null when the library is missing).
    QObject *device();
    QPointer<QObject> m_device;
};

// Decodes one picture file with ZXing: the scanner of a desktop without a camera
// (--scan-image FILE) and of the tests. A picture without a code counts as a cancel.
class ImageBarcodeScanner : public BarcodeScanner
{
    Q_OBJECT
public:
    explicit ImageBarcodeScanner(QString path, QObject *parent = nullptr);

    // The picture every scanner of this run reads (the command line's --scan-image).
    static void setImagePath(const QString &path);
    static QString imagePath();

    Permission cameraPermission() const override { return Permission::Granted; }
    void requestCameraPermission() override;
    bool isSupported() const override;

protected:
    void start() override;

private:
    QString m_path;
};

// Decodes the first code of any kind in the picture; empty when there is none.
QString decodeBarcode(const class QImage &image, bool tryHarder = true);

// The page of the open camera scanner, for the main window to draw.
class ScannerPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(CameraBarcodeScanner *scanner READ scanner NOTIFY scannerChanged FINAL)

public:
    static ScannerPage *instance();
    static ScannerPage *create(class QQmlEngine *, class QJSEngine *);
    CameraBarcodeScanner *scanner() const { return m_scanner; }
    void setScanner(CameraBarcodeScanner *scanner);

signals:
    void scannerChanged();

private:
    // Private, so QML takes the one instance through create().
    ScannerPage() = default;
    QPointer<CameraBarcodeScanner> m_scanner;
};
