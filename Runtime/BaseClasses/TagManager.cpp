/*
 * Keeps the global tables that translate tags and layers between names and numbers, and loads and
 * saves them through TagManager. The tables belong to the program, not to a TagManager object, so
 * the free lookup functions work without one. Reading clears them, registers the built-in entries
 * again and then adds the user entries from the file; writing collects a StoredForm from them.
 */
#include "Runtime/BaseClasses/TagManager.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <map>

namespace Tarne
{
namespace
{
struct TagTables
{
    std::map<std::string, uint32_t> tagByName;
    std::map<uint32_t, std::string> nameByTag;
    std::string layerNames[kLayerCount];
    std::map<std::string, int> layerByName;
};

TagTables& Tables()
{
    // Built on first use, so lookups and registration work however early they are called.
    static TagTables tables;
    return tables;
}

const std::string s_Empty;

void LogWithManager(const std::string& message, int line)
{
    // The manager slot may still be empty while names are registered; the message then carries
    // instance id 0.
    Object* manager = GetManagerContext().FindManager(ManagerContext::kTagManager);
    LogAtLine(message, line, manager != nullptr ? manager->GetInstanceID() : 0);
}
} // namespace

void ClearTagsAndLayers()
{
    TagTables& t = Tables();
    t.tagByName.clear();
    t.nameByTag.clear();
    t.layerByName.clear();
    for (std::string& name : t.layerNames)
        name.clear();
}

void TagManager::RegisterDefaultTagsAndLayers()
{
    // Registration keeps existing entries, so without clearing first a second call would report
    // every default as a duplicate.
    ClearTagsAndLayers();
    const std::pair<uint32_t, const char*> tags[] = {{0, "Untagged"},   {1, "Respawn"},        {2, "Finish"},
                                                     {3, "EditorOnly"}, {5, "MainCamera"},     {7, "GameController"},
                                                     {6, "Player"}};
    for (const auto& [number, name] : tags)
        RegisterTag(number, name);
    RegisterLayer(0, "Default");
    RegisterLayer(1, "TransparentFX");
    RegisterLayer(2, "Ignore Raycast");
    RegisterLayer(4, "Water");
}

void TagManager::RegisterTag(uint32_t number, const std::string& name)
{
    TagTables& t = Tables();
    // The first registration wins in both maps, each checked on its own. After the defaults,
    // RegisterTag(9, "Player") logs, StringToTag("Player") stays 6, yet TagToString(9) gives
    // "Player". Empty names may repeat silently because unnamed entries share them.
    if (!t.tagByName.emplace(name, number).second && !name.empty())
        LogWithManager("Default GameObject Tag: " + name + " already registered", __LINE__);
    if (!t.nameByTag.emplace(number, name).second)
        LogWithManager("Default GameObject Tag for name: " + name + " already registered", __LINE__);
}

void TagManager::RegisterLayer(int index, const std::string& name)
{
    // The unsigned cast turns a negative index into a huge one, so one comparison rejects both
    // ends.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(kLayerCount))
        return;
    TagTables& t = Tables();
    if (!t.layerByName.emplace(name, index).second && !name.empty())
        LogWithManager("Default GameObject BitMask: " + name + " already registered", __LINE__);
    // An empty slot counts as free; a named one keeps its name and the attempt is logged.
    std::string& slot = t.layerNames[index];
    if (slot.empty())
        slot = name;
    else
        LogWithManager("Default GameObject BitMask for name: " + name + " already registered", __LINE__);
}

std::string TagManager::LayerFieldName(int index)
{
    return Format(index < kFirstUserLayer ? "Builtin Layer %d" : "User Layer %d", index);
}

TagManager::StoredForm TagManager::CollectStoredForm()
{
    StoredForm stored;
    const TagTables& t = Tables();
    // Only the user range is stored, in ascending number order; built-in tags come from the
    // defaults on reading.
    for (auto it = t.nameByTag.lower_bound(kFirstUserTag); it != t.nameByTag.end() && it->first <= kLastUserTag; ++it)
        stored.tags.push_back(it->second);
    // The list always ends in an empty name. That entry is registered on reading too, so the next
    // write finds it and adds no second one.
    if (stored.tags.empty() || !stored.tags.back().empty())
        stored.tags.emplace_back();
    for (int i = 0; i < kLayerCount; ++i)
        stored.layers[i] = t.layerNames[i];
    return stored;
}

void TagManager::ApplyStoredForm(const StoredForm& stored)
{
    RegisterDefaultTagsAndLayers();
    // A tag's number comes from its position: entry 0 becomes kFirstUserTag, entry 2 kFirstUserTag
    // + 2.
    for (size_t i = 0; i < stored.tags.size(); ++i)
        RegisterTag(kFirstUserTag + static_cast<uint32_t>(i), stored.tags[i]);
    // Stored built-in layer names are ignored, since the defaults have already filled those slots.
    for (int j = kFirstUserLayer; j < kLayerCount; ++j)
        RegisterLayer(j, stored.layers[j]);
}

// The object holds nothing: writing stores the global tables, reading replaces them.
template <class TransferFunction>
void TagManager::Transfer(TransferFunction& transfer)
{
    constexpr uint32_t kTagListMetaFlags = 0x800;
    constexpr uint32_t kBuiltinLayerMetaFlags = 0x10;
    Super::Transfer(transfer);
    StoredForm stored;
    if (transfer.IsWriting())
        stored = CollectStoredForm();
    transfer.Transfer(stored.tags, "tags", kTagListMetaFlags);
    // Each layer is a separate field whose name contains its index, such as "Builtin Layer 0", so
    // changing the format changes the stored field names.
    for (int i = 0; i < kLayerCount; ++i)
        transfer.Transfer(stored.layers[i], LayerFieldName(i).c_str(), i < kFirstUserLayer ? kBuiltinLayerMetaFlags : 0);
    if (transfer.IsReading())
        ApplyStoredForm(stored);
}
TARNE_IMPLEMENT_TRANSFERS(TagManager)

int StringToTag(const std::string& name)
{
    // Unknown names give -1, because 0 is the valid tag "Untagged".
    auto it = Tables().tagByName.find(name);
    return it != Tables().tagByName.end() ? static_cast<int>(it->second) : -1;
}

const std::string& TagToString(uint32_t number)
{
    // The reference points into the table, so copy the name if it must outlive the next clear or
    // load.
    auto it = Tables().nameByTag.find(number);
    return it != Tables().nameByTag.end() ? it->second : s_Empty;
}

int StringToLayer(const std::string& name)
{
    auto it = Tables().layerByName.find(name);
    return it != Tables().layerByName.end() ? it->second : -1;
}

const std::string& LayerToString(uint32_t index)
{
    if (index >= static_cast<uint32_t>(kLayerCount))
    {
        ErrorAtLine("Layer index out of bounds", __LINE__);
        return s_Empty;
    }
    return Tables().layerNames[index];
}
} // namespace Tarne
