#ifndef DESIGNER_H
#define DESIGNER_H

#include <QList>
#include <QString>
#include <QWidget>

#include "build/fontcharsets.h"

class Canvas;
class PropertyBrowser;
class QDomDocument;
class QGridLayout;
class QTabWidget;
class QTimer;
class QTreeWidgetItem;
class WidgetBox;

// The editor's working area (palette, canvas, property panel) and the open
// theme document: its file, the name shown for it, unsaved changes and the
// five-minute backups.
class Designer : public QWidget
{
    Q_OBJECT

public:
    // Interval of the backups while changes are pending.
    static const int backupInterval = 300000;

    explicit Designer(QWidget* parent = nullptr);

    // Writes the document to path (as a time-stamped copy in "backup/" with
    // isBackup). True when the document is written or nothing needed
    // writing; a theme whose file is gone is written unchanged too (not as a
    // backup). A failure is reported and keeps the unsaved state. A theme
    // opened with widgets left out is never written (only backed up): it
    // would lose them.
    bool saveTheme(const QString& path, bool isBackup);
    // Offers to save unsaved changes, or a theme whose file is gone. False
    // when they were to be saved and could not be: the caller must not
    // discard them.
    bool confirmUnsaved();
    // Resizes the canvas; a new size is a change of the document.
    void resizeCanvas(const QSize& size);

    // Gathers the characters text draws in font, once each, per font.
    void collectFontChars(const QString& text, const QFont& font);
    const QList<FontChars>& collectedFontChars() const { return fontChars; }

    bool isModified() const { return modified; }
    bool isBackupPending() const { return backupPending; }
    // A theme file has been opened.
    bool hasDocument() const { return !fileName.isEmpty(); }

    // Theme file that saving writes.
    QString path;
    // File name of the open theme.
    QString fileName;
    Canvas* canvas = nullptr;

signals:
    void emitSetStatusBar(QString text, int ms);
    void emitJumpCode(QString file, QString function);
    void emitShowFileName(QString name);

public slots:
    // Opens a theme file; false, with the open document untouched, when it
    // cannot be read or the unsaved changes could not be saved.
    bool slotOpenFile(QString path);
    void slotSaveFile();
    // Drags the palette's kind onto the canvas.
    void slotWidgetBoxDrag(QTreeWidgetItem* item, int column);
    void slotNeedSave();
    void slotJumpCode(QString name);
    void slotBackupSave();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void markSaved();
    void setShownName(const QString& text);
    bool readTheme(const QString& path, QDomDocument& document);
    void loadDocument(const QDomDocument& document);

    QList<FontChars> fontChars;
    QGridLayout* gridLayout = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* leftPanel = nullptr;
    QWidget* centrePanel = nullptr;
    QWidget* rightPanel = nullptr;
    WidgetBox* widgetBox = nullptr;
    PropertyBrowser* propertyBrowser = nullptr;
    bool modified = false;
    // The open theme holds more widgets than were loaded.
    bool widgetsLeftOut = false;
    QTimer* backupTimer = nullptr;
    bool backupPending = false;
};

#endif // DESIGNER_H
