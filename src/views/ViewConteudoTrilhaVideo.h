#pragma once

#include "navigation/Screen.h"
#include "platform/WebSurface.h"
#include "platform/WebSurfaceFailure.h"

#include <QPointer>
#include <QUrl>

// A video of a learning track: the content record's page, loaded unchanged, in a web
// surface from below both bars (the shell's, which stays, and the screen's own) to the
// window's bottom. Only web addresses are loaded.
class ViewConteudoTrilhaVideo : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewConteudoTrilhaVideoBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(bool viewNavStyled READ viewNavStyled NOTIFY viewNavStyledChanged FINAL)
    Q_PROPERTY(WebSurfaceFailure *pageFailure READ pageFailure CONSTANT FINAL)

public:
    static constexpr int kBackKeyPriority = 17;
    static constexpr qreal kIosScaleExtra = 0.5;
    // The inner action bar, in design units.
    static constexpr qreal kActionBarHeight = 65;
    // The shell's action bar above it, in design units.
    static constexpr qreal kAppBarHeight = 65;

    // data: the track's content record (its `url`).
    explicit ViewConteudoTrilhaVideo(const QVariant &data);
    ~ViewConteudoTrilhaVideo() override;

    void creationComplete() override;

    QUrl url() const { return m_url; }
    WebSurface *surface() const { return m_surface; }
    bool viewNavStyled() const { return m_viewNavStyled; }
    bool isClosed() const { return m_closed; }
    WebSurfaceFailure *pageFailure() const { return m_failure; }

    // The `url` of a content record handed as the screen's data.
    static QString contentUrl(const QVariant &data);

    Q_INVOKABLE void btnVoltarFace_clickHandler();
    // The failed-page message's button: the page placed and loaded again.
    Q_INVOKABLE void btnTentarNovamente_clickHandler();

signals:
    void viewNavStyledChanged();

private:
    void closeSteps();
    void showPage();
    void webView_loadCompleteHandler();
    void webView_loadFailedHandler();
    void leftWindow();

    QUrl m_url;
    QPointer<WebSurface> m_surface;
    WebSurfaceFailure *m_failure = nullptr;
    bool m_viewNavStyled = false;
    bool m_closed = false;
    bool m_left = false;
};
