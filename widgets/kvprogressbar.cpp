/*
 * Draws a progress bar in one of two styles, saves and loads it, and writes its display source.
 * Style setters change a field and then call applyProgressStyle, which builds a style sheet for
 * the colour style or fetches the theme's pictures for the picture style. In the picture style,
 * paintEvent lays the pictures down itself, beneath what QProgressBar draws. A SensorBinding
 * carries the sensor choice, and a change there or of the style reselects the element so that its
 * property rows are built again.
 */
#include "kvprogressbar.h"

#include "build/sourceformat.h"
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "propertybrowser/qtvariantpropertymanager.h"
#include "themedocument.h"
#include "themepaths.h"
#include "themepicture.h"
#include "widgetxml.h"

#include <QDomDocument>
#include <QPainter>

namespace {
// ff, then red, green and blue with two digits each.
QString hexColor(const QColor& color, bool upper)
{
    // Forcing the top byte keeps the colour opaque and the text eight digits long: (6, 176, 37)
    // gives "ff06b025".
    const QString text = QStringLiteral("%1").arg(color.rgb() | 0xFF000000u, 8, 16, QLatin1Char('0'));
    return upper ? text.toUpper() : text;
}
} // namespace

kvProgressBar::kvProgressBar(QWidget* parent)
    : QProgressBar(parent)
    , bgColor(230, 230, 230)
    , fgColor(6, 176, 37)
    , frameColor(188, 188, 188)
{
    isEnable = true;
    widgetType = 3;
    widgetTypeName = QString::fromLatin1(metaObject()->className());
    setTextVisible(false);
    setRange(0, 100);
    // Half full, so that both the filled and the empty part can be seen in the editor.
    setValue(50);
}

void kvProgressBar::setFontColor(const QColor& color)
{
    fontColor = color;
    setRoleColor(this, QPalette::WindowText, color);
}

// A value outside 0 to 100 is ignored, leaving both the bar and the field as they were.
void kvProgressBar::setDefaultPercent(int percent)
{
    if (percent < 0 || percent > 100)
        return;
    setValue(percent);
    defaultPercent = percent;
}

void kvProgressBar::setShowPercentText(bool on)
{
    setTextVisible(on);
    showPercentText = on;
}

// Only 1 selects the pictures; applyProgressStyle draws any other value in colours. The reselect
// is needed because addProperties offers different rows for each style.
void kvProgressBar::setShowType(int type)
{
    showType = type;
    Canvas::reselect(this);
    applyProgressStyle();
}

void kvProgressBar::setBgColor(const QColor& color)
{
    bgColor = color;
    applyProgressStyle();
}

void kvProgressBar::setFgColor(const QColor& color)
{
    fgColor = color;
    applyProgressStyle();
}

void kvProgressBar::setFrameColor(const QColor& color)
{
    frameColor = color;
    applyProgressStyle();
}

// copyImageToTheme writes the theme's own path into bgImagePath, which is what gets saved.
void kvProgressBar::setBgImagePath(const QString& path)
{
    QString absolute;
    // a picture that cannot be copied leaves the one shown
    if (!copyImageToTheme(toAbsolutePath(path), absolute, bgImagePath))
        return;
    applyProgressStyle();
    // the picture style takes the size of the copy it shows, the colour style
    // the header's; a missing, outside or left-out picture keeps the bar's size
    QSize size;
    // Relies on applyProgressStyle having run just above, since that is what fills bgPicture for
    // the new path.
    if (showType == image) {
        size = bgPicture.size();
    } else {
        const QString file = themePictureFile(bgImagePath);
        if (!file.isEmpty())
            size = pictureFileSize(file);
    }
    if (isPictureSizeAllowed(size))
        resize(size);
}

// Unlike the background, this picture does not change the size of the bar.
void kvProgressBar::setFgImagePath(const QString& path)
{
    QString absolute;
    if (!copyImageToTheme(toAbsolutePath(path), absolute, fgImagePath))
        return;
    applyProgressStyle();
}

void kvProgressBar::setISensorName(int v)
{
    binding.setSensorIndex(v);
    Canvas::reselect(this);
}

void kvProgressBar::setISensorTypeName(int v)
{
    binding.setTypeIndex(v);
    Canvas::reselect(this);
}

void kvProgressBar::setIReadingName(int v)
{
    binding.setReadingIndex(v);
    Canvas::reselect(this);
}

void kvProgressBar::setIFastSensor(int v)
{
    binding.setFastSensor(v);
    Canvas::reselect(this);
}

void kvProgressBar::refreshSensorChoices()
{
    binding.refreshSensorChoices();
}

// Brings the widget in line with the style fields. It must run after any direct change to them, as
// loadXml does once at its end.
void kvProgressBar::applyProgressStyle()
{
    QString sheet;
    if (showType == 1) {
        // the pictures are painted from the theme's shared copies: a style
        // sheet url() would have Qt decode them again for every bar
        takePictures();
        // Everything is transparent because QProgressBar paints after the pictures and would
        // otherwise cover them.
        sheet = QStringLiteral("QProgressBar {border: 0;background: transparent;}"
                               "QProgressBar::chunk {background: transparent;}");
    } else {
        // the colour style lets its pictures go, so that their room may go to others
        bgPicture = QPixmap();
        // An empty picture also makes takePictures fetch it again when the picture style returns,
        // though the remembered path is still the same.
        fgPicture = QPixmap();
        sheet = QStringLiteral("QProgressBar {border: 1px solid #") + hexColor(frameColor, true)
            + QStringLiteral(";background-color: #") + hexColor(bgColor, false)
            + QStringLiteral(";}QProgressBar::chunk {background-color: #") + hexColor(fgColor, false)
            + QStringLiteral(";}");
    }
    setStyleSheet(sheet);
}

// Fetches a picture only if its path changed or it is empty. A fetch that gave nothing is
// therefore tried again at the next call, while a picture already held costs nothing.
void kvProgressBar::takePictures()
{
    const auto take = [this](QPixmap& picture, QString& takenPath, const QString& path) {
        // one left out or let go is asked for again
        if (takenPath == path && !picture.isNull())
            return;
        // the old copy is let go first, so that the store may drop it
        picture = QPixmap();
        picture = Canvas::themePicture(this, path);
        takenPath = path;
    };
    // Each picture has its own remembered path, so changing one does not fetch the other again.
    take(bgPicture, bgPicturePath, bgImagePath);
    take(fgPicture, fgPicturePath, fgImagePath);
}

void kvProgressBar::paintEvent(QPaintEvent* event)
{
    if (showType == 1) {
        // as the style sheet drew them: the background over the whole bar,
        // the bar picture over the filled part, both tiled from the top left
        QPainter painter(this);
        if (!bgPicture.isNull())
            painter.drawTiledPixmap(rect(), bgPicture);
        // 64 bits keep the difference of two ints, and the product with the width below, from
        // overflowing.
        const qint64 span = qint64(maximum()) - minimum();
        // A value below the minimum, as QProgressBar has after a reset, counts as nothing done.
        const qint64 done = qBound(qint64(0), qint64(value()) - minimum(), span);
        // Rounds down: width 120, range 0 to 100 and value 50 give 120 * 50 / 100 = 60 pixels. An
        // empty range has no share to work out and would divide by zero, so half the width is
        // filled.
        const int filled = span > 0 ? int(width() * done / span) : width() / 2;
        if (!fgPicture.isNull() && filled > 0)
            painter.drawTiledPixmap(QRect(0, 0, filled, height()), fgPicture);
    }
    // The painter above ends with its block, before the base class opens its own: a widget takes
    // only one active painter at a time. A visible percent text lands on top of the pictures.
    QProgressBar::paintEvent(event);
}

void kvProgressBar::initWidget(int sameTypeID, QPoint pos)
{
    resize(120, 20);
    setValue(50);
    // drawn in the colours its properties hold from the start
    applyProgressStyle();
    setObjectName(QStringLiteral("ProgressBar ") + QString::number(sameTypeID));
    move(pos);
    show();
}

void kvProgressBar::saveXml(QDomDocument* doc, QDomNode* parent)
{
    QDomElement element = appendWidgetElement(doc, parent, this, *this);
    element.appendChild(geometryElement(doc, geometry()));
    appendValue(doc, element, QStringLiteral("isHide"), flagToText(isHidden()));
    // Colours and picture paths are both saved whatever the style, so that switching it later
    // finds the other set intact.
    QDomElement style = doc->createElement(QStringLiteral("style"));
    appendValue(doc, style, QStringLiteral("showType"), QString::number(showType));
    appendValue(doc, style, QStringLiteral("bgColor"), colorToText(bgColor, false));
    appendValue(doc, style, QStringLiteral("fgColor"), colorToText(fgColor, false));
    appendValue(doc, style, QStringLiteral("frameColor"), colorToText(frameColor, false));
    appendValue(doc, style, QStringLiteral("bgImagePath"), bgImagePath);
    appendValue(doc, style, QStringLiteral("fgImagePath"), fgImagePath);
    element.appendChild(style);
    QDomElement sensor = doc->createElement(QStringLiteral("sensor"));
    binding.writeChildren(doc, sensor);
    element.appendChild(sensor);
}

// Writes the style fields directly instead of through the setters: setBgImagePath would copy the
// picture and resize the bar over the loaded geometry, and each setter would apply the style
// again. One applyProgressStyle after the loop covers them all.
void kvProgressBar::loadXml(const QDomNode& node, bool newIds)
{
    const QDomElement element = node.toElement();
    Canvas* canvas = loadIdentity(this, *this, element, newIds, QStringLiteral("ProgressBar"));
    bool hidden = false;
    // Collects the sensor values while the children are read; resolve takes them in one go at the
    // end.
    SensorBinding::Stored stored;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString name = c.tagName();
        if (name == QLatin1String("isHide")) {
            hidden = flagFromText(c.text());
        } else if (name == QLatin1String("geometry")) {
            setGeometry(geometryFromElement(c));
        } else if (name == QLatin1String("style")) {
            for (QDomElement s = c.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
                const QString tag = s.tagName();
                if (tag == QLatin1String("showType"))
                    showType = intFromText(s.text());
                else if (tag == QLatin1String("bgColor"))
                    bgColor = colorFromText(s.text());
                else if (tag == QLatin1String("fgColor"))
                    fgColor = colorFromText(s.text());
                else if (tag == QLatin1String("frameColor"))
                    frameColor = colorFromText(s.text());
                else if (tag == QLatin1String("bgImagePath"))
                    bgImagePath = s.text();
                else if (tag == QLatin1String("fgImagePath"))
                    fgImagePath = s.text();
            }
        } else if (name == QLatin1String("sensor")) {
            for (QDomElement s = c.firstChildElement(); !s.isNull(); s = s.nextSiblingElement())
                binding.readChild(s, stored);
        }
    }
    applyProgressStyle();
    // The fill is a fixed preview, not a value from the file.
    setValue(50);
    finishLoad(this, canvas, hidden);
    binding.resolve(stored);
}

void kvProgressBar::addProperties(PropertyBrowser* browser, QObject* object)
{
    browser->addPlainProperty(nullptr, object, QStringLiteral("geometry"), tr("Geometry"), false);
    browser->addEnumProperty(nullptr, object, QStringLiteral("showType"), tr("Show Type"), { tr("Color"), tr("Image") },
                             false);
    // Read from the object whose rows are being built. A type that is neither color nor image gets
    // no style group, but still the sensor rows below.
    const int type = objectPropertyByName(object, QStringLiteral("showType")).toInt();
    if (type == color) {
        QtProperty* group = browser->addGroup(tr("Color"));
        QtBrowserItem* item =
            browser->addPlainProperty(group, object, QStringLiteral("bgColor"), tr("Background Color"), false);
        browser->addPlainProperty(group, object, QStringLiteral("fgColor"), tr("Foreground Color"), false);
        browser->addPlainProperty(group, object, QStringLiteral("frameColor"), tr("Frame Color"), false);
        browser->collapseAll(item);
    } else if (type == image) {
        QtProperty* group = browser->addGroup(tr("Image"));
        QtBrowserItem* item = browser->addPathProperty(group, object, pathPropertyType, QStringLiteral("bgImagePath"),
                                                       tr("Background Image"), false);
        browser->addPathProperty(group, object, pathPropertyType, QStringLiteral("fgImagePath"),
                                 tr("Foreground Image"), false);
        browser->collapseAll(item);
    }
    binding.addPropertyRows(browser, object, staticMetaObject.className());
}

// Fills font and the fields from the element first, since the calls below are built from them; a
// percent or text flag the element lacks keeps this object's value.
QString kvProgressBar::generateCode(const QDomNode& element, QString& usedChars, QFont& font)
{
    const GeneratorElement e(element, &font);
    e.applyTo(this, isEnable, &fontColor);
    defaultPercent = e.defaultPercent.value_or(defaultPercent);
    showPercentText = e.showPercentText.value_or(showPercentText);

    // The percent text can show any number, so all digits and the sign are requested, even when
    // the text is switched off.
    usedChars += QLatin1String("%0123456789");

    const QString id = objectIdentifier(e.objectName);
    QString code = e.creationHead(QStringLiteral("    kvProgressBarQuickCreate(")) + fontLibraryMacro(font)
        + QLatin1Char(',') + sourceColor(fontColor)
        + QLatin1String(",RGB_CONVERT(230,230,230),RGB_CONVERT(6,176,37),0,") + sourceFlag(showPercentText)
        + QLatin1Char(',') + sourceFlag(e.isHide) + QLatin1String(");\n");
    code += QLatin1String("    nProgressBarSetEnabled(") + id + QLatin1Char(',') + sourceFlag(isEnable)
        + QLatin1String(");\n");
    // The start value goes in a call of its own after the creation call, as the object must exist
    // first.
    code += QLatin1String("    nProgressBarSetPercent(") + id + QLatin1Char(',') + QString::number(defaultPercent)
        + QLatin1String(");\n\n\n");
    return code;
}
