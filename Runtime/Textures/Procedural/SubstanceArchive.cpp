/*
 * Creates package objects and keeps one copy of their linked data, which lives until the archive
 * is destroyed.
 */
#include "Runtime/Textures/Procedural/SubstanceArchive.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <cstring>

namespace Tarne
{
SubstanceArchive::~SubstanceArchive()
{
    if (m_LinkedData != nullptr)
        TARNE_FREE(kMemSubstance, m_LinkedData);
}

SubstanceArchive* SubstanceArchive::Create(std::vector<uint8_t> assemblyData, MemLabelId memLabel)
{
    SubstanceArchive* archive = TARNE_NEW(SubstanceArchive, memLabel)(memLabel, CreateNormal);
    Object::AllocateInstanceID(archive);
    archive->m_AssemblyData = std::move(assemblyData);
    return archive;
}

// The first save wins, so a pointer from GetLinkedData stays valid for the archive's lifetime. The
// caller keeps ownership of its own buffer.
bool SubstanceArchive::SaveLinkedData(const void* data, size_t size)
{
    if (m_HasLinkedData)
    {
        WarningAtLine("Trying to save linked substance data to a package that already has it", __LINE__,
                      GetInstanceID());
        return false;
    }
    uint8_t* block = static_cast<uint8_t*>(TARNE_MALLOC_NULL(kMemSubstance, size, 32));
    if (block == nullptr)
    {
        WarningAtLine("Could not allocate memory for a Substance package linked data", __LINE__, GetInstanceID());
        // Nothing has been changed yet, so a later call may try again.
        return false;
    }
    std::memcpy(block, data, size);
    m_LinkedData = block;
    // Set only after the copy succeeded, so true means the block is filled.
    m_HasLinkedData = true;
    return true;
}
} // namespace Tarne
