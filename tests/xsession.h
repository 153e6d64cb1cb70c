#ifndef XSESSION_H
#define XSESSION_H

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// A real X server (Xvfb) with a window manager (openbox) for as long as it
// lives, and children of the test program started on it: the test runs
// itself again with childVar set to play the child's part.
class XSession
{
public:
    XSession() = default;
    ~XSession()
    {
        stop(manager);
        stop(server);
    }
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // Empty once both run, else what went wrong.
    QString start()
    {
        if (!work.isValid())
            return "no temporary folder";
        // Xvfb writes its display number once it accepts clients.
        server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!server.waitForStarted(10000))
            return "Xvfb did not start";
        while (!server.canReadLine()) {
            if (!server.waitForReadyRead(20000))
                return "Xvfb gave no display";
        }
        display = ':' + QString::fromLatin1(server.readLine()).trimmed();

        const QString started = work.filePath("started");
        manager.setProcessEnvironment(environment());
        manager.setProcessChannelMode(QProcess::MergedChannels);
        manager.start("openbox", {"--startup", "touch '" + started + "'"});
        if (!manager.waitForStarted(10000))
            return "openbox did not start";
        if (!QTest::qWaitFor([&started] { return QFileInfo::exists(started); }, 20000))
            return "openbox did not get ready";
        return QString();
    }

    // Runs in the session's own folder.
    void startChild(QProcess &child, const char *childVar) const
    {
        QProcessEnvironment env = environment();
        env.insert(childVar, "1");
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(work.path());
        child.start(QCoreApplication::applicationFilePath(), QStringList());
    }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.insert("XDG_CACHE_HOME", work.path()); // openbox's log and sessions
        env.insert("QT_QPA_PLATFORM", "xcb");
        return env;
    }

    // Ends a helper process, however the test ends.
    static void stop(QProcess &process)
    {
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished(10000);
    }

    QTemporaryDir work;
    QProcess server;
    QProcess manager;
    QString display;
};

#endif // XSESSION_H
