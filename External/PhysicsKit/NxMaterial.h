#pragma once
// A surface material of one scene, found by its index. Index 0 is the scene's default material,
// used by every shape that names no other; it cannot be released.

#include "External/PhysicsKit/NxTypes.h"

namespace PhysicsKit
{
class NxScene;

// Combine modes of a material pair; the larger mode of the two wins.
enum NxCombineMode
{
    NX_CM_AVERAGE = 0,
    NX_CM_MIN = 1,
    NX_CM_MULTIPLY = 2,
    NX_CM_MAX = 3,
};

enum NxMaterialFlag : uint32_t
{
    NX_MF_ANISOTROPIC = 0x1,
    NX_MF_DISABLE_FRICTION = 0x10,
};

struct NxMaterialDesc
{
    float dynamicFriction = 0;
    float staticFriction = 0;
    float restitution = 0; // [0, 1]
    float dynamicFrictionV = 0; // along the anisotropy direction
    float staticFrictionV = 0;
    NxVec3 dirOfAnisotropy = NxVec3(1, 0, 0);
    uint32_t flags = 0;
    int frictionCombineMode = NX_CM_AVERAGE;
    int restitutionCombineMode = NX_CM_AVERAGE;

    bool isValid() const;
};

// The value a pair of materials uses: modes outside 0..3 count as average.
float NxCombineValues(float a, int modeA, float b, int modeB);

class NxMaterial
{
public:
    NxMaterial(NxScene& scene, NxMaterialIndex index, const NxMaterialDesc& desc)
        : m_Scene(scene), m_Index(index), m_Desc(desc)
    {
    }
    NxMaterialIndex getMaterialIndex() const { return m_Index; }
    NxScene& getScene() const { return m_Scene; }
    void loadFromDesc(const NxMaterialDesc& desc) { m_Desc = desc; }
    void saveToDesc(NxMaterialDesc& desc) const { desc = m_Desc; }
    const NxMaterialDesc& GetDesc() const { return m_Desc; }

    void setDirOfAnisotropy(const NxVec3& direction) { m_Desc.dirOfAnisotropy = direction; }
    NxVec3 getDirOfAnisotropy() const { return m_Desc.dirOfAnisotropy; }
    void setFlags(uint32_t flags) { m_Desc.flags = flags; }
    uint32_t getFlags() const { return m_Desc.flags; }

private:
    NxScene& m_Scene;
    NxMaterialIndex m_Index;
    NxMaterialDesc m_Desc;
};
} // namespace PhysicsKit
