#pragma once
// What the build contains: its levels, the engine version the data was built with, the
// serialization hashes of the built classes and a few build-wide switches. Maps level indices to
// the file names the loader opens ("mainData" for level 0, "level%d" for the others) and level
// names to indices. Main thread only.

#include "Runtime/BaseClasses/GameManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne
{
class BuildSettings : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "BuildSettings";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;

    // One entry of the class-hash map, stored as a pair.
    struct ClassHash
    {
        static constexpr std::string_view kTypeName = "pair";
        int32_t classID = 0;
        uint32_t hash = 0;
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer)
        {
            transfer.TransferWithTypeString(classID, "first", "int", 0);
            transfer.Transfer(hash, "second");
        }
    };

    BuildSettings(MemLabelId memLabel, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }

    // Rebuilds the level file names and the numeric version.
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    // Empty when index is out of range.
    std::string GetLevelPathName(int index) const;
    // The level name without folder and extension; empty when out of range.
    std::string GetLevelName(int index) const;
    // The first level whose bare name equals name, ignoring letter case; -1 when none.
    int GetLevelIndexFromName(const std::string& name) const;
    int GetLevelIndexByName(const std::string& name) const { return GetLevelIndexFromName(name); }
    int GetLevelCount() const { return static_cast<int>(m_LevelFileNames.size()); }
    // 0 for a class without a recorded hash.
    uint32_t GetClassHash(int classID) const;
    // Keeps the map sorted by class id.
    void SetClassHash(int classID, uint32_t hash);
    const std::vector<ClassHash>& GetClassHashes() const { return m_RuntimeClassHashes; }

    uint32_t GetNumericVersion() const { return m_NumericVersion; }
    const std::string& GetVersion() const { return m_Version; }
    void SetVersion(const std::string& version);
    const std::vector<std::string>& GetLevels() const { return levels; }
    const std::vector<std::string>& GetLevelFileNames() const { return m_LevelFileNames; }

    std::vector<std::string> levels; // level names as built (typically paths)

    // Switches; memory order. The unnamed ones are stored and otherwise unused by the player.
    bool flag1 = true;
    bool flag2 = true;
    bool flag3 = true;
    bool enableDynamicBatching = true;
    bool flag4 = false;
    bool flag5 = false;
    bool flag6 = false;
    bool flag7 = false;
    bool flag8 = true;
    bool flag9 = true;
    bool isDebugBuild = true;
    bool usesOnMouseEvents = true;
    std::string buildTag; // stored and unused

private:
    std::vector<std::string> m_LevelFileNames; // computed after load
    std::vector<ClassHash> m_RuntimeClassHashes; // sorted by class id, one entry per id
    uint32_t m_NumericVersion = 0;
    std::string m_Version = "1.6.0";
};

// The manager in its slot (checked access); null when none is loaded.
BuildSettings* GetBuildSettings();
// The slot without the check.
BuildSettings* FindBuildSettings();
} // namespace Tarne
