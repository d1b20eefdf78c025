#pragma once
// A named, tagged, layered container of components. Entries keep the component's class id beside
// the reference, so queries by class never touch components they do not return. While active in
// the hierarchy a game object is linked into one of the two active lists (tagged, untagged).

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/ConstantString.h"
#include "Runtime/BaseClasses/ImmediatePtr.h"
#include "Runtime/Utilities/StlAllocator.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class AwakeFromLoadQueue;
class MessageIdentifier;
struct MessageData;

class GameObject;
class Transform;

// Intrusive node of the active lists. Unlinked while previous is null.
struct GameObjectListNode
{
    GameObjectListNode* previous = nullptr;
    GameObjectListNode* next = nullptr;
    GameObject* owner = nullptr;

    bool IsLinked() const { return previous != nullptr; }
    void Unlink();
};

// A circular list around a sentinel; members are appended.
class GameObjectList
{
public:
    GameObjectList();
    GameObjectList(const GameObjectList&) = delete;
    GameObjectList& operator=(const GameObjectList&) = delete;
    ~GameObjectList() { Clear(); }

    void PushBack(GameObjectListNode& node);
    void Clear();
    bool Empty() const { return m_Root.next == &m_Root; }
    template <class Visitor> // void(GameObject&)
    void ForEach(Visitor&& visit) const
    {
        for (const GameObjectListNode* n = m_Root.next; n != &m_Root;)
        {
            const GameObjectListNode* next = n->next;
            visit(*n->owner);
            n = next;
        }
    }

private:
    GameObjectListNode m_Root;
};

enum ActiveGameObjectList : int
{
    kTaggedActiveGameObjects = 0,   // active in the hierarchy, tag != 0
    kUntaggedActiveGameObjects = 1, // active in the hierarchy, tag 0
};
GameObjectList& GetActiveGameObjects(int list);

class GameObject : public EditorExtension
{
public:
    static constexpr std::string_view kClassName = "GameObject";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = EditorExtension;

    struct ComponentPair
    {
        int classID; // the component's class when added; checked against it on resolution
        ImmediatePtr<Component> component;

        static constexpr std::string_view kTypeName = "pair";
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(classID, "first");
            transfer.Transfer(component, "second");
        }
    };
    using Container = std::vector<ComponentPair, StlAllocator<ComponentPair, kMemBaseObject>>;

    static constexpr uint8_t kActiveCacheUnknown = 255;
    static constexpr int kAddComponentAwakeMode = 8;

    GameObject(MemLabelId memLabel, ObjectCreationMode mode);
    ~GameObject() override;
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    const char* GetName() const override { return m_Name.c_str(); }
    // An empty name is ignored.
    void SetName(const char* name) override;
    void SetHideFlags(uint32_t flags) override;

    // Components.
    void AddComponentInternal(Component* component);
    void RemoveComponentAtIndex(int index);
    Component* QueryComponentByClassID(int classID);
    Component* QueryComponentDerivedFrom(int classID);
    int CountDerivedComponents(int classID) const;
    int GetComponentIndex(const Component* component) const;
    int GetComponentCount() const { return static_cast<int>(m_Component.size()); }
    // Resolved; null when the entry's object is missing.
    Component* GetComponentAtIndex(int index);
    int GetComponentClassIDAtIndex(int index) const { return m_Component[static_cast<size_t>(index)].classID; }
    // The game object's Transform, or null.
    Transform* QueryTransform();
    // The list as a reader fills it (tagged ids).
    Container& GetComponentContainerInternal() { return m_Component; }

    // Name, tag, layer.
    uint32_t GetLayer() const { return m_Layer; }
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    void SetTag(uint16_t tag);
    bool IsStatic() const { return false; }
    bool IsStaticBatchable() const { return false; }
    void SetIsStatic(bool) {}

    // Messages.
    void SendMessage(const MessageIdentifier& message, MessageData& data);
    bool WillHandleMessage(const MessageIdentifier& message);
    void UpdateSupportedMessages();
    uint32_t GetSupportedMessages() const { return m_SupportedMessages; }

    // Activation.
    bool IsSelfActive() const { return m_IsActive; }
    // Set directly by readers and by SetActiveRecursively; no activation work.
    void SetSelfActiveInternal(bool active) { m_IsActive = active; }
    bool IsActiveInHierarchy();
    void Activate();
    void Deactivate(int deactivateMode);
    void SetActiveRecursively(bool state);
    void ReapplyActivation();
    void ActivateAwakeRecursively(int deactivateMode);
    // After reading: the cached state is recomputed on next use.
    void ResetActiveCache() { m_ActiveCache = kActiveCacheUnknown; }
    // What IsActiveInHierarchy reads first, for code that fetches it ahead of time.
    const void* GetActiveCacheAddress() const { return &m_ActiveCache; }

    // Lifetime.
    void WillDestroyGameObject();
    bool IsDestroying() const { return m_IsDestroying != 0; }
    bool IsActivationInProgress() const { return m_IsActivating != 0; }
    void UpdateActiveGONode();
    bool IsInActiveList() const { return m_ActiveNode.IsLinked(); }

    // The "Base" node's version.
    static constexpr int kSerializedVersion = 4;
    TARNE_DECLARE_TRANSFERS();

private:
    void ActivateAwakeRecursivelyInternal(int deactivateMode, AwakeFromLoadQueue& queue);
    void SetActiveRecursivelyInternal(bool state);
    // Resolves entry index and checks that the object is of the stored class; a mismatch (a
    // crafted file) is reported and the entry's class id corrected, and null returned.
    Component* ResolveEntry(size_t index);
    template <class Visitor> // void(GameObject& child)
    void ForEachChild(Visitor&& visit);

    Container m_Component;
    uint32_t m_Layer = 0;
    uint16_t m_Tag = 0;
    bool m_IsActive = false;
    uint8_t m_ActiveCache = kActiveCacheUnknown;
    uint8_t m_IsDestroying = 0;
    uint8_t m_IsActivating = 0;
    uint32_t m_SupportedMessages = 0;
    ConstantString m_Name;
    GameObjectListNode m_ActiveNode;
};
} // namespace Tarne
