#pragma once
// An object that belongs to exactly one game object.

#include "Runtime/BaseClasses/ImmediatePtr.h"
#include "Runtime/BaseClasses/Object.h"

#include <cstdint>

namespace Tarne
{
class GameObject;
class MessageIdentifier;
struct MessageData;

// The meta flags of the references between a game object and its components.
inline constexpr uint32_t kComponentLinkMetaFlags = 0x10041;

class Component : public EditorExtension
{
public:
    static constexpr std::string_view kClassName = "Component";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = EditorExtension;

    Component(MemLabelId memLabel, ObjectCreationMode mode) : EditorExtension(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }

    void CheckConsistency() override;
    // The game object's name, or the class name when detached.
    const char* GetName() const override;
    // Renames the game object; nothing when detached.
    void SetName(const char* name) override;

    virtual uint32_t GetSupportedMessages() { return 0; }
    virtual void SupportedMessagesChanged(uint32_t /*mask*/) {}
    virtual void WillDestroyComponent() {}
    virtual void Deactivate(int /*deactivateMode*/) {}

    GameObject* GetGameObjectPtr() const;
    GameObject& GetGameObject() const { return *GetGameObjectPtr(); }
    bool IsActive() const;
    void SendMessageToGameObject(const MessageIdentifier& message, MessageData& data);

    // Set by the game object that lists the component; null detaches.
    void SetGameObjectInternal(GameObject* gameObject);
    // The reference as a reader stores it.
    ImmediatePtr<GameObject>& GameObjectReference() { return m_GameObject; }

    TARNE_DECLARE_TRANSFERS();

private:
    ImmediatePtr<GameObject> m_GameObject;
};
} // namespace Tarne
