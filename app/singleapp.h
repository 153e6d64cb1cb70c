#ifndef SINGLEAPP_H
#define SINGLEAPP_H

#include <QApplication>

class QLocalServer;

// The application object. While it is constructed it asks over a local
// socket whether another instance of the same user runs: if one answers, it
// hands it the last command-line argument and isRunning() is true;
// otherwise it becomes the first instance and listens under the
// application name.
class SingleApp : public QApplication
{
    Q_OBJECT

public:
    SingleApp(int &argc, char **argv);
    ~SingleApp() override;

    bool isRunning() const;

    // False on the platforms that draw into no display (offscreen, minimal).
    static bool canShowWindows();
    // The warning of a second start: a message box that returns once the
    // user closes it, or the same text as a line on standard error.
    static void showRunningWarning();
    static void printRunningWarning();

    // The socket of the single-instance name: the application name in the
    // user's runtime folder ($XDG_RUNTIME_DIR, else a folder of the user's
    // own under the temporary folder). Empty when no private folder exists.
    static QString serverPath();

private slots:
    void newLocalConnection();

private:
    QLocalServer *localServer = nullptr;
    bool running = false;
};

#endif // SINGLEAPP_H
