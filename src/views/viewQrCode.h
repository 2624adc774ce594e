#pragma once

#include "navigation/Screen.h"
#include "platform/BarcodeScanner.h"
#include "platform/WebSurface.h"
#include "platform/WebSurfaceFailure.h"

#include <QPointer>

// The QR code screen: asks for the camera, opens the scanner at once and shows the page
// behind a read code in a web surface below the app's action bar.
class viewQrCode : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewQrCodeBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(QString stateName READ stateName NOTIFY stageChanged FINAL)
    Q_PROPERTY(WebSurfaceFailure *pageFailure READ pageFailure CONSTANT FINAL)

public:
    static constexpr int kBackKeyPriority = 15;
    static constexpr qreal kIosScaleExtra = 0.5;
    // The app's action bar, in design units: the page starts below it.
    static constexpr qreal kActionBarHeight = 65;
    static constexpr const char *kBeepSound = "qrc:/sounds/beep.wav";

    enum class Stage { Starting, AskingPermission, Scanning, Idle, ShowingPage, Closed };

    explicit viewQrCode(const QVariant &data = {});
    ~viewQrCode() override;

    void creationComplete() override;

    Stage stage() const { return m_stage; }
    QString stateName() const;
    BarcodeScanner *scanner() const { return m_scanner; }
    WebSurface *surface() const { return m_surface; }
    WebSurfaceFailure *pageFailure() const { return m_failure; }

    Q_INVOKABLE void btnVoltarFace_clickHandler();
    // The failed-page message's button: the code's page loaded again.
    Q_INVOKABLE void btnTentarNovamente_clickHandler();

signals:
    void stageChanged();

private:
    void setStage(Stage stage);
    void permission_resultHandler(BarcodeScanner::Permission state);
    void openScanner();
    void scanner_resultHandler(const QString &text);
    void scanner_cancelHandler();
    void closeSteps();
    void showPage();
    void webView_loadCompleteHandler();
    void webView_loadFailedHandler();
    void leftWindow();

    Stage m_stage = Stage::Starting;
    QPointer<BarcodeScanner> m_scanner;
    QPointer<WebSurface> m_surface;
    WebSurfaceFailure *m_failure = nullptr;
    QUrl m_address;
    bool m_left = false;
};
