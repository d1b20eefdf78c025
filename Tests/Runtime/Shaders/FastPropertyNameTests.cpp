#include "Runtime/Shaders/FastPropertyName.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Tarne
{
namespace
{
int Intern(const char* name)
{
    FastPropertyName id;
    id.Init(name);
    return id.index;
}

// Names unique to each test: the table is process-wide and ids are never reused.
TEST(FastPropertyName, OrdinaryNamesKeepTheirIdAndNewOnesCountUp)
{
    const int mainTex = Intern("FPN_MainTex");
    EXPECT_EQ(Intern("FPN_MainTex"), mainTex);
    const int next = Intern("FPN_Second");
    EXPECT_EQ(next, mainTex + 1);
    // Case matters, and the empty text is a name like any other.
    EXPECT_EQ(Intern("fpn_maintex"), next + 1);
    EXPECT_EQ(Intern(""), next + 2);
    EXPECT_EQ(Intern(""), next + 2);

    FastPropertyName second;
    second.index = next;
    EXPECT_STREQ(second.GetName(), "FPN_Second");
    EXPECT_FALSE(second.IsBuiltin());
}

TEST(FastPropertyName, BuiltinNamesCarryTheirKindAndReadBackAsThePrimaryName)
{
    struct Case
    {
        const char* name;
        uint32_t id;
        const char* readsBack;
    };
    const Case cases[] = {
        {"glstate_light1_diffuse", 0x40000001u, "tarne_LightColor1"},
        {"tarne_LightColor1", 0x40000001u, "tarne_LightColor1"},
        {"_glesFogParams", 0x40000075u, "_glesFogParams"},
        {"tarne_World2Shadow0", 0x80000005u, "_World2Shadow"},
        {"tarne_MatrixV", 0x80000000u, "tarne_MatrixV"},
        {"white", 0xC0000000u, "white"},
        {"tarne_RandomRotation16", 0xC000000Du, "tarne_RandomRotation16"},
    };
    const int before = Intern("FPN_BeforeBuiltins");
    for (const Case& c : cases)
    {
        FastPropertyName id(c.name);
        EXPECT_EQ(static_cast<uint32_t>(id.index), c.id) << c.name;
        EXPECT_TRUE(id.IsBuiltin()) << c.name;
        EXPECT_STREQ(id.GetName(), c.readsBack) << c.name;
    }
    EXPECT_TRUE(FastPropertyName("_Time").IsBuiltinVector());
    EXPECT_TRUE(FastPropertyName("_Projector").IsBuiltinMatrix());
    EXPECT_TRUE(FastPropertyName("bump").IsBuiltinTexEnv());
    EXPECT_EQ(FastPropertyName("bump").BuiltinIndex(), 7);
    // Per-draw matrices are set by the device for each draw, not through properties.
    EXPECT_FALSE(FastPropertyName("glstate_matrix_mvp").IsBuiltin());
    // Built-in names did not advance the ordinary counter (the per-draw matrix took one id).
    EXPECT_EQ(Intern("FPN_AfterBuiltins"), before + 2);
}

TEST(FastPropertyName, UnknownIdsReadBackAsNonInit)
{
    FastPropertyName none;
    EXPECT_STREQ(none.GetName(), "<noninit>");
    FastPropertyName never;
    never.index = 0x3FFFFFF0;
    EXPECT_STREQ(never.GetName(), "<noninit>");
    never.index = static_cast<int>(0x40000000u | 118u); // past the vector table
    EXPECT_STREQ(never.GetName(), "<noninit>");
}

TEST(FastPropertyName, CleanupForgetsTextsButNeverReusesIds)
{
    const int before = Intern("FPN_BeforeCleanup");
    FastPropertyName::Cleanup();
    FastPropertyName old;
    old.index = before;
    EXPECT_STREQ(old.GetName(), "<noninit>");
    EXPECT_EQ(Intern("FPN_AfterCleanup"), before + 1);
    EXPECT_EQ(Intern("white"), static_cast<int>(0xC0000000u));
    // A name asked for before the cleanup is a new name after it, not the id it had.
    EXPECT_EQ(Intern("FPN_BeforeCleanup"), before + 2);
}

TEST(FastPropertyName, TwoThreadsInterningTheSameNamesAgree)
{
    constexpr int kNames = 200;
    std::vector<int> ids[2];
    auto intern = [](std::vector<int>& out) {
        for (int i = 0; i < kNames; ++i)
            out.push_back(Intern(("FPN_Thread" + std::to_string(i)).c_str()));
    };
    std::thread loader(intern, std::ref(ids[0]));
    intern(ids[1]);
    loader.join();
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_EQ(std::set<int>(ids[0].begin(), ids[0].end()).size(), size_t(kNames));
}
} // namespace
} // namespace Tarne
