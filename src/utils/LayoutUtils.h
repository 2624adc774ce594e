#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The app's theme: every named colour and picture, fixed at build time. Colours
// are 24-bit RGB values in C++ and `color` properties in QML; pictures are
// resource URLs.
class LayoutUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // moc needs the properties spelled out; ThemeTable.inc holds the values.
    // clang-format off
    Q_PROPERTY(QColor colorPageLoginBackground READ colorPageLoginBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorPageDefaultBackground READ colorPageDefaultBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorAlertBackground READ colorAlertBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFooterBorder READ colorFooterBorderColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontDarkPages READ colorFontDarkPagesColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontLightPages READ colorFontLightPagesColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontWarningMessage READ colorFontWarningMessageColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorVerticalMenuBackground READ colorVerticalMenuBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorVerticalMenuSelectedBackground READ colorVerticalMenuSelectedBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorVerticalMenuButtonBorder READ colorVerticalMenuButtonBorderColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorVerticalMenuBackgroundBlue READ colorVerticalMenuBackgroundBlueColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorVerticalMenuBackgroundWhite READ colorVerticalMenuBackgroundWhiteColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorButtonDefault READ colorButtonDefaultColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorButtonDefaultDown READ colorButtonDefaultDownColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorButtonDefaultDisabled READ colorButtonDefaultDisabledColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorButtonDefaultFont READ colorButtonDefaultFontColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorButtonVerdeAgua READ colorButtonVerdeAguaColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorButtonMudarFonteBackground READ colorButtonMudarFonteBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorButtonFontLicoes READ colorButtonFontLicoesColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorButtonListaDeAulasBackground READ colorButtonListaDeAulasBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorButtonListaDeLicoesBackground READ colorButtonListaDeLicoesBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorActionBarDefault READ colorActionBarDefaultColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorActionBarDefaultButton READ colorActionBarDefaultButtonColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorActionBarCatalogBackground READ colorActionBarCatalogBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorActionBarCatalogButton READ colorActionBarCatalogButtonColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorActionBarCoursesBackground READ colorActionBarCoursesBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorActionBarCoursesButton READ colorActionBarCoursesButtonColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorActionBarMessagesBackground READ colorActionBarMessagesBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorActionBarMessagesButton READ colorActionBarMessagesButtonColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorActionBarProfileItens READ colorActionBarProfileItensColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorActionBarMedalsNotEnabled READ colorActionBarMedalsNotEnabledColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontCursoConcluido READ colorFontCursoConcluidoColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontCursoNaoConcluido READ colorFontCursoNaoConcluidoColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontRespostaCorreta READ colorFontRespostaCorretaColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontRespostaIncorreta READ colorFontRespostaIncorretaColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorListMyMessagesBackgroundRead READ colorListMyMessagesBackgroundReadColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorListMyMessagesBackgroundUnRead READ colorListMyMessagesBackgroundUnReadColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorMyMessagensBackground READ colorMyMessagensBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontUserMessages READ colorFontUserMessagesColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorListMyCoursesBackground READ colorListMyCoursesBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorListCatalogCoursesBackground READ colorListCatalogCoursesBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorCatalogCourseItemBackground READ colorCatalogCourseItemBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorListCatalogCoursesWhiteBackground READ colorListCatalogCoursesWhiteBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontCatalogMenu READ colorFontCatalogMenuColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontMedalsBackground READ colorFontMedalsBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontMedalsBackground2 READ colorFontMedalsBackground2Color CONSTANT FINAL)
    Q_PROPERTY(QColor colorInputTextFont READ colorInputTextFontColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorInputTextBackground READ colorInputTextBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorHomeBackgroudTopGroup READ colorHomeBackgroudTopGroupColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorHomeBackgroudBottonLeftGroup READ colorHomeBackgroudBottonLeftGroupColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorHomeBackgroudBottonRightGroup READ colorHomeBackgroudBottonRightGroupColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorInputTextPlaceholder READ colorInputTextPlaceholderColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorInputTextBorder READ colorInputTextBorderColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontCourseDescription READ colorFontCourseDescriptionColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontCourseRowDescription READ colorFontCourseRowDescriptionColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorListMyCoursesWhiteBackground READ colorListMyCoursesWhiteBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorLaunchCardBackground READ colorLaunchCardBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorLaunchCardBorder READ colorLaunchCardBorderColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorLaunchPictureBackground READ colorLaunchPictureBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorWindowBackground READ colorWindowBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorBusyOverlay READ colorBusyOverlayColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorBusyPanel READ colorBusyPanelColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorMenuShade READ colorMenuShadeColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorMenuTab READ colorMenuTabColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorMenuTabDown READ colorMenuTabDownColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorHomeSummaryInset READ colorHomeSummaryInsetColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorHomeFigureCaption READ colorHomeFigureCaptionColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorSlideDotCurrent READ colorSlideDotCurrentColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorSlideDot READ colorSlideDotColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorSlideShadeStrong READ colorSlideShadeStrongColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorSlideShadeSoft READ colorSlideShadeSoftColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorSlideShadeClear READ colorSlideShadeClearColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorSlideTitleShadow READ colorSlideTitleShadowColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorSlideText READ colorSlideTextColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorAlertCloseMark READ colorAlertCloseMarkColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorAlertDivider READ colorAlertDividerColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorAlertButtonFont READ colorAlertButtonFontColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorAlertButtonDown READ colorAlertButtonDownColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorAlertButtonBackground READ colorAlertButtonBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorAlertModalShade READ colorAlertModalShadeColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFontLoginSubtitle READ colorFontLoginSubtitleColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorVerticalMenuBackdrop READ colorVerticalMenuBackdropColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorScannerBackground READ colorScannerBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorListTracksBackground READ colorListTracksBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorTrackCardBackground READ colorTrackCardBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorTrackContentCourse READ colorTrackContentCourseColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorTrackContentVideo READ colorTrackContentVideoColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorTrackContentAssessment READ colorTrackContentAssessmentColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorTrackContentOther READ colorTrackContentOtherColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorTrackStatusBackground READ colorTrackStatusBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorOfflineBandBackground READ colorOfflineBandBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorOfflineBandFont READ colorOfflineBandFontColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFocusFrame READ colorFocusFrameColor CONSTANT FINAL)
    Q_PROPERTY(QColor colorFocusFrameHalo READ colorFocusFrameHaloColor CONSTANT FINAL)
    Q_PROPERTY(QUrl imageMainLogo READ imageMainLogoUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl imageIconButtonMenu READ imageIconButtonMenuUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl imageIconButtonLogin READ imageIconButtonLoginUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl imageIconFacebookButtonLogin READ imageIconFacebookButtonLoginUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl imageIconMedal READ imageIconMedalUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl imageIconMedalEnabled READ imageIconMedalEnabledUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl imageIconMedalNotEnabled READ imageIconMedalNotEnabledUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl imageCheckBoxSelected READ imageCheckBoxSelectedUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl imageCheckBoxNotSelected READ imageCheckBoxNotSelectedUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl imageIconTrilha READ imageIconTrilhaUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl imageIconConteudoCurso READ imageIconConteudoCursoUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl imageIconConteudoVideo READ imageIconConteudoVideoUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl imageIconConteudoAvaliacao READ imageIconConteudoAvaliacaoUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl imageIconConteudoOutro READ imageIconConteudoOutroUrl CONSTANT FINAL)
    Q_PROPERTY(QString getButtonVoltarLogo READ getButtonVoltarLogo CONSTANT FINAL)
    Q_PROPERTY(qreal minimumTouchSize READ minimumTouchSize CONSTANT FINAL)
    // clang-format on

public:
    static LayoutUtils *instance();
    static LayoutUtils *create(QQmlEngine *, QJSEngine *);

#define VORLANO_COLOR(name, rgb)                                                                   \
    static constexpr int name()                                                                    \
    {                                                                                              \
        return rgb;                                                                                \
    }                                                                                              \
    static QColor name##Color()                                                                    \
    {                                                                                              \
        return QColor::fromRgb(QRgb(rgb));                                                         \
    }
// A colour seen through: 32-bit ARGB.
#define VORLANO_TINT(name, argb)                                                                   \
    static constexpr unsigned name()                                                               \
    {                                                                                              \
        return argb;                                                                               \
    }                                                                                              \
    static QColor name##Color()                                                                    \
    {                                                                                              \
        return QColor::fromRgba(QRgb(argb));                                                       \
    }
#define VORLANO_PICTURE(name, path)                                                                \
    static QString name()                                                                          \
    {                                                                                              \
        return QStringLiteral(path);                                                               \
    }                                                                                              \
    static QUrl name##Url()                                                                        \
    {                                                                                              \
        return QUrl(QStringLiteral("qrc:/" path));                                                 \
    }
#include "ThemeTable.inc"
#undef VORLANO_COLOR
#undef VORLANO_TINT
#undef VORLANO_PICTURE

    // The one picture handed out as a path: the icon of every back button.
    static QString getButtonVoltarLogo()
    {
        return QStringLiteral("images/icons/ICO_Back.png");
    }
    Q_INVOKABLE static QUrl getImageIr()
    {
        return QUrl(QStringLiteral("qrc:/images/icons/icon_ir.png"));
    }
    // The smallest area a finger can hit reliably (48 dp, Material's and Apple's minimum), in
    // logical pixels: the window's dpi fact is 160 per device pixel ratio, so one logical
    // pixel is one dp (and one 240-dpi layout unit is 2/3 dp).
    static constexpr qreal minimumTouchSize()
    {
        return 48.0;
    }
    // A resource path of the theme as a URL QML can load.
    Q_INVOKABLE static QUrl picture(const QString &path);

private:
    // Private: QML must take the one instance through create(), not make its own.
    explicit LayoutUtils(QObject *parent = nullptr) : QObject(parent) {}
};
