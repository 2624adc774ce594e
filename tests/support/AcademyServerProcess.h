#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The reference academy server as a child process on a free port.
class AcademyServerProcess
{
public:
    ~AcademyServerProcess();
    // Starts `academy-server --port 0 args...` and waits for its address.
    bool start(const QString &program, const QStringList &args = {});
    void stop();
    QString baseUrl() const { return m_baseUrl; }

private:
    QProcess m_process;
    QString m_baseUrl;
};
