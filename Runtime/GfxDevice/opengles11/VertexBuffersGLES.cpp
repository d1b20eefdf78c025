// The OpenGL ES 1.1 device's vertex buffer members: making and deleting mesh buffers and the
// dynamic buffer.

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles11/DynamicVertexBufferGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles11/VertexBufferGLES.h"

namespace Tarne
{
VBO* GfxDeviceGLES::CreateVBO()
{
    GLESVBO* vbo = new GLESVBO(*this);
    m_VBOList.PushBack(*vbo);
    return vbo;
}

void GfxDeviceGLES::DeleteVBO(VBO* vbo)
{
    delete vbo; // unloads its buffers and unlinks itself from the list
}

DynamicVBO& GfxDeviceGLES::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicGLESVBO>(*this);
    return *m_DynamicVBO;
}

bool GfxDeviceGLES::HasVertexArrayObjects() const
{
    const GLESFunctions& gl = GetGLES();
    return GetDeviceCaps().gles11HasVAO && gl.BindVertexArrayOES != nullptr && gl.GenVertexArraysOES != nullptr
        && gl.DeleteVertexArraysOES != nullptr;
}
} // namespace Tarne
