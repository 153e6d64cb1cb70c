#ifndef SINGLEAPP_H
#define SINGLEAPP_H

#include <QApplication>

class QLocalServer;

// The application object. While it is constructed it asks over a local
// socket whether another instance runs: if one answers, it hands it the
// last command-line argument and isRunning() is true; otherwise it becomes
// the first instance and listens under the application name.
class SingleApp : public QApplication
{
    Q_OBJECT

public:
    SingleApp(int &argc, char **argv);
    ~SingleApp() override;

    bool isRunning() const;

    // The warning of a second start; returns once the user closes it.
    static void showRunningWarning();

private slots:
    void newLocalConnection();

private:
    QLocalServer *localServer = nullptr;
    bool running = false;
};

#endif // SINGLEAPP_H
