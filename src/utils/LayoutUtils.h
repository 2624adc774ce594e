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
    Q_PROPERTY(QColor colorPageLoginBackground READ colorPageLoginBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorPageDefaultBackground READ colorPageDefaultBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorAlertBackground READ colorAlertBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorFooterBorder READ colorFooterBorderColor CONSTANT)
    Q_PROPERTY(QColor colorFontDarkPages READ colorFontDarkPagesColor CONSTANT)
    Q_PROPERTY(QColor colorFontLightPages READ colorFontLightPagesColor CONSTANT)
    Q_PROPERTY(QColor colorFontWarningMessage READ colorFontWarningMessageColor CONSTANT)
    Q_PROPERTY(QColor colorVerticalMenuBackground READ colorVerticalMenuBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorVerticalMenuSelectedBackground READ colorVerticalMenuSelectedBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorVerticalMenuButtonBorder READ colorVerticalMenuButtonBorderColor CONSTANT)
    Q_PROPERTY(QColor colorVerticalMenuBackgroundBlue READ colorVerticalMenuBackgroundBlueColor CONSTANT)
    Q_PROPERTY(QColor colorVerticalMenuBackgroundWhite READ colorVerticalMenuBackgroundWhiteColor CONSTANT)
    Q_PROPERTY(QColor colorButtonDefault READ colorButtonDefaultColor CONSTANT)
    Q_PROPERTY(QColor colorButtonDefaultDown READ colorButtonDefaultDownColor CONSTANT)
    Q_PROPERTY(QColor colorButtonDefaultDisabled READ colorButtonDefaultDisabledColor CONSTANT)
    Q_PROPERTY(QColor colorButtonDefaultFont READ colorButtonDefaultFontColor CONSTANT)
    Q_PROPERTY(QColor colorButtonVerdeAgua READ colorButtonVerdeAguaColor CONSTANT)
    Q_PROPERTY(QColor colorButtonMudarFonteBackground READ colorButtonMudarFonteBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorButtonFontLicoes READ colorButtonFontLicoesColor CONSTANT)
    Q_PROPERTY(QColor colorButtonListaDeAulasBackground READ colorButtonListaDeAulasBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorButtonListaDeLicoesBackground READ colorButtonListaDeLicoesBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorActionBarDefault READ colorActionBarDefaultColor CONSTANT)
    Q_PROPERTY(QColor colorActionBarDefaultButton READ colorActionBarDefaultButtonColor CONSTANT)
    Q_PROPERTY(QColor colorActionBarCatalogBackground READ colorActionBarCatalogBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorActionBarCatalogButton READ colorActionBarCatalogButtonColor CONSTANT)
    Q_PROPERTY(QColor colorActionBarCoursesBackground READ colorActionBarCoursesBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorActionBarCoursesButton READ colorActionBarCoursesButtonColor CONSTANT)
    Q_PROPERTY(QColor colorActionBarMessagesBackground READ colorActionBarMessagesBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorActionBarMessagesButton READ colorActionBarMessagesButtonColor CONSTANT)
    Q_PROPERTY(QColor colorActionBarProfileItens READ colorActionBarProfileItensColor CONSTANT)
    Q_PROPERTY(QColor colorActionBarMedalsNotEnabled READ colorActionBarMedalsNotEnabledColor CONSTANT)
    Q_PROPERTY(QColor colorFontCursoConcluido READ colorFontCursoConcluidoColor CONSTANT)
    Q_PROPERTY(QColor colorFontCursoNaoConcluido READ colorFontCursoNaoConcluidoColor CONSTANT)
    Q_PROPERTY(QColor colorFontRespostaCorreta READ colorFontRespostaCorretaColor CONSTANT)
    Q_PROPERTY(QColor colorFontRespostaIncorreta READ colorFontRespostaIncorretaColor CONSTANT)
    Q_PROPERTY(QColor colorListMyMessagesBackgroundRead READ colorListMyMessagesBackgroundReadColor CONSTANT)
    Q_PROPERTY(QColor colorListMyMessagesBackgroundUnRead READ colorListMyMessagesBackgroundUnReadColor CONSTANT)
    Q_PROPERTY(QColor colorMyMessagensBackground READ colorMyMessagensBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorFontUserMessages READ colorFontUserMessagesColor CONSTANT)
    Q_PROPERTY(QColor colorListMyCoursesBackground READ colorListMyCoursesBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorListCatalogCoursesBackground READ colorListCatalogCoursesBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorCatalogCourseItemBackground READ colorCatalogCourseItemBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorListCatalogCoursesWhiteBackground READ colorListCatalogCoursesWhiteBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorFontCatalogMenu READ colorFontCatalogMenuColor CONSTANT)
    Q_PROPERTY(QColor colorFontMedalsBackground READ colorFontMedalsBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorFontMedalsBackground2 READ colorFontMedalsBackground2Color CONSTANT)
    Q_PROPERTY(QColor colorInputTextFont READ colorInputTextFontColor CONSTANT)
    Q_PROPERTY(QColor colorInputTextBackground READ colorInputTextBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorHomeBackgroudTopGroup READ colorHomeBackgroudTopGroupColor CONSTANT)
    Q_PROPERTY(QColor colorHomeBackgroudBottonLeftGroup READ colorHomeBackgroudBottonLeftGroupColor CONSTANT)
    Q_PROPERTY(QColor colorHomeBackgroudBottonRightGroup READ colorHomeBackgroudBottonRightGroupColor CONSTANT)
    Q_PROPERTY(QColor colorInputTextPlaceholder READ colorInputTextPlaceholderColor CONSTANT)
    Q_PROPERTY(QColor colorInputTextBorder READ colorInputTextBorderColor CONSTANT)
    Q_PROPERTY(QColor colorFontCourseDescription READ colorFontCourseDescriptionColor CONSTANT)
    Q_PROPERTY(QColor colorFontCourseRowDescription READ colorFontCourseRowDescriptionColor CONSTANT)
    Q_PROPERTY(QColor colorListMyCoursesWhiteBackground READ colorListMyCoursesWhiteBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorLaunchCardBackground READ colorLaunchCardBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorLaunchCardBorder READ colorLaunchCardBorderColor CONSTANT)
    Q_PROPERTY(QColor colorLaunchPictureBackground READ colorLaunchPictureBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorWindowBackground READ colorWindowBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorBusyOverlay READ colorBusyOverlayColor CONSTANT)
    Q_PROPERTY(QColor colorBusyPanel READ colorBusyPanelColor CONSTANT)
    Q_PROPERTY(QColor colorMenuShade READ colorMenuShadeColor CONSTANT)
    Q_PROPERTY(QColor colorMenuTab READ colorMenuTabColor CONSTANT)
    Q_PROPERTY(QColor colorMenuTabDown READ colorMenuTabDownColor CONSTANT)
    Q_PROPERTY(QColor colorHomeSummaryInset READ colorHomeSummaryInsetColor CONSTANT)
    Q_PROPERTY(QColor colorHomeFigureCaption READ colorHomeFigureCaptionColor CONSTANT)
    Q_PROPERTY(QColor colorSlideDotCurrent READ colorSlideDotCurrentColor CONSTANT)
    Q_PROPERTY(QColor colorSlideDot READ colorSlideDotColor CONSTANT)
    Q_PROPERTY(QColor colorSlideShadeStrong READ colorSlideShadeStrongColor CONSTANT)
    Q_PROPERTY(QColor colorSlideShadeSoft READ colorSlideShadeSoftColor CONSTANT)
    Q_PROPERTY(QColor colorSlideShadeClear READ colorSlideShadeClearColor CONSTANT)
    Q_PROPERTY(QColor colorSlideTitleShadow READ colorSlideTitleShadowColor CONSTANT)
    Q_PROPERTY(QColor colorSlideText READ colorSlideTextColor CONSTANT)
    Q_PROPERTY(QColor colorAlertCloseMark READ colorAlertCloseMarkColor CONSTANT)
    Q_PROPERTY(QColor colorAlertDivider READ colorAlertDividerColor CONSTANT)
    Q_PROPERTY(QColor colorAlertButtonFont READ colorAlertButtonFontColor CONSTANT)
    Q_PROPERTY(QColor colorAlertButtonDown READ colorAlertButtonDownColor CONSTANT)
    Q_PROPERTY(QColor colorAlertButtonBackground READ colorAlertButtonBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorAlertModalShade READ colorAlertModalShadeColor CONSTANT)
    Q_PROPERTY(QColor colorFontLoginSubtitle READ colorFontLoginSubtitleColor CONSTANT)
    Q_PROPERTY(QColor colorVerticalMenuBackdrop READ colorVerticalMenuBackdropColor CONSTANT)
    Q_PROPERTY(QColor colorScannerBackground READ colorScannerBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorListTracksBackground READ colorListTracksBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorTrackCardBackground READ colorTrackCardBackgroundColor CONSTANT)
    Q_PROPERTY(QColor colorTrackContentCourse READ colorTrackContentCourseColor CONSTANT)
    Q_PROPERTY(QColor colorTrackContentVideo READ colorTrackContentVideoColor CONSTANT)
    Q_PROPERTY(QColor colorTrackContentAssessment READ colorTrackContentAssessmentColor CONSTANT)
    Q_PROPERTY(QColor colorTrackContentOther READ colorTrackContentOtherColor CONSTANT)
    Q_PROPERTY(QColor colorTrackStatusBackground READ colorTrackStatusBackgroundColor CONSTANT)
    Q_PROPERTY(QUrl imageMainLogo READ imageMainLogoUrl CONSTANT)
    Q_PROPERTY(QUrl imageIconButtonMenu READ imageIconButtonMenuUrl CONSTANT)
    Q_PROPERTY(QUrl imageIconButtonLogin READ imageIconButtonLoginUrl CONSTANT)
    Q_PROPERTY(QUrl imageIconFacebookButtonLogin READ imageIconFacebookButtonLoginUrl CONSTANT)
    Q_PROPERTY(QUrl imageIconMedal READ imageIconMedalUrl CONSTANT)
    Q_PROPERTY(QUrl imageIconMedalEnabled READ imageIconMedalEnabledUrl CONSTANT)
    Q_PROPERTY(QUrl imageIconMedalNotEnabled READ imageIconMedalNotEnabledUrl CONSTANT)
    Q_PROPERTY(QUrl imageCheckBoxSelected READ imageCheckBoxSelectedUrl CONSTANT)
    Q_PROPERTY(QUrl imageCheckBoxNotSelected READ imageCheckBoxNotSelectedUrl CONSTANT)
    Q_PROPERTY(QUrl imageIconTrilha READ imageIconTrilhaUrl CONSTANT)
    Q_PROPERTY(QUrl imageIconConteudoCurso READ imageIconConteudoCursoUrl CONSTANT)
    Q_PROPERTY(QUrl imageIconConteudoVideo READ imageIconConteudoVideoUrl CONSTANT)
    Q_PROPERTY(QUrl imageIconConteudoAvaliacao READ imageIconConteudoAvaliacaoUrl CONSTANT)
    Q_PROPERTY(QUrl imageIconConteudoOutro READ imageIconConteudoOutroUrl CONSTANT)
    Q_PROPERTY(QString getButtonVoltarLogo READ getButtonVoltarLogo CONSTANT)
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
    // A resource path of the theme as a URL QML can load.
    Q_INVOKABLE static QUrl picture(const QString &path);

private:
    // Private: QML must take the one instance through create(), not make its own.
    explicit LayoutUtils(QObject *parent = nullptr) : QObject(parent) {}
};
