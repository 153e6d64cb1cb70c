#ifndef DISPLAYPLUGMONITOR_H
#define DISPLAYPLUGMONITOR_H

#include <QObject>

// Tells when the display is plugged in or pulled out, so that the link is
// tried when it can come up and taken down when it has gone. This base
// reports nothing by itself; a platform's monitor emits its signals.
class DisplayPlugMonitor : public QObject
{
    Q_OBJECT

public:
    explicit DisplayPlugMonitor(QObject *parent = nullptr);

signals:
    // The display, or a serial port it may sit behind, has come up.
    void plugged();
    // The display has gone.
    void unplugged();
};

#endif // DISPLAYPLUGMONITOR_H
