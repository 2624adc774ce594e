/*
 * Builds the side menu's entries and turns a tapped entry into a screen or a sign-out. One of
 * three fixed lists is chosen from the JoomlaUtils state, so the list has to be rebuilt after that
 * state changes. A tap carries the entry's key, which gives both the selected index and the screen
 * kind; the shell then closes the menu before the new screen is pushed.
 */
#include "ViewVerticalMenu.h"

#include "navigation/AppShell.h"
#include "navigation/ScreenStack.h"
#include "utils/JoomlaUtils.h"

#include <algorithm>
#include <initializer_list>

namespace {

// One entry as written: its label, the screen it opens and its icon.
struct EntryText
{
    const char *label;
    const char *viewKey;
    const char *icon;
};

// Every entry of the three menus once; each menu lists its own in order.
constexpr EntryText kInicio{"INÍCIO", "inicio", "images/menu/icone_menu_inicio.png"};
// Shares its key with kCursos, so both open the same screen and differ in label alone.
constexpr EntryText kTodosCursos{"TODOS CURSOS", "cursos", "images/menu/icone_menu_cursos.png"};
constexpr EntryText kCursos{"CURSOS", "cursos", "images/menu/icone_menu_cursos.png"};
constexpr EntryText kMeuPerfil{"MEU PERFIL", "meuPerfil", "images/menu/icone_menu_meu_perfil.png"};
constexpr EntryText kMensagens{"MENSAGENS", "mensagens", "images/menu/icone_menu_mensagens.png"};
constexpr EntryText kMeusCursos{"MEUS CURSOS", "meusCursos",
                                "images/menu/icone_menu_meus_cursos.png"};
constexpr EntryText kTrilhas{"TRILHAS", "trilhas", "images/menu/icone_trilhas.png"};
constexpr EntryText kConquistas{"CONQUISTAS", "conquistas",
                                "images/menu/icone_menu_conquistas.png"};
constexpr EntryText kQrCode{"QR CODE", "QR", "images/menu/icone_qrcode.png"};
constexpr EntryText kSuporte{"SUPORTE", "suporte", "images/menu/icone_menu_suporte.png"};
constexpr EntryText kSair{"SAIR", "logout", "images/menu/icone_menu_logout.png"};
constexpr EntryText kEntrar{"ENTRAR", "entrar", "images/menu/icone_menu_inicio.png"};
constexpr EntryText kCadastrese{"CADASTRE-SE", "cadastrese",
                                "images/menu/icone_menu_meu_perfil.png"};

// Converts the constant texts in the order given, which becomes the menu's order. The key is
// stored in two fields of the record.
QList<MenuEntry> entries(std::initializer_list<EntryText> texts)
{
    QList<MenuEntry> list;
    list.reserve(qsizetype(texts.size()));
    for (const EntryText &text : texts) {
        const QString key = QString::fromUtf8(text.viewKey);
        list.append({key, QString::fromUtf8(text.label), QString::fromUtf8(text.icon), key});
    }
    return list;
}

} // namespace

ViewVerticalMenu::ViewVerticalMenu(QObject *parent) : QObject(parent) {}

QList<MenuEntry> ViewVerticalMenu::listEhTarvel()
{
    return entries({kInicio, kTodosCursos, kMeuPerfil, kMensagens, kMeusCursos, kTrilhas,
                    kConquistas, kQrCode, kSair});
}

QList<MenuEntry> ViewVerticalMenu::listVisitor()
{
    return entries({kEntrar, kCadastrese, kCursos});
}

QList<MenuEntry> ViewVerticalMenu::listSignedIn()
{
    return entries(
        {kInicio, kCursos, kMeuPerfil, kMensagens, kMeusCursos, kConquistas, kSuporte, kSair});
}

void ViewVerticalMenu::setSelectedIndex(int index)
{
    // Setting the same index again emits nothing, so bindings are not woken for no change.
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void ViewVerticalMenu::view1_creationCompleteHandler()
{
    // A new list: nothing of it was tapped yet.
    setSelectedIndex(-1);
    // Tested before the login state, so with the value 2 this list is used whether or not a user
    // is logged in.
    if (JoomlaUtils::_ehTarvel == 2)
        m_appMainMenu.setEntries(listEhTarvel());
    else if (!JoomlaUtils::isUserLogged())
        m_appMainMenu.setEntries(listVisitor());
    else
        m_appMainMenu.setEntries(listSignedIn());
}

// Looks the key up in a table built on the first call. An unknown key falls back to ViewHomeUser,
// whereas "logout" is present with an empty kind, so it returns that empty string and not the
// fallback. Callers rely on the difference to recognise a sign-out.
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
    AppShell *app = AppShell::instance();
    const QList<MenuEntry> &entries = m_appMainMenu.entries();
    const auto tapped = std::find_if(entries.cbegin(), entries.cend(),
                                     [&](const MenuEntry &e) { return e.viewKey == viewKey; });
    // The index is the entry's distance from the start: "mensagens" in listSignedIn() gives 3. A
    // key absent from the current list gives -1.
    setSelectedIndex(tapped == entries.cend() ? -1 : int(tapped - entries.cbegin()));
    const QString kind = screenKindFor(viewKey);
    // The index and the kind are worked out before this call because signing out rebuilds the
    // entries, after which the iterator and the index would no longer match the list. The rebuild
    // also resets the selection to -1.
    if (kind.isEmpty())
        app->doLogout();
    // Must come before the push: closing gives input back to the screen that is active at that
    // moment and turns transitions off for the one about to come in.
    app->closeMenuForEntry();
    // Tapping the entry of the screen already on top just closes the menu, so no second copy is
    // stacked.
    if (!kind.isEmpty() && app->mainvn()->activeKind() != kind)
        app->mainvn()->push(kind);
}
