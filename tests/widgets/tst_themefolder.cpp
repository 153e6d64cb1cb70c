/*
 * Checks that setting the theme folder, directly or through a file inside it, stores an absolute
 * path ending in one slash, and that pictures named relative to the theme are still found
 * afterwards.
 */
#include <QtTest>

#include "app/projectdirectory.h"
#include "themedata.h"
#include "widgets/imageframes.h"
#include "widgets/themefolder.h"
#include "widgets/themepaths.h"
#include "workingfolder.h"

// The open theme's folder is always held absolute.
class tst_themefolder : public QObject
{
    Q_OBJECT

private slots:
    void absoluteForms_data();
    void absoluteForms();
    void relativeFolderKeepsFrames();
};

void tst_themefolder::absoluteForms_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("working folder") << "." << QDir::currentPath() + "/";
    // The path is resolved as text: neither a nor theme_x is created, and "b/.." simply drops out.
    QTest::newRow("relative") << "a/b/../theme_x" << QDir::currentPath() + "/a/theme_x/";
    QTest::newRow("absolute with slash") << "/t/theme_y/" << "/t/theme_y/";
    QTest::newRow("root") << "/" << "/";
}

void tst_themefolder::absoluteForms()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    setProjectFolder(folder);
    QCOMPARE(projectDirectory, expected);
    // For folders that end in a slash this gives a doubled one, such as "/t/theme_y//clock.ui",
    // which must not show in the result.
    setProjectFolderOfFile(folder + QStringLiteral("/clock.ui"));
    QCOMPARE(projectDirectory, expected);
    projectDirectory.clear();
}

void tst_themefolder::relativeFolderKeepsFrames()
{
    // Must live until the end of the test: the relative theme path below finds the pictures only
    // while this folder is the current one.
    const WorkingFolder dir;
    QVERIFY(dir.isValid());
    const QString theme = dir.path() + QStringLiteral("/theme_anim/");
    for (int i = 0; i < 3; ++i)
        writePicture(theme + QStringLiteral("images/run%1.png").arg(i), QSize(2, 2));
    setProjectFolderOfFile(QStringLiteral("theme_anim/anim.ui"));
    // Compared with currentPath() and not dir.path(), as the two can spell the same folder
    // differently when a link is involved.
    QCOMPARE(projectDirectory, QDir::currentPath() + QStringLiteral("/theme_anim/"));
    QCOMPARE(countImageFrames(QStringLiteral("./images/run0.png")), 3);
    QCOMPARE(listImageFrames(QStringLiteral("./images/run0.png")),
             (QStringList { "./images/run0.png", "./images/run1.png", "./images/run2.png" }));
    QString absolute, relative;
    // The picture already lies in the theme, so it keeps its name and only its relative form is
    // expected back.
    copyImageToTheme(projectDirectory + QStringLiteral("images/run1.png"), absolute, relative);
    QCOMPARE(relative, QStringLiteral("./images/run1.png"));
    projectDirectory.clear();
}

QTEST_MAIN(tst_themefolder)
#include "tst_themefolder.moc"
