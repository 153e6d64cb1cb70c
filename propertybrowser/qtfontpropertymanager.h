/*
 * Interface of a manager that offers a font both as one value and as editable rows. Setting the
 * font updates the rows, and editing a row sets the font, so valueChanged reports both. An
 * unmanaged property reads as a default font, and setting it does nothing.
 */
#ifndef QTFONTPROPERTYMANAGER_H
#define QTFONTPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QFont>

class QtBoolPropertyManager;
class QtEnumPropertyManager;
class QtIntPropertyManager;

// A font with Family, Point Size, Bold, Italic, Underline, Strikeout and
// Kerning sub-properties.
class QtFontPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtFontPropertyManager(QObject *parent = nullptr);
    ~QtFontPropertyManager() override;

    // The three row managers are children of this one and live as long as it does; callers must
    // not delete them.
    QtIntPropertyManager *subIntPropertyManager() const;
    QtEnumPropertyManager *subEnumPropertyManager() const;
    QtBoolPropertyManager *subBoolPropertyManager() const;
    QFont value(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QFont &val);

Q_SIGNALS:
    void valueChanged(QtProperty *property, const QFont &val);

protected:
    QIcon valueIcon(const QtProperty *property) const override;
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private Q_SLOTS:
    void slotIntChanged(QtProperty *property, int value);
    void slotEnumChanged(QtProperty *property, int value);
    void slotBoolChanged(QtProperty *property, bool value);
    void slotPropertyDestroyed(QtProperty *property);
    // Only starts a timer; slotFontDatabaseDelayedChange does the work when it fires.
    void slotFontDatabaseChanged();
    void slotFontDatabaseDelayedChange();

private:
    class Private;
    Private *d;
};

#endif
