/*
 * Switches the running program's language by installing and removing translators. use loads the
 * new program texts before it drops the old translators, so a failed load leaves the former
 * language in place. Between calls, program and qt are each null or an installed translator, which
 * removeChinese relies on.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

Translations::Translations(QObject *parent)
    : QObject(parent)
{
}

bool Translations::use(const QString &language)
{
    if (language == QLatin1String("English")) {
        removeChinese();
        return true;
    }
    const QString file = QCoreApplication::applicationDirPath() + "/zh_CN.qm";
    if (!QFile::exists(file))
        return false;
    auto *chinese = new QTranslator(this);
    if (!chinese->load(file)) {
        delete chinese;
        return false;
    }
    removeChinese();
    program = chinese;
    QCoreApplication::installTranslator(program);
    qt = new QTranslator(this);
    if (qt->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        // Back to null, so that removeChinese passes over it later.
        delete qt;
        qt = nullptr;
    }
    return true;
}

void Translations::removeChinese()
{
    for (QTranslator **installed : {&program, &qt}) {
        if (*installed) {
            QCoreApplication::removeTranslator(*installed);
            delete *installed;
            *installed = nullptr;
        }
    }
}
