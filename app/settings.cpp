#include "settings.h"

#include "regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTextStream>

#include <atomic>
#include <memory>

namespace {

const char *const kConfigFile = "./config.ini";

// Settings take a few hundred bytes; the autostart entry a few lines.
constexpr qint64 maxConfigFileSize = 1024 * 1024;
constexpr qint64 maxAutoRunFileSize = 64 * 1024;

// A FIFO, device or folder of that name would block the read or never end,
// and a huge file would be read whole at every call: the settings are then
// neither read nor written, and defaults hold.
bool configUsable()
{
    if (isMissingOrRegularFile(QString::fromLatin1(kConfigFile), maxConfigFileSize))
        return true;
    static std::atomic<bool> said{false};
    if (!said.exchange(true))
        qWarning("%s is not a regular file of at most 1 MiB: the settings are neither read nor written",
                 kConfigFile);
    return false;
}

// The settings file, read and written as UTF-8 (Qt's "\x" escapes of an
// older copy read the same); of no file, every value missing, when it is
// not usable.
std::unique_ptr<QSettings> configFile()
{
    auto settings = std::make_unique<QSettings>(configUsable() ? QString::fromLatin1(kConfigFile) : QString(),
                                                QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}

// The values of keys in group, from one reading of the file.
QVariantList readValues(const QString &group, const QStringList &keys)
{
    const auto settings = configFile();
    settings->beginGroup(group);
    QVariantList values;
    for (const QString &key : keys)
        values.append(settings->value(key));
    return values;
}

QVariant readValue(const QString &group, const QString &key)
{
    return readValues(group, {key}).constFirst();
}

// Stores only the values that differ from the file's, so that a write of
// unchanged values leaves the file as the user left it. False when the
// file or its lock is not usable, or the file could not be written.
bool writeValues(const QString &group, const QList<QPair<QString, QVariant>> &values)
{
    const auto settings = configFile();
    if (settings->fileName().isEmpty())
        return false;
    settings->beginGroup(group);
    QList<QPair<QString, QVariant>> changed;
    QList<QPair<QString, QVariant>> replaced;
    for (const auto &value : values) {
        const QVariant old = settings->value(value.first);
        if (old.toString() != value.second.toString()) {
            changed.append(value);
            replaced.append({value.first, old});
        }
    }
    // Nothing to store takes no lock. The lock is looked at before any
    // value is set: a value set is written under it when settings goes.
    if (changed.isEmpty())
        return true;
    if (!isLockUsable(QString::fromLatin1(kConfigFile)))
        return false;
    for (const auto &value : changed)
        settings->setValue(value.first, value.second);
    settings->sync();
    // a format error only tells of what was read
    const bool written = settings->status() != QSettings::AccessError;
    // QSettings keeps what it could not write for the next reader and
    // writer of the file: the values are put back, so that none of them
    // reads or stores what was not written
    for (const auto &value : written ? QList<QPair<QString, QVariant>>() : replaced) {
        if (value.second.isValid())
            settings->setValue(value.first, value.second);
        else
            settings->remove(value.first);
    }
    settings->endGroup();
    return written;
}

bool writeValue(const QString &group, const QString &key, const QVariant &value)
{
    return writeValues(group, {{key, value}});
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

// Desktop entry values: a backslash escapes the next character ("\\", "\s",
// "\n", "\t", "\r"); an Exec argument in double quotes escapes '"', '`', '$'
// and '\' once more, and "%%" stands for a plain '%'.
QString unescapeValue(const QString &value)
{
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != '\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        out += next == 's' ? QChar(' ') : next == 'n' ? QChar('\n') : next == 't' ? QChar('\t')
             : next == 'r' ? QChar('\r') : next;
    }
    return out;
}

QString escapeValue(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// The program's path as the one quoted argument of an Exec line.
QString execValue(const QString &path)
{
    QString quoted = "\"";
    for (const QChar c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c == '%' ? QString("%%") : QString(c);
    }
    return escapeValue(quoted + "\"");
}

// The program an existing entry starts; empty when there is none.
QString autoRunExec(const QString &file)
{
    QFile in(file);
    // a FIFO there would block the read, a huge file take long
    if (!openRegularFile(in) || in.size() > maxAutoRunFileSize)
        return QString();
    in.setTextModeEnabled(true);
    QTextStream stream(&in);
    stream.setCodec("UTF-8");
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (!line.startsWith("Exec="))
            continue;
        const QString exec = unescapeValue(line.mid(5));
        if (exec.size() < 2 || !exec.startsWith('"') || !exec.endsWith('"'))
            return QString(exec).replace("%%", "%");
        QString path;
        for (int i = 1; i < exec.size() - 1; ++i) {
            if (exec.at(i) == '\\' && i + 1 < exec.size() - 1)
                ++i;
            else if (exec.at(i) == '%' && exec.at(i + 1) == '%')
                ++i;
            path += exec.at(i);
        }
        return path;
    }
    return QString();
}

} // namespace

bool isSettingsFile(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo settings(QString::fromLatin1(kConfigFile));
    if (file.fileName() == settings.fileName()
        && QFileInfo(file.path()).canonicalFilePath() == QDir::current().canonicalPath())
        return true;
    const QString canonical = file.canonicalFilePath();
    return !canonical.isEmpty() && canonical == settings.canonicalFilePath();
}

QString settingsNotWrittenText()
{
    const QString file = QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromLatin1(kConfigFile)));
    return QCoreApplication::translate("Settings", "Cannot write the settings: %1").arg(QDir::toNativeSeparators(file));
}

QString autoRunNotWrittenText()
{
    return QCoreApplication::translate("Settings", "Cannot change the autostart entry: %1")
        .arg(QDir::toNativeSeparators(autoRunFile()));
}

QString readLanguage() { return readValue("setting", "language").toString(); }
bool writeLanguage(QString language) { return writeValue("setting", "language", language); }

static QString loadedLanguage;

QString languageInEffect() { return loadedLanguage.isNull() ? readLanguage() : loadedLanguage; }
void setLanguageInEffect(const QString &language) { loadedLanguage = language; }

int readBrightness() { return readValue("setting", "brightness").toInt(); }
bool writeBrightness(int brightness) { return writeValue("setting", "brightness", brightness & 0xff); }

QString readUiPath() { return readValue("targetUi", "uiPath").toString(); }
bool writeUiPath(QString path) { return writeValue("targetUi", "uiPath", path); }

void readDefaultDeviceNames(QString &network, QString &gpu, QString &disk, QString &audio)
{
    const QVariantList names = readValues("defaultDeviceName", {"networkName", "gpuName", "diskName", "audioName"});
    network = names.at(0).toString();
    gpu = names.at(1).toString();
    disk = names.at(2).toString();
    audio = names.at(3).toString();
}

bool writeDefaultDeviceNames(QString network, QString gpu, QString disk, QString audio)
{
    return writeValues("defaultDeviceName", {{"networkName", network}, {"gpuName", gpu},
                                      {"diskName", disk}, {"audioName", audio}});
}

bool readIsUart() { return readValue("connectType", "isUart").toBool(); }
bool writeIsUart(bool isUart) { return writeValue("connectType", "isUart", isUart); }

QString readPortName() { return readValue("port", "name").toString(); }
bool writePortName(QString name) { return writeValue("port", "name", name); }

int readBlTurnOffTime() { return readValue("blTurnOffTime", "time").toInt(); }
bool writeBlTurnOffTime(int time) { return writeValue("blTurnOffTime", "time", time); }

int readDisplayDir() { return readValue("display", "dir").toInt(); }
bool writeDisplayDir(int dir) { return writeValue("display", "dir", dir); }

QStringList readWeatherCity()
{
    QStringList city;
    for (const QVariant &value : readValues("weatherCity", {"province", "city", "station"}))
        city.append(value.toString());
    return city;
}

bool writeWeatherCity(QString province, QString city, QString station)
{
    return writeValues("weatherCity", {{"province", province}, {"city", city}, {"station", station}});
}

bool readAutoRun()
{
    const QString file = autoRunFile();
    return QFileInfo::exists(file) && autoRunExec(file) == programPath();
}

bool writeAutoRun(bool on)
{
    const QString file = autoRunFile();
    if (!on) {
        // only the entry goes: a regular file or a link, never what the link
        // leads to; a FIFO, device or folder there is left alone
        const QFileInfo entry(file);
        if (entry.isSymLink() || entry.isFile())
            return QFile::remove(file);
        return !entry.exists();
    }
    // a FIFO or device there, or a link to one, is left alone: the write
    // would put a file in place of what the link leads to; so is a file too
    // large to be an entry
    if (!isMissingOrRegularFile(file, maxAutoRunFileSize))
        return false;
    if (autoRunExec(file) == programPath())
        return true;

    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    stream << "[Desktop Entry]\n"
           << "Type=Application\n"
           << "Name=" << escapeValue(QFileInfo(programPath()).baseName()) << "\n"
           << "Exec=" << execValue(programPath()) << "\n"
           << "Path=" << escapeValue(QDir::currentPath()) << "\n"
           << "Terminal=false\n"
           << "X-GNOME-Autostart-enabled=true\n";
    stream.flush();
    return out.commit();
}
