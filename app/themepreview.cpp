/*
 * Draws a theme file into a picture by loading its XML into a canvas that is never shown and
 * grabbing that. The root's children are taken in file order: the first valid canvas element sets
 * up the canvas and its background, and known widget elements become widgets. The global
 * projectDirectory is switched for the whole run, and a guard puts it back on every return.
 * Picture problems gather in the canvas's picture store and are collected at the end.
 */
#include "themepreview.h"

#include <QDomDocument>
#include <QDomElement>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "app/projectdirectory.h"
#include "editor/canvas.h"
#include "widgets/themedocument.h"
#include "widgets/themefolder.h"
#include "widgets/widgetbase.h"
#include "widgets/widgetfactory.h"

namespace {

// Gives projectDirectory back when the preview is done.
class ProjectDirectoryGuard
{
public:
    ProjectDirectoryGuard() : saved(projectDirectory) {}
    ~ProjectDirectoryGuard() { projectDirectory = saved; }
    // A copy would write the saved folder back a second time when it is destroyed.
    ProjectDirectoryGuard(const ProjectDirectoryGuard &) = delete;
    ProjectDirectoryGuard &operator=(const ProjectDirectoryGuard &) = delete;

private:
    const QString saved;
};

QString childText(const QDomElement &element, const QString &name)
{
    return element.firstChildElement(name).text();
}

bool isPictureBackground(const QDomElement &canvasElement)
{
    const QDomElement type = canvasElement.firstChildElement(QStringLiteral("backgroundType"));
    return !type.isNull() && intFromText(type.text()) == 1;
}

// The label beneath the widgets that shows the canvas's background: the
// picture, or the colour when it is none or cannot be read.
void addBackground(Canvas &canvas, const QDomElement &canvasElement, const QPixmap &picture)
{
    auto *label = new QLabel(&canvas);
    if (!picture.isNull()) {
        label->setPixmap(picture);
        label->resize(picture.size());
    } else {
        const QDomElement colorElement = canvasElement.firstChildElement(QStringLiteral("backgroundColor"));
        // The fill takes the canvas's present size, so the canvas must be loaded before this runs.
        QImage fill(canvas.size(), QImage::Format_RGB32);
        fill.fill(colorElement.isNull() ? QColor(Qt::black) : colorFromText(colorElement.text()));
        label->setPixmap(QPixmap::fromImage(fill));
        label->resize(fill.size());
    }
    // Widgets that precede the canvas element in the file may exist already, and a new child would
    // otherwise lie on top of them.
    label->lower();
    label->show();
}

} // namespace

QPixmap themePreviewPicture(const QString &themeFilePath, ThemePreviewNotes *notes)
{
    ThemePreviewNotes unasked;
    // Without notes from the caller a local one takes the findings, so the code below writes them
    // unconditionally.
    ThemePreviewNotes &found = notes ? *notes : unasked;
    found = ThemePreviewNotes();
    ProjectDirectoryGuard guard;
    setProjectFolderOfFile(themeFilePath);
    QDomDocument doc;
    if (!readThemeDocument(themeFilePath, doc)) {
        found.unreadable = true;
        return QPixmap();
    }

    Canvas canvas(nullptr, true);
    bool canvasLoaded = false;
    int widgets = 0;
    const QDomElement root = doc.documentElement();
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("widgetParent")) {
            bool isNumber = false;
            // Further canvas elements are skipped, as is one whose type is missing, no number or
            // not 1.
            if (canvasLoaded || e.attribute(QStringLiteral("type")).toInt(&isNumber) != 1 || !isNumber)
                continue;
            QPixmap picture;
            QDomElement canvasElement = e;
            if (isPictureBackground(e)) {
                picture = canvas.pictures().picture(childText(e, QStringLiteral("backgroundImagePath")));
                // the label shows the picture: the canvas, which paints nothing here, need not read it again
                canvasElement = e.cloneNode(true).toElement();
                // The path is removed from a deep clone, so doc stays as it was read.
                canvasElement.removeChild(canvasElement.firstChildElement(QStringLiteral("backgroundImagePath")));
            }
            canvas.loadXml(canvasElement);
            addBackground(canvas, canvasElement, picture);
            canvasLoaded = true;
        } else if (isKnownWidgetElement(e)) {
            // The loop goes on past the limit because the canvas element may still follow.
            if (widgets == maxThemeWidgets) {
                found.widgetsLeftOut = true;
                continue;
            }
            ++widgets;
            createWidgetFromXml(e.attribute(QStringLiteral("type")).toInt(), widgetParentFor(&canvas, e), e, false,
                                true);
        }
    }
    // Taken once all widgets have loaded, yet before the return for a missing canvas, so the notes
    // are filled in that case too.
    found.pictureLeftOut = canvas.pictures().takeLeftOut();
    found.pictureBroken = canvas.pictures().takeBroken();
    if (!canvasLoaded)
        return QPixmap();
    return canvas.grab();
}
