/*
 * Checks which files count as the frames of an animated picture when a path names its first frame.
 * Before each test init makes a temporary folder with images/ in it and points the global
 * projectDirectory there; makeFiles then fills images/ with empty files. Paths go in and come out
 * in the form "./images/name". countImageFrames and listImageFrames are asked the same questions
 * and have to agree, and a folder passed as second argument takes the place of projectDirectory.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/projectdirectory.h"
#include "widgets/imageframes.h"

class tst_imageframes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void frames_data();
    void frames();
    void resolvesAgainstGivenFolder();
    void symlinksDoNotCount();
    void folderNameHoldingDotSlash();
    void unsafePathsAreNeverLookedAt_data();
    void unsafePathsAreNeverLookedAt();

private:
    // Made by init and deleted by cleanup, which Qt Test calls around each data row as well, so no
    // row sees the files of another. Deleting the object removes the folder from disk.
    QTemporaryDir *dir = nullptr;
    void makeFiles(const QStringList &names);
};

void tst_imageframes::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    QVERIFY(QDir().mkpath(dir->filePath("images")));
    // The closing slash belongs to the value: the part of a path after "./" is put directly behind
    // it.
    projectDirectory = dir->path() + "/";
}

void tst_imageframes::cleanup()
{
    delete dir;
    dir = nullptr;
}

// Takes bare names without a folder. The files stay empty, since frames are told by name and kind
// of file, not by contents.
void tst_imageframes::makeFiles(const QStringList &names)
{
    for (const QString &name : names) {
        QFile file(dir->filePath("images/" + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void tst_imageframes::frames_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("frames");
    // A name without a 0 before its suffix is a single picture. It is listed as it stands, even
    // when no such file exists.
    QTest::newRow("single, missing") << QStringList() << "logo.png" << QStringList{"logo.png"};
    QTest::newRow("single, present") << QStringList{"logo.png"} << "logo.png" << QStringList{"logo.png"};
    QTest::newRow("three of three")
        << QStringList{"anim0.png", "anim1.png", "anim2.png", "other.png"} << "anim0.png"
        << QStringList{"anim0.png", "anim1.png", "anim2.png"};
    QTest::newRow("five") << QStringList{"a0.png", "a1.png", "a2.png", "a3.png", "a4.png"} << "a0.png"
                          << QStringList{"a0.png", "a1.png", "a2.png", "a3.png", "a4.png"};
    // Counting goes up from 0 and stops at the first missing number, so a3.png is not reached once
    // a2.png is absent.
    QTest::newRow("gap") << QStringList{"a0.png", "a1.png", "a3.png"} << "a0.png"
                         << QStringList{"a0.png", "a1.png"};
    // Just the last digit is the frame number: "img10" is the stem "img1" with frame 0, followed
    // by img11 and img12. img2.png belongs to another stem and is left out.
    QTest::newRow("stem img1") << QStringList{"img10.png", "img11.png", "img12.png", "img2.png"}
                               << "img10.png" << QStringList{"img10.png", "img11.png", "img12.png"};
    // The stem ends at the first dot, so it is "a" here and not "a.b0". It does not end in 0,
    // which makes this a single picture.
    QTest::newRow("base name up to first dot") << QStringList{"a.b0.png"} << "a.b0.png"
                                               << QStringList{"a.b0.png"};
    // A sequence without its frame 0 has no frames at all, unlike a missing single picture, which
    // still counts as one.
    QTest::newRow("first frame missing") << QStringList{"b1.png"} << "b0.png" << QStringList();
    QTest::newRow("empty folder") << QStringList() << "b0.png" << QStringList();
    QTest::newRow("two dots keep the tail") << QStringList{"s0.x.png", "s1.x.png"} << "s0.x.png"
                                            << QStringList{"s0.x.png", "s1.x.png"};
    QTest::newRow("no suffix") << QStringList{"f0", "f1"} << "f0" << QStringList{"f0", "f1"};
}

void tst_imageframes::frames()
{
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(QStringList, frames);
    makeFiles(files);
    const QString path = "./images/" + name;
    QStringList expected;
    for (const QString &frame : frames)
        expected << "./images/" + frame;
    QCOMPARE(listImageFrames(path), expected);
    QCOMPARE(countImageFrames(path), expected.size());
}

void tst_imageframes::resolvesAgainstGivenFolder()
{
    makeFiles({"m0.png", "m1.png"});
    // Points the global at a folder that does not exist. A call that ignored its folder argument
    // would find nothing, as the last check, made without the argument, confirms.
    projectDirectory = "/nowhere/";
    const QString folder = dir->path() + "/";
    QCOMPARE(countImageFrames("./images/m0.png", folder), 2);
    QCOMPARE(listImageFrames("./images/m0.png", folder), QStringList({"./images/m0.png", "./images/m1.png"}));
    QCOMPARE(countImageFrames("./images/m0.png"), 0);
}

void tst_imageframes::symlinksDoNotCount()
{
    // Two regular files: frames are cut at two although three exist.
    makeFiles({"k0.png", "k1.png"});
    QVERIFY(QFile::link(dir->filePath("images/k1.png"), dir->filePath("images/k2.png")));
    QCOMPARE(countImageFrames("./images/k0.png"), 2);
}

void tst_imageframes::folderNameHoldingDotSlash()
{
    // The theme folder "v1./" holds "./" in its path; frames stay relative.
    const QString folder = dir->path() + "/v1./";
    // A search for "./" in the full path would already hit inside "v1./images" and cut the frame
    // paths in the wrong place.
    QVERIFY(QDir().mkpath(folder + "images"));
    for (const char *name : {"m0.png", "m1.png"}) {
        QFile file(folder + "images/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(listImageFrames("./images/m0.png", folder), QStringList({"./images/m0.png", "./images/m1.png"}));
}

void tst_imageframes::unsafePathsAreNeverLookedAt_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("count");
    QTest::newRow("parent folder, first frame") << "./images/../out0.png" << 0;
    QTest::newRow("sub folder, first frame") << "./images/sub/u0.png" << 0;
    QTest::newRow("absolute, first frame") << "@/outside/out0.png" << 0;
    // A single picture is reported without a look at the disk, so its path comes back unchanged
    // even from outside images/. The rows above need the disk to find frames and therefore give 0.
    QTest::newRow("absolute, single") << "@/outside/one.png" << 1;
}

void tst_imageframes::unsafePathsAreNeverLookedAt()
{
    // Frames exist at every place the path could reach; none is counted.
    QFETCH(QString, path);
    QFETCH(int, count);
    // The data function runs before init has made the folder, so the rows can only hold a mark for
    // it.
    path.replace("@", dir->path());
    // The empty string stands for the temporary folder itself, which is where
    // "./images/../out0.png" leads.
    for (const QString &folder : {QString("outside"), QString("images/sub"), QString()}) {
        QDir().mkpath(dir->filePath(folder));
        for (const char *name : {"out0.png", "out1.png", "u0.png", "one.png"}) {
            QFile file(dir->path() + "/" + folder + "/" + QString(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    QCOMPARE(countImageFrames(path), count);
    QCOMPARE(listImageFrames(path), count ? QStringList{path} : QStringList());
}

QTEST_GUILESS_MAIN(tst_imageframes)
#include "tst_imageframes.moc"
