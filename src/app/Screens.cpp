/*
 * Fills the screen stack's registry: each kind gets its name, the address of its QML view and a
 * factory for its behaviour object. No screen is made here; that waits until a factory is called.
 */
#include "Screens.h"

#include "navigation/ScreenStack.h"
#include "views/ViewBuscarCursos.h"
#include "views/ViewCadastre.h"
#include "views/ViewConquistas.h"
#include "views/ViewConteudoTrilhaVideo.h"
#include "views/ViewCurso.h"
#include "views/ViewCursoConteudo.h"
#include "views/ViewCursos.h"
#include "views/ViewForgottenPassword.h"
#include "views/ViewHomeUser.h"
#include "views/ViewLogin.h"
#include "views/ViewMensagens.h"
#include "views/ViewMeusCursos.h"
#include "views/ViewSuporte.h"
#include "views/ViewTrilha.h"
#include "views/ViewTrilhas.h"
#include "views/viewQrCode.h"

namespace {

template <typename T> void add(const char *kind)
{
    const QString name = QString::fromLatin1(kind);
    // The name doubles as the view's file name: "ViewLogin" gives
    // qrc:/Vorlano/views/ViewLogin.qml. The factory returns a bare pointer and keeps none, so
    // nothing here deletes the screen.
    ScreenStack::registerKind(name, QUrl(QStringLiteral("qrc:/Vorlano/views/%1.qml").arg(name)),
                              [](const QVariant &data) -> Screen * { return new T(data); });
}

} // namespace

void registerScreens()
{
    add<ViewLogin>("ViewLogin");
    add<ViewHomeUser>("ViewHomeUser");
    add<ViewCursos>("ViewCursos");
    add<ViewBuscarCursos>("ViewBuscarCursos");
    add<ViewCurso>("ViewCurso");
    add<ViewMeusCursos>("ViewMeusCursos");
    add<ViewConquistas>("ViewConquistas");
    add<ViewMensagens>("ViewMensagens");
    add<ViewSuporte>("ViewSuporte");
    add<ViewForgottenPassword>("ViewForgottenPassword");
    add<ViewCadastre>("ViewCadastre");
    add<ViewTrilhas>("ViewTrilhas");
    add<ViewTrilha>("ViewTrilha");
    add<ViewCursoConteudo>("ViewCursoConteudo");
    add<ViewConteudoTrilhaVideo>("ViewConteudoTrilhaVideo");
    // Resource paths are case-sensitive, so the small v has to match the view's file name.
    add<viewQrCode>("viewQrCode");
}
