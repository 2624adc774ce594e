// What a screen reader finds on every screen of the real app, against the reference academy
// server: every control a learner can tap or type into has a role and a name, and list rows
// read their course's title.
#include "AppCase.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

class tst_a11y_e2e : public QObject, public AppCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { m_unnamed.clear(); }
    void visitorScreens();
    void signedInScreens();
    void registeredLearnerScreens();
    void cleanupTestCase();

private:
    int openAlerts() { return int(call(u"state"_s).value(u"alerts"_s).toArray().size()); }

    QJsonArray audit(const QString &where);
    void walkMenu(const QString &session, const QString &button);
    void tapAround(const QJsonArray &controls, const QString &where);
    void backTo(const QString &kind);
    // The title of the list's first row; empty when the list has none.
    QString firstTitle(const QString &list)
    {
        const QJsonArray items = call(u"list"_s, {{u"name"_s, list}}).value(u"items"_s).toArray();
        return items.isEmpty() ? QString() : items.first().toObject().value(u"titulo"_s).toString();
    }
    // Whether one of the controls is announced with `name` and is of the kind `which` asks.
    static bool reads(const QJsonArray &controls, const QString &name,
                      const std::function<bool(const QJsonObject &)> &which)
    {
        return std::any_of(controls.begin(), controls.end(), [&](const QJsonValue &v) {
            const QJsonObject c = v.toObject();
            return which(c) && c.value(u"accessibleName"_s).toString() == name;
        });
    }
    // Taps the list's row and checks the screen it opened.
    void openRow(const QString &list, int index, const QString &kind)
    {
        QVERIFY(clickItem(list, index));
        QVERIFY(idle());
        QCOMPARE(top(), kind);
    }
    void closeAlerts();

    // One line per control a screen reader could not name, with the screen it is on.
    QStringList m_unnamed;
    QSet<QString> m_seen;
};

namespace {

// Roles that tell a screen reader what a control does.
const QSet<QString> &controlRoles()
{
    static const QSet<QString> roles = {
        u"Button"_s,   u"ButtonMenu"_s,   u"ButtonDropDown"_s, u"CheckBox"_s, u"RadioButton"_s,
        u"ComboBox"_s, u"EditableText"_s, u"Link"_s,           u"ListItem"_s, u"MenuItem"_s,
        u"PageTab"_s,  u"Slider"_s,       u"SpinBox"_s,
    };
    return roles;
}

QString describe(const QJsonObject &c)
{
    const QJsonArray r = c.value(u"rect"_s).toArray();
    return u"'%1' (%2) at %3,%4 %5x%6"_s
        .arg(c.value(u"name"_s).toString(), c.value(u"role"_s).toString())
        .arg(r.at(0).toDouble())
        .arg(r.at(1).toDouble())
        .arg(r.at(2).toDouble())
        .arg(r.at(3).toDouble());
}

} // namespace

// Records every interactive control of what is on screen now that has no role a reader
// announces or no name; a password field shows its name as its description, since the
// toolkit withholds the name there.
QJsonArray tst_a11y_e2e::audit(const QString &where)
{
    const QJsonObject reply = call(u"a11y"_s);
    if (!ok(reply)) {
        m_unnamed << u"%1: no a11y reply"_s.arg(where);
        return {};
    }
    m_seen.insert(where);
    const QJsonArray controls = reply.value(u"controls"_s).toArray();
    for (const QJsonValue &v : controls) {
        const QJsonObject c = v.toObject();
        if (!c.value(u"interactive"_s).toBool())
            continue;
        const QString role = c.value(u"role"_s).toString();
        const bool password = c.value(u"passwordEdit"_s).toBool();
        const QString name = (password ? c.value(u"description"_s) : c.value(u"accessibleName"_s))
                                 .toString()
                                 .trimmed();
        if (!controlRoles().contains(role))
            m_unnamed << u"%1: %2 takes taps without a control role"_s.arg(where, describe(c));
        else if (name.isEmpty())
            m_unnamed << u"%1: %2 has no accessible name"_s.arg(where, describe(c));
    }
    return controls;
}

// Opens the side menu with `button`, audits it, then visits every entry but the sign-out,
// audits the screen it leads to and comes back to where the walk started.
void tst_a11y_e2e::walkMenu(const QString &session, const QString &button)
{
    const QString home = top();
    QVERIFY(click(button));
    QVERIFY(idle());
    QTRY_VERIFY(menuOpen());
    audit(u"menu (%1)"_s.arg(session));

    const QJsonArray entries =
        call(u"list"_s, {{u"name"_s, u"appMainMenu"_s}}).value(u"items"_s).toArray();
    QVERIFY(!entries.isEmpty());
    for (int i = 0; i < entries.size(); ++i) {
        const QString key = entries.at(i).toObject().value(u"viewKey"_s).toString();
        if (key == u"logout"_s)
            continue;
        if (!menuOpen()) {
            QVERIFY(click(button));
            QVERIFY(idle());
            QTRY_VERIFY(menuOpen());
        }
        QVERIFY(clickItem(u"appMainMenu"_s, i));
        QVERIFY(idle());
        QTRY_VERIFY(!menuOpen());
        const QString screen = top();
        const QString where = u"%1 (menu '%2', %3)"_s.arg(screen, key, session);
        const QJsonArray controls = audit(where);
        closeAlerts();
        if (screen != home)
            tapAround(controls, where);
        backTo(home);
    }
}

// Taps each button of the screen once and audits what it opens (a screen, an alert, another
// state of the same screen), coming back after each; so screens that only another screen
// leads to are walked too. The shell's and the menu's own controls are left alone.
void tst_a11y_e2e::tapAround(const QJsonArray &controls, const QString &where)
{
    static const QSet<QString> shell = {u"btnMenu"_s, u"btnVoltar"_s, u"btnAbrirMenu"_s,
                                        u"btnMenuLateral"_s};
    const QString kind = top();
    // One row of a list stands for the others.
    static const QRegularExpression laterRow(u"_[1-9][0-9]*$"_s);
    QStringList names;
    for (const QJsonValue &v : controls) {
        const QJsonObject c = v.toObject();
        const QString name = c.value(u"name"_s).toString();
        if (c.value(u"role"_s).toString() == u"Button"_s && c.value(u"enabled"_s).toBool() &&
            !name.isEmpty() && !shell.contains(name) && !name.startsWith(u"menuItem_"_s) &&
            !name.contains(laterRow) && !names.contains(name))
            names << name;
    }
    for (const QString &name : std::as_const(names)) {
        if (!stack().contains(kind))
            return;
        backTo(kind);
        if (!call(u"click"_s, {{u"name"_s, name}}).value(u"ok"_s).toBool())
            continue; // gone with the state an earlier tap left
        QVERIFY(idle());
        audit(u"%1 after '%2' on %3"_s.arg(top(), name, where));
        closeAlerts();
    }
    if (stack().contains(kind))
        backTo(kind);
}

// Back keys until `kind` is on top again (a screen the menu pushed, and what it opened).
void tst_a11y_e2e::backTo(const QString &kind)
{
    for (int i = 0; i < 6 && top() != kind; ++i) {
        QVERIFY(ok(call(u"back"_s)));
        QVERIFY(idle());
        closeAlerts();
    }
    QCOMPARE(top(), kind);
}

void tst_a11y_e2e::closeAlerts()
{
    while (openAlerts() > 0) {
        QVERIFY(ok(call(u"closeAlert"_s, {{u"index"_s, 0}, {u"commit"_s, false}})));
        QVERIFY(idle());
    }
}

void tst_a11y_e2e::initTestCase()
{
    QVERIFY(startServer());
    QVERIFY(startApp());
}

void tst_a11y_e2e::visitorScreens()
{
    QCOMPARE(top(), u"ViewLogin"_s);
    audit(u"ViewLogin"_s);

    // A refused sign-in: the alert and its button.
    QVERIFY(setText(u"userName"_s, u"ana.souza"_s));
    QVERIFY(setText(u"password"_s, u"errada"_s));
    QVERIFY(click(u"btnEntrar"_s));
    QVERIFY(idle());
    QTRY_VERIFY(openAlerts() > 0);
    audit(u"alert over ViewLogin"_s);
    closeAlerts();

    // Password recovery, where it is built.
    QVERIFY(click(u"forgottenPwd"_s));
    QVERIFY(idle());
    if (top() != u"ViewLogin"_s)
        audit(top());
    closeAlerts();
    backTo(u"ViewLogin"_s);

    walkMenu(u"visitante"_s, u"btnAbrirMenu"_s);

    QStringList seen(m_seen.begin(), m_seen.end());
    seen.sort();
    qInfo().noquote() << "audited:" << seen.join(u"; "_s);
    QVERIFY2(m_unnamed.isEmpty(), qPrintable(m_unnamed.join(u'\n')));
}

void tst_a11y_e2e::signedInScreens()
{
    QVERIFY(setText(u"userName"_s, u"ana.souza"_s));
    QVERIFY(setText(u"password"_s, u"academia2026"_s));
    QVERIFY(click(u"btnEntrar"_s));
    QVERIFY(idle());
    QCOMPARE(top(), u"ViewHomeUser"_s);

    // Each slide shows its own buttons.
    for (const QString &next : {u"btnProximo"_s, u"btnProximo4"_s, u"btnProximo6"_s}) {
        audit(u"ViewHomeUser"_s);
        QVERIFY(click(next));
        QVERIFY(idle());
    }

    // Launch cards read their course's title.
    const QString firstLaunch = firstTitle(u"listaLancamentos"_s);
    QVERIFY(!firstLaunch.isEmpty());
    QVERIFY(reads(audit(u"ViewHomeUser"_s), firstLaunch, [](const QJsonObject &c) {
        return c.value(u"name"_s).toString() == u"tituloCurso"_s;
    }));

    // Search from the home page.
    QVERIFY(setText(u"cursoBuscar"_s, u"dados"_s));
    QVERIFY(click(u"btnBuscar"_s));
    QVERIFY(idle());
    QCOMPARE(top(), u"ViewBuscarCursos"_s);
    audit(u"ViewBuscarCursos"_s);
    backTo(u"ViewHomeUser"_s);

    walkMenu(u"sessão"_s, u"btnMenu"_s);

    // The catalogue's rows read their titles; a row opens the course detail.
    QVERIFY(openMenuEntry(u"cursos"_s));
    QCOMPARE(top(), u"ViewCursos"_s);
    const QString firstCourse = firstTitle(u"listaCursos"_s);
    QVERIFY(!firstCourse.isEmpty());
    QVERIFY(reads(audit(u"ViewCursos"_s), firstCourse,
                  [](const QJsonObject &c) { return c.value(u"interactive"_s).toBool(); }));
    openRow(u"listaCursos"_s, 0, u"ViewCurso"_s);
    tapAround(audit(u"ViewCurso"_s), u"ViewCurso"_s);
    backTo(u"ViewHomeUser"_s);

    // A course of the learner's own opens its content and assessment pages.
    QVERIFY(openMenuEntry(u"meusCursos"_s));
    QCOMPARE(top(), u"ViewMeusCursos"_s);
    openRow(u"listaMeusCursos"_s, 0, u"ViewCurso"_s);
    QVERIFY(call(u"find"_s, {{u"name"_s, u"btnAcessarCurso"_s}}).value(u"enabled"_s).toBool());
    tapAround(audit(u"ViewCurso (meus cursos)"_s), u"ViewCurso (meus cursos)"_s);
    backTo(u"ViewHomeUser"_s);

    // A track and each of its contents (courses, videos, assessments).
    QVERIFY(openMenuEntry(u"trilhas"_s));
    QCOMPARE(top(), u"ViewTrilhas"_s);
    openRow(u"listaTrilhas"_s, 0, u"ViewTrilha"_s);
    audit(u"ViewTrilha"_s);
    const int contents =
        call(u"list"_s, {{u"name"_s, u"listaConteudosTrilha"_s}}).value(u"count"_s).toInt();
    QVERIFY(contents > 0);
    for (int i = 0; i < contents; ++i) {
        QVERIFY(clickItem(u"listaConteudosTrilha"_s, i));
        QVERIFY(idle());
        audit(u"%1 (track content %2)"_s.arg(top()).arg(i));
        closeAlerts();
        backTo(u"ViewTrilha"_s);
    }
    backTo(u"ViewHomeUser"_s);

    // The exit question on the first screen.
    QVERIFY(ok(call(u"back"_s)));
    QVERIFY(idle());
    QTRY_VERIFY(openAlerts() > 0);
    audit(u"exit question"_s);
    closeAlerts();

    for (const QString &screen : {u"ViewHomeUser"_s, u"ViewCursos"_s, u"ViewCurso"_s,
                                  u"ViewBuscarCursos"_s, u"ViewTrilha"_s, u"exit question"_s})
        QVERIFY2(m_seen.contains(screen), qPrintable(screen));
    QVERIFY2(std::any_of(m_seen.begin(), m_seen.end(),
                         [](const QString &s) { return s.startsWith(u"ViewMeusCursos"_s); }),
             "my courses not reached");
    QStringList seen(m_seen.begin(), m_seen.end());
    seen.sort();
    qInfo().noquote() << "audited:" << seen.join(u"; "_s);
    QVERIFY2(m_unnamed.isEmpty(), qPrintable(m_unnamed.join(u'\n')));
}

// A learner signed in right after registering has the menu with SUPORTE.
void tst_a11y_e2e::registeredLearnerScreens()
{
    QVERIFY(openMenuEntry(u"logout"_s));
    closeAlerts();
    QTRY_COMPARE(stack(), QStringList{u"ViewLogin"_s});

    QVERIFY(openMenuEntry(u"cadastrese"_s, u"btnAbrirMenu"_s));
    QCOMPARE(top(), u"ViewCadastre"_s);
    QVERIFY(setText(u"userFullName"_s, u"leitor.tela"_s));
    QVERIFY(setText(u"userEmail"_s, u"leitor.tela@exemplo.com.br"_s));
    QVERIFY(setText(u"userSenha"_s, u"segredo-leitor-2026"_s));
    QVERIFY(click(u"btnCadastrar"_s));
    QVERIFY(idle());
    QCOMPARE(top(), u"ViewHomeUser"_s);
    audit(u"alert after registering"_s);
    closeAlerts();

    walkMenu(u"recém-cadastrado"_s, u"btnMenu"_s);
    QVERIFY2(std::any_of(m_seen.begin(), m_seen.end(),
                         [](const QString &s) { return s.startsWith(u"ViewSuporte"_s); }),
             "support not reached");
    QVERIFY2(m_unnamed.isEmpty(), qPrintable(m_unnamed.join(u'\n')));
}

void tst_a11y_e2e::cleanupTestCase()
{
    stopApp();
}

QTEST_GUILESS_MAIN(tst_a11y_e2e)
#include "tst_a11y_e2e.moc"
