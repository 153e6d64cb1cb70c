#ifndef CANVAS_H
#define CANVAS_H

#include <QColor>
#include <QList>
#include <QPointer>

#include "grid.h"
#include "widgets/picturestore.h"
#include "widgets/themepicture.h"
#include "widgets/widgetbase.h"

class NumberPool;
class PropertyBrowser;
class QDomDocument;
class QDomNode;
class Selection;

// The root widget of a theme ("background"): the display's screen with its
// background, the owner of the display widgets, the selection handles and
// the number pools.
class Canvas : public Grid, public widgetBase
{
    Q_OBJECT
    Q_PROPERTY(int widgetType READ canvasType)
    Q_PROPERTY(int backgroundType READ getBackgroundType WRITE setBackgroundType)
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QString backgroundImagePath READ getBackgroundImagePath WRITE setBackgroundImagePath)
    Q_PROPERTY(int imageDelay READ getImageDelay WRITE setImageDelay)

public:
    // Largest width and height a theme file may give the canvas.
    static const int maxSide = maxPictureSide;

    Canvas(QWidget* parent, bool preview);
    ~Canvas() override;

    int canvasType() const { return widgetType; }
    int getBackgroundType() const { return backgroundType; }
    QColor getBackgroundColor() const { return backgroundColor; }
    QString getBackgroundImagePath() const { return backgroundImagePath; }
    int getImageDelay() const { return imageDelay; }

    void setBackgroundType(int type);
    void setBackgroundColor(const QColor& color);
    void setImageDelay(int delay);
    // Takes a bmp or jpeg picture into the theme; warns and keeps the old
    // path for any other file.
    void setBackgroundImagePath(const QString& path);
    // Whether the background takes the file path names, by its suffix.
    static bool isBackgroundFile(const QString& path);

    // The "widgetParent" element of the theme file.
    void saveXml(QDomDocument* doc, QDomNode* parent);
    void loadXml(const QDomNode& element);
    // The rows of the canvas's property sheet.
    void addProperties(PropertyBrowser* browser, QObject* object);
    // Toolkit source that creates the background of a "widgetParent"
    // element; stores its background values in the canvas.
    QString generateCode(const QDomNode& element);

    int allocNumber(const QString& key);
    void markNumberUsed(const QString& key, int n);

    // The decoded pictures of the theme on this canvas.
    PictureStore& pictures() { return pictureStore; }
    // The background picture shown; null when the background is a colour
    // or its picture cannot be shown.
    QPixmap backgroundPicture() const { return background; }
    // Notes that a loaded text was cut to maxThemeTextLength.
    void noteTextShortened() { textShortened = true; }
    // Notes why a picture was not taken into the theme.
    void notePictureRefused(const QString& text) { pictureRefusal = text; }
    // The status texts of what loads left out since the last time: texts
    // cut, the first picture not copied, the first picture that failed to
    // decode, the first picture left out for the budget. Ends the load.
    QStringList takeLoadTexts();
    // Says those in one status, for ms milliseconds, if there are any.
    void sayLoadTexts(int ms = 5000);
    // The picture a theme names, shared through the store of the canvas
    // that widget lies on; null for a widget on no canvas.
    static QPixmap themePicture(QWidget* widget, const QString& path);

    static void reselect(QWidget* widget);
    // The display widgets lying on the canvas, as a save writes them.
    int displayWidgetCount() const;
    void deleteWidget();
    void clearCanvas();

    Selection* selection = nullptr;
    QPointer<QWidget> currentWidget;
    QPoint pressGlobalPos;

signals:
    void emitSelectedWidget(QWidget* widget);
    void emitNeedSave();
    void emitDeleteWidget(QString name);

public slots:
    void slotRaise();
    void slotLower();
    void slotAutoNumberDel(const QString& key, int n);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    NumberPool* findPool(const QString& key) const;
    // the key's pool, made empty when the key has none yet
    NumberPool* poolFor(const QString& key);
    void applyBackground();

    int backgroundType = 0;
    QColor backgroundColor;
    QString backgroundImagePath;
    // painted by the canvas itself, never put in the palette: the children
    // would inherit it, and style sheets keep copies of their palettes
    QPixmap background;
    int imageDelay = 0;
    QList<NumberPool*> numberPools;
    PictureStore pictureStore;
    bool textShortened = false;
    QString pictureRefusal;
    bool preview;
};

#endif // CANVAS_H
