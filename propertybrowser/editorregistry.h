#ifndef EDITORREGISTRY_H
#define EDITORREGISTRY_H

#include <QList>
#include <QMap>

class QObject;
class QtProperty;

// The live editors of one editor factory, per property.
template <class Editor>
class EditorRegistry
{
public:
    void registerEditor(QtProperty* property, Editor* editor)
    {
        auto it = createdEditors.find(property);
        if (it == createdEditors.end())
            it = createdEditors.insert(property, QList<Editor*>());
        it.value().append(editor);
        editorToProperty.insert(editor, property);
    }

    void slotEditorDestroyed(QObject* object)
    {
        for (auto it = editorToProperty.begin(); it != editorToProperty.end(); ++it) {
            if (static_cast<QObject*>(it.key()) != object)
                continue;
            QtProperty* property = it.value();
            auto editors = createdEditors.find(property);
            if (editors != createdEditors.end()) {
                editors.value().removeAll(it.key());
                if (editors.value().isEmpty())
                    createdEditors.erase(editors);
            }
            editorToProperty.erase(it);
            return;
        }
    }

    // The property an editor edits, found by the editor as a sender.
    QtProperty* propertyOfSender(const QObject* sender) const
    {
        for (auto it = editorToProperty.cbegin(); it != editorToProperty.cend(); ++it) {
            if (static_cast<const QObject*>(it.key()) == sender)
                return it.value();
        }
        return nullptr;
    }

    // Deletes every editor still alive (a factory's destructor); their
    // destroyed() signals come back through slotEditorDestroyed.
    void deleteEditors()
    {
        const QList<Editor*> editors = editorToProperty.keys();
        qDeleteAll(editors);
    }

    QMap<QtProperty*, QList<Editor*>> createdEditors;
    QMap<Editor*, QtProperty*> editorToProperty;
};

#endif // EDITORREGISTRY_H
