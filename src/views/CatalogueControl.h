#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the catalogue screens decide about one of their controls; the view binds to it.
// Hidden is invisible and taking no room; a control may take room while invisible.
class CatalogueControl : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")
    Q_PROPERTY(bool visible READ visible NOTIFY changed FINAL)
    Q_PROPERTY(bool includeInLayout READ includeInLayout NOTIFY changed FINAL)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed FINAL)
    Q_PROPERTY(QString text READ text NOTIFY changed FINAL)

public:
    explicit CatalogueControl(QObject *parent, bool shown = true);

    bool visible() const { return m_visible; }
    bool includeInLayout() const { return m_includeInLayout; }
    bool enabled() const { return m_enabled; }
    QString text() const { return m_text; }

    void show() { set(true, true, m_enabled); }
    void hide() { set(false, false, m_enabled); }
    void setIncludeInLayout(bool value) { set(m_visible, value, m_enabled); }
    void setEnabled(bool value) { set(m_visible, m_includeInLayout, value); }
    void setText(const QString &text);

signals:
    void changed();

private:
    void set(bool visible, bool includeInLayout, bool enabled);

    bool m_visible;
    bool m_includeInLayout;
    bool m_enabled = true;
    QString m_text;
};
