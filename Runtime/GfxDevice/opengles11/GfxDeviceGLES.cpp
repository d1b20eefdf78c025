#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/CapsGLES.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/Utilities/Logging.h"

namespace Tarne
{
GfxDeviceGLES::GfxDeviceGLES()
{
    ConsolePrintf("Creating OpenGLES1.x graphics device\n");
    ResetFrameStats();
    InvalidateState();
    m_Renderer = kGfxRendererOpenGLES;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
}

GfxDeviceGLES::~GfxDeviceGLES() = default;

void GfxDeviceGLES::SetShaders(SubProgram* const programs[kShaderTypeCount], const Quenbrill::PropertySheet*)
{
    if (programs[kShaderVertex] || programs[kShaderFragment])
        ErrorAtLine("Shaders are not supported by OpenGLES!", __LINE__);
}

void GfxDeviceGLES::DestroySubProgram(SubProgram* program)
{
    delete program;
}

bool GfxDeviceGLES::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    const GLESFunctions& gl = GetGLES();
    gl.ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return true;
}

void GfxDeviceGLES::PresentFrame()
{
    GetGfxDeviceShell().presentFrame();
}

void GfxDeviceGLES::FinishRendering()
{
    GetGLES().Finish();
}

void GfxDeviceGLES::ReloadResources()
{
    // The recreated context holds none of the old GL objects; the list holds only this device's
    // buffers. The back buffer is the target again.
    m_Framebuffer = 0;
    m_TargetColor = RenderSurfaceHandle();
    m_TargetDepth = RenderSurfaceHandle();
    m_TargetFace = -1;
    m_VBOList.ForEach([](VBO& vbo) { vbo.Recreate(); });
    // The owners upload through this device: its caches must not claim bindings of the old context.
    InvalidateState();
    ReloadDeviceResourceOwners();
    InvalidateState(); // drops the dynamic buffer, made again on its next use
}

GfxDevice* CreateGfxDeviceGLES()
{
    InitCapsGLES(GetDeviceCaps());
    return new GfxDeviceGLES();
}
} // namespace Tarne
