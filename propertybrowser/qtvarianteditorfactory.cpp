/*
 * Gives a variant property the editor of its type by handing the work to a set of typed factories,
 * one per kind of editor. Connecting a variant manager walks the typed managers below it and adds
 * each to the factory that edits it or its parts; disconnecting makes the same walk and removes
 * them. createEditor() then needs the property's type to find the factory, and the internal
 * property behind the variant one to ask it with.
 */
#include "qtvarianteditorfactory.h"

#include "qtboolpropertymanager.h"
#include "qtcharpropertymanager.h"
#include "qtchareditorfactory.h"
#include "qtcheckboxfactory.h"
#include "qtcoloreditorfactory.h"
#include "qtcolorpropertymanager.h"
#include "qtcursoreditorfactory.h"
#include "qtcursorpropertymanager.h"
#include "qtdateeditfactory.h"
#include "qtdatepropertymanager.h"
#include "qtdatetimeeditfactory.h"
#include "qtdatetimepropertymanager.h"
#include "qtdoublepropertymanager.h"
#include "qtdoublespinboxfactory.h"
#include "qtenumeditorfactory.h"
#include "qtenumpropertymanager.h"
#include "qtflagpropertymanager.h"
#include "qtfonteditorfactory.h"
#include "qtfontpropertymanager.h"
#include "qtintpropertymanager.h"
#include "qtkeysequenceeditorfactory.h"
#include "qtkeysequencepropertymanager.h"
#include "qtlineeditfactory.h"
#include "qtlocalepropertymanager.h"
#include "qtpatheditfactory.h"
#include "qtpathpropertymanager.h"
#include "qtpointfpropertymanager.h"
#include "qtpointpropertymanager.h"
#include "qtrectfpropertymanager.h"
#include "qtrectpropertymanager.h"
#include "qtsizefpropertymanager.h"
#include "qtsizepolicypropertymanager.h"
#include "qtsizepropertymanager.h"
#include "qtspinboxfactory.h"
#include "qtstringpropertymanager.h"
#include "qttimeeditfactory.h"
#include "qttimepropertymanager.h"

#include <QMap>

class QtVariantEditorFactoryPrivate
{
public:
    QtVariantEditorFactory *q_ptr = nullptr;
    QtSpinBoxFactory *spinBoxFactory = nullptr;
    QtDoubleSpinBoxFactory *doubleSpinBoxFactory = nullptr;
    QtCheckBoxFactory *checkBoxFactory = nullptr;
    QtLineEditFactory *lineEditFactory = nullptr;
    QtDateEditFactory *dateEditFactory = nullptr;
    QtTimeEditFactory *timeEditFactory = nullptr;
    QtDateTimeEditFactory *dateTimeEditFactory = nullptr;
    QtKeySequenceEditorFactory *keySequenceEditorFactory = nullptr;
    QtCharEditorFactory *charEditorFactory = nullptr;
    QtEnumEditorFactory *comboBoxFactory = nullptr;
    QtCursorEditorFactory *cursorEditorFactory = nullptr;
    QtColorEditorFactory *colorEditorFactory = nullptr;
    QtFontEditorFactory *fontEditorFactory = nullptr;
    QtPathEditFactory *pathEditFactory = nullptr;
    QMap<QtAbstractEditorFactoryBase *, int> typeByFactory;
    // Read by createEditor(); types missing here get no editor.
    QMap<int, QtAbstractEditorFactoryBase *> factoryByType;

    // Creates a sub-factory as a child of the variant factory, which thereby owns it, and enters
    // it under the property type it edits.
    template <class Factory>
    Factory *addFactory(int propertyType)
    {
        auto *factory = new Factory(q_ptr);
        typeByFactory[factory] = propertyType;
        factoryByType[propertyType] = factory;
        return factory;
    }

    // Every manager of one class below the variant manager, in the order
    // the recursive search finds them.
    template <class Manager, class Action>
    static void forEach(QtVariantPropertyManager *variantManager, Action action)
    {
        // The list is taken once: managers added below later are not seen until the next walk.
        const QList<Manager *> managers = variantManager->findChildren<Manager *>();
        for (Manager *manager : managers)
            action(manager);
    }

    // Hands every typed manager of the variant manager, and each of their
    // sub-managers, to the sub-factory that edits it, or takes them back.
    template <bool Add>
    void bind(QtVariantPropertyManager *m);
};

// The parameters are deduced from each call, so a factory paired with a manager of the wrong class
// does not compile. The direction arrives as a plain bool, so both branches have to compile for
// each pair.
template <class Factory, class Manager>
static void bindManager(Factory *factory, Manager *manager, bool add)
{
    if (add)
        factory->addPropertyManager(manager);
    else
        factory->removePropertyManager(manager);
}

// One body serves both directions: a pair listed here is bound on connect and released on
// disconnect, so the two cannot drift apart. A new property type needs its line here and, to be
// edited as a whole, its factory in the constructor.
template <bool Add>
void QtVariantEditorFactoryPrivate::bind(QtVariantPropertyManager *m)
{
    forEach<QtIntPropertyManager>(m, [this](QtIntPropertyManager *x) { bindManager(spinBoxFactory, x, Add); });
    forEach<QtDoublePropertyManager>(m, [this](QtDoublePropertyManager *x) {
        bindManager(doubleSpinBoxFactory, x, Add);
    });
    forEach<QtBoolPropertyManager>(m, [this](QtBoolPropertyManager *x) { bindManager(checkBoxFactory, x, Add); });
    forEach<QtStringPropertyManager>(m, [this](QtStringPropertyManager *x) {
        bindManager(lineEditFactory, x, Add);
    });
    forEach<QtDatePropertyManager>(m, [this](QtDatePropertyManager *x) { bindManager(dateEditFactory, x, Add); });
    forEach<QtTimePropertyManager>(m, [this](QtTimePropertyManager *x) { bindManager(timeEditFactory, x, Add); });
    forEach<QtDateTimePropertyManager>(m, [this](QtDateTimePropertyManager *x) {
        bindManager(dateTimeEditFactory, x, Add);
    });
    forEach<QtKeySequencePropertyManager>(m, [this](QtKeySequencePropertyManager *x) {
        bindManager(keySequenceEditorFactory, x, Add);
    });
    forEach<QtCharPropertyManager>(m, [this](QtCharPropertyManager *x) { bindManager(charEditorFactory, x, Add); });
    // A locale is edited through its enum sub-properties: the combo box factory gets the
    // sub-manager, and the locale manager itself gets no factory.
    forEach<QtLocalePropertyManager>(m, [this](QtLocalePropertyManager *x) {
        bindManager(comboBoxFactory, x->subEnumPropertyManager(), Add);
    });
    // The same goes for points, sizes and rectangles: their numbers are edited, whole ones in spin
    // boxes and those of the F types in double spin boxes.
    forEach<QtPointPropertyManager>(m, [this](QtPointPropertyManager *x) {
        bindManager(spinBoxFactory, x->subIntPropertyManager(), Add);
    });
    forEach<QtPointFPropertyManager>(m, [this](QtPointFPropertyManager *x) {
        bindManager(doubleSpinBoxFactory, x->subDoublePropertyManager(), Add);
    });
    forEach<QtSizePropertyManager>(m, [this](QtSizePropertyManager *x) {
        bindManager(spinBoxFactory, x->subIntPropertyManager(), Add);
    });
    forEach<QtSizeFPropertyManager>(m, [this](QtSizeFPropertyManager *x) {
        bindManager(doubleSpinBoxFactory, x->subDoublePropertyManager(), Add);
    });
    forEach<QtRectPropertyManager>(m, [this](QtRectPropertyManager *x) {
        bindManager(spinBoxFactory, x->subIntPropertyManager(), Add);
    });
    forEach<QtRectFPropertyManager>(m, [this](QtRectFPropertyManager *x) {
        bindManager(doubleSpinBoxFactory, x->subDoublePropertyManager(), Add);
    });
    // Bound at two levels: the colour editor takes the whole value and the spin boxes take its
    // integer parts.
    forEach<QtColorPropertyManager>(m, [this](QtColorPropertyManager *x) {
        bindManager(colorEditorFactory, x, Add);
        bindManager(spinBoxFactory, x->subIntPropertyManager(), Add);
    });
    forEach<QtEnumPropertyManager>(m, [this](QtEnumPropertyManager *x) { bindManager(comboBoxFactory, x, Add); });
    // Two kinds of parts, so two factories: integers go to spin boxes and enums to combo boxes,
    // while the size policy as a whole has no editor.
    forEach<QtSizePolicyPropertyManager>(m, [this](QtSizePolicyPropertyManager *x) {
        bindManager(spinBoxFactory, x->subIntPropertyManager(), Add);
        bindManager(comboBoxFactory, x->subEnumPropertyManager(), Add);
    });
    // A font has its own editor and parts of three kinds, so four factories take part.
    forEach<QtFontPropertyManager>(m, [this](QtFontPropertyManager *x) {
        bindManager(fontEditorFactory, x, Add);
        bindManager(spinBoxFactory, x->subIntPropertyManager(), Add);
        bindManager(comboBoxFactory, x->subEnumPropertyManager(), Add);
        bindManager(checkBoxFactory, x->subBoolPropertyManager(), Add);
    });
    forEach<QtCursorPropertyManager>(m, [this](QtCursorPropertyManager *x) {
        bindManager(cursorEditorFactory, x, Add);
    });
    // A flag property is edited through its bool sub-properties; the flag manager itself gets no
    // factory.
    forEach<QtFlagPropertyManager>(m, [this](QtFlagPropertyManager *x) {
        bindManager(checkBoxFactory, x->subBoolPropertyManager(), Add);
    });
    forEach<QtPathPropertyManager>(m, [this](QtPathPropertyManager *x) { bindManager(pathEditFactory, x, Add); });
}

QtVariantEditorFactory::QtVariantEditorFactory(QObject *parent)
    : QtAbstractEditorFactory<QtVariantPropertyManager>(parent), d_ptr(new QtVariantEditorFactoryPrivate)
{
    // addFactory() passes q_ptr on as the parent of each sub-factory, so it is set first.
    d_ptr->q_ptr = this;
    d_ptr->spinBoxFactory = d_ptr->addFactory<QtSpinBoxFactory>(QVariant::Int);
    d_ptr->doubleSpinBoxFactory = d_ptr->addFactory<QtDoubleSpinBoxFactory>(QVariant::Double);
    d_ptr->checkBoxFactory = d_ptr->addFactory<QtCheckBoxFactory>(QVariant::Bool);
    d_ptr->lineEditFactory = d_ptr->addFactory<QtLineEditFactory>(QVariant::String);
    d_ptr->dateEditFactory = d_ptr->addFactory<QtDateEditFactory>(QVariant::Date);
    d_ptr->timeEditFactory = d_ptr->addFactory<QtTimeEditFactory>(QVariant::Time);
    d_ptr->dateTimeEditFactory = d_ptr->addFactory<QtDateTimeEditFactory>(QVariant::DateTime);
    d_ptr->keySequenceEditorFactory = d_ptr->addFactory<QtKeySequenceEditorFactory>(QVariant::KeySequence);
    d_ptr->charEditorFactory = d_ptr->addFactory<QtCharEditorFactory>(QVariant::Char);
    d_ptr->cursorEditorFactory = d_ptr->addFactory<QtCursorEditorFactory>(QVariant::Cursor);
    d_ptr->colorEditorFactory = d_ptr->addFactory<QtColorEditorFactory>(QVariant::Color);
    d_ptr->fontEditorFactory = d_ptr->addFactory<QtFontEditorFactory>(QVariant::Font);
    // QVariant lists no type for enums, so the id comes from the variant manager; it has to equal
    // what propertyType() returns, as createEditor() looks the factory up by that.
    d_ptr->comboBoxFactory = d_ptr->addFactory<QtEnumEditorFactory>(QtVariantPropertyManager::enumPropertyTypeId());
    d_ptr->pathEditFactory = d_ptr->addFactory<QtPathEditFactory>(pathPropertyType);
}

QtVariantEditorFactory::~QtVariantEditorFactory()
{
    // The sub-factories are not deleted here: as children of this object they go with the QObject
    // destructor, after d_ptr.
    delete d_ptr;
}

void QtVariantEditorFactory::connectPropertyManager(QtVariantPropertyManager *manager)
{
    d_ptr->bind<true>(manager);
}

QWidget *QtVariantEditorFactory::createEditor(QtVariantPropertyManager *manager, QtProperty *property,
                                              QWidget *parent)
{
    const int type = manager->propertyType(property);
    // A type without a factory gets no editor: QVariant::Point is not entered in the constructor,
    // so the lookup gives null, while QVariant::Int finds the spin box factory.
    QtAbstractEditorFactoryBase *factory = d_ptr->factoryByType.value(type, nullptr);
    if (!factory)
        return nullptr;
    // The sub-factories are bound to the typed managers, not to the variant one, so they are asked
    // about the internal property; without one there is no editor.
    QtProperty *internal = QtVariantPropertyManager::internalPropertyOf(property);
    if (!internal)
        return nullptr;
    return factory->createEditor(internal, parent);
}

void QtVariantEditorFactory::disconnectPropertyManager(QtVariantPropertyManager *manager)
{
    d_ptr->bind<false>(manager);
}
