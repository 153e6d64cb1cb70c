/*
 * Stores a locale per property and mirrors it in two enum sub-properties, one for the language and
 * one for the country. Setting the locale updates both sub-properties, and editing a sub-property
 * builds a new locale and passes it to setValue. The settingValue flag keeps the first path from
 * setting off the second. Indexes are turned into languages and countries, and back, by the shared
 * metaEnumProvider().
 */
#include "qtlocalepropertymanager.h"

#include "qtenumpropertymanager.h"
#include "qtmetaenumprovider.h"
#include "qtproperty.h"
#include "qtsubpropertytable.h"

#include <QDebug>
#include <QMap>

namespace {
// Slots in the sub-property table; KindCount gives its size and must stay last.
enum Kind { Language, Country, KindCount };
}

class QtLocalePropertyManager::Private
{
public:
    QMap<const QtProperty *, QLocale> values;
    QtEnumPropertyManager *enumManager = nullptr;
    QtSubPropertyTable subs{KindCount};
    // True while setValue is updating the sub-properties, when slotEnumChanged must ignore them.
    bool settingValue = false;
};

QtLocalePropertyManager::QtLocalePropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    // A child of this manager, so QObject deletes it; deleting d does not.
    d->enumManager = new QtEnumPropertyManager(this);
    connect(d->enumManager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotEnumChanged(QtProperty*,int)));
    connect(d->enumManager, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtLocalePropertyManager::~QtLocalePropertyManager()
{
    // Must precede the delete, because uninitializeProperty uses d.
    clear();
    delete d;
}

QtEnumPropertyManager *QtLocalePropertyManager::subEnumPropertyManager() const
{
    return d->enumManager;
}

QLocale QtLocalePropertyManager::value(const QtProperty *property) const
{
    // An unknown property gives the default locale, so the result alone does not show whether the
    // property is held here.
    return d->values.value(property, QLocale());
}

QString QtLocalePropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    const QLocale loc = *it;
    int langIdx = -1;
    int countryIdx = -1;
    const QtMetaEnumProvider *provider = metaEnumProvider();
    // Each index is -1 when not found. An unknown language gives the invalid text, an unknown
    // country just the language name, and otherwise the text reads like "German, Germany".
    provider->localeToIndex(loc.language(), loc.country(), &langIdx, &countryIdx);
    if (langIdx < 0) {
        qWarning("QtLocalePropertyManager::valueText: Unknown language %d", loc.language());
        return tr("<Invalid>");
    }
    const QString languageName = provider->languageEnumNames().at(langIdx);
    if (countryIdx < 0) {
        qWarning("QtLocalePropertyManager::valueText: Unknown country %d for %s", loc.country(),
                 qPrintable(languageName));
        return languageName;
    }
    const QString countryName = provider->countryEnumNames(loc.language()).at(countryIdx);
    return tr("%1, %2").arg(languageName, countryName);
}

void QtLocalePropertyManager::setValue(QtProperty *property, const QLocale &val)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || *it == val)
        return;
    const QLocale oldVal = *it;
    *it = val;
    int langIdx = 0;
    int countryIdx = 0;
    metaEnumProvider()->localeToIndex(val.language(), val.country(), &langIdx, &countryIdx);
    // The sub-properties follow the stored locale; their changes must not
    // come back as intermediate locales.
    const bool saved = d->settingValue;
    d->settingValue = true;
    // With the language unchanged the country list still applies, and only the country index needs
    // setting.
    if (val.language() != oldVal.language()) {
        d->enumManager->setValue(d->subs.sub(property, Language), langIdx);
        // The new list must be in place before the country index is set below, because that index
        // counts within the new language's countries.
        d->enumManager->setEnumNames(d->subs.sub(property, Country),
                                     metaEnumProvider()->countryEnumNames(val.language()));
    }
    d->enumManager->setValue(d->subs.sub(property, Country), countryIdx);
    // Put back to its earlier state, not simply cleared, so a call nested in another leaves the
    // outer guard up. The signals follow only after this.
    d->settingValue = saved;
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtLocalePropertyManager::slotEnumChanged(QtProperty *property, int value)
{
    if (d->settingValue)
        return;
    int kind = 0;
    // No owner means the enum property is not a recorded sub-property, as is the case while
    // initializeProperty is still filling it.
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner)
        return;
    const QLocale loc = d->values.value(owner);
    QLocale::Language newLanguage = loc.language();
    QLocale::Country newCountry = loc.country();
    if (kind == Language) {
        // The null pointer leaves newCountry at the old country. QLocale then picks a country that
        // suits the language if the pair is not known: English, United States changed to German
        // becomes German, Germany.
        metaEnumProvider()->indexToLocale(value, 0, &newLanguage, nullptr);
    } else {
        // A country index means something only together with its language, so the language index
        // is read from the sibling property.
        const int langIdx = d->enumManager->value(d->subs.sub(owner, Language));
        metaEnumProvider()->indexToLocale(langIdx, value, &newLanguage, &newCountry);
    }
    setValue(owner, QLocale(newLanguage, newCountry));
}

void QtLocalePropertyManager::slotPropertyDestroyed(QtProperty *property)
{
    // Drops the table's reference when a sub-property is destroyed, so no dangling pointer stays
    // behind.
    d->subs.forgetSub(property);
}

void QtLocalePropertyManager::initializeProperty(QtProperty *property)
{
    const QLocale val;
    d->values[property] = val;
    int langIdx = 0;
    int countryIdx = 0;
    const QtMetaEnumProvider *provider = metaEnumProvider();
    provider->localeToIndex(val.language(), val.country(), &langIdx, &countryIdx);

    QtProperty *language = d->enumManager->addPropertyToManager(QString());
    language->setPropertyName(tr("Language"));
    d->enumManager->setEnumNames(language, provider->languageEnumNames());
    // Names and index are set before the property is recorded, so slotEnumChanged finds no owner
    // and does not take them for an edit of the locale.
    d->enumManager->setValue(language, langIdx);
    d->subs.record(property, Language, language);
    property->addSubProperty(language);

    QtProperty *country = d->enumManager->addPropertyToManager(QString());
    country->setPropertyName(tr("Country"));
    // The list holds only the countries of the starting language; setValue replaces it when the
    // language changes.
    d->enumManager->setEnumNames(country, provider->countryEnumNames(val.language()));
    d->enumManager->setValue(country, countryIdx);
    d->subs.record(property, Country, country);
    property->addSubProperty(country);
}

void QtLocalePropertyManager::uninitializeProperty(QtProperty *property)
{
    // Both tables are keyed by the property's address, so both must forget it before it goes away.
    d->subs.removeProperty(property);
    d->values.remove(property);
}
