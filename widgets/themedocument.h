#ifndef THEMEDOCUMENT_H
#define THEMEDOCUMENT_H

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QString>

// Value encodings of the theme file.

// ARGB as lower-case hexadecimal without leading zeros; without alpha the
// alpha byte is written as ff.
QString colorToText(const QColor &color, bool withAlpha);
// Unsigned hexadecimal ARGB; 0 (transparent black) when it is not one.
QColor colorFromText(const QString &text);

QString flagToText(bool flag);
// Decimal integer, non-zero is true ("true" is not a number: false).
bool flagFromText(const QString &text);

// Decimal integer; 0 when the text is not one.
int intFromText(const QString &text);

// Line breaks as backslash-n and back.
QString escapeLineBreaks(const QString &text);
QString unescapeLineBreaks(const QString &text);

// Most display widgets a theme is opened, previewed or pasted with: far
// more than a screen holds. Qt paints sibling widgets recursively, so many
// thousands of them would overflow the stack.
constexpr int maxThemeWidgets = 1000;

// Largest point size a theme file may set on a font.
constexpr int maxThemeFontPointSize = 1000;

// Most characters of a widget's text, date-time format or font name read
// from a theme or a paste: far more than the display's 480 x 320 shows.
constexpr int maxThemeTextLength = 4096;

// The six-child "font" block.
QDomElement fontBlockElement(QDomDocument &doc, const QString &text, const QFont &font,
                             const QColor &color, bool colorWithAlpha);
// Applies a "fontName", "fontSize", "bold" or "italic" child to font;
// false for any other name. Point sizes outside 1..maxThemeFontPointSize
// and font names longer than maxThemeTextLength leave the font unchanged.
bool applyFontChild(QFont &font, const QString &name, const QString &value);

// text without the characters XML 1.0 does not allow.
QString xmlSafeText(const QString &text);

// The document as UTF-8 text with an indentation of 4, stripped of
// characters XML cannot carry; with or without an XML declaration.
QByteArray themeDocumentBytes(const QDomDocument &doc, bool withDeclaration = true);

// Deepest element nesting a theme text may have. A theme needs a handful
// of levels; the DOM parser recurses per level, so deeper text is refused
// before it gets there.
constexpr int maxThemeNestingDepth = 64;

// Most nodes (elements, attributes, texts, comments and processing
// instructions) a theme text may have. A theme of maxThemeWidgets widgets
// of every kind has at most 60,000; the DOM takes some hundred bytes a node,
// so a text of millions of tiny elements is refused before it is built.
constexpr int maxThemeNodes = 200000;

// Most attributes one tag of a theme text may have; a theme's have a few.
constexpr int maxTagAttributes = 256;

// Parses theme XML (a theme file's deciphered text). False, with an empty
// document, when the text is no XML, declares a document type, nests
// deeper than maxThemeNestingDepth, or has more than maxThemeNodes nodes
// or a tag of more than maxTagAttributes attributes; tooManyNodes, when
// given, tells the last two. Every reader of theme XML parses through this.
bool parseThemeXml(const QByteArray &bytes, QDomDocument &doc, bool *tooManyNodes = nullptr);

// Serialises, checks that the text parses back and writes it enciphered.
// False, with the old file untouched, when any step fails; a text larger
// than maxThemeFileSize, which could not be read again, is not written and
// sets tooLarge.
bool writeThemeDocument(const QString &path, const QDomDocument &doc, bool *tooLarge = nullptr);

// Reads and parses a theme file; false (and an empty document) when the
// file cannot be read or is no XML. fileRead, when given, tells which; a
// file of more than maxThemeNodes nodes counts as one that cannot be read,
// like a file larger than maxThemeFileSize.
bool readThemeDocument(const QString &path, QDomDocument &doc, bool *fileRead = nullptr);

#endif // THEMEDOCUMENT_H
