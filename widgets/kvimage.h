#ifndef KVIMAGE_H
#define KVIMAGE_H

#include <QLabel>
#include <QPoint>

#include "widgetbase.h"

class PropertyBrowser;
class QDomDocument;
class QDomNode;

// A picture of the theme folder, or the first frame of an animation the
// display plays with imageDelay milliseconds a frame.
class kvImage : public QLabel, public widgetBase
{
    Q_OBJECT
    Q_PROPERTY(QString widgetTypeName READ getWidgetTypeName)
    Q_PROPERTY(int globalID READ getGlobalID)
    Q_PROPERTY(int widgetType READ getWidgetType)
    Q_PROPERTY(int sameTypeID READ getSameTypeID)
    Q_PROPERTY(QStringList signalList READ getSignalList)
    Q_PROPERTY(bool isEnable READ getIsEnable WRITE setIsEnable)
    Q_PROPERTY(QString imagePath READ getImagePath WRITE setImagePath)
    Q_PROPERTY(int imageDelay READ getImageDelay WRITE setImageDelay)

public:
    explicit kvImage(QWidget* parent = nullptr);

    QString getImagePath() const { return imagePath; }
    int getImageDelay() const { return imageDelay; }

    // Shows the picture and brings it into the theme's "images/" folder.
    void setImagePath(const QString& path);
    void setImageDelay(int delay);

    virtual void initWidget(int sameTypeID, QPoint pos);
    virtual void saveXml(QDomDocument* doc, QDomNode* parent);
    virtual void loadXml(const QDomNode& element, bool newIds);
    virtual void addProperties(PropertyBrowser* browser, QObject* object);
    // Toolkit source of an element of this kind; records the picture's name
    // in imageAddressList.
    virtual QString generateCode(const QDomNode& element);

private:
    void showMarker();

    int imageDelay = 0;
    QString imagePath;
};

#endif // KVIMAGE_H
