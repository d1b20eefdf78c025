/*
 * Holds the build's level list, version and table of class hashes. One level index serves both
 * levels, the names as built, and m_LevelFileNames, the file names that AwakeFromLoad derives, so
 * AwakeFromLoad has to follow Transfer before the file names are used. The hash table stays sorted
 * by class id with no id twice: Transfer restores that after reading, SetClassHash keeps it and
 * GetClassHash searches by it. m_NumericVersion is derived from the version text again after
 * loading and in SetVersion.
 */
#include "Runtime/Misc/BuildSettings.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>

namespace Tarne
{
namespace
{
std::string BareLevelName(const std::string& level)
{
    // Scenes/Town.level gives Town, so callers name a level without its folder or extension.
    return DeletePathNameExtension(GetLastPathNameComponent(level));
}

bool ByClassID(const BuildSettings::ClassHash& a, const BuildSettings::ClassHash& b)
{
    return a.classID < b.classID;
}
} // namespace

BuildSettings::BuildSettings(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode)
{
    m_NumericVersion = VersionStringToNumber(m_Version.c_str());
}

template <class TransferFunction>
void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(levels, "levels");
    transfer.Transfer(flag1, "flag1");
    transfer.Transfer(flag2, "flag2");
    transfer.Transfer(flag4, "flag4");
    transfer.Transfer(flag5, "flag5");
    transfer.Transfer(flag6, "flag6");
    transfer.Transfer(flag7, "flag7");
    transfer.Transfer(flag8, "flag8");
    transfer.Transfer(flag9, "flag9");
    transfer.Transfer(flag3, "flag3");
    transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(isDebugBuild, "isDebugBuild");
    transfer.Transfer(usesOnMouseEvents, "usesOnMouseEvents");
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
    transfer.Align();
    transfer.Transfer(buildTag, "buildTag");
    transfer.Align();
    transfer.TransferWithTypeString(m_RuntimeClassHashes, "runtimeClassHashes", "map", 0);
    if constexpr (TransferFunction::IsReading())
    {
        // Lookups search the map: a file's entries may come in any order or repeat an id.
        std::stable_sort(m_RuntimeClassHashes.begin(), m_RuntimeClassHashes.end(), &ByClassID);
        // unique keeps the first of equal ids, and the stable sort left those in file order: (5,
        // a), (3, b), (5, c) ends as (3, b), (5, a).
        m_RuntimeClassHashes.erase(
            std::unique(m_RuntimeClassHashes.begin(), m_RuntimeClassHashes.end(),
                        [](const ClassHash& a, const ClassHash& b) { return a.classID == b.classID; }),
            m_RuntimeClassHashes.end());
    }
}

TARNE_IMPLEMENT_TRANSFERS(BuildSettings)

void BuildSettings::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    m_LevelFileNames = levels;
    if (m_LevelFileNames.empty())
    {
        // A build without levels has level 0 with an empty name.
        m_LevelFileNames.push_back("mainData");
        levels.push_back(std::string());
    }
    else
    {
        // Index 0 is mainData and the numbering starts after it: three levels give mainData,
        // level0, level1.
        m_LevelFileNames[0] = "mainData";
        for (size_t k = 1; k < m_LevelFileNames.size(); ++k)
            m_LevelFileNames[k] = Format("level%d", static_cast<int>(k - 1));
    }
    // Reading may have replaced m_Version, which leaves the number from the constructor stale.
    m_NumericVersion = VersionStringToNumber(m_Version.c_str());
}

void BuildSettings::SetVersion(const std::string& version)
{
    m_Version = version;
    m_NumericVersion = VersionStringToNumber(m_Version.c_str());
}

std::string BuildSettings::GetLevelPathName(int index) const
{
    if (index < 0 || index >= GetLevelCount())
        return std::string();
    return m_LevelFileNames[static_cast<size_t>(index)];
}

std::string BuildSettings::GetLevelName(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= levels.size())
        return std::string();
    return BareLevelName(levels[static_cast<size_t>(index)]);
}

int BuildSettings::GetLevelIndexFromName(const std::string& name) const
{
    // The first match wins, ignoring case. Only the stored names are stripped; the name passed in
    // is compared as given.
    for (size_t i = 0; i < levels.size(); ++i)
        if (StrICmp(BareLevelName(levels[i]).c_str(), name.c_str()) == 0)
            return static_cast<int>(i);
    return -1;
}

uint32_t BuildSettings::GetClassHash(int classID) const
{
    const ClassHash key{classID, 0};
    const auto found = std::lower_bound(m_RuntimeClassHashes.begin(), m_RuntimeClassHashes.end(), key, &ByClassID);
    // lower_bound gives the first id not below the key, which may be another class or the end;
    // both give 0, the same as a recorded 0.
    return found != m_RuntimeClassHashes.end() && found->classID == classID ? found->hash : 0;
}

void BuildSettings::SetClassHash(int classID, uint32_t hash)
{
    const ClassHash entry{classID, hash};
    const auto found = std::lower_bound(m_RuntimeClassHashes.begin(), m_RuntimeClassHashes.end(), entry, &ByClassID);
    // found is also the place that keeps the order: with ids 3 and 7, id 5 goes in before 7.
    if (found != m_RuntimeClassHashes.end() && found->classID == classID)
        found->hash = hash;
    else
        m_RuntimeClassHashes.insert(found, entry);
}

BuildSettings* GetBuildSettings()
{
    return dynamic_pptr_cast<BuildSettings>(GetManagerContext().GetManagerChecked(ManagerContext::kBuildSettings));
}

BuildSettings* FindBuildSettings()
{
    // CheckClassCompatibility takes null from here to mean that no hashes are known, and passes
    // every class.
    return dynamic_pptr_cast<BuildSettings>(GetManagerContext().FindManager(ManagerContext::kBuildSettings));
}
} // namespace Tarne
