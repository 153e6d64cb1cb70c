/*
 * Gives callers one manager whose property types are picked by an int id and whose values and
 * attributes travel as QVariant. A caller creates a property with addVariantProperty, writes
 * through setValue and setAttribute, and listens to valueChanged and attributeChanged. The private
 * slots take the same events in typed form, one overload per value type, which links the typed
 * managers to the two QVariant signals.
 */
#ifndef QTVARIANTPROPERTYMANAGER_H
#define QTVARIANTPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"
#include "qtvariantproperty.h"

#include <QCursor>
#include <QDateTime>
#include <QIcon>
#include <QKeySequence>
#include <QLocale>
#include <QMap>
#include <QMetaType>
#include <QRegExp>
#include <QSizePolicy>
#include <QVariant>

// The alias hides the comma in QMap<int, QIcon>, which the preprocessor would take as a separator
// between two arguments of Q_DECLARE_METATYPE below.
typedef QMap<int, QIcon> QtIconMap;

// The property type and the value type of file paths. Not a registered type.
constexpr int pathPropertyType = 1024;

// Offers every property type of the framework through one interface typed
// by QVariant; the typed managers behind it are its children.
class QtVariantPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtVariantPropertyManager(QObject *parent = nullptr);
    ~QtVariantPropertyManager() override;

    // The id is a plain int, so the compiler cannot reject an unsupported type;
    // supportsPropertyType answers that at run time.
    virtual QtVariantProperty *addVariantProperty(int propertyType, const QString &name = QString());

    int propertyType(const QtProperty *property) const;
    int valueType(const QtProperty *property) const;

    virtual bool supportsPropertyType(int propertyType) const;
    virtual int valueTypeForPropertyType(int propertyType) const;
    virtual QStringList attributeNamesFor(int propertyType) const;
    // Needs the property type as well as the name, because one kind of attribute varies in type:
    // the range slots below carry int, double, QDate, QSize or QSizeF limits.
    virtual int attributeTypeFor(int propertyType, const QString &attribute) const;

    virtual QVariant variantValue(const QtProperty *property) const;
    virtual QVariant variantAttributeValue(const QtProperty *property, const QString &attribute) const;

    // These ids come from function calls, so unlike pathPropertyType they cannot serve as case
    // labels; compare them with if.
    static int enumPropertyTypeId();
    static int flagPropertyTypeId();
    static int groupPropertyTypeId();
    static int iconMapMetaTypeId();

    // The typed property behind a variant property, null when none.
    static QtProperty *internalPropertyOf(const QtProperty *property);

public Q_SLOTS:
    virtual void setValue(QtProperty *property, const QVariant &val);
    virtual void setAttribute(QtProperty *property, const QString &attribute, const QVariant &value);

Q_SIGNALS:
    void valueChanged(QtProperty *property, const QVariant &val);
    void attributeChanged(QtProperty *property, const QString &attribute, const QVariant &val);

protected:
    bool hasValue(const QtProperty *property) const override;
    QString valueText(const QtProperty *property) const override;
    QIcon valueIcon(const QtProperty *property) const override;
    // Neither this hook nor createProperty has a parameter for the type id, so the id given to
    // addVariantProperty cannot reach them as an argument.
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;
    QtProperty *createProperty() override;

private Q_SLOTS:
    // The overloads differ only in their parameters, so a connection by member pointer must name
    // the wanted one, for instance with qOverload.
    void slotValueChanged(QtProperty *property, int val);
    void slotRangeChanged(QtProperty *property, int minVal, int maxVal);
    void slotSingleStepChanged(QtProperty *property, int step);
    void slotValueChanged(QtProperty *property, double val);
    void slotRangeChanged(QtProperty *property, double minVal, double maxVal);
    void slotSingleStepChanged(QtProperty *property, double step);
    void slotDecimalsChanged(QtProperty *property, int prec);
    void slotValueChanged(QtProperty *property, bool val);
    void slotValueChanged(QtProperty *property, const QString &val);
    void slotRegExpChanged(QtProperty *property, const QRegExp &regExp);
    void slotValueChanged(QtProperty *property, const QDate &val);
    void slotRangeChanged(QtProperty *property, const QDate &minVal, const QDate &maxVal);
    void slotValueChanged(QtProperty *property, const QTime &val);
    void slotValueChanged(QtProperty *property, const QDateTime &val);
    void slotValueChanged(QtProperty *property, const QKeySequence &val);
    void slotValueChanged(QtProperty *property, const QChar &val);
    void slotValueChanged(QtProperty *property, const QLocale &val);
    void slotValueChanged(QtProperty *property, const QPoint &val);
    void slotValueChanged(QtProperty *property, const QPointF &val);
    void slotValueChanged(QtProperty *property, const QSize &val);
    void slotRangeChanged(QtProperty *property, const QSize &minVal, const QSize &maxVal);
    void slotValueChanged(QtProperty *property, const QSizeF &val);
    void slotRangeChanged(QtProperty *property, const QSizeF &minVal, const QSizeF &maxVal);
    void slotValueChanged(QtProperty *property, const QRect &val);
    void slotConstraintChanged(QtProperty *property, const QRect &val);
    void slotValueChanged(QtProperty *property, const QRectF &val);
    void slotConstraintChanged(QtProperty *property, const QRectF &val);
    void slotValueChanged(QtProperty *property, const QColor &val);
    void slotEnumNamesChanged(QtProperty *property, const QStringList &enumNames);
    // Same type as QtIconMap, but string-based connections compare the spelling, so signal and
    // slot must both write it the same way.
    void slotEnumIconsChanged(QtProperty *property, const QMap<int, QIcon> &enumIcons);
    void slotValueChanged(QtProperty *property, const QSizePolicy &val);
    void slotValueChanged(QtProperty *property, const QFont &val);
    void slotValueChanged(QtProperty *property, const QCursor &val);
    void slotFlagNamesChanged(QtProperty *property, const QStringList &flagNames);
    // This slot and the next report changes in the tree rather than in a value: a property gained
    // or lost a child under parent.
    void slotPropertyInserted(QtProperty *property, QtProperty *parent, QtProperty *after);
    void slotPropertyRemoved(QtProperty *property, QtProperty *parent);

private:
    // Only declared here, so its members can change without recompiling the files that include
    // this header.
    class Private;
    Private *d;
};

// Lets a QVariant hold the whole icon map; it has to stay at global scope, outside the class.
Q_DECLARE_METATYPE(QtIconMap)

#endif
