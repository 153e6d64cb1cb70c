#ifndef QTEDITORFACTORY_P_H
#define QTEDITORFACTORY_P_H

#include "editorregistry.h"

#include <QLineEdit>
#include <QRegExpValidator>

// The private record of an editor factory: its live editors and the way
// values travel between them and the managers.
template <class Editor, class Factory>
class QtEditorFactoryPrivate : public EditorRegistry<Editor>
{
public:
    explicit QtEditorFactoryPrivate(Factory* owner) : q_ptr(owner) {}

    // Editor -> manager: writes an edit into the property of its editor.
    // Nothing may touch the property after the manager's signals ran.
    template <class Value>
    void setValueFromEditor(const QObject* sender, const Value& value) const
    {
        QtProperty* property = this->propertyOfSender(sender);
        if (!property)
            return;
        if (auto* manager = q_ptr->managerForProperty(property))
            manager->setValue(property, value);
    }

    // Manager -> editors: applies a change to every editor of a property,
    // with the editor's signals blocked so that nothing comes back.
    template <class Apply>
    void updateEditors(QtProperty* property, Apply apply, bool block = true) const
    {
        const QList<Editor*> editors = this->createdEditors.value(property);
        for (Editor* editor : editors) {
            const bool wasBlocked = block ? editor->blockSignals(true) : editor->signalsBlocked();
            apply(editor);
            if (block)
                editor->blockSignals(wasBlocked);
        }
    }

    Factory* const q_ptr;
};

// The validator of a line or path editor for a pattern: none when the
// pattern is invalid.
inline void qtSetEditorRegExp(QLineEdit* editor, const QRegExp& regExp)
{
    const QValidator* oldValidator = editor->validator();
    editor->setValidator(regExp.isValid() ? new QRegExpValidator(regExp, editor) : nullptr);
    delete oldValidator;
}

#endif // QTEDITORFACTORY_P_H
