#ifndef BUILDRECORDS_H
#define BUILDRECORDS_H

#include <QDomElement>
#include <QString>
#include <QVariantList>

// Most frames an animation of the theme image may have.
constexpr int maxAnimationFrames = 255;

// The flat list of values, kind first, that one element of a saved theme
// becomes for the image build.
using BuildRecord = QVariantList;

// Element kinds of the theme image.
enum BuildRecordKind {
    RecordBackground = 1,
    RecordImage = 4,
    RecordProgressBar = 11,
    RecordDateTime = 14,
    RecordNumber = 18,
    RecordText = 19,
    RecordStartup = 20
};

// Readers of the theme file's elements into build records; no widget is
// created. Picture paths are resolved against themeFolder (the folder of
// the theme file, without a trailing "/").
class BuildRecords
{
public:
    static BuildRecord text(const QDomElement &element);
    static BuildRecord number(const QDomElement &element);
    static BuildRecord dateTime(const QDomElement &element);
    static BuildRecord image(const QDomElement &element, const QString &themeFolder);
    static BuildRecord progressBar(const QDomElement &element);
    static BuildRecord background(const QDomElement &element, const QString &themeFolder);
};

// The startup picture of the theme folder's settings; empty when they name
// no existing picture.
BuildRecord buildStartupRecord(const QString &themeFolder);

#endif // BUILDRECORDS_H
