#pragma once
// The id of a networked object: a scene id (type 1) that a view carries from its scene, stamped
// with the level prefix of the load, or an allocated id (type 0, prefix 0) handed out while
// connected. All three fields zero is the unassigned id. Inside messages an id takes 16 or 32
// bits (Pack); in a scene file only m_ID and m_Type are stored.

#include "Runtime/Networking/PeerKit/BitStream.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tarne
{
class NetworkViewID
{
public:
    static constexpr std::string_view kTypeName = "NetworkViewID";
    static constexpr uint32_t kSceneType = 1;

    NetworkViewID() = default;
    static NetworkViewID MakeSceneID(uint32_t id) { return NetworkViewID(0, id, kSceneType); }
    static NetworkViewID MakeAllocatedID(uint32_t id) { return NetworkViewID(0, id, 0); }
    static NetworkViewID GetUnassignedViewID() { return NetworkViewID(); }

    uint32_t GetLevelPrefix() const { return m_LevelPrefix; }
    uint32_t GetID() const { return m_ID; }
    uint32_t GetType() const { return m_Type; }
    bool IsSceneID() const { return m_Type == kSceneType; }
    void SetLevelPrefix(uint32_t prefix) { m_LevelPrefix = prefix; }

    // "SceneID: <id> Level Prefix: <prefix>" for type 1, "AllocatedID: <id>" for any other.
    std::string ToString() const;

    // Appends the compact form; an id outside every form writes nothing.
    static void Pack(const NetworkViewID& id, PeerKit::BitStream& stream);
    // False (and the unassigned id) when the stream is too short.
    static bool Unpack(PeerKit::BitStream& stream, NetworkViewID& id);

    bool operator==(const NetworkViewID& o) const
    {
        return m_LevelPrefix == o.m_LevelPrefix && m_ID == o.m_ID && m_Type == o.m_Type;
    }
    bool operator!=(const NetworkViewID& o) const { return !(*this == o); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_Type, "m_Type");
    }

private:
    NetworkViewID(uint32_t prefix, uint32_t id, uint32_t type) : m_LevelPrefix(prefix), m_ID(id), m_Type(type) {}

    // Layout shared with the managed NetworkViewID value type: prefix, id, type.
    uint32_t m_LevelPrefix = 0;
    uint32_t m_ID = 0;
    uint32_t m_Type = 0;
};
static_assert(sizeof(NetworkViewID) == 12);
} // namespace Tarne
