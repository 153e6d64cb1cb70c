/*
 * Turns sensor entries into plain text and stores it in a file the user picks. The save step
 * builds the text from sensorList before its dialog opens, so the report shows the readings of
 * that moment, and then passes text and chosen name to write. That replaces the file through a
 * temporary one and, on failure, words the reason to suit the language in effect.
 */
#include "sensorreport.h"

#include <QFileDialog>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <iterator>

#include "settings.h"

namespace {
// The reasons Qt words itself for the common system errors; other reasons
// are the system's own words, which no translation holds.
const char *const plainReasons[] = {
    QT_TRANSLATE_NOOP("QIODevice", "Permission denied"),
    QT_TRANSLATE_NOOP("QIODevice", "No space left on device"),
    QT_TRANSLATE_NOOP("QIODevice", "No such file or directory"),
    QT_TRANSLATE_NOOP("QIODevice", "Too many open files"),
};
} // namespace

QString SensorReport::text(const QList<SensorEntry> &entries)
{
    QString report;
    for (const SensorEntry &e : entries) {
        // Codes are padded to three digits, so class 7 reads "type: 007".
        report += QString::asprintf("type: %03d\n", e.classCode);
        report += QString::asprintf("id:   %03d  ", e.sourceKind) + e.deviceName + '\n';
        report += QString::asprintf("id:   %03d  ", e.subId) + e.readingName + '\n';
        // Six significant digits: 45.1234567 becomes 45.1235 and 1234567 becomes 1.23457e+06.
        report += "value:     " + QString::number(e.value, 'g', 6) + e.unit + "\n\n\n";
    }
    return report;
}

QString SensorReport::proposedFileName(const QDateTime &now)
{
    return "./roVovaRava" + now.toString(" yyyy-MM-dd hh-mm");
}

bool SensorReport::write(const QString &fileName, const QString &text, QString *error)
{
    // The text goes to a temporary file that commit renames over the target; leaving without a
    // commit keeps the old file.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        stream << text;
        // Pushes buffered text into the file, so that the status below covers it before the
        // commit.
        stream.flush();
        if (stream.status() == QTextStream::Ok && file.commit())
            return true;
    }
    if (error) {
        // in English the system's reason is shown as it is
        QString reason = file.errorString();
        const bool english = languageInEffect() == QLatin1String("English");
        // A listed reason is looked up in Qt's own "QIODevice" translations. Outside English an
        // unlisted one is dropped, and the message names just the file.
        const auto plain = std::find_if(std::begin(plainReasons), std::end(plainReasons),
                                        [&reason](const char *text) { return reason == QLatin1String(text); });
        if (plain != std::end(plainReasons))
            reason = QCoreApplication::translate("QIODevice", *plain);
        else if (!english)
            reason.clear();
        *error = reason.isEmpty() ? tr("Not saved: %1").arg(fileName)
                                  : tr("Not saved (%1): %2").arg(reason, fileName);
    }
    return false;
}

QString SensorReport::save(QWidget *parent)
{
    const QString report = text(sensorList);
    // A name without a suffix gets the filter's, and the overwrite question
    // is asked for that name.
    QFileDialog dialog(parent, tr("save info"), proposedFileName(QDateTime::currentDateTime()),
                       tr("info(*.txt)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("txt");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().value(0).isEmpty())
        return QString();
    QString error;
    // The result of write is not needed: error stays empty on success.
    write(dialog.selectedFiles().value(0), report, &error);
    return error;
}
