#ifndef KVTEXT_H
#define KVTEXT_H

#include <QColor>
#include <QLabel>
#include <QPoint>

#include "widgetbase.h"

class PropertyBrowser;
class QDomDocument;
class QDomElement;
class QDomNode;

// Static text of a theme: a label in a chosen font, colour and alignment,
// on a background colour or on nothing.
class kvText : public QLabel, public widgetBase
{
    Q_OBJECT
    Q_PROPERTY(QString widgetTypeName READ getWidgetTypeName)
    Q_PROPERTY(int globalID READ getGlobalID)
    Q_PROPERTY(int widgetType READ getWidgetType)
    Q_PROPERTY(int sameTypeID READ getSameTypeID)
    Q_PROPERTY(QStringList signalList READ getSignalList)
    Q_PROPERTY(bool isEnable READ getIsEnable WRITE setIsEnable)
    Q_PROPERTY(QColor fontColor READ getFontColor WRITE setFontColor)
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(bool isTransparent READ getIsTransparent WRITE setIsTransparent)
    Q_PROPERTY(enumAlignHType hAlign READ getHAlign WRITE setHAlign)
    Q_PROPERTY(enumAlignVType vAlign READ getVAlign WRITE setVAlign)
    Q_PROPERTY(bool isAutoLineBreak READ getIsAutoLineBreak WRITE setIsAutoLineBreak)
    Q_PROPERTY(QString showText READ showText WRITE setShowText)
    Q_PROPERTY(enumCharacterSetType characterSet READ getCharacterSet WRITE setCharacterSet)

public:
    enum enumAlignHType : int { kvAlignHLeft = 0, kvAlignHCenter = 1, kvAlignHRight = 2 };
    Q_ENUM(enumAlignHType)
    enum enumAlignVType : int { kvAlignVTop = 0, kvAlignVCenter = 1, kvAlignVBottom = 2 };
    Q_ENUM(enumAlignVType)
    enum enumCharacterSetType : int {
        characterSet0 = 0,
        characterSet1,
        characterSet2,
        characterSet3,
        characterSet4,
        characterSet5
    };
    Q_ENUM(enumCharacterSetType)

    explicit kvText(QWidget* parent = nullptr);

    QColor getFontColor() const { return fontColor; }
    QColor getBackgroundColor() const { return backgroundColor; }
    bool getIsTransparent() const { return isTransparent; }
    enumAlignHType getHAlign() const { return enumAlignHType(hAlign); }
    enumAlignVType getVAlign() const { return enumAlignVType(vAlign); }
    bool getIsAutoLineBreak() const { return isAutoLineBreak; }
    enumCharacterSetType getCharacterSet() const { return enumCharacterSetType(characterSet); }
    QString showText() const;

    void setFontColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void setIsTransparent(bool on);
    void applyTransparentLook(bool on);
    void setHAlign(int code);
    void setVAlign(int code);
    void setIsAutoLineBreak(bool on);
    void setCharacterSet(int set);
    void setShowText(const QString& text);

    virtual void initWidget(int sameTypeID, QPoint pos);
    virtual void saveXml(QDomDocument* doc, QDomNode* parent);
    virtual void loadXml(const QDomNode& element, bool newIds);
    void setTranslucentIfTransparent();
    // The rows of the property sheet.
    virtual void addProperties(PropertyBrowser* browser, QObject* object);
    // Toolkit source of an element of this kind. Stores the element's
    // values in the widget (scratch widgets only), applies its font to font
    // and appends the characters it draws to usedChars.
    virtual QString generateCode(const QDomNode& element, QString& usedChars, QFont& font);

protected:
    // Opening of the toolkit's creation call of this kind.
    virtual QString quickCreateCall() const;
    // Kind name (object-name prefix and pool key) and the text of a new widget.
    virtual QString kindName() const;
    virtual QString sampleText() const;
    // Hooks of a derived kind into saving and loading.
    virtual void saveExtraXml(QDomDocument* doc, QDomElement& element);
    virtual bool loadExtraChild(const QDomElement& child);
    virtual void finishExtraLoad();

    QColor fontColor;
    QColor backgroundColor;
    bool isTransparent = true;
    int hAlign = 0;
    int vAlign = 0;
    int characterSet = 0;
    bool isAutoLineBreak = false;
};

#endif // KVTEXT_H
