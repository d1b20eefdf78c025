#pragma once
// GPU program objects and the recognition of program texts by their kind prefix. Compiled shaders
// carry one text per target platform; only "!!GLES" texts become programs on the OpenGL ES 2.0
// device, every other known kind is recognised and skipped, and a text of no known kind is
// reported. The ES 2.0 GLSL program class lives above this module and is reached through the
// factory it installs (SetGLESGpuProgramFactory).

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <string>

namespace Tarne
{
class ShaderErrors;
class SubProgram;

// What a program object is; set by the subclass that builds it.
enum GpuProgramKind : int32_t
{
    kGpuProgramNone = -1,
    kGpuProgramGLSLES = 6,
};

// Renderer kinds the recognition tests besides the two devices'. They have no device here but stay
// distinct: 4 accepts every text, 10 takes "!!GLES" like the ES 2.0 device.
constexpr GfxDeviceRenderer kGfxRendererAcceptsAllPrograms = static_cast<GfxDeviceRenderer>(4);
constexpr GfxDeviceRenderer kGfxRendererTakesGLESPrograms = static_cast<GfxDeviceRenderer>(10);

class GpuProgram
{
public:
    virtual ~GpuProgram();
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    GpuProgramKind GetKind() const { return m_Kind; }
    bool IsSupported() const { return !m_NotSupported; }
    // The program asks more than the device has (the shader builder counts its texture bindings).
    void MarkNotSupported() { m_NotSupported = true; }

protected:
    GpuProgram() = default;

    GpuProgramKind m_Kind = kGpuProgramNone;
    bool m_NotSupported = false;
    bool m_SecondFlag = false; // kept for the program subclasses; no reader here
    int32_t m_Reserved = 0;
};

// Base of the OpenGL programs: the GLSL source and one linked program per fog variant, filled by
// the GLSL program class (0 = not linked).
class GpuProgramGL : public GpuProgram
{
public:
    static constexpr int kFogVariantCount = 4;

    ~GpuProgramGL() override;

    const std::string& GetSourceText() const { return m_SourceText; }
    int32_t GetGLProgram(int fogVariant) const { return m_GLPrograms[fogVariant]; }

protected:
    GpuProgramGL() = default;

    std::string m_SourceText;
    int32_t m_GLPrograms[kFogVariantCount] = {};
};

// Whether the current renderer can use a program text: a text of no known kind counts as usable;
// "!!ATIfs1.0" prints that such programs are no longer supported. text may be null (usable). The
// one-argument form asks the current device (no device: no renderer kind).
bool IsGpuProgramStringSupported(const char* text, GfxDeviceRenderer renderer);
bool IsGpuProgramStringSupported(const char* text);

// Builds the device's program object for a text, or null when none is made: known kinds other than
// "!!GLES" on renderers 8 and 10 are skipped; "!!error" prints that the subshader is disabled; any
// other text adds an error to errors. The caller owns the result. renderer is the real device's
// (GfxDevice::CreateGpuProgram). owner, when given, is the variant the program is made for: the
// program records its vertex inputs and parameters there. A program made without one records none
// and draws nothing.
GpuProgram* CreateGpuProgramFromString(const std::string& text, ShaderErrors& errors, GfxDeviceRenderer renderer,
                                       SubProgram* owner = nullptr);

// Builds the program of an "!!GLES" text from the source after the prefix. Until the GLSL programs
// install theirs, a not-supported GpuProgramGL holding the source stands in.
using GLESGpuProgramFactory = GpuProgram* (*)(const std::string& source, SubProgram* owner);
// null restores the stand-in.
void SetGLESGpuProgramFactory(GLESGpuProgramFactory factory);
} // namespace Tarne
