/*
 * Declares the clock label and offers its look as Qt properties, through which the property sheet
 * reads and writes it by name. The setters change a field and the label together, while loading
 * and code generation also write the fields directly. Whoever writes a field directly must run its
 * setter before the label shows the change.
 */
#ifndef KVDATETIME_H
#define KVDATETIME_H

#include <QColor>
#include <QLabel>
#include <QPoint>

#include "widgetbase.h"

class PropertyBrowser;
class QDomDocument;
class QDomNode;

// The display's clock readout: a format the display fills with the date
// and time; the editor shows a fixed sample made from it.
class kvDateTime : public QLabel, public widgetBase
{
    Q_OBJECT
    Q_PROPERTY(QString widgetTypeName READ getWidgetTypeName)
    Q_PROPERTY(int globalID READ getGlobalID)
    Q_PROPERTY(int widgetType READ getWidgetType)
    Q_PROPERTY(int sameTypeID READ getSameTypeID)
    Q_PROPERTY(QStringList signalList READ getSignalList)
    Q_PROPERTY(bool isEnable READ getIsEnable WRITE setIsEnable)
    Q_PROPERTY(QString dateTimeFormat READ getDateTimeFormat WRITE setDateTimeFormat)
    Q_PROPERTY(bool isTransparent READ getIsTransparent WRITE setIsTransparent)
    Q_PROPERTY(QColor fontColor READ getFontColor WRITE setFontColor)
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(enumAlignHType hAlign READ getHAlign WRITE setHAlign)
    Q_PROPERTY(enumAlignVType vAlign READ getVAlign WRITE setVAlign)

public:
    // The numbers are the codes saved in the XML and held in hAlign, so they must not be
    // renumbered. The enum is unscoped and converts to int by itself, which lets the property's
    // write call setHAlign(int).
    enum enumAlignHType : int { kvAlignHLeft = 0, kvAlignHCenter = 1, kvAlignHRight = 2 };
    Q_ENUM(enumAlignHType)
    enum enumAlignVType : int { kvAlignVTop = 0, kvAlignVCenter = 1, kvAlignVBottom = 2 };
    Q_ENUM(enumAlignVType)

    explicit kvDateTime(QWidget* parent = nullptr);

    // The label text a format gives in the editor.
    static QString sampleText(const QString& format);

    QString getDateTimeFormat() const;
    bool getIsTransparent() const { return isTransparent; }
    QColor getFontColor() const { return fontColor; }
    QColor getBackgroundColor() const { return backgroundColor; }
    // A plain cast without a range check: a code outside 0 to 2 comes back as it is.
    enumAlignHType getHAlign() const { return enumAlignHType(hAlign); }
    enumAlignVType getVAlign() const { return enumAlignVType(vAlign); }

    void setDateTimeFormat(const QString& format);
    void setIsTransparent(bool on);
    void setFontColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void setHAlign(int code);
    void setVAlign(int code);

    virtual void saveXml(QDomDocument* doc, QDomNode* parent);
    virtual void loadXml(const QDomNode& element, bool newIds);
    virtual void initWidget(int sameTypeID, QPoint pos);
    void setTranslucentIfTransparent();
    virtual void addProperties(PropertyBrowser* browser, QObject* object);
    // Toolkit source of an element of this kind (see kvText).
    virtual QString generateCode(const QDomNode& element, QString& usedChars, QFont& font);

private:
    QColor fontColor;
    // Kept while the label is transparent, to be painted again when that ends.
    QColor backgroundColor;
    bool isTransparent = true;
    QString dateTimeFormat;
    // Starts at the centre, like vAlign, in line with the codes the constructor sets.
    int hAlign = 1;
    int vAlign = 1;
};

#endif // KVDATETIME_H
