#pragma once
// The seven shadow keywords shaders choose their shadow code by, switched in g_ShaderKeywords
// before casters are drawn, before receivers of a shadowed light are drawn, and back to "no
// shadows" after; whether the device can draw shadows at all. Main thread only.

#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace Tarne
{
// Built-in keyword ids, fixed by the registry's built-in order.
enum ShadowKeyword : ShaderKeyword
{
    kShadowKeywordOff = 5,
    kShadowKeywordDepth = 6,
    kShadowKeywordScreen = 7,
    kShadowKeywordCube = 8,
    kShadowKeywordSoft = 9,
    kShadowKeywordSplitSpheres = 10,
    kShadowKeywordNative = 11,
};

// lightType: 0 spot, 1 directional, 2 point; shadowType: 0 none, 1 hard, 2 soft. screen: the
// receivers read the shadow through the screen path (directional receivers of the forward loop).
void SetShadowKeywords(int lightType, int shadowType, bool screen, bool softAllowed);
void ResetShadowKeywords();
// Render textures, shader level 20, depth and cube render targets and some non-power-of-two
// support: true on the OpenGL ES 2.0 device, false on the 1.1 device (level 6).
bool SupportsShadows();
// "_ShadowProjectionParams": (0, near, far, 0) of the shadow view being drawn.
FastPropertyName GetShadowProjectionParamsName();
} // namespace Tarne
