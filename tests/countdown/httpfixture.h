#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

// What the fixture saw of one request.
struct Request
{
    QByteArray method;
    QByteArray target; // path and query as sent
    QMap<QByteArray, QByteArray> headers; // lower-case names
};

// A tiny HTTP/1.1 server on 127.0.0.1: records each request and answers it
// with the configured status and body, or keeps silent for requests whose
// target contains `silentFor`.
class HttpFixture : public QObject
{
public:
    HttpFixture()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    ++disconnects;
                    socket->deleteLater();
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    QByteArray status = "200 OK";
    QByteArray body;
    QByteArray silentFor;
    QByteArray extraHeaders; // whole header lines, each ending in "\r\n"
    bool sendLength = true; // without it, the body ends when the connection closes
    QList<Request> requests;
    int disconnects = 0;

private:
    void onData(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.remove(0, end + 4);
        Request request;
        const QList<QByteArray> first = lines.first().trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            request.headers.insert(
                lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        requests << request;
        if (!silentFor.isEmpty() && request.target.contains(silentFor))
            return;
        const QByteArray length
            = sendLength ? "Content-Length: " + QByteArray::number(body.size()) + "\r\n" : QByteArray();
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\n" + length + extraHeaders
            + "Connection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
