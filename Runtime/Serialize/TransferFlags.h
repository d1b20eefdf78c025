#pragma once
// The option word a visitor is created with and the meta-flag word each field is declared with.
// Both are part of the data: the option bits steer every class's transfer routine, and the meta
// flags are stored in type trees.

#include <cstdint>

namespace Tarne
{
// Options (one word per visitor).
enum TransferOptions : uint32_t
{
    kNoTransferOptions = 0,
    // References are stored as (file id, path id) and converted through the persistent manager;
    // without it a reference is stored as (instance id, 0).
    TransferOptionFileIDs = 0x1,
    // Type trees only: nodes flagged MetaFlagUnindexed get index -1.
    TransferOptionSkipUnindexed = 0x20,
    TransferOptionSerializedFileRead = 0x100,
    // An in-memory copy (cloning, serialized copies between objects).
    TransferOptionCopy = 0x4000,
    // Read on a loading thread: routines must not touch main-thread state.
    TransferOptionThreadedLoad = 0x800000,
    TransferOptionBuiltinResources = 0x1000000,
};

// Field meta flags. Only these bits have behaviour in the serialization core; the others are
// stored and inherited by nested fields.
enum TransferMetaFlags : uint32_t
{
    kNoTransferMetaFlags = 0,
    // Given to the internals of compound values (the "Array" of a string, m_FileID, m_PathID).
    kMetaFlagInternalField = 0x1,
    // An owned reference; dependency collection follows only these.
    MetaFlagStrongRef = 0x40,
    // Marks plain setting values (a manager's numbers, names and switches) in stored type trees.
    kMetaFlagPlainSetting = 0x800,
    MetaFlagUnindexed = 0x1000,
    // The stream is aligned to 4 bytes after this node.
    MetaFlagAlignAfter = 0x4000,
    // Some descendant carries MetaFlagAlignAfter; never inherited by a new child.
    MetaFlagChildAligns = 0x8000,
    // Set on the nodes of vector-like math values.
    kMetaFlagVectorValue = 0x200000,
};
} // namespace Tarne
