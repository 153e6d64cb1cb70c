#ifndef CHINESETEXTS_H
#define CHINESETEXTS_H

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

// Loads the program's Chinese translation into translator and installs it;
// the translator takes it away again when destroyed.
inline bool installChinese(QTranslator &translator)
{
    return translator.load(QStringLiteral(ORVANE_PROGRAM_DIR "/zh_CN.qm"))
        && QCoreApplication::installTranslator(&translator);
}

#endif // CHINESETEXTS_H
