#pragma once
// A GoogleTest environment that starts the object model, with the classes a test executable
// registers beside the engine's, before its first test and stops it after its last.

#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

namespace Tarne::TestSupport
{
class ObjectModelEnvironment : public ::testing::Environment
{
public:
    explicit ObjectModelEnvironment(void (*registerClasses)()) : m_RegisterClasses(registerClasses) {}
    void SetUp() override { ASSERT_TRUE(StartObjectModel(m_RegisterClasses)); }
    void TearDown() override { StopObjectModel(); }

private:
    void (*m_RegisterClasses)();
};
} // namespace Tarne::TestSupport
