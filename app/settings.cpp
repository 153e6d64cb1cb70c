#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

namespace {

const char *const kConfigFile = "./config.ini";

QVariant readValue(const QString &group, const QString &key)
{
    QSettings settings(kConfigFile, QSettings::IniFormat);
    settings.beginGroup(group);
    QVariant value = settings.value(key);
    settings.endGroup();
    return value;
}

void writeValue(const QString &group, const QString &key, const QVariant &value)
{
    QSettings settings(kConfigFile, QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
}

// Autostart entry of this program: <config>/autostart/<base name>.desktop
QString autoRunFile()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + "/.config";
    const QString baseName = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    return config + "/autostart/" + baseName + ".desktop";
}

QString programPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

// Exec value of an existing entry, unquoted; empty when there is none.
QString autoRunExec(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&in);
    stream.setCodec("UTF-8");
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith("Exec=")) {
            QString exec = line.mid(5);
            if (exec.size() >= 2 && exec.startsWith('"') && exec.endsWith('"'))
                exec = exec.mid(1, exec.size() - 2).replace("\\\"", "\"").replace("\\\\", "\\");
            return exec;
        }
    }
    return QString();
}

QString quoteExec(QString path)
{
    path.replace("\\", "\\\\").replace("\"", "\\\"");
    return "\"" + path + "\"";
}

} // namespace

QString readLanguage() { return readValue("setting", "language").toString(); }
void writeLanguage(QString language) { writeValue("setting", "language", language); }

int readBrightness() { return readValue("setting", "brightness").toInt(); }
void writeBrightness(int brightness) { writeValue("setting", "brightness", brightness & 0xff); }

QString readUiPath() { return readValue("targetUi", "uiPath").toString(); }
void writeUiPath(QString path) { writeValue("targetUi", "uiPath", path); }

void readDefaultDeviceNames(QString &network, QString &gpu, QString &disk, QString &audio)
{
    QSettings settings(kConfigFile, QSettings::IniFormat);
    settings.beginGroup("defaultDeviceName");
    network = settings.value("networkName").toString();
    gpu = settings.value("gpuName").toString();
    disk = settings.value("diskName").toString();
    audio = settings.value("audioName").toString();
    settings.endGroup();
}

void writeDefaultDeviceNames(QString network, QString gpu, QString disk, QString audio)
{
    QSettings settings(kConfigFile, QSettings::IniFormat);
    settings.beginGroup("defaultDeviceName");
    settings.setValue("networkName", network);
    settings.setValue("gpuName", gpu);
    settings.setValue("diskName", disk);
    settings.setValue("audioName", audio);
    settings.endGroup();
    settings.sync();
}

bool readIsUart() { return readValue("connectType", "isUart").toBool(); }
void writeIsUart(bool isUart) { writeValue("connectType", "isUart", isUart); }

QString readPortName() { return readValue("port", "name").toString(); }
void writePortName(QString name) { writeValue("port", "name", name); }

int readBlTurnOffTime() { return readValue("blTurnOffTime", "time").toInt(); }
void writeBlTurnOffTime(int time) { writeValue("blTurnOffTime", "time", time); }

int readDisplayDir() { return readValue("display", "dir").toInt(); }
void writeDisplayDir(int dir) { writeValue("display", "dir", dir); }

QStringList readWeatherCity()
{
    QSettings settings(kConfigFile, QSettings::IniFormat);
    settings.beginGroup("weatherCity");
    QStringList list;
    list << settings.value("province").toString() << settings.value("city").toString()
         << settings.value("station").toString();
    settings.endGroup();
    return list;
}

void writeWeatherCity(QString province, QString city, QString station)
{
    QSettings settings(kConfigFile, QSettings::IniFormat);
    settings.beginGroup("weatherCity");
    settings.setValue("province", province);
    settings.setValue("city", city);
    settings.setValue("station", station);
    settings.endGroup();
    settings.sync();
}

bool readAutoRun()
{
    const QString file = autoRunFile();
    return QFileInfo::exists(file) && autoRunExec(file) == programPath();
}

void writeAutoRun(bool on)
{
    const QString file = autoRunFile();
    if (!on) {
        if (QFileInfo::exists(file))
            QFile::remove(file);
        return;
    }
    if (QFileInfo::exists(file) && autoRunExec(file) == programPath())
        return;

    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    stream << "[Desktop Entry]\n"
           << "Type=Application\n"
           << "Name=" << QFileInfo(programPath()).baseName() << "\n"
           << "Exec=" << quoteExec(programPath()) << "\n"
           << "Path=" << QDir::currentPath() << "\n"
           << "Terminal=false\n"
           << "X-GNOME-Autostart-enabled=true\n";
    stream.flush();
    out.commit();
}
