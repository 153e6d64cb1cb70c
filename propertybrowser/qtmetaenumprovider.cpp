/*
 * Translates between list positions, as shown in enum properties, and size policies, languages and
 * countries. The constructor fills all tables once, and the lookups only read them. Country
 * positions are kept per language, so a country index has no meaning without its language index.
 */
#include "qtmetaenumprovider.h"

#include "qtmetaenumwrapper.h"

#include <QMetaProperty>
#include <QMultiMap>

// Created on the first call of metaEnumProvider() and shared by all its callers.
Q_GLOBAL_STATIC(QtMetaEnumProvider, theMetaEnumProvider)

QtMetaEnumProvider *metaEnumProvider()
{
    return theMetaEnumProvider();
}

QtMetaEnumProvider::QtMetaEnumProvider()
{
    const QMetaObject *mo = &QtMetaEnumWrapper::staticMetaObject;
    // propertyOffset() skips inherited properties, so this is the first one the wrapper itself
    // declares; its enum must be the size policy.
    const QMetaProperty prop = mo->property(mo->propertyOffset());
    m_policyEnum = prop.enumerator();
    // The index is the key's position, not its value: Maximum is the third policy, so its index is
    // 2 while its value is 4.
    for (int i = 0; i < m_policyEnum.keyCount(); ++i)
        m_policyEnumNames.append(QLatin1String(m_policyEnum.key(i)));
    initLocale();
}

void QtMetaEnumProvider::initLocale()
{
    // Keyed by name, so that iteration gives an alphabetical list; a multimap keeps two languages
    // that share a name.
    QMultiMap<QString, QLocale::Language> nameToLanguage;
    for (int code = QLocale::C + 1; code <= QLocale::LastLanguage; ++code) {
        const auto language = static_cast<QLocale::Language>(code);
        const QLocale locale(language, QLocale::AnyCountry);
        // QLocale falls back to another locale when it has no data for a language, so a mismatch
        // means the language is not supported.
        if (locale.language() == language)
            nameToLanguage.insert(QLocale::languageToString(language), language);
    }
    const QLocale system = QLocale::system();
    // The system language is added even if the loop passed it over, so that the user's own locale
    // can be chosen.
    if (!nameToLanguage.contains(QLocale::languageToString(system.language())))
        nameToLanguage.insert(QLocale::languageToString(system.language()), system.language());

    for (auto it = nameToLanguage.constBegin(); it != nameToLanguage.constEnd(); ++it) {
        const QLocale::Language language = it.value();
        QList<QLocale::Country> countries = QLocale::countriesForLanguage(language);
        // Without this the system language would be skipped below when no countries are listed for
        // it.
        if (countries.isEmpty() && language == system.language())
            countries << system.country();
        if (countries.isEmpty() || m_languageToIndex.contains(language))
            continue;
        QMultiMap<QString, QLocale::Country> nameToCountry;
        for (QLocale::Country country : qAsConst(countries))
            nameToCountry.insert(QLocale::countryToString(country), country);
        // Taken before the name is appended, so the index equals the name's position in the list.
        // Skipped languages use up no index and leave no gaps.
        const int langIdx = m_languageEnumNames.count();
        m_indexToLanguage[langIdx] = language;
        m_languageToIndex[language] = langIdx;
        QStringList countryNames;
        int countryIdx = 0;
        // Countries are numbered by name, and the list and both maps are filled in step so that
        // they agree on each index.
        for (auto c = nameToCountry.constBegin(); c != nameToCountry.constEnd(); ++c, ++countryIdx) {
            countryNames.append(c.key());
            m_indexToCountry[langIdx][countryIdx] = c.value();
            m_countryToIndex[language][c.value()] = countryIdx;
        }
        m_languageEnumNames.append(it.key());
        m_countryEnumNames[language] = countryNames;
    }
}

QSizePolicy::Policy QtMetaEnumProvider::indexToSizePolicy(int index) const
{
    // The index must lie within the key list; QMetaEnum::value returns -1 outside it.
    return static_cast<QSizePolicy::Policy>(m_policyEnum.value(index));
}

int QtMetaEnumProvider::sizePolicyToIndex(QSizePolicy::Policy policy) const
{
    for (int i = 0; i < m_policyEnum.keyCount(); ++i) {
        if (m_policyEnum.value(i) == policy)
            return i;
    }
    // No key has this value.
    return -1;
}

void QtMetaEnumProvider::indexToLocale(int languageIndex, int countryIndex, QLocale::Language *language,
                                       QLocale::Country *country) const
{
    // An unknown language index gives C with AnyCountry, and a bad country index under a known
    // language gives AnyCountry. Either output pointer may be null if the caller does not need it.
    const QLocale::Language l = m_indexToLanguage.value(languageIndex, QLocale::C);
    QLocale::Country c = QLocale::AnyCountry;
    const auto countries = m_indexToCountry.constFind(languageIndex);
    if (countries != m_indexToCountry.constEnd())
        c = countries->value(countryIndex, QLocale::AnyCountry);
    if (language)
        *language = l;
    if (country)
        *country = c;
}

void QtMetaEnumProvider::localeToIndex(QLocale::Language language, QLocale::Country country,
                                       int *languageIndex, int *countryIndex) const
{
    // Both results start from -1 for not found. A country is looked up only under a known
    // language, so a language index of -1 always comes with a country index of -1.
    int l = m_languageToIndex.value(language, -1);
    int c = -1;
    if (l >= 0) {
        const auto countries = m_countryToIndex.constFind(language);
        if (countries != m_countryToIndex.constEnd())
            c = countries->value(country, -1);
    }
    if (languageIndex)
        *languageIndex = l;
    if (countryIndex)
        *countryIndex = c;
}
