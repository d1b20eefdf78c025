/*
 * Checks the input event as a value: what a new one holds, and how copying and assigning treat its
 * command name. The name is the one field with its own storage, so the tests compare pointers,
 * destroy the source and assign in each direction.
 */
#include "Runtime/Input/InputEvent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace Tarne
{
namespace
{
TEST(InputEvent, NewRecordIsIgnoredTypeAndZero)
{
    const InputEvent event;
    // Compared with the plain number, so renumbering the event types fails here.
    EXPECT_EQ(event.type, 11);
    EXPECT_EQ(event.mousePosition.x, 0.0f);
    EXPECT_EQ(event.delta.y, 0.0f);
    EXPECT_EQ(event.button, 0);
    EXPECT_EQ(event.modifiers, 0);
    EXPECT_EQ(event.pressure, 0.0f);
    EXPECT_EQ(event.clickCount, 0);
    EXPECT_EQ(event.character, 0);
    EXPECT_EQ(event.keyCode, 0);
    EXPECT_EQ(event.GetCommandName(), nullptr);
}

TEST(InputEvent, CopyOwnsItsCommandName)
{
    auto original = std::make_unique<InputEvent>();
    original->type = InputEvent::kMouseDrag;
    original->mousePosition = Vector2f(4.0f, 5.0f);
    original->clickCount = 2;
    original->keyCode = 273;
    original->SetCommandName("Copy");
    const InputEvent copy(*original);
    EXPECT_NE(copy.GetCommandName(), original->GetCommandName());
    // Destroying the source first shows that the copy doesn't read its name from the source's
    // storage.
    original.reset();
    ASSERT_NE(copy.GetCommandName(), nullptr);
    EXPECT_STREQ(copy.GetCommandName(), "Copy");
    EXPECT_EQ(copy.type, InputEvent::kMouseDrag);
    EXPECT_EQ(copy.mousePosition.y, 5.0f);
    EXPECT_EQ(copy.clickCount, 2);
    EXPECT_EQ(copy.keyCode, 273);
}

TEST(InputEvent, AssigningReplacesOrDropsTheCommandName)
{
    InputEvent target;
    target.SetCommandName("Paste");
    InputEvent withoutName;
    withoutName.button = 1;
    target = withoutName;
    EXPECT_EQ(target.GetCommandName(), nullptr);
    EXPECT_EQ(target.button, 1);

    InputEvent named;
    named.SetCommandName("SelectAll");
    target = named;
    EXPECT_STREQ(target.GetCommandName(), "SelectAll");
    // Self-assignment must not release the name before copying it.
    target = target;
    EXPECT_STREQ(target.GetCommandName(), "SelectAll");
    // Using an event turns its type into 12 whatever it was before.
    target.Use();
    EXPECT_EQ(target.type, 12);
}
} // namespace
} // namespace Tarne
