/*
 * Fills a line editor from a text property and keeps the two in step. User edits leave through
 * slotSetValue(), while the manager's signals come back to the open editors. Base members are
 * reached through this->, as the base depends on the template parameters.
 */
#ifndef QTTEXTEDITORFACTORY_P_H
#define QTTEXTEDITORFACTORY_P_H

#include "qteditorfactory_p.h"

// What the line-edit and path factories share: a line editor of a text
// that must match the property's pattern.
template <class Editor, class Factory, class Manager>
class QtTextEditorFactoryPrivate : public QtEditorFactoryPrivate<Editor, Factory>
{
public:
    using QtEditorFactoryPrivate<Editor, Factory>::QtEditorFactoryPrivate;

    void connectManager(Manager* manager, bool on) const
    {
        this->connectSignals(
            manager,
            {{SIGNAL(valueChanged(QtProperty*,QString)), SLOT(slotPropertyChanged(QtProperty*,QString))},
             {SIGNAL(regExpChanged(QtProperty*,QRegExp)), SLOT(slotRegExpChanged(QtProperty*,QRegExp))}},
            on);
    }

    QWidget* createEditor(Manager* manager, QtProperty* property, QWidget* parent)
    {
        auto* editor = new Editor(parent);
        this->registerEditor(property, editor);
        const QRegExp regExp = manager->regExp(property);
        // A pattern that does not compile sets no validator here. A validator that is set is a
        // child of the editor and goes with it.
        if (regExp.isValid())
            editor->setValidator(new QRegExpValidator(regExp, editor));
        editor->setText(manager->value(property));
        this->connectEditor(editor, SIGNAL(textEdited(QString)), SLOT(slotSetValue(QString)));
        return editor;
    }

    // Setting the text emits no textEdited(), so nothing needs blocking.
    void propertyChanged(QtProperty* property, const QString& value) const
    {
        this->updateEditors(
            property,
            [&value](Editor* editor) {
                // An edit comes back here through the manager, and setText() would move the cursor
                // to the end: typing b between a and c gives abc, which is equal, so the cursor
                // stays put.
                if (editor->text() != value)
                    editor->setText(value);
            },
            false);
    }

    void regExpChanged(QtProperty* property, const QRegExp& regExp) const
    {
        // Without an open editor, or once the property has left its manager, there is nothing to
        // update.
        if (!this->createdEditors.contains(property) || !this->q_ptr->managerForProperty(property))
            return;
        this->updateEditors(property, [&regExp](Editor* editor) { qtSetEditorRegExp(editor, regExp); });
    }
};

#endif // QTTEXTEDITORFACTORY_P_H
