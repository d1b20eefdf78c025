#pragma once
// The avatar asset: the avatar constant (skeleton, default pose, human description), the names of
// the transforms its skeleton's path hashes stand for, and the skeleton nodes the human rig uses.
// Animators bound to it join its user list and are told "OnDidModifyAvatar" when it changes.

#include "Runtime/Animation/ConstantAsset.h"
#include "Runtime/Velkado/AvatarConstant.h"

#include <map>
#include <string>
#include <vector>

namespace Tarne
{
class Avatar : public ConstantAsset<velkado::animation::AvatarConstant>
{
public:
    static constexpr std::string_view kClassName = "Avatar";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;
    using NameTable = std::map<uint32_t, std::string>;

    Avatar(MemLabelId memLabel, ObjectCreationMode mode) : ConstantAsset(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();

    const velkado::animation::AvatarConstant* GetAvatarConstant() const { return GetConstant(); }
    // The constant as its writer stores it; false (and no constant) when the bytes are not sound.
    bool SetAvatarConstant(const std::vector<uint8_t>& bytes);
    // The transform name of a path hash; empty when the table has none.
    const std::string& GetPathName(uint32_t hash) const;
    const NameTable& GetNameTable() const { return m_TOS; }
    void SetNameTable(const NameTable& table);
    const std::vector<int32_t>& GetHumanRigNodes() const { return m_HumanRigNodes; }
    void SetHumanRigNodes(const std::vector<int32_t>& nodes);

private:
    NameTable m_TOS;
    std::vector<int32_t> m_HumanRigNodes;
};
} // namespace Tarne
