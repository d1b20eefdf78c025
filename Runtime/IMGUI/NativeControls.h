#pragma once
// Labels, buttons and toggles run natively, so a script's most frequent controls cost one call
// each. They take ids, react to the mouse through the hot control and draw on repaint like any
// other control. Main thread only.

#include "Runtime/Utilities/Rectf.h"

namespace Tarne
{
class GUIState;
class GUIStyle;
struct GUIContent;

// The one native content that converted managed contents are written into; valid until the
// next conversion, so nothing may keep it.
GUIContent& GetSharedGUIContent();
// Releases the shared content's text (player shutdown).
void ReleaseSharedGUIContent();

constexpr int kButtonHint = 2001146706;

void DoLabel(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);
bool DoButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);
bool DoToggle(GUIState& state, const Rectf& rect, int id, bool value, const GUIContent& content,
              const GUIStyle& style);
} // namespace Tarne
