#include "kvimage.h"

#include "build/sourceformat.h"
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "imageframes.h"
#include "propertybrowser/qtvariantpropertymanager.h"
#include "themedocument.h"
#include "themepaths.h"
#include "themepicture.h"
#include "widgetxml.h"

#include <QDomDocument>

namespace {
void setBackground(QWidget* widget, const QColor& color)
{
    QPalette pal;
    pal.setBrush(QPalette::All, widget->backgroundRole(), QBrush(color));
    widget->setPalette(pal);
}

// The file to read for path: a theme's own path ("./...") only when it names
// a picture of the theme, any other path as it is.
QString readableFile(const QString& path)
{
    return path.startsWith(QLatin1String("./")) ? themePictureFile(path) : path;
}
} // namespace

kvImage::kvImage(QWidget* parent)
    : QLabel(parent)
{
    isEnable = true;
    widgetType = 4;
    widgetTypeName = QString::fromLatin1(metaObject()->className());
    signalList = QStringList { QStringLiteral("pressed"), QStringLiteral("released") };
    setAutoFillBackground(true);
    showMarker();
}

void kvImage::showMarker()
{
    setBackground(this, transparencyMarker());
}

void kvImage::setImagePath(const QString& path)
{
    const QString absolute = readableFile(path);
    // an oversized picture or one that is no regular file counts as missing:
    // the header tells, before anything is copied
    const bool readable = !absolute.isEmpty() && isPictureSizeAllowed(pictureFileSize(absolute));
    QString themeAbsolute;
    QString relative;
    // a picture that cannot be copied leaves the one shown
    if (readable && !copyImageToTheme(absolute, themeAbsolute, relative))
        return;
    setStyleSheet(QString());
    clear();
    QPixmap picture = readable ? Canvas::themePicture(this, relative) : QPixmap();
    // another picture that reads but is not taken (past the budget, or it
    // does not decode) leaves the one shown, taken again from the store
    const bool refused = readable && picture.isNull() && path != imagePath;
    if (refused) {
        picture = Canvas::themePicture(this, imagePath);
    } else if (!picture.isNull()) {
        imagePath = relative;
        resize(picture.size());
    }
    if (picture.isNull()) {
        showMarker();
    } else {
        setPixmap(picture);
        setBackground(this, QColor(85, 170, 255, 0));
    }
    // the sheet shows the kept path again
    if (refused)
        Canvas::reselect(this);
}

void kvImage::setImageDelay(int delay)
{
    imageDelay = qBound(0, delay, maxFrameDelay);
}

void kvImage::initWidget(int sameTypeID, QPoint pos)
{
    resize(100, 100);
    setImagePath(imagePath);
    setObjectName(QStringLiteral("Image ") + QString::number(sameTypeID));
    move(pos);
    show();
}

void kvImage::saveXml(QDomDocument* doc, QDomNode* parent)
{
    QDomElement element = appendWidgetElement(doc, parent, this, *this);
    element.appendChild(geometryElement(doc, geometry()));
    appendValue(doc, element, QStringLiteral("isHide"), flagToText(isHidden()));
    appendValue(doc, element, QStringLiteral("imagePath"), imagePath);
    appendValue(doc, element, QStringLiteral("isEnable"), flagToText(isEnable));
    appendValue(doc, element, QStringLiteral("imageDelay"), QString::number(imageDelay));
}

void kvImage::loadXml(const QDomNode& node, bool newIds)
{
    const QDomElement element = node.toElement();
    Canvas* canvas = loadIdentity(this, *this, element, newIds, QStringLiteral("Image"));
    bool hidden = false;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString name = c.tagName();
        const QString value = c.text();
        if (name == QLatin1String("imagePath")) {
            imagePath = value;
        } else if (name == QLatin1String("isEnable")) {
            isEnable = flagFromText(value);
        } else if (name == QLatin1String("isHide")) {
            hidden = flagFromText(value);
        } else if (name == QLatin1String("imageDelay")) {
            bool ok = false;
            const uint delay = value.toUInt(&ok);
            imageDelay = ok && delay <= uint(INT_MAX) ? qMin(int(delay), maxFrameDelay) : 0;
        } else if (name == QLatin1String("geometry")) {
            setGeometry(geometryFromElement(c));
        }
    }
    // a picture path from a file is only read when it names a picture of the theme
    if (!themePictureFile(imagePath).isEmpty())
        setImagePath(imagePath);
    else
        showMarker();
    finishLoad(this, canvas, hidden);
}

void kvImage::addProperties(PropertyBrowser* browser, QObject* object)
{
    browser->addPlainProperty(nullptr, object, QStringLiteral("geometry"), tr("Geometry"), false);
    browser->addPathProperty(nullptr, object, pathPropertyType, QStringLiteral("imagePath"), tr("Path"), false);
    browser->addPlainProperty(nullptr, object, QStringLiteral("imageDelay"), tr("Image Delay(ms)"), false);
    browser->setRowRange(tr("Image Delay(ms)"), 0, maxFrameDelay);
}

QString kvImage::generateCode(const QDomNode& element)
{
    const GeneratorElement e(element, nullptr);
    e.applyTo(this, isEnable);

    const QString picture = pictureName(e.imagePath);
    imageAddressList().append({ picture, QByteArray() });

    const QRect rect = e.geometry.value_or(QRect());
    const QString id = objectIdentifier(e.objectName);
    return QLatin1String("    kvImageCreate(") + id + QLatin1Char(',') + objectIdentifier(e.parentName)
        + QLatin1Char(',') + QString::number(rect.x()) + QLatin1Char(',') + QString::number(rect.y())
        + QLatin1Char(',') + picture + QLatin1Char(',') + sourceFlag(e.isHide) + QLatin1String(");\n")
        + QLatin1String("    nImageSetEnabled(") + id + QLatin1Char(',') + sourceFlag(isEnable)
        + QLatin1String(");\n\n");
}
