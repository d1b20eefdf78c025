/*
 * Adds components to game objects and destroys objects immediately, refusing whatever would break
 * the component rules. Additions by name, by script type or through the hooks end in AddComponent,
 * which checks the class, calls itself for missing required components and leaves creation to
 * ProduceAndAddComponent. Destruction enters at DestroyObjectChecked, which splits by kind of
 * object: a component leaves its owner's list, a game object goes through its hierarchy in stages.
 * Callbacks on the way may destroy objects, so several steps look an object up again by instance
 * id before going on. Refusals travel as text in an error string or are reported on the spot.
 */
#include "Runtime/Misc/ComponentRules.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/ComponentRulesHooks.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/ComponentRequirement.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <list>
#include <string_view>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kMonoBehaviourClassID = EngineClassID("MonoBehaviour");
constexpr int kAssetBundleClassID = EngineClassID("AssetBundle");
constexpr uint32_t kGeneratedPrefabHideFlag = 8;
constexpr std::string_view kEnginePrefix = "TarneEngine.";
constexpr const char* kDestroyedTwice =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
constexpr const char* kGameObjectBusy = "Cannot destroy GameObject while it is being activated or deactivated.";

const char* ClassName(int classID) { return ClassRegistry::ClassIDToString(classID).c_str(); }

bool IsScriptBehaviour(const Object& object) { return object.IsDerivedFromClassID(kMonoBehaviourClassID); }

// Sets the message when there is somewhere to put it; null either way.
Component* Refuse(std::string* error, std::string message)
{
    if (error != nullptr)
        *error = std::move(message);
    return nullptr;
}

// The order of the tests decides which text wins. Code -3 comes before the editor check, so an
// editor script with -3 gets the file name text, while an editor script with -4 gets the 'Editor'
// folder text and not the one about abstract classes. A code without a case of its own gets the
// MonoBehaviour text.
std::string ScriptRefusal(int code, bool editorScript, const std::string& name)
{
    const char* n = name.c_str();
    if (code == -3)
        return Format("Can't add script behaviour %s. The scripts file name does not match the name of the class "
                      "defined in the script!",
                      n);
    if (editorScript)
        return Format("Can't add script behaviour %s because it is an editor script. To attach a script it needs to "
                      "be outside the 'Editor' folder.",
                      n);
    switch (code)
    {
    case -5:
        return Format("Can't add script behaviour %s. The script can't be an interface!", n);
    case -4:
        return Format("Can't add script behaviour %s. The script class can't be abstract!", n);
    case -1:
        return Format("Script %s has not finished compilation yet. Please wait until compilation of the script has "
                      "finished and try again.",
                      n);
    case -6:
        return Format("Can't add script behaviour %s. Generic MonoBehaviours are not supported!", n);
    default:
        return Format("Can't add script behaviour %s. The script needs to derive from MonoBehaviour!", n);
    }
}

// The components a script class asks for, added before the script behaviour itself.
void AddScriptRequiredComponents(GameObject& go, ScriptingBridge& bridge, MonoScript& script)
{
    for (const RequiredScriptType& type : bridge.GetRequiredComponentTypes(bridge.GetScriptClass(script)))
    {
        if (type.klass == nullptr)
            continue;
        // One component of the class or of a subclass meets the requirement; the scan stops at the
        // first match.
        bool present = false;
        for (int i = 0; i < go.GetComponentCount() && !present; ++i)
            if (Component* c = go.GetComponentAtIndex(i))
                present = IsComponentOfScriptClass(*c, type.klass);
        if (present)
            continue;

        // Starts out as a script behaviour. An engine type replaces the class id and leaves the
        // script null; another type keeps the id and needs its script. A type that is neither an
        // engine component nor has a script is passed over without a report.
        int classID = kMonoBehaviourClassID;
        MonoScript* requiredScript = nullptr;
        const int engineID = ClassRegistry::StringToClassID(type.name);
        if (StrICmp(type.nameSpace.c_str(), "TarneEngine") == 0 && engineID != -1 &&
            ClassRegistry::IsDerivedFrom(engineID, Component::kClassID))
            classID = engineID;
        else if ((requiredScript = bridge.FindScriptForClass(type.klass)) == nullptr)
            continue;

        std::string message;
        // A failure is reported and the loop goes on, so the script that asked is still added.
        // This differs from the required engine classes in AddComponent, where one failure ends
        // the whole addition.
        if (!CanAddRequiredComponent(go, classID, message) || AddComponent(go, classID, requiredScript, &message) == nullptr)
            ErrorAtLine(message.c_str(), 190, go.GetInstanceID());
    }
}

void RemoveComponent(Component& component)
{
    // The id is taken while the component certainly exists. Deactivate and WillDestroyComponent
    // may destroy it, and afterwards the pointer is only compared with what the id finds, not
    // followed, until the match shows that the component is still there.
    const int id = component.GetInstanceID();
    Component* c = &component;
    if (GameObject* go = c->GetGameObjectPtr(); go != nullptr && go->IsActiveInHierarchy())
    {
        c->Deactivate(2);
        if (Object::FindLoadedObject(id) != c)
            return;
    }
    c->WillDestroyComponent();
    if (Object::FindLoadedObject(id) != c)
        return;
    // Owner and index are read after the callbacks, which may have changed the component list; an
    // index taken earlier could remove a different component. Without an owner the index is -1,
    // which is reported, and the component is destroyed all the same.
    GameObject* owner = c->GetGameObjectPtr();
    const int index = owner != nullptr ? owner->GetComponentIndex(c) : -1;
    if (index == -1)
        ErrorAtLine("Component Removing internal failure", 1027);
    else
        owner->RemoveComponentAtIndex(index);
    Object::DestroyAndUnregister(c);
}

void DestroyComponentChecked(Component& c, bool force)
{
    // A script behaviour whose destruction was already announced is refused here, before its owner
    // is looked at, so calling destroy again from within its own callback doesn't start a second
    // removal.
    if (IsScriptBehaviour(c))
        if (ScriptingBridge* bridge = GetScriptingBridge(); bridge != nullptr && bridge->HasWillDestroyRun(c))
        {
            ErrorAtLine(kDestroyedTwice, 959);
            return;
        }
    GameObject* go = c.GetGameObjectPtr();
    // Without a game object there is no component list to leave and nothing that could depend on
    // the component, so it is announced and destroyed without the checks that follow.
    if (go == nullptr)
    {
        c.WillDestroyComponent();
        Object::DestroyAndUnregister(&c);
        return;
    }
    if (GetDisableImmediateDestruction())
    {
        ErrorAtLine("Destroying components immediately is not permitted during physics trigger/contact or animation "
                    "event callbacks. You must use Destroy instead.",
                    969, c.GetInstanceID());
        return;
    }
    if (go->IsDestroying())
    {
        ErrorAtLine(kDestroyedTwice, 975);
        return;
    }
    if (go->IsActivationInProgress())
    {
        ErrorAtLine("Cannot destroy Component while GameObject is being activated or deactivated.", 982,
                    go->GetInstanceID());
        return;
    }
    std::string error;
    // Force skips only this question; the refusals above hold for forced removals too. An empty
    // error after a refusal means the component was not in its owner's list, and then nothing is
    // reported.
    if (!force && !CanRemoveComponent(c, error))
    {
        if (!error.empty())
            ErrorAtLine(error.c_str(), 989, c.GetInstanceID());
        return;
    }
    RemoveComponent(c);
}

void DestroyGameObjectChecked(GameObject& go)
{
    if (GetDisableImmediateDestruction())
    {
        ErrorAtLine("Destroying GameObjects immediately is not permitted during physics trigger/contact or animation "
                    "event callbacks. You must use Destroy instead.",
                    1045, go.GetInstanceID());
        return;
    }
    if (go.IsDestroying())
    {
        ErrorAtLine(kDestroyedTwice, 1052);
        return;
    }
    if (go.IsActivationInProgress())
    {
        ErrorAtLine(kGameObjectBusy, 1058, go.GetInstanceID());
        return;
    }
    // Destroying the object detaches it from its parent, so the parent must not be in the middle
    // of an activation change either. Only the direct parent is asked, not those further up.
    if (Transform* t = go.QueryTransform())
        if (Transform* parent = t->GetParent())
            if (GameObject* parentGO = parent->GetGameObjectPtr(); parentGO != nullptr && parentGO->IsActivationInProgress())
            {
                ErrorAtLine(kGameObjectBusy, 1068, go.GetInstanceID());
                return;
            }
    DestroyGameObjectHierarchy(go);
}

// Children by id: deleting one may change the list being walked.
std::vector<int> ChildGameObjectIDs(GameObject& go)
{
    // Stays empty for a game object without a transform. Callers look each id up again just before
    // use, so a child that disappeared while a sibling was handled is simply skipped.
    std::vector<int> ids;
    if (Transform* t = go.QueryTransform())
        for (int i = 0; i < t->GetChildrenCount(); ++i)
            if (Transform* child = t->GetChild(i))
                if (GameObject* childGO = child->GetGameObjectPtr())
                    ids.push_back(childGO->GetInstanceID());
    return ids;
}

GameObject* FindGameObject(int instanceID) { return dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(instanceID)); }

// Passes no script, so a request for a plain MonoBehaviour is refused. An empty error is not
// reported: AddComponent has then already reported a failed required component, or the new
// component was destroyed while it was being set up.
Component* AddComponentReported(GameObject& go, int classID)
{
    std::string error;
    Component* c = AddComponent(go, classID, nullptr, &error);
    if (c == nullptr && !error.empty())
        ErrorAtLine(error.c_str(), __LINE__, go.GetInstanceID());
    return c;
}

// The hooks are installed by address, so this table has to live as long as they are in place; at
// namespace scope it does.
const ComponentRulesHooks kHooks = {&AddComponentReported, &DestroyObjectChecked};

const RuntimeInitializeRegistration s_Registration(&InstallComponentRules, &UninstallComponentRules);

// Null has two meanings for the caller: nothing was added, which is logged, or there is no
// scripting bridge to supply a wrapper. In the second case the component stays on the game object.
ScriptingObjectPtr WrapperOrLog(GameObject& go, Component* added, const std::string& error)
{
    if (added == nullptr)
    {
        LogAtLine(error.c_str(), __LINE__, go.GetInstanceID());
        return nullptr;
    }
    ScriptingBridge* bridge = GetScriptingBridge();
    return bridge != nullptr ? bridge->GetScriptingObject(*added) : nullptr;
}
} // namespace

void InstallComponentRules() { SetComponentRulesHooks(&kHooks); }
void UninstallComponentRules() { SetComponentRulesHooks(nullptr); }

// The class, duplicate and prefab checks run before anything is changed. The script and abstract
// class checks run after the required components were added, so a refusal there leaves those
// behind.
Component* AddComponent(GameObject& go, int classID, MonoScript* script, std::string* error)
{
    if (!ClassRegistry::IsDerivedFrom(classID, Component::kClassID))
        return Refuse(error, Format("Can't add component because '%s' is not derived from Component.", ClassName(classID)));
    if (go.CountDerivedComponents(classID) > 0 && !DoesComponentAllowMultipleInclusion(classID))
        return Refuse(error, Format("Can't add component '%s' to %s because such a component is already added to the "
                                    "game object!",
                                    ClassName(classID), go.GetName()));
    if ((go.GetHideFlags() & kGeneratedPrefabHideFlag) != 0 && go.IsPersistent())
        return Refuse(error, Format("Can't add component '%s' to %s because the game object is a generated prefab and "
                                    "can only be modified through an AssetPostprocessor.",
                                    ClassName(classID), go.GetName()));

    // A copy: adding a required component may grow the tables.
    const RequiredComponentList required = GetRequiredComponents(classID);
    // The recursion puts a requirement's own requirements in place first. If A requires B, B
    // requires C and none is present, adding A adds C, then B, then A. A requirement counts as met
    // when the count for its class is above zero.
    for (int r : required)
    {
        if (go.CountDerivedComponents(r) > 0)
            continue;
        std::string message;
        // The short circuit keeps an abstract requirement from reaching AddComponent, so the
        // message still lists the concrete classes to choose from. The failure is reported here
        // and the caller's error string is left untouched, which lets a caller tell it from a
        // refusal not yet reported.
        if (!CanAddRequiredComponent(go, r, message) || AddComponent(go, r, nullptr, &message) == nullptr)
        {
            ErrorAtLine(message.c_str(), 290, go.GetInstanceID());
            return nullptr;
        }
    }

    if (classID == kMonoBehaviourClassID)
    {
        if (script == nullptr)
            return Refuse(error, "Can't add script behaviour because the script couldn't be found.");
        ScriptingBridge* bridge = GetScriptingBridge();
        // A missing bridge counts as -1, the code for a script that is not compiled yet. That also
        // ensures the bridge exists once the code is 0, which the dereference below relies on.
        const int code = bridge != nullptr ? bridge->GetScriptCheckCode(*script) : -1;
        if (code != 0)
        {
            // Nobody wants the text, so the lookups that only serve to word it are skipped.
            if (error == nullptr)
                return nullptr;
            const bool editorScript = bridge != nullptr && bridge->IsEditorScript(*script);
            return Refuse(error, ScriptRefusal(code, editorScript, bridge != nullptr ? bridge->GetScriptName(*script) : ""));
        }
        AddScriptRequiredComponents(go, *bridge, *script);
    }

    // Asked this late because the class itself may be abstract even though its requirements could
    // be added.
    if (const ClassInfo* info = ClassRegistry::GetClassInfo(classID); info != nullptr && info->isAbstract)
        return Refuse(error, Format("Cannot add component of type '%s' because it is abstract. Add component of type "
                                    "that is derived from '%s' instead.",
                                    ClassName(classID), ClassName(classID)));
    return ProduceAndAddComponent(go, classID, script, error);
}

// Only an abstract class is refused, since it can't be created on the caller's behalf. An id
// without class information passes and is left to AddComponent to judge. When the answer is true
// the error is not touched.
bool CanAddRequiredComponent(GameObject& go, int classID, std::string& error)
{
    const ClassInfo* info = ClassRegistry::GetClassInfo(classID);
    if (info == nullptr || !info->isAbstract)
        return true;
    std::list<int> concrete;
    ClassRegistry::FindAllDerivedClasses(classID, concrete, true);
    // Builds a list of quoted alternatives: the first name gets only an opening quote, later ones
    // are preceded by \"or\". Derived classes X and Y give 'X' or 'Y'.
    std::string names;
    for (int id : concrete)
        names += (names.empty() ? "'" : " or '") + ClassRegistry::ClassIDToString(id) + "'";
    error = Format("Adding component failed. Add required component of type %s to the game object '%s' first.",
                   names.c_str(), go.GetName());
    return false;
}

// Creates, attaches and wakes the component without checking the rules, so the checks in
// AddComponent must come first. A null result with an untouched error means the component was
// destroyed during set-up, not that it couldn't be produced.
Component* ProduceAndAddComponent(GameObject& go, int classID, MonoScript* script, std::string* error)
{
    Object* produced = Object::Produce(classID, 0, kMemBaseObject, CreateNormal);
    Component* c = dynamic_pptr_cast<Component>(produced);
    if (c == nullptr)
    {
        Object::DestroyAndUnregister(produced);
        return Refuse(error, Format("Can't add component because the component '%s' can't be produced.", ClassName(classID)));
    }
    // Kept for the two lookups below: once the component is attached, the pointer alone no longer
    // proves that it exists.
    const int id = c->GetInstanceID();
    c->Reset();
    go.AddComponentInternal(c);
    if (IsScriptBehaviour(*c))
    {
        // The script is set after the component has joined the game object and before the second
        // Reset, so that Reset and the wake-up already find the script in place. Setting it may
        // destroy the component, hence the lookup before it is touched again.
        if (ScriptingBridge* bridge = GetScriptingBridge())
            bridge->SetScript(*c, script);
        if (Object::FindLoadedObject(id) != c)
            return nullptr;
    }
    // Same order as in ResetAndAwake, but the wake-up gets 4 where that function passes 0.
    c->Reset();
    c->ResetFromContext();
    c->AwakeFromLoad(4);
    // Waking may destroy it.
    return dynamic_pptr_cast<Component>(Object::FindLoadedObject(id));
}

Component* AddComponentByClassName(GameObject& go, const char* className, std::string* error)
{
    std::string_view name = className != nullptr ? className : "";
    // The prefix is matched with its exact case and removed once: \"TarneEngine.Transform\" loses
    // 12 characters and becomes \"Transform\".
    if (name.starts_with(kEnginePrefix))
        name.remove_prefix(kEnginePrefix.size());
    const std::string plain(name);
    const int classID = ClassRegistry::StringToClassID(plain);
    // An engine component wins over a script of the same name, while an engine class that is not a
    // component still lets a script of that name be tried. \"MonoBehaviour\" itself ends here and
    // is refused, because no script goes with it.
    if (classID != -1 && ClassRegistry::IsDerivedFrom(classID, Component::kClassID))
        return AddComponent(go, classID, nullptr, error);
    if (ScriptingBridge* bridge = GetScriptingBridge())
        if (MonoScript* script = bridge->FindScriptByClassName(plain))
            return AddComponent(go, kMonoBehaviourClassID, script, error);
    // Neither an engine component nor a script was found; the id tells an unknown name from a
    // known class of the wrong kind.
    if (classID == -1)
        return Refuse(error, Format("Can't add component because class '%s' doesn't exist!", plain.c_str()));
    return Refuse(error, Format("Can't add component because '%s' is not derived from Component.", plain.c_str()));
}

void AddComponentsByName(GameObject& go, std::initializer_list<const char*> names)
{
    // Only the number given in the report: 367 when the first name fails, 375 for any later one.
    int line = 367;
    for (const char* name : names)
    {
        if (name == nullptr)
            return;
        std::string error;
        if (AddComponentByClassName(go, name, &error) == nullptr)
            ErrorAtLine(error.c_str(), line, go.GetInstanceID());
        line = 375;
    }
}

GameObject* CreateGameObject(const char* name, std::initializer_list<const char*> componentNames)
{
    GameObject* go = dynamic_pptr_cast<GameObject>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, CreateNormal));
    if (go == nullptr)
        return nullptr;
    // The object is named, awake and active before its first component arrives, so components are
    // added to an active game object. A component that fails is reported but doesn't undo the
    // creation, and the object is returned without it.
    go->Reset();
    go->SetName(name);
    go->AwakeFromLoad(4);
    go->Activate();
    AddComponentsByName(*go, componentNames);
    return go;
}

GameObject* CreateGameObjectWithTransform(const char* name)
{
    return CreateGameObject(name != nullptr ? name : "New Game Object", {"Transform"});
}

bool IsComponentOfScriptClass(Component& component, ScriptingClassPtr k)
{
    ScriptingBridge* bridge = GetScriptingBridge();
    if (bridge == nullptr || k == nullptr)
        return false;
    ScriptingClassPtr klass = bridge->GetScriptClassOfComponent(component);
    // Equality is asked separately, so the answer doesn't depend on whether IsSubclassOf counts a
    // class as its own subclass.
    return klass != nullptr && (klass == k || bridge->IsSubclassOf(klass, k));
}

bool CanRemoveComponent(Component& component, std::string& error)
{
    GameObject* go = component.GetGameObjectPtr();
    // Returns without setting a text, which DestroyComponentChecked takes as a reason to stay
    // silent.
    if (go == nullptr || go->GetComponentIndex(&component) == -1)
        return false;
    // Covers classes derived from Transform as well, and comes before the search for dependents,
    // so no number of other components makes a transform removable.
    if (component.IsDerivedFromClassID(Transform::kClassID))
    {
        error = "Can't destroy Transform component. If you want to destroy the game object please call 'Destroy' on "
                "the game object instead. Destroying the transform component is not allowed.";
        return false;
    }

    ScriptingBridge* bridge = GetScriptingBridge();
    const bool isScript = IsScriptBehaviour(component);
    ScriptingClassPtr ownScriptClass =
        isScript && bridge != nullptr ? bridge->GetScriptClassOfComponent(component) : nullptr;
    std::string dependents;
    auto depends = [&dependents](const std::string& name) { dependents += (dependents.empty() ? "" : ", ") + name; };
    int sameKind = 0;
    // A single pass gathers both facts the verdict needs: who depends on the component, and how
    // many of its kind there are, itself included.
    for (int i = 0; i < go->GetComponentCount(); ++i)
    {
        Component* e = go->GetComponentAtIndex(i);
        if (e == nullptr)
            continue;
        // The binary search relies on the list being in ascending order.
        const RequiredComponentList& required = GetRequiredComponents(e->GetClassID());
        if (std::binary_search(required.begin(), required.end(), component.GetClassID()))
            depends(e->GetClassName());
        // Stays null for anything but a script behaviour with a known class; the comparison that
        // counts the same kind uses it as well.
        ScriptingClassPtr scriptClass = nullptr;
        if (IsScriptBehaviour(*e) && bridge != nullptr && (scriptClass = bridge->GetScriptClassOfComponent(*e)) != nullptr)
            for (const RequiredScriptType& type : bridge->GetRequiredComponentTypes(scriptClass))
                if (type.klass != nullptr && IsComponentOfScriptClass(component, type.klass))
                    depends(bridge->GetScriptClassName(scriptClass) + " (Script)");
        // Script behaviours can share one class id, so for them the script class must match too.
        // Otherwise two unrelated scripts would count as spares for each other.
        if (e->GetClassID() == component.GetClassID() && (!isScript || scriptClass == ownScriptClass))
            ++sameKind;
    }
    // A dependent blocks the removal only of the last one of its kind. With one X and a component
    // that requires X, sameKind is 1 and the removal is refused; with two X it is 2 and either may
    // go.
    if (!dependents.empty() && sameKind < 2)
    {
        std::string name = component.GetClassName();
        if (isScript && bridge != nullptr)
            if (MonoScript* script = bridge->GetScript(component))
                name = bridge->GetScriptName(*script) + " (Script)";
        error = Format("Can't remove %s because %s depends on it", name.c_str(), dependents.c_str());
        return false;
    }
    error.clear();
    return true;
}

// Exactly one branch runs, and the force flag matters only to the component branch. Asset bundles
// are refused with a report, and objects of other kinds are destroyed with no further check.
void DestroyObjectChecked(Object* object, bool forceComponentRemoval)
{
    if (object == nullptr)
        return;
    if (Component* c = dynamic_pptr_cast<Component>(object))
        DestroyComponentChecked(*c, forceComponentRemoval);
    else if (GameObject* go = dynamic_pptr_cast<GameObject>(object))
        DestroyGameObjectChecked(*go);
    else if (object->IsDerivedFromClassID(kAssetBundleClassID))
        ErrorAtLine("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an asset "
                    "bundle.",
                    1080, object->GetInstanceID());
    else
        Object::DestroyAndUnregister(object);
}

void DestroyGameObjectHierarchy(GameObject& go)
{
    go.Deactivate(3);
    // The announcement runs while the hierarchy is still linked together, so it reaches the
    // children through the transform. Detaching comes before deletion, so the former parent
    // doesn't keep a child that is about to go.
    WillDestroyGameObjectHierarchy(go);
    if (Transform* t = go.QueryTransform())
        t->RemoveFromParent();
    DeleteGameObjectHierarchy(go);
}

void WillDestroyGameObjectHierarchy(GameObject& go)
{
    // A busy object ends the walk for itself and everything below it; its siblings are still
    // announced.
    if (go.IsActivationInProgress())
    {
        ErrorAtLine(kGameObjectBusy, 866, go.GetInstanceID());
        return;
    }
    // Announces from the top down, the reverse of the deletion. The child ids are collected after
    // this call, so children it adds or removes are taken into account.
    go.WillDestroyGameObject();
    for (int id : ChildGameObjectIDs(go))
        if (GameObject* child = FindGameObject(id))
            WillDestroyGameObjectHierarchy(*child);
}

void DeleteGameObjectHierarchy(GameObject& go)
{
    for (int id : ChildGameObjectIDs(go))
        if (GameObject* child = FindGameObject(id))
            DeleteGameObjectHierarchy(*child);
    // Tested after the children were deleted, so a busy object survives without them. It is
    // detached because the parent it hangs from is usually deleted next by the calling level.
    if (go.IsActivationInProgress())
    {
        if (Transform* t = go.QueryTransform())
            t->RemoveFromParent();
        ErrorAtLine(kGameObjectBusy, 849, go.GetInstanceID());
        return;
    }
    // The pointers are gathered first, so destroying a component can't disturb the walk over the
    // game object's own list. The components are not taken off that list one by one, since the
    // game object goes right after them.
    std::vector<Component*> components;
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (Component* c = go.GetComponentAtIndex(i))
            components.push_back(c);
    for (Component* c : components)
        Object::DestroyAndUnregister(c);
    Object::DestroyAndUnregister(&go);
}

void ResetAndAwake(Object& object)
{
    object.Reset();
    object.ResetFromContext();
    object.AwakeFromLoad(0);
}

ScriptingObjectPtr AddComponentByName(GameObject* go, const char* className)
{
    if (go == nullptr)
        return nullptr;
    std::string error;
    Component* added = AddComponentByClassName(*go, className, &error);
    return WrapperOrLog(*go, added, error);
}

ScriptingObjectPtr AddComponentByType(GameObject* go, ScriptingObjectPtr systemType, bool skipScriptCache)
{
    ScriptingBridge* bridge = GetScriptingBridge();
    // These nulls end the call without a log entry; refusals after this point are logged by
    // WrapperOrLog.
    if (go == nullptr || bridge == nullptr || systemType == nullptr)
        return nullptr;
    std::string error;
    Component* added = nullptr;
    // A non-empty name marks an engine type, which is added by class id without a script. Any
    // other type is added as a MonoBehaviour, and if no script is found for it, AddComponent
    // refuses and supplies the text.
    const std::string engineName = bridge->GetEngineTypeName(systemType);
    if (!engineName.empty())
    {
        const int classID = ClassRegistry::StringToClassID(engineName);
        if (classID == -1)
            error = Format("Can't add component because class '%s' doesn't exist!", engineName.c_str());
        else
            added = AddComponent(*go, classID, nullptr, &error);
    }
    else
    {
        added = AddComponent(*go, kMonoBehaviourClassID, bridge->FindScriptForType(systemType, skipScriptCache), &error);
    }
    return WrapperOrLog(*go, added, error);
}
} // namespace Tarne
