#pragma once
// A procedural package asset: the package bytes of the procedural kit and, once a one-material
// packing saved it, the linked data that later packings of such materials share. Only what packing
// uses is here; like the procedural material and texture it stays out of the class registry, so
// nothing produces it from a file.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Textures/ProceduralTextureHooks.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class SubstanceArchive : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "SubstanceArchive";
    // Not in the class table: the id is answered by the object alone.
    static constexpr int kClassID = kSubstanceArchiveClassID;
    using Super = NamedObject;

    SubstanceArchive(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode) {}
    ~SubstanceArchive() override;
    int GetClassIDVirtual() const override { return kClassID; }

    // Allocated under the label and given an instance id.
    static SubstanceArchive* Create(std::vector<uint8_t> assemblyData, MemLabelId memLabel = kMemBaseObject);

    const uint8_t* GetBufferData() const { return m_AssemblyData.data(); }
    size_t GetBufferSize() const { return m_AssemblyData.size(); }
    // 1 while the package's bytes are in the linker of the packing in progress.
    uint8_t m_Pushed = 0;

    const uint8_t* GetLinkedData() const { return m_LinkedData; }
    bool HasLinkedData() const { return m_HasLinkedData; }
    // Keeps a copy of linked data, once; false (warned) when there is one already or no memory.
    bool SaveLinkedData(const void* data, size_t size);

private:
    std::vector<uint8_t> m_AssemblyData;
    uint8_t* m_LinkedData = nullptr; // 32-byte aligned, procedural label; its size is not kept
    bool m_HasLinkedData = false;
};
} // namespace Tarne
