/*
 * Holds lookup tables that turn positions in name lists into Qt's size policies, languages and
 * countries, and back. A country needs two positions, because its own one has a meaning only
 * within the list of one language. The name lists go out by value, so a caller that edits its copy
 * leaves the tables alone.
 */
#ifndef QTMETAENUMPROVIDER_H
#define QTMETAENUMPROVIDER_H

#include <QLocale>
#include <QMap>
#include <QMetaEnum>
#include <QSizePolicy>
#include <QStringList>

// The process-wide name lists of size policies, languages and countries,
// with the maps between list positions and Qt's values.
class QtMetaEnumProvider
{
public:
    QtMetaEnumProvider();

    QStringList policyEnumNames() const { return m_policyEnumNames; }
    QStringList languageEnumNames() const { return m_languageEnumNames; }
    // A language without an entry gives an empty list.
    QStringList countryEnumNames(QLocale::Language language) const { return m_countryEnumNames.value(language); }

    QSizePolicy::Policy indexToSizePolicy(int index) const;
    int sizePolicyToIndex(QSizePolicy::Policy policy) const;

    void indexToLocale(int languageIndex, int countryIndex, QLocale::Language *language,
                       QLocale::Country *country) const;
    void localeToIndex(QLocale::Language language, QLocale::Country country, int *languageIndex,
                       int *countryIndex) const;

private:
    void initLocale();

    QStringList m_policyEnumNames;
    QStringList m_languageEnumNames;
    QMap<QLocale::Language, QStringList> m_countryEnumNames;
    QMap<int, QLocale::Language> m_indexToLanguage;
    QMap<QLocale::Language, int> m_languageToIndex;
    // The outer key is the language's position, the inner key the country's position within that
    // language.
    QMap<int, QMap<int, QLocale::Country>> m_indexToCountry;
    QMap<QLocale::Language, QMap<QLocale::Country, int>> m_countryToIndex;
    QMetaEnum m_policyEnum;
};

QtMetaEnumProvider *metaEnumProvider();

#endif
