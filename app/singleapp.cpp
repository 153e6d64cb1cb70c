#include "singleapp.h"

#include <QAbstractSocket>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a later start may take to send its argument.
const int kArgumentWaitMs = 1000;

// A real folder (not a link) of this user that nobody else may enter.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat info;
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && isPrivateFolder(QFile::encodeName(runtime)))
        return runtime;

    const QString own = QDir::tempPath() + "/orvane-" + QString::number(::geteuid());
    const QByteArray path = QFile::encodeName(own);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // A folder of this user's own is closed to others; a link or another
    // user's folder is never used. Check and change go through one
    // descriptor, so the entry cannot be swapped in between.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QString();
    struct stat info;
    const bool usable = ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid()
        && ((info.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return usable ? own : QString();
}

// Only a socket of this user's own may answer for an instance: an entry
// another user left while the folder was open to others is removed.
void removeStrangersEntry(const QString &name)
{
    const QByteArray path = QFile::encodeName(name);
    struct stat info;
    if (::lstat(path.constData(), &info) == 0 && info.st_uid != ::geteuid())
        ::unlink(path.constData());
}

} // namespace

SingleApp::SingleApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Window lists and task switchers show the program, not a generic window.
    setWindowIcon(QIcon("://images/kvkit.png"));
    setDesktopFileName("orvane");

    QCoreApplication::setApplicationName("localserver");
    const QString name = serverPath();
    if (name.isEmpty()) {
        qWarning() << "No private runtime folder: the program runs without its single-instance guard";
        return;
    }
    removeStrangersEntry(name);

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

QString SingleApp::serverPath()
{
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : folder + '/' + QCoreApplication::applicationName();
}

bool SingleApp::canShowWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

void SingleApp::showRunningWarning()
{
    QMessageBox::warning(nullptr, tr("Warning"), tr("Program already running."),
                         QMessageBox::Close, QMessageBox::NoButton);
}

void SingleApp::printRunningWarning()
{
    QTextStream(stderr) << tr("Warning") << ": " << tr("Program already running.") << '\n';
}

void SingleApp::newLocalConnection()
{
    // A later start's argument is read as it arrives and dropped; the GUI
    // never waits for it.
    while (QLocalSocket *socket = localServer->nextPendingConnection()) {
        const auto drop = [socket] {
            socket->readAll();
            socket->abort();
            socket->deleteLater();
        };
        connect(socket, &QLocalSocket::readyRead, socket, drop);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kArgumentWaitMs, socket, drop);
        if (socket->bytesAvailable() > 0)
            drop();
    }
}
