/*
 * Checks how boolean preferences map to stored text, using an in-memory map as the store. The
 * fixture empties the map and installs the store before each test, then removes it, so no test
 * sees another's values. The map is also read and written directly, which lets a test check the
 * stored text apart from the read path.
 */
#include "Runtime/Utilities/BoolPreferences.h"

#include <gtest/gtest.h>

#include <map>

namespace Tarne
{
namespace
{
// A preference store in memory standing in for the platform's.
std::map<std::string, std::string> g_Prefs;

std::string GetString(const std::string& key, const std::string& defaultValue)
{
    // A missing key and an empty value both give the default, so a caller cannot tell them apart.
    const auto it = g_Prefs.find(key);
    return it == g_Prefs.end() || it->second.empty() ? defaultValue : it->second;
}

bool SetString(const std::string& key, const std::string& value)
{
    g_Prefs[key] = value;
    return true;
}

const PreferenceStoreAccess kStore{&GetString, &SetString};

class BoolPreferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Prefs.clear();
        SetPreferenceStore(&kStore);
    }
    void TearDown() override { SetPreferenceStore(nullptr); }
};
} // namespace

TEST_F(BoolPreferences, StoredTextDecidesOnlyWhenExactlyYesOrNo)
{
    struct Case
    {
        const char* stored; // null: key missing
        bool defaultValue;
        bool expected;
    };
    // Each default is chosen to expose a looser parser: "No" with default true must stay true,
    // where a case-blind match would give false.
    const Case cases[] = {
        {"yes", false, true}, {"no", true, false},  {"YES", false, false}, {"No", true, true},
        {"", true, true},     {"1", false, false},  {nullptr, true, true}, {nullptr, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(missing)");
        // Without this the null rows would find the text left by the row before.
        g_Prefs.clear();
        if (c.stored != nullptr)
            g_Prefs["StatsDone"] = c.stored;
        EXPECT_EQ(GetBoolPref("StatsDone", c.defaultValue), c.expected);
    }
}

TEST_F(BoolPreferences, SetStoresYesOrNoAndReadsBack)
{
    SetBoolPref("StatsDone", true);
    EXPECT_EQ(g_Prefs["StatsDone"], "yes");
    EXPECT_TRUE(GetBoolPref("StatsDone", false));
    SetBoolPref("StatsDone", false);
    EXPECT_EQ(g_Prefs["StatsDone"], "no");
    EXPECT_FALSE(GetBoolPref("StatsDone", true));
}

TEST_F(BoolPreferences, WithoutAStoreDefaultsAndStoresNothing)
{
    // Undoes what SetUp installed; the map then shows whether the write still reached the old
    // store.
    SetPreferenceStore(nullptr);
    SetBoolPref("StatsDone", true);
    EXPECT_TRUE(g_Prefs.empty());
    EXPECT_TRUE(GetBoolPref("StatsDone", true));
    EXPECT_FALSE(GetBoolPref("StatsDone", false));
}
} // namespace Tarne
