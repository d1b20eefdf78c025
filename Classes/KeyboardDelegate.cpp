/*
 * Keeps the state of a text input as plain view records and feeds it from host events. Show fills
 * the single-line or multi-line record, raises its toolbar and starts the host's text input;
 * HandleHostEvent then edits that record's text until Enter, Escape or a call to Hide ends the
 * session. Keyboard notifications move the input and toolbar in between. The free functions and
 * ScriptKeyboard go through one shared delegate, whose done and cancelled flags last until the
 * next Show, so the result can be read after the input has gone.
 */
#include "Classes/KeyboardDelegate.h"

#include "Classes/PlayerInterface.h"
#include "Runtime/Utilities/Logging.h"

#include <cmath>

namespace Tarne
{
namespace
{
// Holds the sole owner of the delegate. Resetting it in DestroyForTests leaves references from
// Instance or Initialize dangling.
std::unique_ptr<KeyboardDelegate>& Slot()
{
    static std::unique_ptr<KeyboardDelegate> instance;
    return instance;
}

// Lives outside the delegate, so it can be set before one exists and survives DestroyForTests.
float s_StatusBarHeight = 0.0f;
// No operation of the player sets it: the toolbar always shows with the input.
constexpr bool kHideInput = false;

// Host key codes (the desktop's numbering, which the headless host shares).
constexpr int kKeyBackspace = 8;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyKeypadEnter = 0x40000058;

constexpr int kReturnKeyDefault = 0;
constexpr int kReturnKeyDone = 9;

constexpr const char* kKeyboardSource = "Classes/UI/Keyboard";

// Removes one UTF-8 code point, not one byte. For "aé" (61 C3 A9) it pops A9, a continuation byte,
// then C3, and stops, leaving "a". A combining accent is its own code point and goes separately
// from its base letter. Empty text stays empty.
void EraseLastCharacter(std::string& text)
{
    while (!text.empty())
    {
        const unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80)
            break; // not a continuation byte: the character's first byte is gone
    }
}
} // namespace

KeyboardDelegate::KeyboardDelegate()
{
    m_TextView.frame = {0, 480, 480, 30};
    m_TextField.frame = {0, 0, 120, 30};
    m_ViewToolbar.frame = {0, 160, 320, 64};
    m_FieldToolbar.frame = {0, 160, 320, 64};
}

KeyboardDelegate& KeyboardDelegate::Initialize()
{
    std::unique_ptr<KeyboardDelegate>& slot = Slot();
    if (slot != nullptr)
    {
        LogMessageEntry("[KeyboardDelegate Initialize] called after creating keyboard", 0, kKeyboardSource, 87,
                        kLogModeAssert, 0, 0);
        return *slot;
    }
    // The constructor is private, so std::make_unique could not reach it.
    slot.reset(new KeyboardDelegate());
    return *slot;
}

KeyboardDelegate& KeyboardDelegate::Instance()
{
    std::unique_ptr<KeyboardDelegate>& slot = Slot();
    if (slot == nullptr)
        slot.reset(new KeyboardDelegate());
    return *slot;
}

KeyboardDelegate* KeyboardDelegate::Existing()
{
    return Slot().get();
}

void KeyboardDelegate::DestroyForTests()
{
    Slot().reset();
}

void KeyboardDelegate::SetStatusBarHeight(float height)
{
    s_StatusBarHeight = height;
}

void KeyboardDelegate::StartReorientation()
{
    KeyboardDelegate* keyboard = Existing();
    if (keyboard == nullptr || !keyboard->m_Active)
        return;
    // The single-line field needs no hiding of its own, as its toolbar carries it. m_Active stays
    // true, which is what lets FinishReorientation undo this.
    if (keyboard->m_Multiline)
        keyboard->Input().hidden = true;
    keyboard->m_Toolbar->hidden = true;
}

void KeyboardDelegate::FinishReorientation()
{
    KeyboardDelegate* keyboard = Existing();
    if (keyboard == nullptr || !keyboard->m_Active)
        return;
    if (keyboard->m_Multiline)
        keyboard->Input().hidden = false;
    keyboard->m_Toolbar->hidden = false;
    // The keyboard is laid out anew for the new orientation.
    keyboard->Input().firstResponder = false;
    keyboard->Input().firstResponder = true;
}

void KeyboardDelegate::Show(const KeyboardShowParam& param)
{
    // This must come before m_Multiline changes: Hide uses it to pick the input and toolbar to
    // take down, and would otherwise leave the old ones in the main view.
    if (m_Active)
        Hide();
    m_InitialText = param.text != nullptr ? param.text : "";
    m_Multiline = param.multiline;
    KeyboardView& input = Input();
    if (!m_Multiline)
        m_TextField.placeholder = param.placeholder != nullptr ? param.placeholder : "";
    input.text = m_InitialText;
    input.keyboardType = param.keyboardType;
    input.autocorrectionType = param.autocorrectionType;
    input.secure = param.secure;
    input.keyboardAppearance = param.keyboardAppearance;

    m_Toolbar = m_Multiline ? &m_ViewToolbar : &m_FieldToolbar;
    m_Toolbar->inMainView = true;
    if (m_Multiline)
        m_TextView.inMainView = true;
    m_HasInput = true;

    input.firstResponder = true;
    if (Host* host = Host::Current())
        host->BeginTextInput();
    // Cleared after the Hide above, which sets m_Done; in the reverse order a new input would
    // start out as done.
    m_Done = false;
    m_Canceled = false;
    m_Active = true;

    SetInputHidden(kHideInput);
    m_TextField.returnKeyType = m_InputHidden ? kReturnKeyDone : kReturnKeyDefault;
}

void KeyboardDelegate::Hide()
{
    KeyboardWillHide();
    if (m_HasInput)
    {
        Input().firstResponder = false;
        if (Host* host = Host::Current())
            host->EndTextInput();
    }
    if (m_Multiline)
        m_TextView.inMainView = false;
    m_Toolbar->inMainView = false;
    m_Done = true;
}

bool KeyboardDelegate::TextFieldShouldReturn()
{
    Hide();
    return true;
}

void KeyboardDelegate::TextInputDone()
{
    Hide();
}

// A cancelled input also counts as done, so a caller that polls IsDone has to ask IsCanceled to
// tell the two apart. The typed text stays in the view, but GetText returns the initial text.
void KeyboardDelegate::TextInputCancel()
{
    m_Canceled = true;
    Hide();
}

void KeyboardDelegate::KeyboardDidShow(const KeyboardShownInfo* info)
{
    if (info == nullptr || !m_HasInput)
        return;
    // Turns the centre into a top-left corner: a centre y of 400 with a height of 200 gives 300.
    PositionInput(info->bounds, info->centerX - info->bounds.width / 2.0f, info->centerY - info->bounds.height / 2.0f);
    m_Active = true;
}

void KeyboardDelegate::KeyboardWillHide()
{
    if (!m_HasInput)
        return;
    m_Toolbar->hidden = true;
    m_TextView.hidden = true;
    m_Active = false;
}

void KeyboardDelegate::KeyboardDidChangeFrame(const KeyboardRect& endFrame, float mainViewHeight)
{
    m_Active = true;
    // With a main view 480 high, a frame at y 480 deactivates the input, while one at 264
    // positions it. m_Done is left alone, so the session is not reported as finished.
    if (endFrame.y >= mainViewHeight)
    {
        // Below the visible area: a hardware keyboard took over.
        m_Active = false;
        m_Toolbar->hidden = true;
        m_TextView.hidden = true;
        return;
    }
    PositionInput(endFrame, endFrame.x, endFrame.y);
}

// Stacks the input upwards from the keyboard's top edge y. With y 300, the multi-line toolbar
// starts at 252 and a text view 100 high at 152. In the single-line case a status bar of 20 lifts
// the toolbar to 232, and a keyboard 320 wide leaves the field 166.
void KeyboardDelegate::PositionInput(const KeyboardRect& keyboard, float, float y)
{
    constexpr float kToolbarHeight = 48.0f;
    if (m_Multiline)
    {
        m_Toolbar->frame = {0.0f, y - kToolbarHeight, keyboard.width, kToolbarHeight};
        const float textHeight = PlayerGetScreenDPI() > 300.0f ? 75.0f : 100.0f;
        m_TextView.frame = {0.0f, y - kToolbarHeight - textHeight, keyboard.width, textHeight};
        m_TextView.hidden = false;
    }
    else
    {
        const float statusBar = std::trunc(s_StatusBarHeight);
        m_Toolbar->frame = {0.0f, y - kToolbarHeight - statusBar, keyboard.width, kToolbarHeight};
        m_TextField.frame.width = keyboard.width - 154.0f;
    }
    UpdateInputHidden();
}

void KeyboardDelegate::UpdateInputHidden()
{
    m_TextField.returnKeyType = m_InputHidden ? kReturnKeyDone : kReturnKeyDefault;
    m_Toolbar->hidden = m_InputHidden;
}

void KeyboardDelegate::SetInputHidden(bool hidden)
{
    m_InputHidden = hidden && !m_Multiline && ((m_KeyboardType >= 0 && m_KeyboardType <= 3) || m_KeyboardType == 7);
}

// While active it takes every key event, including keys it does nothing with, so they don't reach
// the caller as unhandled; pointer events return false. Enter and Escape deactivate the input on
// key down, so their key up is no longer taken here.
bool KeyboardDelegate::HandleHostEvent(const HostInputEvent& event)
{
    if (!m_Active)
        return false;
    switch (event.type)
    {
    case HostInputEvent::kText: Input().text += event.text; return true;
    case HostInputEvent::kKeyDown:
        if (event.key == kKeyReturn || event.key == kKeyKeypadEnter)
        {
            if (m_Multiline)
                TextInputDone();
            else
                TextFieldShouldReturn();
        }
        else if (event.key == kKeyEscape)
            TextInputCancel();
        else if (event.key == kKeyBackspace)
            EraseLastCharacter(Input().text);
        return true;
    case HostInputEvent::kKeyUp: return true;
    default: return false;
    }
}

std::string KeyboardDelegate::GetText() const
{
    return m_Canceled ? m_InitialText : Input().text;
}

void KeyboardDelegate::SetText(const std::string& text)
{
    Input().text = text;
}

void KeyboardShow(int type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                  const char* placeholder)
{
    KeyboardShowParam param;
    param.text = text;
    param.placeholder = placeholder;
    // Types outside 0..7 fall back to the default keyboard, so 12 becomes 0.
    param.keyboardType = type >= 0 && type <= 7 ? type : 0;
    param.autocorrectionType = autocorrection ? 0 : 1;
    param.keyboardAppearance = alert ? 1 : 0;
    param.multiline = multiline;
    param.secure = secure;
    // Show copies both strings, so the caller's pointers need to last just for this call.
    KeyboardDelegate::Instance().Show(param);
}

void KeyboardHide()
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->Hide();
}

void KeyboardSetText(const std::string& text)
{
    KeyboardDelegate::Instance().SetText(text);
}

std::string KeyboardGetText()
{
    return KeyboardDelegate::Instance().GetText();
}

// False before a delegate exists, and asking does not create one.
bool KeyboardIsDone()
{
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->IsDone();
}

// Shows the keyboard at once, replacing an input that is still active. The text is handed on but
// not kept here.
ScriptKeyboard::ScriptKeyboard(const std::string& text, const std::string& placeholder, int type, bool autocorrection,
                               bool multiline, bool secure, bool alert)
    : m_Type(type)
    , m_Placeholder(placeholder)
    , m_Autocorrection(autocorrection)
    , m_Multiline(multiline)
    , m_Secure(secure)
    , m_Alert(alert)
{
    KeyboardShow(m_Type, m_Autocorrection, m_Multiline, m_Secure, m_Alert, text.c_str(), m_Placeholder.c_str());
}

void ScriptKeyboard::SetActive(bool active)
{
    // Showing again starts from empty text, not from the text given at construction or typed
    // since.
    if (active)
        KeyboardShow(m_Type, m_Autocorrection, m_Multiline, m_Secure, m_Alert, "", m_Placeholder.c_str());
    else
        KeyboardHide();
}

namespace
{
std::string& CopyBuffer()
{
    static std::string buffer;
    return buffer;
}
} // namespace

std::string GetSystemCopyBuffer()
{
    return CopyBuffer();
}

void SetSystemCopyBuffer(const std::string& text)
{
    CopyBuffer() = text;
}
} // namespace Tarne
