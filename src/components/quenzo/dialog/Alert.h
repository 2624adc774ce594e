#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The app's only dialog: a message ("Information", one button) or a question
// ("Confirmation", two buttons), always modal. A new one is made per message.
class Alert : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AlertBehaviour)
    QML_UNCREATABLE("alerts are opened through the shell")
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)
    Q_PROPERTY(QString kind READ kind NOTIFY kindChanged FINAL)
    Q_PROPERTY(qreal alertMaxHeight READ alertMaxHeight NOTIFY alertMaxHeightChanged FINAL)
    Q_PROPERTY(bool opened READ isOpened NOTIFY openedChanged FINAL)

public:
    explicit Alert(QObject *parent = nullptr);
    ~Alert() override;

    static constexpr int kBackKeyPriority = 20;

    QString message() const { return m_message; }
    QString kind() const { return m_kind; }
    qreal alertMaxHeight() const { return m_alertMaxHeight; }
    bool isOpened() const { return m_opened; }

    Q_INVOKABLE void show(const QString &message = QString(),
                          const QString &kind = QStringLiteral("Information"));
    // The first button of either kind and every other control close with false;
    // only the second button of "Confirmation" commits.
    Q_INVOKABLE void close(bool commit);

signals:
    void closed(bool commit, const QVariant &data);
    void messageChanged();
    void kindChanged();
    void alertMaxHeightChanged();
    void openedChanged();

private:
    void removeBackKeyHandler();

    QString m_message;
    QString m_kind = QStringLiteral("Confirmation");
    qreal m_alertMaxHeight = 0;
    bool m_opened = false;
    int m_backKeyHandler = 0;
};
