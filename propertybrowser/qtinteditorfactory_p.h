/*
 * Supplies the shared body of the factories that edit int properties with a spin box or a slider
 * type. Manager signals reach the factory's slots and are passed on to the open editors, while an
 * editor's valueChanged goes to the factory's slotSetValue. The overloaded qtPrepareIntEditor and
 * qtFinishIntEditor hold the steps that differ per editor type and are chosen at compile time.
 */
#ifndef QTINTEDITORFACTORY_P_H
#define QTINTEDITORFACTORY_P_H

#include "qteditorfactory_p.h"
#include "qtintpropertymanager.h"

#include <QAbstractSlider>
#include <QSpinBox>

inline void qtPrepareIntEditor(QAbstractSlider* editor)
{
    editor->setOrientation(Qt::Horizontal);
}
inline void qtPrepareIntEditor(QSpinBox*) {}
inline void qtFinishIntEditor(QAbstractSlider*) {}

// A typed number reaches the manager only when it is committed.
inline void qtFinishIntEditor(QSpinBox* editor)
{
    editor->setKeyboardTracking(false);
}

// What the spin-box, slider and scroll-bar factories share: they differ
// only in their editor.
template <class Editor, class Factory>
class QtIntEditorFactoryPrivate : public QtEditorFactoryPrivate<Editor, Factory>
{
public:
    using QtEditorFactoryPrivate<Editor, Factory>::QtEditorFactoryPrivate;

    // The SIGNAL and SLOT strings are matched at run time, so a renamed slot or changed argument
    // type still compiles but no longer connects.
    void connectManager(QtIntPropertyManager* manager, bool on) const
    {
        this->connectSignals(
            manager,
            {{SIGNAL(valueChanged(QtProperty*,int)), SLOT(slotPropertyChanged(QtProperty*,int))},
             {SIGNAL(rangeChanged(QtProperty*,int,int)), SLOT(slotRangeChanged(QtProperty*,int,int))},
             {SIGNAL(singleStepChanged(QtProperty*,int)), SLOT(slotSingleStepChanged(QtProperty*,int))}},
            on);
    }

    QWidget* createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent)
    {
        auto* editor = new Editor(parent);
        qtPrepareIntEditor(editor);
        this->registerEditor(property, editor);
        editor->setSingleStep(manager->singleStep(property));
        // The range precedes the value because a new editor spans 0 to 99: a value of 500 set
        // first would be cut to 99.
        editor->setRange(manager->minimum(property), manager->maximum(property));
        editor->setValue(manager->value(property));
        qtFinishIntEditor(editor);
        // Connected last, so that loading the initial range and value is not written back to the
        // manager.
        this->connectEditor(editor, SIGNAL(valueChanged(int)), SLOT(slotSetValue(int)));
        return editor;
    }

    void propertyChanged(QtProperty* property, int value) const
    {
        // An editor that already shows the value is left alone, which covers the one the change
        // came from.
        this->updateEditors(property, [value](Editor* editor) {
            if (editor->value() != value)
                editor->setValue(value);
        });
    }

    void rangeChanged(QtProperty* property, int min, int max) const
    {
        // Range first again: going from 0..10 to 50..60 with value 55, the opposite order would
        // clamp 55 to 10 and then raise it to 50.
        this->updateEditorsWithValue(property, [min, max](Editor* editor, int value) {
            editor->setRange(min, max);
            editor->setValue(value);
        });
    }

    void singleStepChanged(QtProperty* property, int step) const
    {
        this->updateEditors(property, [step](Editor* editor) { editor->setSingleStep(step); });
    }
};

#endif // QTINTEDITORFACTORY_P_H
