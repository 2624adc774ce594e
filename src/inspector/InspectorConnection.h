#pragma once

class Inspector;
class QTcpSocket;

// Serves one client of the inspector on its socket (owned by the socket).
void serveInspectorClient(Inspector *inspector, QTcpSocket *socket);
