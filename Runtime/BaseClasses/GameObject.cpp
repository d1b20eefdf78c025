/*
 * Keeps a game object's component list, delivers messages to its components and works out whether
 * it is active in its hierarchy. Component lookups and message delivery go through ResolveEntry,
 * which compares an entry's listed class with the real component. A change of activation first
 * walks the transform children, deactivating components on the way and queuing those to awake, and
 * runs the queue only when the walk is over. Objects that are active are linked into one of two
 * intrusive lists, which exist only between InitializeClass and CleanupClass. After loading,
 * CheckConsistency repairs the component list.
 */
#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/ComponentRulesHooks.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

namespace Tarne
{
namespace
{
const ComponentRulesHooks* s_ComponentRules = nullptr;
GameObjectList* s_ActiveLists = nullptr; // two lists while the GameObject class is initialised

// Hide flags given to a component that another game object claims.
constexpr uint32_t kBrokenComponentHideFlags = 13;
} // namespace

// Stores the pointer, not a copy, so the hooks object must stay alive until another one is set.
// With null, CheckConsistency cannot add a missing Transform.
void SetComponentRulesHooks(const ComponentRulesHooks* hooks) { s_ComponentRules = hooks; }
const ComponentRulesHooks* GetComponentRulesHooks() { return s_ComponentRules; }

// Needs no reference to the list: the neighbours, or the list's root, are patched directly. An
// unlinked node is left as it is, so callers need not check first.
void GameObjectListNode::Unlink()
{
    if (!IsLinked())
        return;
    previous->next = next;
    next->previous = previous;
    previous = nullptr;
    next = nullptr;
}

// The root points to itself when the list is empty, so linking and unlinking need no special case
// for the first or last node.
GameObjectList::GameObjectList()
{
    m_Root.previous = &m_Root;
    m_Root.next = &m_Root;
}

void GameObjectList::PushBack(GameObjectListNode& node)
{
    // A node can be in one list only. Taking it out first lets the same call move it from another
    // list, or to the end of this one.
    node.Unlink();
    node.previous = m_Root.previous;
    node.next = &m_Root;
    m_Root.previous->next = &node;
    m_Root.previous = &node;
}

// Unlinks the nodes without destroying their owners; each pass removes the current first node.
void GameObjectList::Clear()
{
    while (!Empty())
        m_Root.next->Unlink();
}

// Valid only between InitializeClass and CleanupClass; neither the pointer nor the index is
// checked.
GameObjectList& GetActiveGameObjects(int list) { return s_ActiveLists[list]; }

void GameObject::InitializeClass()
{
    // A repeated call keeps the existing lists, and with them the nodes already linked.
    if (s_ActiveLists == nullptr)
        s_ActiveLists = new GameObjectList[2];
}

void GameObject::CleanupClass()
{
    delete[] s_ActiveLists;
    // The null pointer makes UpdateActiveGONode skip linking from here on and lets InitializeClass
    // allocate again.
    s_ActiveLists = nullptr;
    DestroyMessageHandler();
}

GameObject::GameObject(MemLabelId memLabel, ObjectCreationMode mode) : EditorExtension(memLabel, mode)
{
    m_ActiveNode.owner = this;
}

// The lists hold bare pointers to the node inside this object, so it must leave them before its
// memory goes.
GameObject::~GameObject() { m_ActiveNode.Unlink(); }

void GameObject::Reset()
{
    Super::Reset();
    m_Layer = static_cast<uint32_t>(GetDefaultLayer());
    m_Tag = 0;
}

void GameObject::SetName(const char* name)
{
    // A null or empty name is ignored, so the old name stays; a name cannot be cleared this way.
    if (name == nullptr || name[0] == '\0')
        return;
    m_Name.Assign(name, GetMemoryLabel());
}

template <class TransferFunction>
void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kSerializedVersion);
    // Copies (cloning) rebuild the component list themselves. Read entries hold tagged ids,
    // resolved on first use.
    if (!transfer.HasOption(TransferOptionCopy))
        transfer.Transfer(m_Component, "m_Component", kComponentLinkMetaFlags);
    transfer.Transfer(m_Layer, "m_Layer");
    TransferConstantString(transfer, m_Name, "m_Name", 0, GetMemoryLabel());
    transfer.Transfer(m_Tag, "m_Tag");
    transfer.Transfer(m_IsActive, "m_IsActive");
    // The flag just read may contradict an active state cached before the read.
    if (transfer.IsReading())
        ResetActiveCache();
}
TARNE_IMPLEMENT_TRANSFERS(GameObject)

void GameObject::SetHideFlags(uint32_t flags)
{
    Super::SetHideFlags(flags);
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* c = m_Component[i].component.Resolve())
            c->SetHideFlags(flags);
}

// Components

Component* GameObject::ResolveEntry(size_t index)
{
    ComponentPair& entry = m_Component[index];
    Component* component = entry.component.Resolve();
    // When the classes agree, or nothing resolves, there is nothing to correct and the result is
    // passed on, null included.
    if (component == nullptr || component->GetClassID() == entry.classID)
        return component;
    ErrorAtLine(Format("Component (%s) is listed as class %d (%s) on game object %s. Fixing the listed class!",
                       component->GetClassName().c_str(), entry.classID,
                       ClassRegistry::ClassIDToString(entry.classID).c_str(), GetName()),
                __LINE__, GetInstanceID());
    // The entry is corrected, but this call still returns null, because the caller chose the entry
    // by the wrong class. Listed as 65 with a real component of class 64, a query for 65 skips it,
    // and a later query for 64 finds it.
    entry.classID = component->GetClassID();
    return nullptr;
}

Component* GameObject::GetComponentAtIndex(int index)
{
    // A negative index becomes a huge unsigned value, so this one comparison rejects both ends of
    // the range.
    if (static_cast<size_t>(index) >= m_Component.size())
        return nullptr;
    ResolveEntry(static_cast<size_t>(index)); // corrects a wrong listed class
    // Resolved again because ResolveEntry returns null for an entry it has just corrected, while a
    // lookup by index wants the component whatever its class.
    return m_Component[static_cast<size_t>(index)].component.Resolve();
}

void GameObject::AddComponentInternal(Component* component)
{
    // The entry comes first and the owner is set before the awake call, so the component can
    // already reach its game object and siblings there. Being listed, it is also among the
    // receivers of the message below.
    m_Component.push_back(ComponentPair{component->GetClassID(), ImmediatePtr<Component>(component)});
    component->SetHideFlags(GetHideFlags());
    component->SetGameObjectInternal(this);
    component->AwakeFromLoad(IsActiveInHierarchy() ? kAddComponentAwakeMode : 0);
    MessageData data;
    data.SetObject(component, Component::kClassID);
    SendMessage(kOnDidAddComponent, data);
    UpdateSupportedMessages();
}

void GameObject::RemoveComponentAtIndex(int index)
{
    if (static_cast<size_t>(index) >= m_Component.size())
        return;
    Component* component = m_Component[static_cast<size_t>(index)].component.Resolve();
    // Only the link is cut: the component is not destroyed here. It leaves the list before its
    // owner pointer is cleared, so the message mask below is built without it.
    m_Component.erase(m_Component.begin() + index);
    if (component != nullptr)
        component->SetGameObjectInternal(nullptr);
    UpdateSupportedMessages();
}

Component* GameObject::QueryComponentByClassID(int classID)
{
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (m_Component[i].classID == classID)
            if (Component* c = ResolveEntry(i))
                return c;
    return nullptr;
}

Component* GameObject::QueryComponentDerivedFrom(int classID)
{
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (ClassRegistry::IsDerivedFrom(m_Component[i].classID, classID))
            if (Component* c = ResolveEntry(i))
                return c;
    return nullptr;
}

// Counts by listed class without resolving, so an entry whose component cannot be loaded still
// counts.
int GameObject::CountDerivedComponents(int classID) const
{
    int count = 0;
    for (const ComponentPair& entry : m_Component)
        count += ClassRegistry::IsDerivedFrom(entry.classID, classID) ? 1 : 0;
    return count;
}

int GameObject::GetComponentIndex(const Component* component) const
{
    // The ids are compared first, so only an entry with the right id is resolved. The argument
    // must not be null.
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (m_Component[i].component.GetInstanceID() == component->GetInstanceID() &&
            m_Component[i].component.Resolve() == component)
            return static_cast<int>(i);
    return -1;
}

// Name, tag, layer

void GameObject::SetLayer(uint32_t layer)
{
    if (layer >= 32)
    {
        ErrorAtLine("A game object can only be in one layer. The layer needs to be in the range [0...31]", __LINE__,
                    GetInstanceID());
        return;
    }
    // Holds the layer's number, not a bit mask; 31 is the highest accepted.
    m_Layer = layer;
    MessageData data;
    SendMessage(kOnLayersChanged, data);
}

void GameObject::SetTag(uint16_t tag)
{
    m_Tag = tag;
    // The tag decides which active list the object belongs to, so a linked node is filed again. An
    // unlinked one gets its list when it becomes active.
    if (m_ActiveNode.IsLinked())
        UpdateActiveGONode();
    MessageData data;
    SendMessage(kOnLayersChanged, data);
}

// Messages

void GameObject::SendMessage(const MessageIdentifier& message, MessageData& data)
{
    const MessageHandler& handler = GetMessageHandler();
    // The size is re-read after every call: handlers may add or remove components.
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        const int classID = m_Component[i].classID;
        if (!handler.HasMessageCallbackBit(classID, message.messageID))
            continue;
        // The callback is looked up under the listed class, so it may only run when the component
        // really is of that class. An entry corrected here misses this one message.
        if (Component* c = ResolveEntry(i))
            handler.HandleMessage(c, classID, message.messageID, data);
    }
}

bool GameObject::WillHandleMessage(const MessageIdentifier& message)
{
    const MessageHandler& handler = GetMessageHandler();
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        const int classID = m_Component[i].classID;
        if (!handler.HasMessageCallbackBit(classID, message.messageID))
            continue;
        // The bit only says that the class has a callback; the component itself may still decline,
        // and then the search goes on.
        Component* c = ResolveEntry(i);
        if (c != nullptr && handler.WillHandleMessage(c, classID, message.messageID))
            return true;
    }
    return false;
}

void GameObject::UpdateSupportedMessages()
{
    const uint32_t old = m_SupportedMessages;
    m_SupportedMessages = 0;
    // During destruction the mask stays 0 and the components are not told, since they are going
    // away too.
    if (m_IsDestroying)
        return;
    uint32_t mask = 0;
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* c = m_Component[i].component.Resolve())
            mask |= c->GetSupportedMessages();
    // Stored before the components are told, so they see the new value if they ask. The mask is
    // the union of all components: 0b001 and 0b100 give 0b101. If one leaves and the union stays
    // the same, nobody is notified.
    m_SupportedMessages = mask;
    if (mask == old)
        return;
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* c = m_Component[i].component.Resolve())
            c->SupportedMessagesChanged(mask);
}

// Activation

Transform* GameObject::QueryTransform() { return dynamic_pptr_cast<Transform>(QueryComponentByClassID(Transform::kClassID)); }

template <class Visitor>
void GameObject::ForEachChild(Visitor&& visit)
{
    Transform* transform = QueryTransform();
    if (transform == nullptr)
        return;
    // Re-read the count: activation may change the hierarchy.
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (GameObject* childGO = child->GetGameObjectPtr())
                visit(*childGO);
}

bool GameObject::IsActiveInHierarchy()
{
    if (m_ActiveCache != kActiveCacheUnknown)
        return m_ActiveCache != 0;
    // Active needs the object's own flag and an active parent; persistent objects and prefabs
    // never are. The recursion fills the caches up the parent chain, so later queries are cheap.
    // With the own flag on and the parent off, the result is false and the cache becomes 0.
    bool active = m_IsActive && !IsPersistent() && !IsPrefab();
    if (active)
        if (Transform* transform = QueryTransform())
            if (Transform* parent = transform->GetParent())
                if (GameObject* parentGO = parent->GetGameObjectPtr())
                    active = parentGO->IsActiveInHierarchy();
    m_ActiveCache = active ? 1 : 0;
    return active;
}

void GameObject::Activate()
{
    // This query also fills the cache, giving the walk below an old state to compare with. Under
    // an inactive parent the flag is set, but the object stays inactive.
    if (IsActiveInHierarchy())
        return;
    m_IsActive = true;
    ActivateAwakeRecursively(0);
}

void GameObject::Deactivate(int deactivateMode)
{
    if (IsActiveInHierarchy())
    {
        m_IsActive = false;
        ActivateAwakeRecursively(deactivateMode);
    }
    else
    {
        // Already inactive in the hierarchy, so no component changes state and no walk is needed.
        m_IsActive = false;
    }
}

// Changes only the flags. The caches must keep their old values, because the walk that follows
// finds the changed objects by comparing against them.
void GameObject::SetActiveRecursivelyInternal(bool state)
{
    ForEachChild([state](GameObject& child) { child.SetActiveRecursivelyInternal(state); });
    m_IsActive = state;
}

void GameObject::SetActiveRecursively(bool state)
{
    if (IsPrefab())
    {
        ErrorAtLine(Format("Prefab GameObject's can not be made active! (%s)", GetName()), __LINE__, GetInstanceID());
        return;
    }
    SetActiveRecursivelyInternal(state);
    ActivateAwakeRecursively(0);
}

void GameObject::ReapplyActivation()
{
    // An unknown cache means no state has been worked out yet that could be out of date.
    if (m_ActiveCache != kActiveCacheUnknown)
        ActivateAwakeRecursively(0);
}

void GameObject::ActivateAwakeRecursively(int deactivateMode)
{
    AwakeFromLoadQueue queue;
    ActivateAwakeRecursivelyInternal(deactivateMode, queue);
    // Awake calls run after the whole walk, when every visited object has its final state and its
    // activating mark is cleared, so they may activate or deactivate objects again.
    queue.AwakeFromLoad(kAddComponentAwakeMode);
    queue.Clear();
}

void GameObject::ActivateAwakeRecursivelyInternal(int deactivateMode, AwakeFromLoadQueue& queue)
{
    // Reached when a component's Deactivate, called during the walk, switches the same object
    // again. The nested walk stops here.
    if (m_IsActivating)
    {
        ErrorAtLine("GameObject is already being activated or deactivated.", __LINE__, GetInstanceID());
        return;
    }
    m_IsActivating = 1;

    bool changed;
    bool active;
    if (m_ActiveCache == kActiveCacheUnknown)
    {
        active = IsActiveInHierarchy();
        // With no earlier state to compare, the components are always brought in line.
        changed = true;
    }
    else
    {
        const bool old = m_ActiveCache != 0;
        // Dropped before asking again, or the query would just return the old value. Parents do
        // this before their children, so a child reads its parent's new state: parent 1 to 0 turns
        // a child with its own flag on from 1 to 0, while a child already at 0 counts as
        // unchanged.
        m_ActiveCache = kActiveCacheUnknown;
        active = IsActiveInHierarchy();
        changed = active != old;
    }

    // Children are visited even when this object is unchanged, because their own flags may have
    // been changed.
    ForEachChild([deactivateMode, &queue](GameObject& child) {
        child.ActivateAwakeRecursivelyInternal(deactivateMode, queue);
    });

    if (changed)
    {
        for (size_t i = 0; i < m_Component.size(); ++i)
        {
            Component* c = m_Component[i].component.Resolve();
            if (c == nullptr)
                continue;
            if (active)
            {
                c->SetGameObjectInternal(this);
                queue.Add(*c);
            }
            else
            {
                c->Deactivate(deactivateMode);
            }
        }
        if (active)
            UpdateActiveGONode();
        else
            m_ActiveNode.Unlink();
    }
    m_IsActivating = 0;
}

// Lifetime

void GameObject::WillDestroyGameObject()
{
    // Set before the components are told, so any UpdateSupportedMessages they cause yields 0 and
    // notifies nobody.
    m_IsDestroying = 1;
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* c = m_Component[i].component.Resolve())
            c->WillDestroyComponent();
}

void GameObject::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    UpdateSupportedMessages();
    UpdateActiveGONode();
}

void GameObject::UpdateActiveGONode()
{
    // Always unlinked first, so an object that is no longer active ends up in no list. Tag 0 goes
    // to the untagged list, any other tag to the tagged one.
    m_ActiveNode.Unlink();
    if (s_ActiveLists == nullptr || !IsActiveInHierarchy())
        return;
    s_ActiveLists[m_Tag != 0 ? kTaggedActiveGameObjects : kUntaggedActiveGameObjects].PushBack(m_ActiveNode);
}

void GameObject::CheckConsistency()
{
    Super::CheckConsistency();
    // First pass: drops entries by id alone, before the later passes try to resolve them. After an
    // erase the next entry moves into slot i, so i only advances when an entry is kept.
    for (size_t i = 0; i < m_Component.size();)
    {
        const int id = m_Component[i].component.GetInstanceID();
        if (Object::IsPersistentObjectAvailable(id))
        {
            ++i;
            continue;
        }
        ErrorAtLine(Format("Component %s could not be loaded when loading game object. Cleaning up!",
                           ClassRegistry::ClassIDToString(m_Component[i].classID).c_str()),
                    __LINE__, GetInstanceID());
        m_Component.erase(m_Component.begin() + static_cast<std::ptrdiff_t>(i));
    }

    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        // Resolving also corrects a listed class that is not the component's own.
        Component* c = m_Component[i].component.Resolve();
        // Classes are corrected in a pass of their own because the Transform test below relies on
        // the listed class.
        if (c != nullptr && c->GetClassID() != m_Component[i].classID)
            ResolveEntry(i);
    }

    for (size_t i = 0; i < m_Component.size();)
    {
        ComponentPair& entry = m_Component[i];
        Component* c = entry.component.Resolve();
        if (c == nullptr)
        {
            ErrorAtLine("Failed to load component (" + ClassRegistry::ClassIDToString(entry.classID) + ")! Removing it!",
                        __LINE__, GetInstanceID());
            m_Component.erase(m_Component.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        GameObject* owner = c->GetGameObjectPtr();
        if (owner == this)
        {
            ++i;
            continue;
        }
        // A component without an owner is adopted. One that names another game object is only
        // taken off this list and given the broken flags; it is not destroyed and its owner
        // pointer is left alone.
        if (owner == nullptr)
        {
            c->SetGameObjectInternal(this);
            ErrorAtLine("Component (" + c->GetClassName() + ") has a broken GameObject reference. Fixing!", __LINE__,
                        GetInstanceID());
            ++i;
            continue;
        }
        ErrorAtLine("Failed to load component (" + c->GetClassName() + ")! Removing it!", __LINE__, GetInstanceID());
        c->SetHideFlags(kBrokenComponentHideFlags);
        m_Component.erase(m_Component.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Parent and children are reached through the Transform; without one the object would count as
    // a childless root.
    bool hasTransform = false;
    for (const ComponentPair& entry : m_Component)
        hasTransform = hasTransform || entry.classID == Transform::kClassID;
    if (!hasTransform)
    {
        ErrorAtLine("Transform component could not be found on game object. Adding one!", __LINE__, GetInstanceID());
        if (s_ComponentRules != nullptr)
            s_ComponentRules->addComponent(*this, Transform::kClassID);
    }
    // Entries may have been removed or adopted above, so the message mask is rebuilt last.
    UpdateSupportedMessages();
}
} // namespace Tarne
