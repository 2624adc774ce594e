#pragma once

#include "navigation/Screen.h"
#include "platform/WebSurface.h"

#include <QPointer>
#include <QUrl>

// A course's content or its assessment: a page of the academy site in a web surface
// below the screen's own action bar. Full site addresses are opened after the
// preparatory page has started the learner's web session.
class ViewCursoConteudo : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewCursoConteudoBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(QString tituloView READ tituloView CONSTANT FINAL)
    Q_PROPERTY(bool viewNavStyled READ viewNavStyled NOTIFY viewNavStyledChanged FINAL)

public:
    static constexpr int kBackKeyPriority = 17;
    static constexpr qreal kIosScaleExtra = 0.3;
    // The inner action bar, in design units.
    static constexpr qreal kActionBarHeight = 65;

    enum class Stage { SettingUp, Preparing, Loading, Shown, Closed };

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

    // A full address on the academy site: the site domain after the first character.
    static bool isFullSiteAddress(const QString &address);
    // Opens the learner's web session: user name and hash as query values.
    static QUrl preparatoryUrl();

    Q_INVOKABLE void btnVoltarFace_clickHandler();

signals:
    void viewNavStyledChanged();

private:
    void backKeyHandler();
    void closeSteps();
    void webView_loadCompleteHandler();
    void webView_loadFailedHandler();
    void leftWindow();

    QString m_address;
    QString m_tipo;
    Stage m_stage = Stage::SettingUp;
    QPointer<WebSurface> m_surface;
    int m_backKeyHook = 0;
    bool m_viewNavStyled = false;
    bool m_left = false;
};
