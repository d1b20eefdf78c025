/*
 * Keeps one framebuffer, depth renderbuffer and texture alive from construction to destruction, so
 * a caller can probe several formats in turn by respecifying the same texture. Construction saves
 * the current bindings and leaves the probe's framebuffer bound; both the probing and the
 * detaching in the destructor rely on that binding still being in place.
 */
#include "Runtime/GfxDevice/RenderTextureProbe.h"

namespace Tarne
{
namespace
{
// The binding queries and attachment points have the same values in core 2.0 and the 1.1 extension.
constexpr GLsizei kProbeSize = 8;
constexpr GLenum kTexture2DEnable = 0x0DE1; // GL_TEXTURE_2D as a 1.1 capability
} // namespace

RenderTextureProbe::RenderTextureProbe(const GLFramebufferApi& framebuffer, GLESAPI api)
    : m_Framebuffer(framebuffer), m_API(api)
{
    const GLESFunctions& gl = GetGLES();
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &m_PreviousFramebuffer);
    gl.GetIntegerv(GL_RENDERBUFFER_BINDING, &m_PreviousRenderbuffer);
    m_Framebuffer.genFramebuffers(1, &m_FramebufferName);
    m_Framebuffer.bindFramebuffer(GL_FRAMEBUFFER, m_FramebufferName);
    m_Framebuffer.genRenderbuffers(1, &m_DepthName);
    m_Framebuffer.bindRenderbuffer(GL_RENDERBUFFER, m_DepthName);
    m_Framebuffer.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kProbeSize, kProbeSize);
    gl.GenTextures(1, &m_TextureName);
}

RenderTextureProbe::~RenderTextureProbe()
{
    // The detach calls act on whatever framebuffer is bound, so they must come before the saved
    // one is bound again. The deletes follow the rebinds because deleting a bound object would
    // reset its binding to 0.
    m_Framebuffer.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    m_Framebuffer.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    m_Framebuffer.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_PreviousFramebuffer));
    m_Framebuffer.deleteFramebuffers(1, &m_FramebufferName);
    m_Framebuffer.bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(m_PreviousRenderbuffer));
    m_Framebuffer.deleteRenderbuffers(1, &m_DepthName);
    GetGLES().DeleteTextures(1, &m_TextureName);
}

bool RenderTextureProbe::ProbeRenderTextureFormat(GLenum internalFormat, GLenum format, GLenum type)
{
    const GLESFunctions& gl = GetGLES();
    // Texturing is a switchable capability only in ES 1.1; on 2.0 this enable would raise
    // GL_INVALID_ENUM.
    if (m_API == GLESAPI::kGLES11)
        gl.Enable(kTexture2DEnable);
    gl.BindTexture(GL_TEXTURE_2D, m_TextureName);
    // The default minification filter reads mipmaps, and only level 0 is defined here, so the
    // texture would otherwise be incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), kProbeSize, kProbeSize, 0, format, type,
                  nullptr);
    m_Framebuffer.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_TextureName, 0);
    m_Framebuffer.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_DepthName);
    const GLenum status = m_Framebuffer.checkFramebufferStatus(GL_FRAMEBUFFER);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    return status == GL_FRAMEBUFFER_COMPLETE;
}
} // namespace Tarne
