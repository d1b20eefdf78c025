/*
 * Answers lookups over live objects by walking the tagged active list, one game object's component
 * entries or the object table. Tag lookups share one walker and differ in what their visitor
 * returns to continue or stop. Script class checks go through the scripting bridge, and without
 * one they give null or fall back to the engine's class name.
 */
#include "Runtime/BaseClasses/GameObjectQueries.h"

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/StringUtility.h"

#include <set>

namespace Tarne
{
namespace
{
constexpr int kMonoBehaviourClassID = EngineClassID("MonoBehaviour");
constexpr int kCameraClassID = EngineClassID("Camera");
constexpr int kMainCameraTag = 5;

// The list's ForEach has no early exit, so once a visitor returns true the remaining nodes are
// still walked but no longer tested or visited.
template <class Visitor> // bool(GameObject&): true stops the walk
void ForEachTagged(int tag, Visitor&& visit)
{
    bool stopped = false;
    GetActiveGameObjects(kTaggedActiveGameObjects).ForEach([&](GameObject& go) {
        if (!stopped && go.GetTag() == tag)
            stopped = visit(go);
    });
}
} // namespace

GameObject* FindGameObjectWithTag(int tag)
{
    GameObject* found = nullptr;
    ForEachTagged(tag, [&](GameObject& go) {
        found = &go;
        return true;
    });
    return found;
}

void FindGameObjectsWithTag(int tag, std::vector<GameObject*>& out)
{
    ForEachTagged(tag, [&](GameObject& go) {
        out.push_back(&go);
        return false;
    });
}

Behaviour* FindMainCamera()
{
    Behaviour* camera = nullptr;
    ForEachTagged(kMainCameraTag, [&](GameObject& go) {
        camera = dynamic_pptr_cast<Behaviour>(go.QueryComponentByClassID(kCameraClassID));
        // Resetting a disabled camera to null keeps the walk going to the next game object with
        // the tag, and gives null if none follows.
        if (camera != nullptr && !camera->GetEnabled())
            camera = nullptr;
        return camera != nullptr;
    });
    return camera;
}

Component* FindComponentOfClassOrScript(GameObject& go, int classID, MonoScript* script)
{
    if (classID != kMonoBehaviourClassID)
        return go.QueryComponentDerivedFrom(classID);
    ScriptingBridge* bridge = GetScriptingBridge();
    if (script == nullptr || bridge == nullptr)
        return nullptr;
    ScriptingClassPtr wanted = bridge->GetScriptClass(*script);
    if (wanted == nullptr)
        return nullptr;
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        // The stored class id is tested first, so entries of other classes are not resolved.
        if (!ClassRegistry::IsDerivedFrom(go.GetComponentClassIDAtIndex(i), kMonoBehaviourClassID))
            continue;
        Component* c = go.GetComponentAtIndex(i);
        if (c == nullptr || c->GetCachedScriptingObject() == nullptr)
            continue;
        ScriptingClassPtr klass = bridge->GetScriptClassOfComponent(*c);
        if (klass != nullptr && (klass == wanted || bridge->IsSubclassOf(klass, wanted)))
            return c;
    }
    return nullptr;
}

void SendMessageToAllActiveGameObjects(const MessageIdentifier& message, MessageData& data)
{
    std::vector<Object*> all;
    Object::FindAllDerivedObjects(GameObject::kClassID, &all, false);
    // Ids are kept rather than pointers because a receiver may destroy a game object still waiting
    // in the set; each id is looked up again and its active state rechecked just before sending.
    std::set<int> active;
    for (Object* o : all)
        if (static_cast<GameObject*>(o)->IsActiveInHierarchy())
            active.insert(o->GetInstanceID());
    for (int id : active)
        if (GameObject* go = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(id)); go != nullptr && go->IsActiveInHierarchy())
            go->SendMessage(message, data);
}

std::string ObjectToString(Object* object)
{
    if (object == nullptr)
        return "null";
    // This name stays when there is no bridge or the bridge knows no class for the component.
    std::string type = "TarneEngine." + object->GetClassName();
    if (object->IsDerivedFromClassID(kMonoBehaviourClassID))
        if (ScriptingBridge* bridge = GetScriptingBridge())
            if (ScriptingClassPtr klass = bridge->GetScriptClassOfComponent(*object))
                type = bridge->GetScriptClassFullName(klass);
    return Format("%s (%s)", object->GetName(), type.c_str());
}

void DestroyObjectsByInstanceID(const int32_t* ids, int count)
{
    // Held across the whole batch, so no other thread taking this mutex sees an object between its
    // lookup and its deletion.
    MutexLock lock(Object::ObjectTableMutex());
    for (int i = 0; i < count; ++i)
        if (Object* object = Object::FindLoadedObject(ids[i]))
        {
            Object::UnregisterObject(object);
            Object::DeleteWithoutUnregister(object);
        }
}
} // namespace Tarne
