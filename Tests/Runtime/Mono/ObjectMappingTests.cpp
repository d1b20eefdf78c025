// Engine objects and their managed wrappers, and the text asset, against the real runtime.
#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TextAsset.h"
#include "Runtime/ExportGenerated/iPhonePlayer/ObjectBindings.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/LogCapture.h"

#include <mono/metadata/reflection.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::LoadedTestAssembly;

// Adds to the loaded assemblies a list of native objects to clean up. The destructor body runs
// before the base class is torn down, so the objects go while the manager still exists.
struct Mapping : LoadedTestAssembly
{
    // Everything listed here is destroyed at the end, so a test that destroys an object itself has
    // to create it with CreateObject and keep it out of this list.
    std::vector<Object*> made;
    ~Mapping()
    {
        for (Object* object : made)
            Object::DestroyAndUnregister(object);
    }
    template <class T>
    T* Make()
    {
        T* object = CreateObject<T>();
        made.push_back(object);
        return object;
    }
    // A game object from plain Make counts as inactive in the searches; it takes Activate() to
    // make it part of the scene.
    GameObject* MakeActive()
    {
        GameObject* gameObject = Make<GameObject>();
        gameObject->Reset();
        gameObject->Activate();
        return gameObject;
    }
    // The search takes a managed type object, not a MonoClass. The cast holds because a reflection
    // type object starts with the common object header.
    static MonoObject* TypeOf(MonoClass* klass)
    {
        return reinterpret_cast<MonoObject*>(mono_type_get_object(mono_domain_get(), mono_class_get_type(klass)));
    }
    // Turns the found wrappers into instance IDs in the order the search gave them. A null array
    // gives an empty list, so a refused search cannot be told from one without hits; tests of
    // refusal call FindObjectsOfType directly.
    std::vector<int> FoundIDs(MonoClass* klass, int mode) const
    {
        std::vector<int> ids;
        MonoArray* array = Scripting::FindObjectsOfType(TypeOf(klass), mode);
        for (int i = 0; array != nullptr && i < Scripting::GetArrayLength(array); ++i)
            ids.push_back(Scripting::GetInstanceIdOfManaged(mono_array_get(array, MonoObject*, i)));
        return ids;
    }
};

TEST(ObjectMapping, FirstBoundWrapperWinsAndDestructionUnlinksIt)
{
    Mapping mapping;
    // Created outside the fixture's list because the test destroys it below.
    GameObject* gameObject = CreateObject<GameObject>();
    ScriptingObjectPtr first = Scripting::GetOrCreateManagedObject(gameObject);
    ScriptingObjectPtr late = Scripting::NewObject(GetMonoClass("GameObject"));
    // Binding a second wrapper gives back the first one and leaves the late one untouched, with ID
    // 0 and no native pointer. An engine object therefore keeps one managed identity.
    EXPECT_EQ(first, Scripting::BindManagedObject(late, gameObject));
    EXPECT_EQ(0, Scripting::GetInstanceIdOfManaged(late));
    EXPECT_EQ(nullptr, Scripting::GetCachedPtrOfManaged(late));
    EXPECT_EQ(first, Scripting::InstanceIDToManagedObject(gameObject->GetInstanceID(), false));
    // Once a wrapper exists, the flag makes no difference: both values give the same one.
    EXPECT_EQ(first, Scripting::InstanceIDToManagedObject(gameObject->GetInstanceID(), true));
    EXPECT_EQ(nullptr, Scripting::InstanceIDToManagedObject(0, false));

    ScriptingObjectPtr other = Scripting::GetOrCreateManagedObject(mapping.Make<GameObject>());
    EXPECT_TRUE(Scripting::CompareBaseObjects(first, first));
    EXPECT_FALSE(Scripting::CompareBaseObjects(first, other));
    EXPECT_FALSE(Scripting::CompareBaseObjects(first, nullptr));

    // Read beforehand, since the object may not be touched once it is destroyed.
    const int id = gameObject->GetInstanceID();
    Object::DestroyAndUnregister(gameObject);
    // Destruction clears the native pointer in the wrapper but leaves the ID. That is why the
    // wrapper compares equal to null below, whichever side it is on, although the managed object
    // itself still exists.
    EXPECT_EQ(id, Scripting::GetInstanceIdOfManaged(first));
    EXPECT_EQ(nullptr, Scripting::ToNativeObject<Object>(first));
    EXPECT_TRUE(Scripting::CompareBaseObjects(first, nullptr));
    EXPECT_TRUE(Scripting::CompareBaseObjects(nullptr, first));
    EXPECT_TRUE(Scripting::CompareBaseObjects(first, late)); // destroyed and never bound: both null
    EXPECT_EQ(nullptr, Scripting::InstanceIDToManagedObject(id, false));
}

TEST(ObjectMapping, ManagedReferencesResolveOnlyToTheExpectedClass)
{
    Mapping mapping;
    GameObject* gameObject = mapping.Make<GameObject>();
    ScriptingObjectPtr wrapper = Scripting::GetOrCreateManagedObject(gameObject);
    EXPECT_EQ(gameObject, Scripting::ToNativeObject<GameObject>(wrapper));
    // A wrapper of another class resolves to null instead of a wrongly typed pointer, so callers
    // can test the result.
    EXPECT_EQ(nullptr, Scripting::ToNativeObject<Component>(wrapper));
    EXPECT_EQ(nullptr, Scripting::ToNativeObject<GameObject>(nullptr));
    // No engine class but the script behaviour class itself stands for a script behaviour.
    EXPECT_EQ(nullptr, Scripting::GetOrCreateManagedObject(nullptr));
}

TEST(ObjectMapping, ClassIdsOfManagedClassesComeFromTheirEngineBases)
{
    Mapping mapping;
    MonoClass* script = mono_class_from_name(mapping.manager.GetImage(2), "GameScripts", "WellFormedScript");
    EXPECT_EQ(GameObject::kClassID, Scripting::ClassIDForManagedClass(GetMonoClass("GameObject")));
    // Scripts of both kinds live in the script behaviour class.
    EXPECT_EQ(MonoBehaviour::kClassID, Scripting::ClassIDForManagedClass(script));
    EXPECT_EQ(MonoBehaviour::kClassID, Scripting::ClassIDForManagedClass(GetMonoClass("ScriptableObject")));
    // A class without an engine base has no class ID and gives -1.
    EXPECT_EQ(-1, Scripting::ClassIDForManagedClass(mono_get_string_class()));
}

// Four objects differ from each other in one respect each, so a failing list shows which filter
// went wrong. The scene search has to return the first alone, the full search all four.
TEST(ObjectMapping, SceneSearchLeavesOutInactivePersistentAndHiddenObjects)
{
    Mapping mapping;
    GameObject* active = mapping.MakeActive();
    GameObject* inactive = mapping.Make<GameObject>();
    GameObject* persistent = mapping.MakeActive();
    Object::SetPersistent(persistent, true);
    GameObject* hidden = mapping.MakeActive();
    hidden->SetHideFlags(1u << 2);

    MonoClass* gameObjectClass = GetMonoClass("GameObject");
    const std::vector<int> scene = mapping.FoundIDs(gameObjectClass, Scripting::kFindSceneObjects);
    EXPECT_EQ(std::vector<int>{active->GetInstanceID()}, scene);

    std::vector<int> expected = {active->GetInstanceID(), inactive->GetInstanceID(), persistent->GetInstanceID(),
                                 hidden->GetInstanceID()};
    // The found list is compared as it comes, so the full search has to return its objects by
    // ascending instance ID, in whatever order the IDs were handed out.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, mapping.FoundIDs(gameObjectClass, Scripting::kFindAllObjects));
    // The mark is taken back before the fixture destroys the object.
    Object::SetPersistent(persistent, false);
}

TEST(ObjectMapping, SearchForATypeOutsideTheEngineObjectsIsRefused)
{
    Mapping mapping;
    TestSupport::LogCapture capture;
    EXPECT_EQ(nullptr, Scripting::FindObjectsOfType(nullptr, Scripting::kFindSceneObjects));
    EXPECT_TRUE(capture.Contains("FindAllObjectsOfType: Invalid Type"));
    // Both refusals return null, so the log text is what tells a missing type from an unsuitable
    // one. The second report also names the offending type.
    EXPECT_EQ(nullptr, Scripting::FindObjectsOfType(Mapping::TypeOf(mono_get_string_class()), 1));
    EXPECT_TRUE(capture.Contains(
        "FindAllObjectsOfType: The type has to be derived from TarneEngine.Object. Type is String."));
}

TEST(ObjectMapping, HandleWrapperLivesInTheRecordsFirstWord)
{
    Mapping mapping;
    // The handle has to be the first member: GetOrCreateHandleWrapper receives just the address
    // and keeps the wrapper's GC handle in the first word there. It starts at 0 for a record
    // without a wrapper.
    struct Record
    {
        uint32_t handle = 0;
        int payload = 7;
    } record;
    MonoClass* klass = GetMonoClass("RectOffset");
    ASSERT_NE(nullptr, klass);
    ScriptingObjectPtr wrapper = Scripting::GetOrCreateHandleWrapper(&record, klass);
    ASSERT_NE(nullptr, wrapper);
    EXPECT_NE(0u, record.handle);
    // The stored handle leads back to the same wrapper, so a second call creates nothing new.
    EXPECT_EQ(wrapper, Scripting::GetOrCreateHandleWrapper(&record, klass));
    // The managed object keeps the record's address in its first field, directly behind the object
    // header. The pointer is raw, so the record has to live as long as the wrapper is used.
    void* stored = *reinterpret_cast<void**>(reinterpret_cast<char*>(wrapper) + sizeof(MonoObject));
    EXPECT_EQ(&record, stored);
    EXPECT_EQ(nullptr, Scripting::GetOrCreateHandleWrapper(nullptr, klass));
    // The record is a plain local that frees nothing by itself, so the test gives the handle back.
    Scripting::FreeGCHandle(record.handle);
}

TEST(TextAsset, InvalidUtf8KeepsOnlyItsLowBytesUnlessKept)
{
    Mapping mapping;
    TextAsset* asset = mapping.Make<TextAsset>();
    // C3 A9 is a complete two-byte sequence and 7F is still in the ASCII range, so the text is
    // valid and stays unchanged.
    const std::string valid = "caf\xC3\xA9 \x7F";
    asset->SetScript(valid);
    EXPECT_EQ(valid, asset->GetScript());
    // C3 lacks its continuation byte and FF never occurs in UTF-8. Dropping the bytes from 80
    // upwards turns a C3 b FF ~ c into "ab~c". The literal is split because "\xC3b" would be read
    // as one longer hex escape.
    const std::string invalid = std::string("a\xC3") + "b\xFF~c";
    asset->SetScript(invalid);
    EXPECT_EQ("ab~c", asset->GetScript());
    // With true the invalid bytes are stored as they are.
    asset->SetScriptText(invalid, true);
    EXPECT_EQ(invalid, asset->GetScript());
    EXPECT_EQ("", asset->GetScriptClassName());
}

TEST(TextAsset, ScriptsReadTextAndACopyOfTheBytes)
{
    Mapping mapping;
    TextAsset* asset = mapping.Make<TextAsset>();
    ScriptingObjectPtr wrapper = Scripting::GetOrCreateManagedObject(asset);
    ASSERT_NE(nullptr, wrapper);
    // An asset without content gives an array of length 0, not null, so scripts need no null test.
    MonoArray* empty = TextAsset_CUSTOM_get_bytes(wrapper);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0, Scripting::GetArrayLength(empty));

    // The explicit length keeps the zero byte inside the text; a plain literal would end at "row".
    // Index 3 then holds the zero and index 6 the last letter.
    asset->AssignScriptRaw(std::string("row\0two", 7));
    MonoArray* bytes = TextAsset_CUSTOM_get_bytes(wrapper);
    ASSERT_EQ(7, Scripting::GetArrayLength(bytes));
    EXPECT_EQ(0, mono_array_get(bytes, char, 3));
    EXPECT_EQ('o', mono_array_get(bytes, char, 6));
    asset->AssignScriptRaw("table text");
    // The wrapper made at the start shows the new text, so the getter reads the native asset at
    // the time of the call.
    EXPECT_EQ("table text", MonoStringToStdString(TextAsset_CUSTOM_get_text(wrapper)));
}

TEST(ManagedStringArg, NullAndEmptyGiveTheEmptyText)
{
    Mapping mapping;
    EXPECT_EQ("", ManagedStringArg{nullptr}.ToUtf8());
    EXPECT_EQ("", ManagedStringArg{MonoStringNew("")}.ToUtf8());
    EXPECT_EQ(0, ManagedStringArg{nullptr}.Length());
    // The text takes six bytes in UTF-8, two for each of its last two letters, but Length() counts
    // characters and gives 4.
    ManagedStringArg text{MonoStringNew("gr\xC3\xBC\xC3\x9F")};
    EXPECT_EQ("gr\xC3\xBC\xC3\x9F", text.ToUtf8());
    EXPECT_EQ(4, text.Length());
}

// Lists the direct children in their stored order and does not descend further, so the tests can
// check the field order as well as the names.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.push_back(child.m_Name);
    return names;
}

TEST(TextAsset, StoresItsTextBeforeItsPathAndRoundTrips)
{
    Mapping mapping;
    TextAsset* asset = mapping.Make<TextAsset>();
    asset->SetName("Table");
    asset->AssignScriptRaw(std::string("a\0b", 3));
    asset->SetPathName("Assets/Table.txt");
    TypeTree tree;
    // The template argument is Object, yet the tree describes the actual class, because the type
    // comes from the object passed in.
    GenerateTypeTree<Object>(*asset, tree);
    EXPECT_EQ("TextAsset", tree.m_Type);
    EXPECT_EQ((std::vector<std::string>{"m_Name", "m_Script", "m_PathName"}), ChildNames(tree));

    std::vector<uint8_t> data;
    WriteObjectToVector<Object>(*asset, data);
    // The data is read into a fresh asset, so the matching values below can only come from the
    // stored bytes. The embedded zero checks that the text is stored by length.
    TextAsset* copy = mapping.Make<TextAsset>();
    ReadObjectFromVector<Object>(*copy, data);
    EXPECT_STREQ("Table", copy->GetName());
    EXPECT_EQ(std::string("a\0b", 3), copy->GetScript());
    EXPECT_EQ("Assets/Table.txt", copy->GetPathName());
}

TEST(MonoScript, StoresItsNamesButNoTextAndRoundTrips)
{
    Mapping mapping;
    MonoScript* script = mapping.Make<MonoScript>();
    script->SetNames("Player", "Game", "Scripts, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    script->SetExecutionOrder(-5);
    TypeTree tree;
    GenerateTypeTree<Object>(*script, tree);
    EXPECT_EQ("MonoScript", tree.m_Type);
    EXPECT_EQ(4, tree.m_Version);
    // Neither m_Script nor m_PathName from the text asset's layout appears here. The exact list
    // makes an added, dropped or moved field fail.
    EXPECT_EQ((std::vector<std::string>{"m_Name", "m_ExecutionOrder", "m_PropertiesHash", "m_ClassName", "m_Namespace",
                                        "m_AssemblyName", "m_IsEditorScript"}),
              ChildNames(tree));

    std::vector<uint8_t> data;
    WriteObjectToVector<Object>(*script, data);
    MonoScript* copy = mapping.Make<MonoScript>();
    ReadObjectFromVector<Object>(*copy, data);
    EXPECT_EQ("Game.Player", copy->GetScriptFullClassName());
    EXPECT_EQ(script->GetAssemblyName(), copy->GetAssemblyName());
    EXPECT_EQ(-5, copy->GetExecutionOrder());
    // Reading restores the names but builds no method cache.
    EXPECT_EQ(nullptr, copy->GetScriptCache());
}

TEST(MonoManager, StoresItsScriptsAndAssemblyNames)
{
    Mapping mapping;
    MonoScript* script = mapping.Make<MonoScript>();
    mapping.manager.RegisterRuntimeScript(*script);
    TypeTree tree;
    GenerateTypeTree<Object>(mapping.manager, tree);
    EXPECT_EQ(2, tree.m_Version);
    EXPECT_EQ((std::vector<std::string>{"m_Scripts", "m_AssemblyNames"}), ChildNames(tree));

    std::vector<uint8_t> data;
    WriteObjectToVector<Object>(mapping.manager, data);
    // The manager is read back into itself, so both lists are emptied first; otherwise the old
    // contents would satisfy the checks even if nothing were read.
    mapping.manager.GetScripts().clear();
    mapping.manager.AssemblyNames().clear();
    ReadObjectFromVector<Object>(mapping.manager, data);
    // The set holds instance IDs, not pointers, and the script stays alive throughout, so the same
    // ID has to come back.
    EXPECT_EQ(std::set<int>{script->GetInstanceID()}, mapping.manager.GetScripts());
    // The empty name in the middle has to survive, because assemblies are addressed by position:
    // without it the test assembly would move from index 2 to 1.
    EXPECT_EQ((std::vector<std::string>{"TarneEngine.dll", "", "TarneEngineTests.dll"}), mapping.manager.AssemblyNames());
}
} // namespace
} // namespace Tarne
