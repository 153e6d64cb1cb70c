#ifndef WIDGETBASE_H
#define WIDGETBASE_H

#include <QByteArray>
#include <QDomElement>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>

class QDomDocument;
class QObject;
class QWidget;

// Identity record of every display widget (and of the canvas).
struct widgetBase
{
    int globalID = 0;
    int widgetType = 0;
    int sameTypeID = 0;
    QStringList signalList;
    bool isEnable = false;
    QString widgetTypeName;

    // Read members of the identity Q_PROPERTYs of each display widget.
    QString getWidgetTypeName() const { return widgetTypeName; }
    int getGlobalID() const { return globalID; }
    int getWidgetType() const { return widgetType; }
    int getSameTypeID() const { return sameTypeID; }
    QStringList getSignalList() const { return signalList; }
    bool getIsEnable() const { return isEnable; }
    void setIsEnable(bool on) { isEnable = on; }
};

// Type code to kind name ("StaticText", "ProgressBar", "Image", "Number", "DateTime").
const QMap<int, QString>& widgetKindMap();

// True for a "widget" element of a kind in widgetKindMap(): only those
// count towards maxThemeWidgets.
bool isKnownWidgetElement(const QDomElement& element);

// Palette rows in palette order: kind name, icon path, icon path.
const QList<QStringList>& widgetKindTable();

// Character sets of the source generators: rows of three strings, the
// second one holding the set's characters; five empty rows at start.
QList<QStringList>& characterSetTable();

// A picture named by generated source, with the bytes it will stand for.
struct ImageAddress
{
    QString name;
    QByteArray data;
};

// The pictures the source generators named, in the order they did.
QList<ImageAddress>& imageAddressList();

// The named Q_PROPERTY of the object; invalid when it has none.
QVariant objectPropertyByName(QObject* object, const QString& name);

// The canvas a widget lies on: the first widget named "background" from the
// widget upwards; the widget itself when it has no name; null when none.
QWidget* findCanvas(QWidget* widget);

// The root when it is named `name`, else its first direct child widget of
// that name; null when there is none.
QWidget* findWidgetByName(QWidget* root, const QString& name);

// A new, unattached element; a text node is added unless `text` is null.
QDomElement appendTextElement(QDomDocument* doc, const QString& tag, const QString& text);

#endif // WIDGETBASE_H
