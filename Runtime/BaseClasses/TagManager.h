#pragma once
// Tags and layers: tag numbers and layer indices mapped to their names. The tables are global and
// outlive the TagManager object, which only reads and writes them with the global settings.

#include "Runtime/BaseClasses/GameManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne
{
inline constexpr uint32_t kFirstUserTag = 20000;
inline constexpr uint32_t kLastUserTag = 30000;
inline constexpr int kLayerCount = 32;
inline constexpr int kFirstUserLayer = 8;

class TagManager : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "TagManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;

    TagManager(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    bool ClassFlagQuery() const override { return true; }
    TARNE_DECLARE_TRANSFERS();

    // The serialized form: the user tags, then the 32 layer names under these field names.
    struct StoredForm
    {
        std::vector<std::string> tags;
        std::string layers[kLayerCount];
    };
    static std::string LayerFieldName(int index);
    // What writing stores: the user tags in number order, always ending in an empty name.
    static StoredForm CollectStoredForm();
    // What reading does: defaults, then the stored user tags and user layers (the stored
    // built-in layer names are not applied).
    static void ApplyStoredForm(const StoredForm& stored);

    static void RegisterDefaultTagsAndLayers();
    static void RegisterTag(uint32_t number, const std::string& name);
    static void RegisterLayer(int index, const std::string& name);
};

int StringToTag(const std::string& name);
const std::string& TagToString(uint32_t number);
int StringToLayer(const std::string& name);
const std::string& LayerToString(uint32_t index);
inline int GetDefaultLayer() { return 0; }
// Empties the tables (process end, tests).
void ClearTagsAndLayers();
} // namespace Tarne
