#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/PlayerLoop.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
// A GUI whose repaint draws a text field that takes the keyboard when asked to.
class TextFieldGUI : public GUIServices
{
public:
    void Repaint() override
    {
        flagAtRepaint = GetInputManager()->textFieldInput;
        if (fieldTakesFocus)
            GetInputManager()->textFieldInput = true;
    }

    bool fieldTakesFocus = false;
    bool flagAtRepaint = true;
};

class PlayerRenderFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Input = CreateObject<InputManager>();
        GetManagerContext().SetManager(ManagerContext::kInputManager, m_Input);
    }
    void TearDown() override
    {
        ResetEngineServices();
        GetManagerContext().ForgetManager(m_Input);
        Object::DestroyAndUnregister(m_Input);
    }

    InputManager* m_Input = nullptr;
};

// The repaint clears the flag whichever GUI is installed, before that GUI sees the repaint.
TEST_F(PlayerRenderFrameTest, RepaintClearsTheTextFieldFlagBeforeTheGUIDraws)
{
    m_Input->textFieldInput = true;
    PlayerRenderFrame();
    EXPECT_FALSE(m_Input->textFieldInput) << "null GUI";

    for (bool takesFocus : {false, true})
    {
        TextFieldGUI gui;
        gui.fieldTakesFocus = takesFocus;
        EngineServices services{};
        services.gui = &gui;
        SetEngineServices(services);
        m_Input->textFieldInput = true;
        PlayerRenderFrame();
        EXPECT_FALSE(gui.flagAtRepaint) << takesFocus;
        EXPECT_EQ(m_Input->textFieldInput, takesFocus);
    }
}
} // namespace
} // namespace Tarne
