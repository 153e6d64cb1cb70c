#ifndef QTEDITORFACTORY_P_H
#define QTEDITORFACTORY_P_H

#include "editorregistry.h"

#include <QLineEdit>
#include <QRegExpValidator>

#include <initializer_list>
#include <utility>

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

    // Connects (or disconnects) a manager's signals to this factory's slots.
    void connectSignals(QObject* manager, std::initializer_list<std::pair<const char*, const char*>> signalsToSlots,
                        bool on) const
    {
        for (const auto& pair : signalsToSlots) {
            if (on)
                QObject::connect(manager, pair.first, q_ptr, pair.second);
            else
                QObject::disconnect(manager, pair.first, q_ptr, pair.second);
        }
    }

    // Makes an editor's edits reach slotSetValue and its end reach
    // slotEditorDestroyed.
    void connectEditor(Editor* editor, const char* editSignal, const char* setValueSlot) const
    {
        QObject::connect(editor, editSignal, q_ptr, setValueSlot);
        QObject::connect(editor, SIGNAL(destroyed(QObject*)), q_ptr, SLOT(slotEditorDestroyed(QObject*)));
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

    // Manager -> editors, for a change that may have moved the value (a
    // range, the decimals): `apply` gets each editor and the manager's
    // current value.
    template <class Apply>
    void updateEditorsWithValue(QtProperty* property, Apply apply) const
    {
        if (!this->createdEditors.contains(property))
            return;
        const auto* manager = q_ptr->managerForProperty(property);
        if (!manager)
            return;
        const auto value = manager->value(property);
        updateEditors(property, [&apply, &value](Editor* editor) { apply(editor, value); });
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
