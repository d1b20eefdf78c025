#pragma once
// A native image filter that copies its source through a material multiplying every texel by a
// constant colour: a fixed-function pass, so that either GL ES device draws it.

#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Shaders/Assets/Material.h"

#include <string>

namespace Tarne::TestSupport
{
// The filter's shader text, tinting by (r, g, b) given as the shader language's numbers.
inline std::string TintShaderText(const char* r, const char* g, const char* b)
{
    return std::string("Shader \"Test/Tint\" { Properties { _MainTex (\"Scene\", 2D) = \"white\" {} } SubShader { Pass { "
                       "ZTest Always Cull Off ZWrite Off Fog { Mode Off } "
                       "SetTexture [_MainTex] { constantColor (") +
           r + ", " + g + ", " + b + ", 1) combine texture * constant } } } }";
}

// The material the filter draws with (set by the test) and the filter's calls so far.
struct TintFilter
{
    static inline Material* material = nullptr;
    static inline int calls = 0;

    static void Render(Component*, RenderTexture* source, RenderTexture* destination)
    {
        ++calls;
        Blit(source, destination, *material, -1, true);
    }
};
} // namespace Tarne::TestSupport
