#pragma once

#include "navigation/Screen.h"
#include "platform/WebSurface.h"
#include "platform/WebSurfaceFailure.h"

#include <QPointer>
#include <QUrl>

// A course's content or its assessment: a page of the academy site in a web surface
// below the screen's own action bar. Full site addresses are opened after the
// preparatory page has started the learner's web session. The learner's user name and
// hash only ever go to the site itself.
class ViewCursoConteudo : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewCursoConteudoBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(QString tituloView READ tituloView CONSTANT FINAL)
    Q_PROPERTY(bool viewNavStyled READ viewNavStyled NOTIFY viewNavStyledChanged FINAL)
    Q_PROPERTY(WebSurfaceFailure *pageFailure READ pageFailure CONSTANT FINAL)

public:
    static constexpr int kBackKeyPriority = 17;
    static constexpr qreal kIosScaleExtra = 0.3;
    // The inner action bar, in design units.
    static constexpr qreal kActionBarHeight = 65;

    enum class Stage { SettingUp, Preparing, Loading, Shown, Failed, Closed };
    // How an address is opened: on the site after the preparatory page, after the base URL,
    // on another host without the learner's credentials, or not at all.
    enum class AddressKind { Site, Relative, Foreign, Refused };

    // data: the content descriptor, "address||kind".
    explicit ViewCursoConteudo(const QVariant &data);
    ~ViewCursoConteudo() override;

    void creationComplete() override;

    QString address() const { return m_address; }
    QString tipo() const { return m_tipo; }
    Stage stage() const { return m_stage; }
    WebSurface *surface() const { return m_surface; }
    QString tituloView() const;
    bool viewNavStyled() const { return m_viewNavStyled; }
    WebSurfaceFailure *pageFailure() const { return m_failure; }

    static AddressKind addressKind(const QString &address);
    // A full address on the academy site: an http(s) address with the base URL's scheme,
    // host and port.
    static bool isFullSiteAddress(const QString &address);
    // Whether the learner's credentials may travel to the address: the base URL's scheme,
    // host and port, over https or over http to a loopback host.
    static bool isSiteUrl(const QUrl &url);
    // What is loaded for an address (after the preparatory page for a site address); empty
    // for one that is refused.
    static QUrl targetUrl(const QString &address);
    // Opens the learner's web session: user name and hash as query values.
    static QUrl preparatoryUrl();

    Q_INVOKABLE void btnVoltarFace_clickHandler();
    // The failed-page message's button: the loading steps again.
    Q_INVOKABLE void btnTentarNovamente_clickHandler();

signals:
    void viewNavStyledChanged();

private:
    void backKeyHandler();
    void closeSteps();
    void loadingSteps();
    void pageLoadedSteps();
    void webView_loadCompleteHandler();
    void webView_loadFailedHandler();
    void leftWindow();

    QString m_address;
    QString m_tipo;
    Stage m_stage = Stage::SettingUp;
    // What was loading when the last load failed.
    Stage m_failedWhile = Stage::SettingUp;
    QPointer<WebSurface> m_surface;
    WebSurfaceFailure *m_failure = nullptr;
    int m_backKeyHook = 0;
    bool m_viewNavStyled = false;
    bool m_left = false;
};
