#ifndef SENSORREPORT_H
#define SENSORREPORT_H

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

#include "app/sensors/sensorcatalogue.h"

class QWidget;

// The plain-text report of every known sensor reading.
class SensorReport
{
    Q_DECLARE_TR_FUNCTIONS(SensorReport)

public:
    // Four lines and two empty ones per entry, in list order.
    static QString text(const QList<SensorEntry> &entries);
    // The name the save dialog proposes at the given time.
    static QString proposedFileName(const QDateTime &now);
    // Writes the text as UTF-8, replacing the file; false with a message
    // when the file cannot be written.
    static bool write(const QString &fileName, const QString &text, QString *error);
    // Asks for a file name and writes the report of sensorList into it. The
    // message of a failed write, or an empty text (written or cancelled).
    static QString save(QWidget *parent);
};

#endif // SENSORREPORT_H
