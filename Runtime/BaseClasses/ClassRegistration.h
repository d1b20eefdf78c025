#pragma once
// Compile-time checked class registration. A class T declares kClassName, kClassID and Super; if
// its id is an engine class id the row of the class table must agree on name, base and abstract
// flag. RegisterClass<T> registers T's bases first, then T, with T's size and a factory that
// makes a T (none when the class is abstract).

#include "Runtime/BaseClasses/EngineClassTable.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <type_traits>

namespace Tarne
{
namespace Detail
{
template <class T>
constexpr bool IsAbstractClass()
{
    if constexpr (constexpr int row = EngineClassIndex(T::kClassID); row >= 0)
        return kEngineClasses[row].isAbstract;
    else
        return std::is_abstract_v<T>;
}

// Whether a callback template argument is given; matched, not compared, so that it stays a
// constant expression under the sanitizers.
template <ClassCallback F>
inline constexpr bool kHasCallback = true;
template <>
inline constexpr bool kHasCallback<nullptr> = false;

template <class T>
Object* ProduceObject(MemLabelId memLabel, ObjectCreationMode mode)
{
    // Allocated under the object's own label, which DeleteObject frees it under.
    T* object = TARNE_NEW(T, memLabel)(memLabel, mode);
    if (object != nullptr)
        object->RefreshClassIDBits();
    return object;
}

template <class T>
constexpr void CheckClassDeclaration()
{
    static_assert(std::is_base_of_v<Object, T>, "registered classes derive from Object");
    static_assert(T::kClassID >= 0 && T::kClassID < kMaximumClassID, "class id below the maximum");
    static_assert(!std::is_abstract_v<T> || IsAbstractClass<T>(), "a class with pure virtuals must be abstract");
    if constexpr (!std::is_same_v<T, Object>)
    {
        static_assert(std::is_base_of_v<typename T::Super, T>, "Super names the direct base");
        static_assert(T::Super::kClassID != T::kClassID, "a class declares its own id");
    }
    if constexpr (constexpr int row = EngineClassIndex(T::kClassID); row >= 0)
    {
        static_assert(kEngineClasses[row].name == T::kClassName, "name differs from the class table");
        if constexpr (std::is_same_v<T, Object>)
            static_assert(kEngineClasses[row].baseClassID == -1, "the root has no base");
        else
            static_assert(kEngineClasses[row].baseClassID == T::Super::kClassID, "base differs from the class table");
    }
}
} // namespace Detail

template <class T>
void RegisterClass()
{
    Detail::CheckClassDeclaration<T>();
    int baseID = -1;
    if constexpr (!std::is_same_v<T, Object>)
    {
        baseID = T::Super::kClassID;
        if (ClassRegistry::GetClassInfo(baseID) == nullptr)
            RegisterClass<typename T::Super>();
    }
    ObjectFactory factory = nullptr;
    if constexpr (!Detail::IsAbstractClass<T>())
        factory = &Detail::ProduceObject<T>;
    ClassRegistry::RegisterClassInfo(T::kClassID, baseID, std::string(T::kClassName), static_cast<int>(sizeof(T)),
                                     factory, Detail::IsAbstractClass<T>());
}

// Records T's register function and its other callbacks under T's id. For an engine class the
// callbacks present must be the ones its row of the class table names.
template <class T, ClassCallback Initialize = nullptr, ClassCallback PostInitialize = nullptr,
          ClassCallback Cleanup = nullptr>
void RegisterClassCallbacks()
{
    Detail::CheckClassDeclaration<T>();
    if constexpr (constexpr int row = EngineClassIndex(T::kClassID); row >= 0)
    {
        constexpr uint8_t flags = kEngineClasses[row].callbacks;
        static_assert(Detail::kHasCallback<Initialize> == ((flags & kClassCallbackInitialize) != 0),
                      "initialise callback");
        static_assert(Detail::kHasCallback<PostInitialize> == ((flags & kClassCallbackPostInitialize) != 0),
                      "post-initialise callback");
        static_assert(Detail::kHasCallback<Cleanup> == ((flags & kClassCallbackCleanup) != 0), "cleanup callback");
    }
    ClassRegistry::RegisterClassCallbacks(T::kClassID, &RegisterClass<T>, Initialize, PostInitialize, Cleanup);
}

// Produces a fresh run-time object of class T.
template <class T>
T* CreateObject(MemLabelId memLabel = kMemBaseObject)
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, memLabel, CreateNormal));
}
} // namespace Tarne
