#pragma once
// The on-screen keyboard: one process-wide delegate owning a single-line text field carried by
// a toolbar above the keyboard and a multi-line text view above its own toolbar, both with Done
// and Cancel. On this platform the keyboard is the host's text input: typed text goes to the
// input in use, Enter is Done, Escape is Cancel. Only one input is ever on screen. Main thread.

#include "Classes/Host/Host.h"

#include <memory>
#include <string>

namespace Tarne
{
struct KeyboardRect
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// What the delegate keeps of one of its platform views.
struct KeyboardView
{
    KeyboardRect frame;
    bool hidden = true;
    bool inMainView = false; // added to the application's main view
    bool firstResponder = false;
    std::string text;
    std::string placeholder;
    int keyboardType = 0;
    int autocorrectionType = 0;
    int keyboardAppearance = 0;
    bool secure = false;
    int returnKeyType = 0; // 0 default, 9 done
};

struct KeyboardShowParam
{
    const char* text = nullptr; // null shows an empty input
    const char* placeholder = nullptr;
    int keyboardType = 0;       // the platform's: 0 default .. 7 e-mail address
    int autocorrectionType = 0; // 0 default, 1 none
    int keyboardAppearance = 0; // 0 default, 1 alert
    bool multiline = false;
    bool secure = false;
};

// What the platform says of its keyboard when it shows: its centre and bounds.
struct KeyboardShownInfo
{
    float centerX = 0.0f, centerY = 0.0f;
    KeyboardRect bounds;
};

class KeyboardDelegate
{
public:
    // Creates the one instance; a second call is an assertion failure that keeps the first.
    static KeyboardDelegate& Initialize();
    // Creates it on first use.
    static KeyboardDelegate& Instance();
    // Null until created.
    static KeyboardDelegate* Existing();
    static void StartReorientation();
    static void FinishReorientation();
    // The height of the status bar in points; a desktop has none.
    static void SetStatusBarHeight(float height);
    // Tests start from no keyboard.
    static void DestroyForTests();

    void Show(const KeyboardShowParam& param);
    void Hide();
    bool TextFieldShouldReturn();
    void TextInputDone();
    void TextInputCancel();

    // Platform keyboard notifications. info null: a notification without its details.
    void KeyboardDidShow(const KeyboardShownInfo* info);
    void KeyboardWillHide();
    // endFrame in the main view's coordinates; the main view is mainViewHeight high.
    void KeyboardDidChangeFrame(const KeyboardRect& endFrame, float mainViewHeight);
    void PositionInput(const KeyboardRect& keyboard, float x, float y);

    // The host's text input while the keyboard is on screen; false when the event is not ours.
    bool HandleHostEvent(const HostInputEvent& event);

    // The initial text after Cancel, else the text of the input in use.
    std::string GetText() const;
    void SetText(const std::string& text);

    bool IsActive() const { return m_Active; }
    bool IsDone() const { return m_Done; }
    bool IsCanceled() const { return m_Canceled; }
    bool IsMultiline() const { return m_Multiline; }
    const KeyboardView& TextView() const { return m_TextView; }
    const KeyboardView& TextField() const { return m_TextField; }
    // The toolbar of the input in use.
    const KeyboardView& Toolbar() const { return *m_Toolbar; }

private:
    KeyboardDelegate();
    void SetInputHidden(bool hidden);
    void UpdateInputHidden();
    KeyboardView& Input() { return m_Multiline ? m_TextView : m_TextField; }
    const KeyboardView& Input() const { return m_Multiline ? m_TextView : m_TextField; }

    KeyboardView m_TextView;
    KeyboardView m_ViewToolbar;
    KeyboardView m_TextField;
    KeyboardView m_FieldToolbar;
    KeyboardView* m_Toolbar = &m_FieldToolbar;
    bool m_HasInput = false; // an input has been shown at least once
    std::string m_InitialText;
    int m_KeyboardType = 0; // never assigned: only the inputs carry the shown type
    bool m_InputHidden = false;
    bool m_Multiline = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
};

// The engine's keyboard options to the platform's: types 0..7 map to themselves, autocorrection
// on to 0 and off to 1, the alert appearance to 1 and the default to 0.
void KeyboardShow(int type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                  const char* placeholder);
// Never creates the delegate.
void KeyboardHide();
void KeyboardSetText(const std::string& text);
std::string KeyboardGetText();
bool KeyboardIsDone();

// The native object behind a script's keyboard: its options, so that it can be shown again.
class ScriptKeyboard
{
public:
    ScriptKeyboard(const std::string& text, const std::string& placeholder, int type, bool autocorrection,
                   bool multiline, bool secure, bool alert);
    void SetActive(bool active);
    std::string GetText() const { return KeyboardGetText(); }
    void SetText(const std::string& text) { KeyboardSetText(text); }
    bool IsDone() const { return KeyboardIsDone(); }

private:
    int m_Type;
    std::string m_Placeholder;
    bool m_Autocorrection, m_Multiline, m_Secure, m_Alert;
};

// The GUI's copy buffer: one process-wide text; the desktop clipboard is not used.
std::string GetSystemCopyBuffer();
void SetSystemCopyBuffer(const std::string& text);
} // namespace Tarne
