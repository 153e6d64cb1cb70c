/*
 * Converts theme values to and from their XML texts, and moves whole theme documents between the
 * DOM and the enciphered file. Writing cleans a copy of the document, turns it into bytes, parses
 * these again as a reader would, and only then hands them to writeCipherFile(). Reading deciphers
 * the file and runs two cheap scans over the bytes, first for attributes per tag, then for
 * nesting, node count and form, before the DOM may parse them. Both directions go through
 * parseThemeXml(), so they keep the same limits.
 */
#include "themedocument.h"

#include "themecipher.h"

#include <QDomNamedNodeMap>
#include <QTextStream>
#include <QXmlStreamReader>

// Hexadecimal in the order alpha, red, green, blue, without leading zeros: opaque red is
// "ffff0000", while blue with alpha 0 is just "ff", which colorFromText() reads back as the same
// value. Without alpha the colour is stored as opaque.
QString colorToText(const QColor &color, bool withAlpha)
{
    QRgb value = color.rgba();
    if (!withAlpha)
        value |= 0xFF000000u;
    return QString::number(value, 16);
}

// Text that is no hexadecimal number, or one past 32 bits, gives 0: black, fully transparent.
QColor colorFromText(const QString &text)
{
    return QColor::fromRgba(text.toUInt(nullptr, 16));
}

QString flagToText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// Any number but 0 is true. A word such as "true" is no number and so reads as false.
bool flagFromText(const QString &text)
{
    return intFromText(text) != 0;
}

// Gives 0 for text that is no number or does not fit an int, so callers with a range must check it
// themselves.
int intFromText(const QString &text)
{
    return text.toInt();
}

// Both in one pass: a replace that changes the length moves the rest of
// the text at every match, which a text of many lines makes quadratic.
QString escapeLineBreaks(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')))
        return text;
    QString escaped;
    // Each line break grows from one character to two, so this is the exact length: 3 characters
    // with one break in them need 4.
    escaped.reserve(text.size() + text.count(QLatin1Char('\n')));
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            escaped.append(QLatin1String("\\n"));
        else
            escaped.append(c);
    }
    return escaped;
}

QString unescapeLineBreaks(const QString &text)
{
    if (!text.contains(QLatin1String("\\n")))
        return text;
    QString plain;
    plain.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // A backslash at the very end, or before another character, is copied as it is.
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('n')) {
            plain.append(QLatin1Char('\n'));
            ++i;
        } else {
            plain.append(text.at(i));
        }
    }
    return plain;
}

namespace {

QDomElement textElement(QDomDocument &doc, const QString &tag, const QString &text)
{
    QDomElement element = doc.createElement(tag);
    element.appendChild(doc.createTextNode(text));
    return element;
}

bool allowedInXml(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// A QDomNode is a handle to a shared node, so although it is passed by value the changes land in
// the caller's tree. Texts and attribute values are cleaned, names of tags and attributes are not.
void cleanNode(QDomNode node)
{
    if (node.isCharacterData()) {
        QDomCharacterData data = node.toCharacterData();
        const QString clean = xmlSafeText(data.data());
        if (clean != data.data())
            data.setData(clean);
    }
    if (node.isElement()) {
        QDomElement element = node.toElement();
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            QDomAttr attr = attributes.item(i).toAttr();
            const QString clean = xmlSafeText(attr.value());
            if (clean != attr.value())
                attr.setValue(clean);
        }
    }
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        cleanNode(child);
}

} // namespace

QDomElement fontBlockElement(QDomDocument &doc, const QString &text, const QFont &font,
                             const QColor &color, bool colorWithAlpha)
{
    QDomElement block = doc.createElement(QStringLiteral("font"));
    block.appendChild(textElement(doc, QStringLiteral("text"), text));
    block.appendChild(textElement(doc, QStringLiteral("fontName"), font.family()));
    block.appendChild(textElement(doc, QStringLiteral("fontColor"), colorToText(color, colorWithAlpha)));
    // A font sized in pixels has a point size of -1; applyFontChild() ignores that on reading and
    // keeps the size the font had.
    block.appendChild(textElement(doc, QStringLiteral("fontSize"), QString::number(font.pointSize())));
    // In Qt 5 a weight of 57 is Medium, so DemiBold (63) and heavier are stored as bold. Finer
    // weights are lost: reading gives Bold or Normal.
    block.appendChild(textElement(doc, QStringLiteral("bold"), flagToText(font.weight() > 57)));
    block.appendChild(textElement(doc, QStringLiteral("italic"), flagToText(font.style() != QFont::StyleNormal)));
    return block;
}

// The result tells whether the name is known, not whether the value was taken: a size of 0 or an
// overlong family returns true and leaves the font as it was. "text" and "fontColor" return false
// and are left to the caller.
bool applyFontChild(QFont &font, const QString &name, const QString &value)
{
    if (name == QLatin1String("fontName")) {
        if (value.size() <= maxThemeTextLength)
            font.setFamily(value);
    } else if (name == QLatin1String("fontSize")) {
        const int size = intFromText(value);
        if (size >= 1 && size <= maxThemeFontPointSize)
            font.setPointSize(size);
    } else if (name == QLatin1String("bold")) {
        font.setWeight(flagFromText(value) ? QFont::Bold : QFont::Normal);
    } else if (name == QLatin1String("italic")) {
        font.setStyle(flagFromText(value) ? QFont::StyleItalic : QFont::StyleNormal);
    } else {
        return false;
    }
    return true;
}

QString xmlSafeText(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character beyond 16 bits and is kept whole. A surrogate without
        // its partner falls through both branches and is dropped, as control characters are.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            clean.append(c).append(text.at(i + 1));
            ++i;
        } else if (!c.isSurrogate() && allowedInXml(c.unicode())) {
            clean.append(c);
        }
    }
    return clean;
}

QByteArray themeDocumentBytes(const QDomDocument &doc, bool withDeclaration)
{
    // Copies of a QDomDocument share their nodes, so a deep clone is needed to keep the cleaning
    // out of the caller's document.
    QDomDocument clean = doc.cloneNode(true).toDocument();
    cleanNode(clean);
    QByteArray bytes;
    QTextStream stream(&bytes, QIODevice::WriteOnly);
    stream.setCodec("UTF-8");
    // the stream's encoding adds a declaration, the document's adds none
    clean.save(stream, 4, withDeclaration ? QDomNode::EncodingFromTextStream : QDomNode::EncodingFromDocument);
    // The stream buffers its output; without this the returned bytes could lack the end.
    stream.flush();
    return bytes;
}

namespace {

// What a look at a theme text found before the DOM parses it.
enum class ParseCheck { Safe, Unsafe, TooManyNodes };

// Whether no tag of the text has more than maxTagAttributes attributes,
// told by the "=" outside quotes. The stream reader compares each attribute
// of a tag with every one before it, so a tag of very many would take
// quadratic time before the node count could stop it.
bool fewAttributesPerTag(const QByteArray &bytes)
{
    // the text ends in a zero, so a comparison stops there
    const auto startsAt = [&bytes](int at, const char *text) {
        return qstrncmp(bytes.constData() + at, text, qstrlen(text)) == 0;
    };
    const auto skipPast = [&bytes](int from, const char *closing) {
        const int at = bytes.indexOf(closing, from);
        // Without a closing mark the rest of the text counts as skipped, which ends the outer
        // loop.
        return at < 0 ? bytes.size() : at + int(qstrlen(closing));
    };
    for (int at = bytes.indexOf('<'); at >= 0 && at < bytes.size(); at = bytes.indexOf('<', at)) {
        // Comments, CDATA sections and processing instructions may hold any number of "=" and "<"
        // that belong to no tag, so they are skipped whole.
        if (startsAt(at, "<!--")) {
            at = skipPast(at + 4, "-->");
        } else if (startsAt(at, "<![CDATA[")) {
            at = skipPast(at + 9, "]]>");
        } else if (startsAt(at, "<?")) {
            at = skipPast(at + 2, "?>");
        } else {
            int equals = 0;
            char quote = 0;
            for (++at; at < bytes.size(); ++at) {
                const char c = bytes.at(at);
                // Inside quotes neither ">" nor "=" counts: a tag like <a b="x=y>z" c='1'> has two
                // attributes.
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                } else if (c == '=' && ++equals > maxTagAttributes) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Streams through the text without building a tree. Unsafe when it is not
// well-formed, nests too deep (stopping at the first level too many) or
// declares a document type: a theme has none, and the DOM parser takes
// time quadratic in a chain of entity declarations. TooManyNodes as soon
// as the nodes the DOM would make (it drops texts of blanks only) pass
// maxThemeNodes.
ParseCheck checkBeforeParse(const QByteArray &bytes)
{
    // Has to come before the stream reader, whose cost per tag it bounds. Reported as too many
    // nodes, since attributes are counted as nodes too.
    if (!fewAttributesPerTag(bytes))
        return ParseCheck::TooManyNodes;
    QXmlStreamReader reader(bytes);
    int depth = 0;
    int nodes = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxThemeNestingDepth)
                return ParseCheck::Unsafe;
            // The reader lists namespace declarations apart from the attributes, while the DOM
            // holds them as attributes, so both are added to the element itself.
            nodes += 1 + reader.attributes().size() + reader.namespaceDeclarations().size();
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
            return ParseCheck::Unsafe;
        case QXmlStreamReader::Characters:
            // A CDATA section of blanks still becomes a node, unlike a plain text of blanks.
            if (!reader.isWhitespace() || reader.isCDATA())
                ++nodes;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            ++nodes;
            break;
        default:
            break;
        }
        if (nodes > maxThemeNodes)
            return ParseCheck::TooManyNodes;
    }
    // An error also makes atEnd() true, so the loop ends the same way for broken and complete text
    // and the two are told apart here.
    return reader.hasError() ? ParseCheck::Unsafe : ParseCheck::Safe;
}

} // namespace

// On failure doc is left as a null document, whatever it held before. tooManyNodes may be null;
// otherwise it is set on each call, to false as well.
bool parseThemeXml(const QByteArray &bytes, QDomDocument &doc, bool *tooManyNodes)
{
    doc = QDomDocument();
    const ParseCheck check = bytes.isEmpty() ? ParseCheck::Unsafe : checkBeforeParse(bytes);
    if (tooManyNodes)
        *tooManyNodes = check == ParseCheck::TooManyNodes;
    // setContent() runs only once the check has passed, as the limits are there to keep costly
    // text from it.
    if (check != ParseCheck::Safe || !doc.setContent(bytes)) {
        doc = QDomDocument();
        return false;
    }
    return true;
}

bool writeThemeDocument(const QString &path, const QDomDocument &doc, bool *tooLarge)
{
    QByteArray bytes = themeDocumentBytes(doc);
    // The cipher keeps the length, so the size of the plain bytes is that of the file, and
    // readCipherFile() would refuse a larger one.
    const bool large = bytes.size() > maxThemeFileSize;
    if (tooLarge)
        *tooLarge = large;
    if (large)
        return false;
    // A document that could not be read back, for its depth, its node count or its form, must not
    // replace the old file. tooLarge stays false in that case.
    QDomDocument check;
    if (!parseThemeXml(bytes, check))
        return false;
    // Enciphers bytes in place, so they are no longer XML after this call.
    return writeCipherFile(path, bytes);
}

bool readThemeDocument(const QString &path, QDomDocument &doc, bool *fileRead)
{
    QByteArray bytes;
    const bool read = readCipherFile(path, bytes);
    bool tooManyNodes = false;
    // A failed read leaves bytes empty, which the parser refuses, so doc is cleared then too.
    const bool parsed = parseThemeXml(bytes, doc, &tooManyNodes);
    // A text of too many nodes is reported like a file that was not read. A true fileRead with a
    // false result therefore means the file was read but its XML is malformed, too deep or
    // declares a document type.
    if (fileRead)
        *fileRead = read && !tooManyNodes;
    return parsed;
}
