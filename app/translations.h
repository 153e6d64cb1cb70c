#ifndef TRANSLATIONS_H
#define TRANSLATIONS_H

#include <QObject>

class QTranslator;

// The program's Chinese texts (zh_CN.qm beside the program) with Qt's own
// (file dialogs, message box buttons), installed while this object lives.
class Translations : public QObject
{
    Q_OBJECT

public:
    explicit Translations(QObject *parent = nullptr);

    // Chinese for every language but "English". False, changing nothing,
    // when the program's Chinese texts cannot be loaded. Without Qt's own
    // translations installed its texts stay English.
    bool use(const QString &language);

private:
    void removeChinese();

    QTranslator *program = nullptr;
    QTranslator *qt = nullptr;
};

#endif // TRANSLATIONS_H
