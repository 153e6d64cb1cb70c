#include "propertybrowser.h"

#include "canvas.h"
#include "propertysheet.h"

#include "propertybrowser/qtbrowseritem.h"
#include "propertybrowser/qtvarianteditorfactory.h"
#include "propertybrowser/qtvariantpropertymanager.h"

#include "app/projectdirectory.h"
#include "widgets/picturestore.h"
#include "widgets/themepaths.h"
#include "widgets/themepicture.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QMetaProperty>
#include <QStyle>
#include <QtMath>

namespace {
const QString objectNameProperty = QStringLiteral("objectName");
// the largest part of the panel the labels take, in percent
constexpr int labelShare = 60;

// The width the widest label among items and their rows takes in its cell:
// its indentation, its text and the cell's margins. A row without a value
// spans both columns.
int widestLabel(const QList<QtBrowserItem*>& items, int indent, int step, int margins, const QFontMetricsF& metrics)
{
    int widest = 0;
    for (QtBrowserItem* item : items) {
        const QtProperty* property = item->property();
        if (property->hasValue())
            widest = qMax(widest, indent + qCeil(metrics.horizontalAdvance(property->propertyName())) + margins);
        widest = qMax(widest, widestLabel(item->children(), indent + step, step, margins, metrics));
    }
    return widest;
}
} // namespace

PropertyBrowser::PropertyBrowser(QWidget* parent)
    : QtTreePropertyBrowser(parent)
    , manager(new QtVariantPropertyManager)
    , factory(new QtVariantEditorFactory)
{
    setFactoryForManager(manager, factory);
    // the label column is sized to its labels, the value column stretches
    setResizeMode(Interactive);
    connect(manager, &QtVariantPropertyManager::valueChanged, this, &PropertyBrowser::applyPropertyValue);
}

PropertyBrowser::~PropertyBrowser()
{
    delete factory;
    delete manager;
}

void PropertyBrowser::setCanvas(QObject* c)
{
    canvas = c;
}

void PropertyBrowser::slotShowProperty(QWidget* object)
{
    currentObject = object;
    manager->clear();
    propMap.clear();
    if (object)
        showPropertySheet(this, object);
    fitLabelColumn();
}

void PropertyBrowser::resizeEvent(QResizeEvent* event)
{
    QtTreePropertyBrowser::resizeEvent(event);
    fitLabelColumn();
}

void PropertyBrowser::fitLabelColumn()
{
    // the item delegate's text margin on each side of a cell
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int step = indentation();
    const int needed =
        widestLabel(topLevelItems(), rootIsDecorated() ? step : 0, step, margins, QFontMetricsF(font()));
    setSplitterPosition(qBound(width() / 2, needed, width() * labelShare / 100));
}

QtProperty* PropertyBrowser::addGroup(const QString& label)
{
    return manager->addVariantProperty(QtVariantPropertyManager::groupPropertyTypeId(), label);
}

QtBrowserItem* PropertyBrowser::addEnumProperty(QtProperty* group, QObject* object, const QString& propertyName,
                                                const QString& label, const QStringList& names, bool readOnly)
{
    return addRow(group, object, QtVariantPropertyManager::enumPropertyTypeId(), propertyName, label, &names,
                  readOnly);
}

QtBrowserItem* PropertyBrowser::addPathProperty(QtProperty* group, QObject* object, int propertyType,
                                                const QString& propertyName, const QString& label, bool readOnly)
{
    return addRow(group, object, propertyType, propertyName, label, nullptr, readOnly);
}

QtBrowserItem* PropertyBrowser::addPlainProperty(QtProperty* group, QObject* object, const QString& propertyName,
                                                 const QString& label, bool readOnly)
{
    // typed by the property's current value
    return addRow(group, object, QMetaType::UnknownType, propertyName, label, nullptr, readOnly);
}

QtBrowserItem* PropertyBrowser::addRow(QtProperty* group, QObject* object, int rowType, const QString& propertyName,
                                       const QString& label, const QStringList* names, bool readOnly)
{
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(propertyName.toUtf8().constData());
    if (index < 0)
        return nullptr;
    nameMap.insert(label, propertyName);
    QVariant value = object->property(meta->property(index).name());
    if (names)
        value = value.toInt();
    const int type = rowType == QMetaType::UnknownType ? value.userType() : rowType;
    QtVariantProperty* row = manager->addVariantProperty(type, label);
    if (!row)
        return nullptr;
    if (names)
        row->setAttribute(QStringLiteral("enumNames"), *names);
    // not in propMap yet: showing the value writes nothing back
    row->setValue(value);
    if (!readOnly)
        propMap.insert(row, label);
    if (group) {
        group->addSubProperty(row);
        return addProperty(group);
    }
    return addProperty(row);
}

void PropertyBrowser::setRowRange(const QString& label, int minimum, int maximum)
{
    QtProperty* row = propMap.key(label);
    if (!row)
        return;
    manager->setAttribute(row, QStringLiteral("minimum"), minimum);
    manager->setAttribute(row, QStringLiteral("maximum"), maximum);
}

void PropertyBrowser::collapseAll(QtBrowserItem* item)
{
    if (!item)
        return;
    const QList<QtBrowserItem*> rows = item->children();
    for (QtBrowserItem* row : rows)
        setItemExpanded(row, false);
}

void PropertyBrowser::applyPropertyValue(QtProperty* property, const QVariant& value)
{
    const auto row = propMap.constFind(property);
    if (row == propMap.constEnd() || !currentObject)
        return;
    const QString label = row.value();
    const QString name = nameMap.value(label);
    QVariant newValue = value;
    const bool path = manager->propertyType(property) == pathPropertyType;
    // a background of a type the canvas refuses is not copied: the canvas says why
    const bool refusedBackground =
        path && qobject_cast<Canvas*>(currentObject) && !Canvas::isBackgroundFile(newValue.toString());
    // a copy written for this choice, to go again if the object refuses it
    QString madeCopy;
    if (path && !takePictureIntoTheme(newValue, !refusedBackground, madeCopy)) {
        // the object keeps its picture, and the row shows it again
        showRowValue(property, label, currentObject->property(name.toUtf8().constData()));
        return;
    }
    // The object's setter may rebuild the sheet right here: the row and
    // its property are gone afterwards.
    if (name != objectNameProperty) {
        // a path is taken as it is typed: a refusal of what was typed so far is over
        if (path && pathRefusalShown) {
            pathRefusalShown = false;
            emit emitSetStatusBar(QString(), 0);
        }
        const QPointer<QObject> object = currentObject;
        const QByteArray propertyName = name.toUtf8();
        const QVariant oldValue = object->property(propertyName.constData());
        // a picture-style bar takes its picture's size: a refusal keeps the old one
        auto* widget = qobject_cast<QWidget*>(object.data());
        const QRect oldGeometry = widget ? widget->geometry() : QRect();
        object->setProperty(propertyName.constData(), newValue);
        auto* themeCanvas = qobject_cast<Canvas*>(canvas);
        // At a full budget only the setter, having let the old picture go,
        // could try the pixels: one that does not decode goes again.
        if (path && !refusedBackground && object && themeCanvas
            && themeCanvas->pictures().failsToDecode(newValue.toString())) {
            object->setProperty(propertyName.constData(), oldValue);
            if (widget)
                widget->setGeometry(oldGeometry);
            themeCanvas->pictures().takeLeftOut();
            themeCanvas->pictures().takeBroken();
            if (!madeCopy.isEmpty())
                QFile::remove(madeCopy);
            showRowValue(property, label, oldValue);
            pathRefusalShown = true;
            emit emitSetStatusBar(PictureStore::brokenText(value.toString()), 5000);
            return;
        }
        // The object refused it and keeps its picture (a background of
        // another type, an image widget's picture past the budget): nothing
        // changed.
        const bool kept = refusedBackground || (path && object && object->property(propertyName.constData()) != newValue);
        // the copy goes again: the text names the file chosen
        if (kept && !madeCopy.isEmpty()) {
            if (themeCanvas)
                themeCanvas->pictures().renameLeftOut(madeCopy, value.toString());
            QFile::remove(madeCopy);
        }
        // a picture chosen past the theme's budget is not shown: say why
        if (themeCanvas)
            themeCanvas->sayLoadTexts();
        if (kept)
            return;
    } else {
        const QString newName = newValue.toString();
        if (objectNameExists(newName, canvas) || (canvas && newName == canvas->objectName())) {
            emit emitSetStatusBar(tr("have two object with the same name"), 3000);
        } else {
            currentObject->setProperty(objectNameProperty.toUtf8().constData(), newValue);
            emit emitSetStatusBar(QString(), 0);
        }
    }
    emit emitPropertyChange();
}

void PropertyBrowser::showRowValue(QtProperty* property, const QString& label, const QVariant& value)
{
    // a row the setter dropped when it rebuilt the sheet shows the object
    // already
    if (!propMap.contains(property))
        return;
    // taken out of propMap meanwhile, so that the change writes nothing back
    propMap.remove(property);
    manager->setValue(property, value);
    propMap.insert(property, label);
}

bool PropertyBrowser::takePictureIntoTheme(QVariant& value, bool copy, QString& madeCopy)
{
    const QString chosen = value.toString();
    // an emptied field chooses nothing
    if (chosen.isEmpty())
        return false;
    QString relative;
    auto* themeCanvas = qobject_cast<Canvas*>(canvas);
    const QString refusal = copy ? takeChosenPicture(chosen, themeCanvas ? &themeCanvas->pictures() : nullptr,
                                                     relative, &madeCopy)
                                 : pictureRefusal(chosen);
    if (!refusal.isEmpty()) {
        pathRefusalShown = true;
        emit emitSetStatusBar(refusal, 5000);
        return false;
    }
    if (copy)
        value = relative;
    return true;
}

QString PropertyBrowser::pictureRefusal(const QString& chosen)
{
    // the theme's own paths name its images/ folder only
    const bool own = chosen.startsWith(QLatin1String("./"));
    // the header tells, before anything is copied
    const QSize size = pictureFileSize(own ? themePictureFile(chosen) : chosen);
    if (!size.isValid())
        return PictureStore::brokenText(chosen);
    if (!isPictureSizeAllowed(size))
        return tr("Picture over %1 x %1 pixels: %2").arg(maxPictureSide).arg(QDir::toNativeSeparators(chosen));
    return QString();
}

QString PropertyBrowser::takeChosenPicture(const QString& chosen, PictureStore* pictures, QString& relative,
                                           QString* madeCopy)
{
    const QString refusal = pictureRefusal(chosen);
    if (!refusal.isEmpty())
        return refusal;
    QString taken = chosen;
    QString absolute;
    bool made = false;
    if (!chosen.startsWith(QLatin1String("./"))) {
        if (!isThemePictureName(QFileInfo(chosen).fileName()))
            return tr("A theme cannot keep this file name; rename it: %1")
                .arg(QDir::toNativeSeparators(chosen));
        if (!copyImageToTheme(chosen, absolute, taken, &made))
            return uncopiedText(chosen);
    }
    // the header reads; the pixels must decode too
    if (pictures && pictures->failsToDecode(taken)) {
        if (made)
            QFile::remove(absolute);
        return PictureStore::brokenText(chosen);
    }
    relative = taken;
    if (madeCopy && made)
        *madeCopy = absolute;
    return QString();
}

QString PropertyBrowser::uncopiedText(const QString& chosen)
{
    return tr("The picture could not be copied into the theme: %1").arg(QDir::toNativeSeparators(chosen));
}

bool PropertyBrowser::objectNameExists(const QString& name, QObject* root)
{
    if (!root)
        return false;
    if (!root->objectName().isEmpty() && root->objectName() == name)
        return true;
    for (QObject* child : root->children()) {
        if (objectNameExists(name, child))
            return true;
    }
    return false;
}
