#pragma once
// Binders of the plain property shapes, so that a trivial property of an engine-object receiver is
// one row of BoundInternalCalls.txt naming its receiver class and native accessor:
//   TarneEngine.Transform::INTERNAL_get_position BindGetInto<Transform,&Transform::GetPosition>
// The generated table checks each binder's type against the managed declaration like any binding.
// The receiver converts with the class the row names (a null, dead or other-class one raises
// NullReferenceException and a zero value comes back); the accessor may be a base class's.
// Values cross as the binding conventions say: booleans as the runtime's one-byte boolean, engine
// objects as their wrappers, int and float as they are, structures through the out or ref pointer
// of the INTERNAL_get_/INTERNAL_set_ forms. Any other value type does not compile: bind it by hand.
#include "Runtime/BaseClasses/EngineClassTable.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <type_traits>

namespace Tarne
{
class Object;

namespace Detail
{
// True when the class of the id is the base or derives from it, by the engine's class table.
consteval bool EngineClassIsOrDerivesFrom(int classID, int baseID)
{
    for (int id = classID, steps = 0; steps <= kEngineClassCount; ++steps)
    {
        if (id == baseID)
            return true;
        const EngineClassRecord* record = FindEngineClass(id);
        if (record == nullptr || record->baseClassID < 0)
            return false;
        id = record->baseClassID;
    }
    return false;
}

template <class Member>
struct Accessor;
template <class C, class R>
struct Accessor<R (C::*)() const>
{
    using Class = C;
    using Value = std::remove_cvref_t<R>;
};
template <class C, class R>
struct Accessor<R (C::*)()>
{
    using Class = C;
    using Value = std::remove_cvref_t<R>;
};
template <class C, class A>
struct Accessor<void (C::*)(A)>
{
    using Class = C;
    using Value = std::remove_cvref_t<A>;
};

// A scalar value in its managed form.
template <class V, class = void>
struct ManagedScalar;
template <>
struct ManagedScalar<int>
{
    using Type = int;
    static int ToManaged(int value) { return value; }
    static int FromManaged(int value) { return value; }
};
template <>
struct ManagedScalar<float>
{
    using Type = float;
    static float ToManaged(float value) { return value; }
    static float FromManaged(float value) { return value; }
};
template <>
struct ManagedScalar<bool>
{
    using Type = MonoBoolean;
    static MonoBoolean ToManaged(bool value) { return value ? 1 : 0; }
    static bool FromManaged(MonoBoolean value) { return value != 0; }
};
template <class O>
struct ManagedScalar<O*, std::enable_if_t<std::is_base_of_v<Object, O>>>
{
    using Type = ScriptingObjectPtr;
    static ScriptingObjectPtr ToManaged(O* value) { return Scripting::GetOrCreateManagedObject(value); }
};

template <auto Member>
using AccessorClass = typename Accessor<decltype(Member)>::Class;
template <auto Member>
using AccessorValue = typename Accessor<decltype(Member)>::Value;

// The receiver as the accessor's class, or null after raising.
template <int ClassID, auto Member>
AccessorClass<Member>* Receiver(ScriptingObjectPtr self)
{
    static_assert(EngineClassIsOrDerivesFrom(ClassID, AccessorClass<Member>::kClassID),
                  "the accessor belongs to the receiver's class or one of its bases");
    return static_cast<AccessorClass<Member>*>(Scripting::ToNativeObjectOfClassOrThrow(self, ClassID));
}
} // namespace Detail

// get_ + property: the value.
template <int ClassID, auto Getter>
typename Detail::ManagedScalar<Detail::AccessorValue<Getter>>::Type BindGet(ScriptingObjectPtr self)
{
    auto* object = Detail::Receiver<ClassID, Getter>(self);
    if (object == nullptr)
        return {};
    return Detail::ManagedScalar<Detail::AccessorValue<Getter>>::ToManaged((object->*Getter)());
}

// set_ + property: the new value.
template <int ClassID, auto Setter>
void BindSet(ScriptingObjectPtr self, typename Detail::ManagedScalar<Detail::AccessorValue<Setter>>::Type value)
{
    if (auto* object = Detail::Receiver<ClassID, Setter>(self))
        (object->*Setter)(Detail::ManagedScalar<Detail::AccessorValue<Setter>>::FromManaged(value));
}

// INTERNAL_get_ + property: the structure written into the out value.
template <int ClassID, auto Getter>
void BindGetInto(ScriptingObjectPtr self, Detail::AccessorValue<Getter>* value)
{
    if (auto* object = Detail::Receiver<ClassID, Getter>(self))
        *value = (object->*Getter)();
}

// INTERNAL_set_ + property: the structure read from the ref value.
template <int ClassID, auto Setter>
void BindSetFrom(ScriptingObjectPtr self, const Detail::AccessorValue<Setter>* value)
{
    if (auto* object = Detail::Receiver<ClassID, Setter>(self))
        (object->*Setter)(*value);
}
} // namespace Tarne
