#include "ViewVerticalMenu.h"

#include "navigation/ScreenStack.h"
#include "utils/JoomlaUtils.h"
#include "vorlano_tarvel.h"

#include <algorithm>

namespace {

MenuEntry entry(const char *label, const char *viewKey, const char *icon)
{
    const QString key = QString::fromUtf8(viewKey);
    return {key, QString::fromUtf8(label), QString::fromUtf8(icon), key};
}

} // namespace

ViewVerticalMenu::ViewVerticalMenu(QObject *parent) : QObject(parent) {}

QList<MenuEntry> ViewVerticalMenu::listEhTarvel()
{
    return {
        entry("INÍCIO", "inicio", "images/menu/icone_menu_inicio.png"),
        entry("TODOS CURSOS", "cursos", "images/menu/icone_menu_cursos.png"),
        entry("MEU PERFIL", "meuPerfil", "images/menu/icone_menu_meu_perfil.png"),
        entry("MENSAGENS", "mensagens", "images/menu/icone_menu_mensagens.png"),
        entry("MEUS CURSOS", "meusCursos", "images/menu/icone_menu_meus_cursos.png"),
        entry("TRILHAS", "trilhas", "images/menu/icone_trilhas.png"),
        entry("CONQUISTAS", "conquistas", "images/menu/icone_menu_conquistas.png"),
        entry("QR CODE", "QR", "images/menu/icone_qrcode.png"),
        entry("SAIR", "logout", "images/menu/icone_menu_logout.png"),
    };
}

QList<MenuEntry> ViewVerticalMenu::listVisitor()
{
    return {
        entry("ENTRAR", "entrar", "images/menu/icone_menu_inicio.png"),
        entry("CADASTRE-SE", "cadastrese", "images/menu/icone_menu_meu_perfil.png"),
        entry("CURSOS", "cursos", "images/menu/icone_menu_cursos.png"),
    };
}

QList<MenuEntry> ViewVerticalMenu::listSignedIn()
{
    return {
        entry("INÍCIO", "inicio", "images/menu/icone_menu_inicio.png"),
        entry("CURSOS", "cursos", "images/menu/icone_menu_cursos.png"),
        entry("MEU PERFIL", "meuPerfil", "images/menu/icone_menu_meu_perfil.png"),
        entry("MENSAGENS", "mensagens", "images/menu/icone_menu_mensagens.png"),
        entry("MEUS CURSOS", "meusCursos", "images/menu/icone_menu_meus_cursos.png"),
        entry("CONQUISTAS", "conquistas", "images/menu/icone_menu_conquistas.png"),
        entry("SUPORTE", "suporte", "images/menu/icone_menu_suporte.png"),
        entry("SAIR", "logout", "images/menu/icone_menu_logout.png"),
    };
}

void ViewVerticalMenu::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void ViewVerticalMenu::view1_creationCompleteHandler()
{
    // A new list: nothing of it was tapped yet.
    setSelectedIndex(-1);
    if (JoomlaUtils::_ehTarvel == 2)
        m_appMainMenu.setEntries(listEhTarvel());
    else if (!JoomlaUtils::isUserLogged())
        m_appMainMenu.setEntries(listVisitor());
    else
        m_appMainMenu.setEntries(listSignedIn());
}

QString ViewVerticalMenu::screenKindFor(const QString &viewKey)
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("inicio"), QStringLiteral("ViewHomeUser")},
        {QStringLiteral("cursos"), QStringLiteral("ViewCursos")},
        {QStringLiteral("meuPerfil"), QStringLiteral("ViewCadastre")},
        {QStringLiteral("mensagens"), QStringLiteral("ViewMensagens")},
        {QStringLiteral("meusCursos"), QStringLiteral("ViewMeusCursos")},
        {QStringLiteral("conquistas"), QStringLiteral("ViewConquistas")},
        {QStringLiteral("suporte"), QStringLiteral("ViewSuporte")},
        {QStringLiteral("trilhas"), QStringLiteral("ViewTrilhas")},
        {QStringLiteral("QR"), QStringLiteral("viewQrCode")},
        {QStringLiteral("entrar"), QStringLiteral("ViewLogin")},
        {QStringLiteral("cadastrese"), QStringLiteral("ViewCadastre")},
        {QStringLiteral("logout"), QString()},
    };
    return table.value(viewKey, QStringLiteral("ViewHomeUser"));
}

void ViewVerticalMenu::rendererListVerticalMenu_clickHandler(const QString &viewKey)
{
    vorlano_tarvel *app = vorlano_tarvel::instance();
    const QList<MenuEntry> &entries = m_appMainMenu.entries();
    const auto tapped = std::find_if(entries.cbegin(), entries.cend(),
                                     [&](const MenuEntry &e) { return e.viewKey == viewKey; });
    setSelectedIndex(tapped == entries.cend() ? -1 : int(tapped - entries.cbegin()));
    const QString kind = screenKindFor(viewKey);
    if (kind.isEmpty())
        app->doLogout();
    // The shell turns transitions back on when the closing slide ends.
    if (app->menuIsOpened()) {
        app->showVerticalMenu();
        app->mainvn()->setTransitionsEnabled(false);
    }
    if (!kind.isEmpty() && app->mainvn()->activeKind() != kind)
        app->mainvn()->push(kind);
}
