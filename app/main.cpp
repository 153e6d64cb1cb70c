#include <QSystemTrayIcon>

#include "appearance.h"
#include "mainwindow.h"
#include "singleapp.h"
#include "vanishedwindowfilter.h"

int main(int argc, char *argv[])
{
    SingleApp app(argc, argv);
    VanishedWindowFilter vanishedWindows;
    app.installNativeEventFilter(&vanishedWindows);
    if (app.isRunning()) {
        // Without a display nobody could close the message box.
        if (SingleApp::canShowWindows())
            SingleApp::showRunningWarning();
        else
            SingleApp::printRunningWarning();
        return 0;
    }

    useFormFonts();
    // The program lives in the tray: closing a window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    MainWindow window;
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        window.show(); // without a tray nothing else could ever show it
    return app.exec();
}
