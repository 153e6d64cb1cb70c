#ifndef PROPERTYBROWSER_H
#define PROPERTYBROWSER_H

#include <QMap>
#include <QPointer>

#include "propertybrowser/qttreepropertybrowser.h"

class PictureStore;
class QtBrowserItem;
class QtProperty;
class QtVariantEditorFactory;
class QtVariantPropertyManager;

// The editor's property panel: shows the sheet of the selected object as
// rows bound to its Qt properties and writes every edit back into them.
class PropertyBrowser : public QtTreePropertyBrowser
{
    Q_OBJECT

public:
    explicit PropertyBrowser(QWidget* parent = nullptr);
    ~PropertyBrowser() override;

    void setCanvas(QObject* canvas);
    QObject* shownObject() const { return currentObject; }

    // Row operations of the property sheets. Each binds a row labelled
    // label to the object's Qt property and returns the browser item that
    // showing it made: the group's item for a group's first row, null for
    // its later rows. A read-only row shows the value but writes nothing.
    QtProperty* addGroup(const QString& label);
    QtBrowserItem* addEnumProperty(QtProperty* group, QObject* object, const QString& propertyName,
                                   const QString& label, const QStringList& names, bool readOnly);
    QtBrowserItem* addPathProperty(QtProperty* group, QObject* object, int propertyType,
                                   const QString& propertyName, const QString& label, bool readOnly);
    QtBrowserItem* addPlainProperty(QtProperty* group, QObject* object, const QString& propertyName,
                                    const QString& label, bool readOnly);
    // Holds the number row labelled label to minimum..maximum.
    void setRowRange(const QString& label, int minimum, int maximum);
    // Folds every direct child row of the item.
    void collapseAll(QtBrowserItem* item);

    // Writes an edited row back into the shown object.
    void applyPropertyValue(QtProperty* property, const QVariant& value);

    // Whether an object named name lies at or under root.
    static bool objectNameExists(const QString& name, QObject* root);

    // Copies chosen, a picture file from outside the theme, into the open
    // theme; relative then names the copy, and madeCopy (when given) the
    // copy's file if this call wrote it. A theme's own path ("./") is taken
    // as it is. Only a regular file whose header reads, of at most
    // maxPictureSide on each side, is taken, and with the theme's pictures
    // only one that decodes or that their budget leaves out. Empty when
    // taken, else the status text that says why not (relative unchanged,
    // no copy left behind).
    static QString takeChosenPicture(const QString& chosen, PictureStore* pictures, QString& relative,
                                     QString* madeCopy = nullptr);
    // The status text that says chosen could not be copied into the theme.
    static QString uncopiedText(const QString& chosen);

    QtVariantPropertyManager* manager = nullptr;
    QtVariantEditorFactory* factory = nullptr;
    // Rows whose edits are written back, with their labels.
    QMap<QtProperty*, QString> propMap;
    // Row label to the name of the Qt property it was last bound to.
    QMap<QString, QString> nameMap;

signals:
    void emitPropertyChange();
    void emitSetStatusBar(QString text, int milliseconds);

public slots:
    void slotShowProperty(QWidget* object);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Gives the label column the room its widest label needs, at least half
    // of the panel and at most three fifths of it; the values take the rest.
    void fitLabelColumn();
    // Shows value in an edited row without writing it back.
    void showRowValue(QtProperty* property, const QString& label, const QVariant& value);
    QtBrowserItem* addRow(QtProperty* group, QObject* object, int rowType, const QString& propertyName,
                          const QString& label, const QStringList* names, bool readOnly);
    // Copies a chosen picture into the open theme and makes value its
    // theme path, so the object takes the copy; madeCopy names the copy's
    // file when this wrote it. False, said in the status, when it is
    // refused: the object then keeps its picture. Without copy the picture
    // is checked only and value is left as it is.
    bool takePictureIntoTheme(QVariant& value, bool copy, QString& madeCopy);
    // The status text that says why chosen is no picture to take; empty
    // when its header reads and its size is allowed.
    static QString pictureRefusal(const QString& chosen);

    QPointer<QObject> currentObject;
    QPointer<QObject> canvas;
    // a refused path is in the status: a path taken later clears it
    bool pathRefusalShown = false;
};

#endif // PROPERTYBROWSER_H
