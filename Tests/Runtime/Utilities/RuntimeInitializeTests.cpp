/*
 * Checks the table of start-up and shutdown callbacks: the order they run in, its limit, and
 * registration from a static object. The callbacks are plain functions without arguments, so they
 * report through the shared string s_Calls, which each test clears before the run it wants to
 * observe.
 */
#include "Runtime/Utilities/RuntimeInitialize.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarne
{
namespace
{
std::string s_Calls;
// Lets an initialiser reach the table that is running it. It points at a local of the first test,
// so it is valid only during that test.
RuntimeInitializeTable* s_Table = nullptr;

void InitA() { s_Calls += "+a"; }
void InitB() { s_Calls += "+b"; }
void InitC() { s_Calls += "+c"; }
void CleanA() { s_Calls += "-a"; }
void CleanB() { s_Calls += "-b"; }
void CleanC() { s_Calls += "-c"; }
void InitBRegistersC()
{
    InitB();
    s_Table->Register(&InitC, &CleanC);
}

TEST(RuntimeInitialize, InitialisersRunInOrderAndCleanupsInReverse)
{
    RuntimeInitializeTable table;
    s_Table = &table;
    s_Calls.clear();
    table.Register(&InitA, &CleanA);
    table.Register(nullptr, &CleanB); // either half may be null
    // Here the table grows while ExecuteInitialize is walking it, so the walk has to notice
    // entries added after it began.
    table.Register(&InitBRegistersC, nullptr);
    table.ExecuteInitialize();
    EXPECT_EQ(s_Calls, "+a+b+c"); // a pair registered by an initialiser runs as well
    s_Calls.clear();
    table.ExecuteCleanup();
    EXPECT_EQ(s_Calls, "-c-b-a");
}

TEST(RuntimeInitialize, FullTableRefusesTheNextRegistration)
{
    RuntimeInitializeTable table;
    for (int i = 0; i < RuntimeInitializeTable::kCapacity; ++i)
        ASSERT_TRUE(table.Register(&InitA, &CleanA));

    TestSupport::LogCapture capture;
    EXPECT_FALSE(table.Register(&InitB, &CleanB));
    EXPECT_EQ(table.Count(), RuntimeInitializeTable::kCapacity);
    EXPECT_TRUE(capture.Contains("Too many runtime initialize callbacks registered"));

    s_Calls.clear();
    table.ExecuteCleanup();
    // The refused pair must not be stored in part: its cleanup may not show up in the trace.
    EXPECT_EQ(s_Calls.find("-b"), std::string::npos);
}

void RecordStatic() { s_Calls += "+static"; }
// The constructor registers the pair during static initialisation, before the tests start, so the
// engine's table must already be usable then.
RuntimeInitializeRegistration s_StaticRegistration(&RecordStatic, nullptr);

TEST(RuntimeInitialize, StaticRegistrationReachesTheEngineTable)
{
    s_Calls.clear();
    ExecuteRuntimeInitializeCallbacks();
    EXPECT_NE(s_Calls.find("+static"), std::string::npos);
    ExecuteRuntimeCleanupCallbacks();
}
} // namespace
} // namespace Tarne
