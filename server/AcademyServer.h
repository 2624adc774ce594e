#pragma once

#include "AcademyDatabase.h"
#include "ActionHandlers.h"
#include "ConnectionGate.h"
#include "SitePages.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QSslConfiguration>

#include <memory>

// The reference academy site over HTTP: the XML actions of the app under
// /index.php?option=com_xml_request..., the site's pages and pictures.
// Logs one line per request on stderr: the action or page and the status,
// never a query value.
class AcademyServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    struct Options
    {
        QString databasePath = QStringLiteral(":memory:");
        int demoCourses = 30;
        QHostAddress address = QHostAddress(QHostAddress::LocalHost);
        quint16 port = 0;
        QString tlsCertificate;
        QString tlsKey;
        bool logRequests = true;
        ConnectionGate::Limits connections;
        int registrationsPerHour = 10; // per client address
        int contactsPerMinute = 3;     // contact messages per learner
        int contactsPerDay = 20;
    };

    explicit AcademyServer(QObject *parent = nullptr);
    ~AcademyServer() override;

    bool start(const Options &options, QString *error);
    quint16 port() const { return m_port; }
    // The address clients use when they send no usable Host header.
    QString baseUrl() const;
    AcademyDatabase &database() { return *m_db; }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    QString siteBaseFor(const QByteArray &host) const;
    void respond(const QHttpServerRequest &request, QTcpSocket *socket, const RequestInfo &info,
                 const HttpReply &reply, bool close, qint64 elapsedUs);
    void log(const RequestInfo &info, const HttpReply &reply, qint64 elapsedUs) const;

    ConnectionGate *m_gate = nullptr;
    std::unique_ptr<AcademyDatabase> m_db;
    std::unique_ptr<ActionHandlers> m_actions;
    std::unique_ptr<SitePages> m_pages;
    Options m_options;
    quint16 m_port = 0;
    bool m_secure = false;
    QSslConfiguration m_ssl;
};
