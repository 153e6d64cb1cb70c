#ifndef SOURCEFIXTURE_H
#define SOURCEFIXTURE_H

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The element of an XML text (the document stays alive with it).
inline QDomElement elementOf(const QString &xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

// A "widget" element of the given identity around its children.
inline QString widgetXml(const QString &objectName, int type, const QString &children,
                         const QString &parentName = QStringLiteral("background"))
{
    QDomDocument doc;
    QDomElement e = doc.createElement(QStringLiteral("widget"));
    e.setAttribute(QStringLiteral("objectName"), objectName);
    e.setAttribute(QStringLiteral("parentName"), parentName);
    e.setAttribute(QStringLiteral("type"), type);
    doc.appendChild(e);
    QString text = doc.toString(-1).trimmed();
    text.chop(2); // "/>"
    return text + QLatin1Char('>') + children + QStringLiteral("</widget>");
}

// Declarations the generated calls and font libraries need, standing in
// for the toolkit's header.
inline QString toolkitStub()
{
    return QStringLiteral(
        "#include <stdint.h>\n#include <stdbool.h>\n"
        "typedef struct { uint8_t high, low; int width, height; const uint8_t *data; uint32_t offset; } kvLatticeInfo;\n"
        "typedef struct { const kvLatticeInfo *table; int bpp, count, size; } kvLatticeLibraryInfo;\n"
        "enum { kvAlignHLeft, kvAlignHCenter, kvAlignHRight, kvAlignVTop, kvAlignVCenter, kvAlignVBottom };\n"
        "#define RGB888(c) ((uint32_t)(c))\n#define RGB_CONVERT(r, g, b) ((uint32_t)((r) << 16 | (g) << 8 | (b)))\n"
        "#define KV_MONITOR_WIDTH 480\n#define KV_MONITOR_HEIGHT 320\n#define noImage 0\n"
        "typedef const kvLatticeLibraryInfo *kvFont;\n"
        "void kvBackgroundQuickCreate(int id, int w, int h, bool colour, uint32_t c, int image);\n"
        "void kvTextQuickCreate(int id, int parent, int x, int y, int w, int h, uint8_t *text, kvFont font,"
        " uint32_t fc, uint32_t bc, int ha, int va, int a, int b, bool wrap, bool transparent, bool hide);\n"
        "void kvNumberQuickCreate(int id, int parent, int x, int y, int w, int h, uint8_t *text, kvFont font,"
        " uint32_t fc, uint32_t bc, int ha, int va, int a, int b, bool wrap, bool transparent, bool hide);\n"
        "void kvDateTimeQuickCreate(int id, int parent, int x, int y, int w, int h, uint8_t *format, kvFont font,"
        " uint32_t fc, uint32_t bc, int ha, int va, bool transparent, bool hide);\n"
        "void kvProgressBarQuickCreate(int id, int parent, int x, int y, int w, int h, kvFont font, uint32_t fc,"
        " uint32_t bg, uint32_t fg, int a, bool percent, bool hide);\n"
        "void kvImageCreate(int id, int parent, int x, int y, int image, bool hide);\n"
        "void nTextSetEnabled(int id, bool on);\nvoid nDateTimeSetEnabled(int id, bool on);\n"
        "void nProgressBarSetEnabled(int id, bool on);\nvoid nImageSetEnabled(int id, bool on);\n"
        "void nProgressBarSetPercent(int id, int percent);\n");
}

// Declares every ID_ and IMAGE_..._ADDR name of the generated lines.
inline QString identifierEnum(const QString &code)
{
    QSet<QString> names;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("\\b(ID_\\w*|IMAGE_\\w*_ADDR)\\b")).globalMatch(code);
    while (it.hasNext())
        names.insert(it.next().captured(1));
    QStringList sorted = names.values();
    sorted.sort();
    return QStringLiteral("enum { ") + sorted.join(QStringLiteral(", ")) + QStringLiteral(" };\n");
}

// Messages of "cc -fsyntax-only -Wall -Werror" on a file, once as GNU C11
// and once as strict C99 with trigraphs: empty when both compile.
inline QString syntaxErrors(const QString &compiler, const QString &path)
{
    QString errors;
    const QList<QStringList> dialects { { QStringLiteral("-std=gnu11") },
                                        { QStringLiteral("-std=c99"), QStringLiteral("-trigraphs") } };
    for (const QStringList &dialect : dialects) {
        QProcess cc;
        cc.setProcessChannelMode(QProcess::MergedChannels);
        cc.start(compiler, QStringList { QStringLiteral("-fsyntax-only") } + dialect
                               + QStringList { QStringLiteral("-Wall"), QStringLiteral("-Werror"), path });
        if (!cc.waitForFinished(60000))
            return QStringLiteral("compiler did not finish");
        if (cc.exitCode() != 0 || cc.exitStatus() != QProcess::NormalExit)
            errors += dialect.join(QLatin1Char(' ')) + QStringLiteral(": ") + QString::fromLocal8Bit(cc.readAll())
                + QLatin1Char(' ');
    }
    return errors;
}

// Messages of building a program from sources as strict C99 with
// trigraphs, -Wall -Werror: empty when it compiles and links.
inline QString buildErrors(const QString &compiler, const QStringList &sources, const QString &program)
{
    QProcess cc;
    cc.setProcessChannelMode(QProcess::MergedChannels);
    cc.start(compiler, QStringList { QStringLiteral("-std=c99"), QStringLiteral("-trigraphs"), QStringLiteral("-Wall"),
                                     QStringLiteral("-Werror"), QStringLiteral("-o"), program }
                           + sources);
    if (!cc.waitForFinished(60000))
        return QStringLiteral("compiler did not finish");
    return cc.exitCode() == 0 && cc.exitStatus() == QProcess::NormalExit ? QString()
                                                                        : QString::fromLocal8Bit(cc.readAll());
}

// Empty definitions of the toolkit's calls and a main that runs
// createTheme(), so that a theme's sources link into a program.
inline QString toolkitDefinitions()
{
    QString text = QStringLiteral("#include \"KV_General.h\"\nvoid createTheme(void);\n");
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("^void [^;]*\\);$"), QRegularExpression::MultilineOption)
            .globalMatch(toolkitStub());
    while (it.hasNext()) {
        QString call = it.next().captured(0);
        call.chop(1);
        text += call + QStringLiteral(" {}\n");
    }
    return text + QStringLiteral("int main(void)\n{\n    createTheme();\n    return 0;\n}\n");
}

inline QByteArray utf16be(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

// Registers DejaVu Sans under another family name of the same length (its
// naming table says so too); the application font's id, or -1 when the
// font file is missing.
inline int addRenamedDejaVu(const QString &family)
{
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    if (family.size() != 11 || !file.open(QIODevice::ReadOnly))
        return -1;
    QByteArray data = file.readAll();
    data.replace(utf16be(QStringLiteral("DejaVu Sans")), utf16be(family));
    data.replace(QByteArray("DejaVu Sans"), family.toLatin1());
    return QFontDatabase::addApplicationFontFromData(data);
}

#endif // SOURCEFIXTURE_H
