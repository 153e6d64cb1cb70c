#include "singleapp.h"

#include <QAbstractSocket>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QTextStream>

SingleApp::SingleApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    QCoreApplication::setApplicationName("localserver");
    const QString name = QCoreApplication::applicationName();

    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    if (socket.waitForConnected(500)) {
        QTextStream stream(&socket);
        const QStringList args = QCoreApplication::arguments();
        stream << (args.size() <= 1 ? QString() : args.last());
        stream.flush();
        socket.waitForBytesWritten(30000);
        running = true;
        return;
    }

    localServer = new QLocalServer(this);
    connect(localServer, &QLocalServer::newConnection, this, &SingleApp::newLocalConnection);
    if (!localServer->listen(name)
        && localServer->serverError() == QAbstractSocket::AddressInUseError) {
        // A crashed instance left its name behind.
        QLocalServer::removeServer(name);
        localServer->listen(name);
    }
}

SingleApp::~SingleApp() = default;

bool SingleApp::isRunning() const
{
    return running;
}

void SingleApp::showRunningWarning()
{
    QMessageBox::warning(nullptr, tr("Warning"), tr("Program already running."),
                         QMessageBox::Close, QMessageBox::NoButton);
}

void SingleApp::newLocalConnection()
{
    QLocalSocket *socket = localServer->nextPendingConnection();
    if (!socket)
        return;
    socket->waitForReadyRead(1000);
    QTextStream stream(socket);
    QString word;
    stream >> word; // a later start's argument: read and dropped
    delete socket;
}
