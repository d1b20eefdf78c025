#pragma once
// The list of objects a level needs from its shared-assets file (path id 1 of that file); the
// background loader reads them before the level itself.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <vector>

namespace Tarne
{
class PreloadData : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "PreloadData";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;

    PreloadData(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    bool ClassFlagQuery() const override { return true; }
    TARNE_DECLARE_TRANSFERS();

    std::vector<PPtr<Object>> m_Assets;
};
} // namespace Tarne
