/*
 * Feeds errors and warnings to a ShaderErrors list and checks the order, duplicate handling and
 * clearing through its public calls.
 */
#include "Runtime/GfxDevice/ShaderErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarne
{
namespace
{
// Flattens each entry to "line:message" in iteration order, so one comparison checks both content
// and sorting.
std::vector<std::string> Listed(const ShaderErrors& errors)
{
    std::vector<std::string> out;
    for (const ShaderErrors::ShaderError& e : errors.GetErrors())
        out.push_back(std::to_string(e.line) + ":" + e.message);
    return out;
}

TEST(ShaderErrors, OrderedByLineThenMessageAndDuplicatesOnALineDropped)
{
    ShaderErrors errors;
    errors.AddError("b", 7, false);
    errors.AddError("a", 7, false);
    // "ab" lands between "a" and "b", so messages compare as text and not by length.
    errors.AddError("ab", 7, false);
    errors.AddError("b", 7, true); // same line and message: not added again, even as a warning
    errors.AddError("b", -1, false);
    errors.AddError("b", 3, false);
    EXPECT_EQ(Listed(errors), (std::vector<std::string>{"-1:b", "3:b", "7:a", "7:ab", "7:b"}));
}

TEST(ShaderErrors, WarningsAloneAreNoErrorsAndClearKeepsMarkedEntries)
{
    ShaderErrors errors;
    EXPECT_FALSE(errors.HasErrors());
    errors.AddError("unused", 2, true);
    EXPECT_FALSE(errors.HasErrors());
    // The fourth argument marks the entry to survive Clear; it is an error, so HasErrors stays
    // true afterwards.
    errors.AddError("kept", 1, false, true);
    errors.AddError("dropped", 4, false);
    EXPECT_TRUE(errors.HasErrors());

    errors.Clear();
    EXPECT_EQ(Listed(errors), (std::vector<std::string>{"1:kept"}));
    EXPECT_TRUE(errors.HasErrors());
}
} // namespace
} // namespace Tarne
