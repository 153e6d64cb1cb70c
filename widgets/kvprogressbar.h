/*
 * Declares a progress bar that is both a Qt widget and a theme element. Its look is kept in plain
 * fields and its sensor selection in one SensorBinding, and Qt properties expose both to code that
 * works by property name. For the picture style there are two sets of state, the paths asked for
 * and the pixmaps held with the paths they came from; takePictures brings the second in line with
 * the first.
 */
#ifndef KVPROGRESSBAR_H
#define KVPROGRESSBAR_H

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QProgressBar>

#include "sensorbinding.h"
#include "widgetbase.h"

class PropertyBrowser;
class QDomDocument;
class QDomNode;

// A bar whose fill shows one sensor reading, drawn in colours or with a
// background and a bar picture.
class kvProgressBar : public QProgressBar, public widgetBase
{
    Q_OBJECT
    Q_PROPERTY(QString widgetTypeName READ getWidgetTypeName)
    Q_PROPERTY(int globalID READ getGlobalID)
    Q_PROPERTY(int widgetType READ getWidgetType)
    Q_PROPERTY(int sameTypeID READ getSameTypeID)
    Q_PROPERTY(QStringList signalList READ getSignalList)
    Q_PROPERTY(bool isEnable READ getIsEnable WRITE setIsEnable)
    Q_PROPERTY(QColor fontColor READ getFontColor WRITE setFontColor)
    Q_PROPERTY(int defaultPercent READ getDefaultPercent WRITE setDefaultPercent)
    Q_PROPERTY(bool showPercentText READ getShowPercentText WRITE setShowPercentText)
    Q_PROPERTY(enumXgType showType READ getShowType WRITE setShowType)
    Q_PROPERTY(QColor bgColor READ getBgColor WRITE setBgColor)
    Q_PROPERTY(QString bgImagePath READ getBgImagePath WRITE setBgImagePath)
    Q_PROPERTY(QColor fgColor READ getFgColor WRITE setFgColor)
    Q_PROPERTY(QString fgImagePath READ getFgImagePath WRITE setFgImagePath)
    Q_PROPERTY(QColor frameColor READ getFrameColor WRITE setFrameColor)
    Q_PROPERTY(int iSensorName READ getISensorName WRITE setISensorName)
    Q_PROPERTY(int iSensorTypeName READ getISensorTypeName WRITE setISensorTypeName)
    Q_PROPERTY(int iReadingName READ getIReadingName WRITE setIReadingName)
    Q_PROPERTY(QString readingUnits READ getReadingUnits)
    Q_PROPERTY(int iFastSensor READ getIFastSensor WRITE setIFastSensor)

public:
    // The numbers matter as well as the names, because the style is held as a plain int: 0 selects
    // colours and 1 selects pictures.
    enum enumXgType : int { color = 0, image = 1 };
    Q_ENUM(enumXgType)

    explicit kvProgressBar(QWidget* parent = nullptr);

    QColor getFontColor() const { return fontColor; }
    int getDefaultPercent() const { return defaultPercent; }
    bool getShowPercentText() const { return showPercentText; }
    // The cast checks no range: a stored 2 would come out as an enumXgType that matches neither
    // enumerator.
    enumXgType getShowType() const { return enumXgType(showType); }
    QColor getBgColor() const { return bgColor; }
    QString getBgImagePath() const { return bgImagePath; }
    QColor getFgColor() const { return fgColor; }
    QString getFgImagePath() const { return fgImagePath; }
    QColor getFrameColor() const { return frameColor; }
    // These getters read straight from binding, so the sensor selection has no second copy here
    // that could fall out of step.
    int getISensorName() const { return binding.iSensorName; }
    int getISensorTypeName() const { return binding.iSensorTypeName; }
    int getIReadingName() const { return binding.iReadingName; }
    // Has no setter and its property is read-only, so the units cannot be edited on their own.
    QString getReadingUnits() const { return binding.readingUnits; }
    int getIFastSensor() const { return binding.iFastSensor; }

    void setFontColor(const QColor& color);
    void setDefaultPercent(int percent);
    void setShowPercentText(bool on);
    // Takes an int though the property's type is enumXgType; the enum is unscoped, so a property
    // write converts without a cast.
    void setShowType(int type);
    void setBgColor(const QColor& color);
    void setBgImagePath(const QString& path);
    void setFgColor(const QColor& color);
    void setFgImagePath(const QString& path);
    void setFrameColor(const QColor& color);
    void setISensorName(int v);
    void setISensorTypeName(int v);
    void setIReadingName(int v);
    void setIFastSensor(int v);

    void applyProgressStyle();
    void refreshSensorChoices();
    // Refers to the member itself: the caller sees later changes, and must not keep the reference
    // beyond the widget's life.
    const SensorBinding& sensorBinding() const { return binding; }

    virtual void saveXml(QDomDocument* doc, QDomNode* parent);
    virtual void loadXml(const QDomNode& element, bool newIds);
    virtual void initWidget(int sameTypeID, QPoint pos);
    virtual void addProperties(PropertyBrowser* browser, QObject* object);
    // Toolkit source of an element of this kind (see kvText).
    virtual QString generateCode(const QDomNode& element, QString& usedChars, QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Takes the pictures of the picture style from the theme's shared
    // copies when its paths changed since they were last taken or a
    // picture is not held.
    void takePictures();

    // A QColor without an initializer is invalid, so each colour field here stays invalid until it
    // is assigned.
    QColor fontColor;
    int defaultPercent = 10;
    bool showPercentText = false;
    int showType = 0;
    QColor bgColor;
    QString bgImagePath;
    QColor fgColor;
    QString fgImagePath;
    QColor frameColor;
    // the pictures painted in the picture style, and the paths they are of
    QPixmap bgPicture;
    QPixmap fgPicture;
    // Kept apart from bgImagePath and fgImagePath, so that a difference between the paths shows
    // that a held picture is out of date.
    QString bgPicturePath;
    QString fgPicturePath;
    SensorBinding binding;
};

#endif // KVPROGRESSBAR_H
