/*
 * Declares GL entry points as macro lists and builds from them a struct of function pointers, so
 * that one list item yields both the member and the string it is loaded by. LoadGLESFunctions
 * fills such a table through a resolver, and GetGLES returns the table in force, either the
 * override or the one loaded on first use. SelectFramebufferApi then copies the framebuffer
 * pointers that suit one context into a GLFramebufferApi, which lets callers use one set of
 * members for both API versions. HasGLExtension and DrainGLErrors support that setup with an
 * extension test and a clean error state.
 */
#pragma once
// The one table of OpenGL ES entry points that the graphics device and the shell call GL
// through. Every entry is loaded once, through eglGetProcAddress, whose pointers on Mesa are
// dispatch stubs that route to whatever context is current: one table serves every context,
// OpenGL ES 2.0 and 1.1 alike. An entry the driver lacks is null; on a correct driver that is
// only ever an extension or ES 3 entry (the last group).
//
// Tests route calls through a table of their own, e.g. the loaded one with some entries
// replaced by counting wrappers (SetGLESFunctionsOverride).

#include "Runtime/GfxDevice/GLESAPI.h"

#include <GLES2/gl2.h>

namespace Tarne
{
// X(return type, name without the "gl" prefix, parameter list)

// In both OpenGL ES 1.1 and 2.0.
#define TARNE_GLES_COMMON_FUNCTIONS(X)                                                                         \
    X(void, ActiveTexture, (GLenum texture))                                                                   \
    X(void, BindBuffer, (GLenum target, GLuint buffer))                                                        \
    X(void, BindTexture, (GLenum target, GLuint texture))                                                      \
    X(void, BlendFunc, (GLenum sfactor, GLenum dfactor))                                                       \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))                      \
    X(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data))                \
    X(void, Clear, (GLbitfield mask))                                                                          \
    X(void, ClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha))                             \
    X(void, ClearDepthf, (GLfloat d))                                                                          \
    X(void, ClearStencil, (GLint s))                                                                           \
    X(void, ColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha))                      \
    X(void, CompressedTexImage2D, (GLenum target, GLint level, GLenum internalformat, GLsizei width,           \
                                   GLsizei height, GLint border, GLsizei imageSize, const void* data))          \
    X(void, CompressedTexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, \
                                      GLsizei height, GLenum format, GLsizei imageSize, const void* data))      \
    X(void, CopyTexImage2D, (GLenum target, GLint level, GLenum internalformat, GLint x, GLint y,              \
                             GLsizei width, GLsizei height, GLint border))                                     \
    X(void, CopyTexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,    \
                                GLsizei width, GLsizei height))                                                \
    X(void, CullFace, (GLenum mode))                                                                           \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers))                                                 \
    X(void, DeleteTextures, (GLsizei n, const GLuint* textures))                                               \
    X(void, DepthFunc, (GLenum func))                                                                          \
    X(void, DepthMask, (GLboolean flag))                                                                       \
    X(void, DepthRangef, (GLfloat n, GLfloat f))                                                               \
    X(void, Disable, (GLenum cap))                                                                             \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                                             \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices))                      \
    X(void, Enable, (GLenum cap))                                                                              \
    X(void, Finish, ())                                                                                        \
    X(void, Flush, ())                                                                                         \
    X(void, FrontFace, (GLenum mode))                                                                          \
    X(void, GenBuffers, (GLsizei n, GLuint * buffers))                                                         \
    X(void, GenTextures, (GLsizei n, GLuint * textures))                                                       \
    X(void, GetBooleanv, (GLenum pname, GLboolean * data))                                                     \
    X(void, GetBufferParameteriv, (GLenum target, GLenum pname, GLint * params))                               \
    X(GLenum, GetError, ())                                                                                    \
    X(void, GetFloatv, (GLenum pname, GLfloat * data))                                                         \
    X(void, GetIntegerv, (GLenum pname, GLint * data))                                                         \
    X(const GLubyte*, GetString, (GLenum name))                                                                \
    X(void, GetTexParameterfv, (GLenum target, GLenum pname, GLfloat * params))                                \
    X(void, GetTexParameteriv, (GLenum target, GLenum pname, GLint * params))                                  \
    X(void, Hint, (GLenum target, GLenum mode))                                                                \
    X(GLboolean, IsBuffer, (GLuint buffer))                                                                    \
    X(GLboolean, IsEnabled, (GLenum cap))                                                                      \
    X(GLboolean, IsTexture, (GLuint texture))                                                                  \
    X(void, LineWidth, (GLfloat width))                                                                        \
    X(void, PixelStorei, (GLenum pname, GLint param))                                                          \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units))                                                    \
    X(void, ReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,          \
                         void* pixels))                                                                        \
    X(void, SampleCoverage, (GLfloat value, GLboolean invert))                                                 \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height))                                        \
    X(void, StencilFunc, (GLenum func, GLint ref, GLuint mask))                                                \
    X(void, StencilMask, (GLuint mask))                                                                        \
    X(void, StencilOp, (GLenum fail, GLenum zfail, GLenum zpass))                                              \
    X(void, TexImage2D, (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,      \
                         GLint border, GLenum format, GLenum type, const void* pixels))                        \
    X(void, TexParameterf, (GLenum target, GLenum pname, GLfloat param))                                       \
    X(void, TexParameterfv, (GLenum target, GLenum pname, const GLfloat* params))                              \
    X(void, TexParameteri, (GLenum target, GLenum pname, GLint param))                                         \
    X(void, TexParameteriv, (GLenum target, GLenum pname, const GLint* params))                                \
    X(void, TexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,           \
                            GLsizei height, GLenum format, GLenum type, const void* pixels))                   \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height))

// OpenGL ES 2.0 only: programs, vertex attributes, framebuffer objects in core.
#define TARNE_GLES20_FUNCTIONS(X)                                                                              \
    X(void, AttachShader, (GLuint program, GLuint shader))                                                     \
    X(void, BindAttribLocation, (GLuint program, GLuint index, const GLchar* name))                            \
    X(void, BindFramebuffer, (GLenum target, GLuint framebuffer))                                              \
    X(void, BindRenderbuffer, (GLenum target, GLuint renderbuffer))                                            \
    X(void, BlendColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha))                             \
    X(void, BlendEquation, (GLenum mode))                                                                      \
    X(void, BlendEquationSeparate, (GLenum modeRGB, GLenum modeAlpha))                                         \
    X(void, BlendFuncSeparate, (GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha)) \
    X(GLenum, CheckFramebufferStatus, (GLenum target))                                                         \
    X(void, CompileShader, (GLuint shader))                                                                    \
    X(GLuint, CreateProgram, ())                                                                               \
    X(GLuint, CreateShader, (GLenum type))                                                                     \
    X(void, DeleteFramebuffers, (GLsizei n, const GLuint* framebuffers))                                       \
    X(void, DeleteProgram, (GLuint program))                                                                   \
    X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers))                                     \
    X(void, DeleteShader, (GLuint shader))                                                                     \
    X(void, DetachShader, (GLuint program, GLuint shader))                                                     \
    X(void, DisableVertexAttribArray, (GLuint index))                                                          \
    X(void, EnableVertexAttribArray, (GLuint index))                                                           \
    X(void, FramebufferRenderbuffer, (GLenum target, GLenum attachment, GLenum renderbuffertarget,            \
                                      GLuint renderbuffer))                                                    \
    X(void, FramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture,         \
                                   GLint level))                                                               \
    X(void, GenerateMipmap, (GLenum target))                                                                   \
    X(void, GenFramebuffers, (GLsizei n, GLuint * framebuffers))                                               \
    X(void, GenRenderbuffers, (GLsizei n, GLuint * renderbuffers))                                             \
    X(void, GetActiveAttrib, (GLuint program, GLuint index, GLsizei bufSize, GLsizei * length, GLint * size,   \
                              GLenum * type, GLchar * name))                                                   \
    X(void, GetActiveUniform, (GLuint program, GLuint index, GLsizei bufSize, GLsizei * length, GLint * size,  \
                               GLenum * type, GLchar * name))                                                  \
    X(void, GetAttachedShaders, (GLuint program, GLsizei maxCount, GLsizei * count, GLuint * shaders))         \
    X(GLint, GetAttribLocation, (GLuint program, const GLchar* name))                                          \
    X(void, GetFramebufferAttachmentParameteriv, (GLenum target, GLenum attachment, GLenum pname,             \
                                                  GLint * params))                                             \
    X(void, GetProgramiv, (GLuint program, GLenum pname, GLint * params))                                      \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei * length, GLchar * infoLog))          \
    X(void, GetRenderbufferParameteriv, (GLenum target, GLenum pname, GLint * params))                         \
    X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint * params))                                        \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei * length, GLchar * infoLog))            \
    X(void, GetShaderPrecisionFormat, (GLenum shadertype, GLenum precisiontype, GLint * range,                 \
                                       GLint * precision))                                                     \
    X(void, GetShaderSource, (GLuint shader, GLsizei bufSize, GLsizei * length, GLchar * source))              \
    X(void, GetUniformfv, (GLuint program, GLint location, GLfloat * params))                                  \
    X(void, GetUniformiv, (GLuint program, GLint location, GLint * params))                                    \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar* name))                                         \
    X(void, GetVertexAttribfv, (GLuint index, GLenum pname, GLfloat * params))                                 \
    X(void, GetVertexAttribiv, (GLuint index, GLenum pname, GLint * params))                                   \
    X(void, GetVertexAttribPointerv, (GLuint index, GLenum pname, void** pointer))                             \
    X(GLboolean, IsFramebuffer, (GLuint framebuffer))                                                          \
    X(GLboolean, IsProgram, (GLuint program))                                                                  \
    X(GLboolean, IsRenderbuffer, (GLuint renderbuffer))                                                        \
    X(GLboolean, IsShader, (GLuint shader))                                                                    \
    X(void, LinkProgram, (GLuint program))                                                                     \
    X(void, ReleaseShaderCompiler, ())                                                                         \
    X(void, RenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height))        \
    X(void, ShaderBinary, (GLsizei count, const GLuint* shaders, GLenum binaryformat, const void* binary,      \
                           GLsizei length))                                                                    \
    X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length))    \
    X(void, StencilFuncSeparate, (GLenum face, GLenum func, GLint ref, GLuint mask))                           \
    X(void, StencilMaskSeparate, (GLenum face, GLuint mask))                                                   \
    X(void, StencilOpSeparate, (GLenum face, GLenum sfail, GLenum dpfail, GLenum dppass))                      \
    X(void, Uniform1f, (GLint location, GLfloat v0))                                                           \
    X(void, Uniform1fv, (GLint location, GLsizei count, const GLfloat* value))                                 \
    X(void, Uniform1i, (GLint location, GLint v0))                                                             \
    X(void, Uniform1iv, (GLint location, GLsizei count, const GLint* value))                                   \
    X(void, Uniform2f, (GLint location, GLfloat v0, GLfloat v1))                                               \
    X(void, Uniform2fv, (GLint location, GLsizei count, const GLfloat* value))                                 \
    X(void, Uniform2i, (GLint location, GLint v0, GLint v1))                                                   \
    X(void, Uniform2iv, (GLint location, GLsizei count, const GLint* value))                                   \
    X(void, Uniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2))                                   \
    X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* value))                                 \
    X(void, Uniform3i, (GLint location, GLint v0, GLint v1, GLint v2))                                         \
    X(void, Uniform3iv, (GLint location, GLsizei count, const GLint* value))                                   \
    X(void, Uniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3))                       \
    X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value))                                 \
    X(void, Uniform4i, (GLint location, GLint v0, GLint v1, GLint v2, GLint v3))                               \
    X(void, Uniform4iv, (GLint location, GLsizei count, const GLint* value))                                   \
    X(void, UniformMatrix2fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value))      \
    X(void, UniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value))      \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value))      \
    X(void, UseProgram, (GLuint program))                                                                      \
    X(void, ValidateProgram, (GLuint program))                                                                 \
    X(void, VertexAttrib1f, (GLuint index, GLfloat x))                                                         \
    X(void, VertexAttrib1fv, (GLuint index, const GLfloat* v))                                                 \
    X(void, VertexAttrib2f, (GLuint index, GLfloat x, GLfloat y))                                              \
    X(void, VertexAttrib2fv, (GLuint index, const GLfloat* v))                                                 \
    X(void, VertexAttrib3f, (GLuint index, GLfloat x, GLfloat y, GLfloat z))                                   \
    X(void, VertexAttrib3fv, (GLuint index, const GLfloat* v))                                                 \
    X(void, VertexAttrib4f, (GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w))                        \
    X(void, VertexAttrib4fv, (GLuint index, const GLfloat* v))                                                 \
    X(void, VertexAttribPointer, (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, \
                                  const void* pointer))

// OpenGL ES 1.1 only: the fixed-function pipeline in its floating- and fixed-point forms, and the
// framebuffer-object extension every 1.1 device the shell runs on has.
#define TARNE_GLES11_FUNCTIONS(X)                                                                              \
    X(void, AlphaFunc, (GLenum func, GLfloat ref))                                                             \
    X(void, ClientActiveTexture, (GLenum texture))                                                             \
    X(void, ClipPlanef, (GLenum p, const GLfloat* eqn))                                                        \
    X(void, Color4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha))                                \
    X(void, Color4ub, (GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha))                               \
    X(void, ColorPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer))                      \
    X(void, DisableClientState, (GLenum array))                                                                \
    X(void, EnableClientState, (GLenum array))                                                                 \
    X(void, Fogf, (GLenum pname, GLfloat param))                                                               \
    X(void, Fogfv, (GLenum pname, const GLfloat* params))                                                      \
    X(void, Frustumf, (GLfloat l, GLfloat r, GLfloat b, GLfloat t, GLfloat n, GLfloat f))                      \
    X(void, GetClipPlanef, (GLenum plane, GLfloat * equation))                                                 \
    X(void, GetLightfv, (GLenum light, GLenum pname, GLfloat * params))                                        \
    X(void, GetMaterialfv, (GLenum face, GLenum pname, GLfloat * params))                                      \
    X(void, GetPointerv, (GLenum pname, void** params))                                                        \
    X(void, GetTexEnvfv, (GLenum target, GLenum pname, GLfloat * params))                                      \
    X(void, GetTexEnviv, (GLenum target, GLenum pname, GLint * params))                                        \
    X(void, LightModelf, (GLenum pname, GLfloat param))                                                        \
    X(void, LightModelfv, (GLenum pname, const GLfloat* params))                                               \
    X(void, Lightf, (GLenum light, GLenum pname, GLfloat param))                                               \
    X(void, Lightfv, (GLenum light, GLenum pname, const GLfloat* params))                                      \
    X(void, LoadIdentity, ())                                                                                  \
    X(void, LoadMatrixf, (const GLfloat* m))                                                                   \
    X(void, LogicOp, (GLenum opcode))                                                                          \
    X(void, Materialf, (GLenum face, GLenum pname, GLfloat param))                                             \
    X(void, Materialfv, (GLenum face, GLenum pname, const GLfloat* params))                                    \
    X(void, MatrixMode, (GLenum mode))                                                                         \
    X(void, MultMatrixf, (const GLfloat* m))                                                                   \
    X(void, MultiTexCoord4f, (GLenum target, GLfloat s, GLfloat t, GLfloat r, GLfloat q))                      \
    X(void, Normal3f, (GLfloat nx, GLfloat ny, GLfloat nz))                                                    \
    X(void, NormalPointer, (GLenum type, GLsizei stride, const void* pointer))                                 \
    X(void, Orthof, (GLfloat l, GLfloat r, GLfloat b, GLfloat t, GLfloat n, GLfloat f))                        \
    X(void, PointParameterf, (GLenum pname, GLfloat param))                                                    \
    X(void, PointParameterfv, (GLenum pname, const GLfloat* params))                                           \
    X(void, PointSize, (GLfloat size))                                                                         \
    X(void, PopMatrix, ())                                                                                     \
    X(void, PushMatrix, ())                                                                                    \
    X(void, Rotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z))                                         \
    X(void, Scalef, (GLfloat x, GLfloat y, GLfloat z))                                                         \
    X(void, ShadeModel, (GLenum mode))                                                                         \
    X(void, TexCoordPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer))                   \
    X(void, TexEnvf, (GLenum target, GLenum pname, GLfloat param))                                             \
    X(void, TexEnvfv, (GLenum target, GLenum pname, const GLfloat* params))                                    \
    X(void, TexEnvi, (GLenum target, GLenum pname, GLint param))                                               \
    X(void, TexEnviv, (GLenum target, GLenum pname, const GLint* params))                                      \
    X(void, Translatef, (GLfloat x, GLfloat y, GLfloat z))                                                     \
    X(void, VertexPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer))                     \
    X(void, AlphaFuncx, (GLenum func, GLfixed ref))                                                            \
    X(void, ClearColorx, (GLfixed red, GLfixed green, GLfixed blue, GLfixed alpha))                            \
    X(void, ClearDepthx, (GLfixed depth))                                                                      \
    X(void, ClipPlanex, (GLenum plane, const GLfixed* equation))                                               \
    X(void, Color4x, (GLfixed red, GLfixed green, GLfixed blue, GLfixed alpha))                                \
    X(void, DepthRangex, (GLfixed n, GLfixed f))                                                               \
    X(void, Fogx, (GLenum pname, GLfixed param))                                                               \
    X(void, Fogxv, (GLenum pname, const GLfixed* param))                                                       \
    X(void, Frustumx, (GLfixed l, GLfixed r, GLfixed b, GLfixed t, GLfixed n, GLfixed f))                      \
    X(void, GetClipPlanex, (GLenum plane, GLfixed * equation))                                                 \
    X(void, GetFixedv, (GLenum pname, GLfixed * params))                                                       \
    X(void, GetLightxv, (GLenum light, GLenum pname, GLfixed * params))                                        \
    X(void, GetMaterialxv, (GLenum face, GLenum pname, GLfixed * params))                                      \
    X(void, GetTexEnvxv, (GLenum target, GLenum pname, GLfixed * params))                                      \
    X(void, GetTexParameterxv, (GLenum target, GLenum pname, GLfixed * params))                                \
    X(void, LightModelx, (GLenum pname, GLfixed param))                                                        \
    X(void, LightModelxv, (GLenum pname, const GLfixed* param))                                                \
    X(void, Lightx, (GLenum light, GLenum pname, GLfixed param))                                               \
    X(void, Lightxv, (GLenum light, GLenum pname, const GLfixed* params))                                      \
    X(void, LineWidthx, (GLfixed width))                                                                       \
    X(void, LoadMatrixx, (const GLfixed* m))                                                                   \
    X(void, Materialx, (GLenum face, GLenum pname, GLfixed param))                                             \
    X(void, Materialxv, (GLenum face, GLenum pname, const GLfixed* param))                                     \
    X(void, MultMatrixx, (const GLfixed* m))                                                                   \
    X(void, MultiTexCoord4x, (GLenum texture, GLfixed s, GLfixed t, GLfixed r, GLfixed q))                     \
    X(void, Normal3x, (GLfixed nx, GLfixed ny, GLfixed nz))                                                    \
    X(void, Orthox, (GLfixed l, GLfixed r, GLfixed b, GLfixed t, GLfixed n, GLfixed f))                        \
    X(void, PointParameterx, (GLenum pname, GLfixed param))                                                    \
    X(void, PointParameterxv, (GLenum pname, const GLfixed* params))                                           \
    X(void, PointSizePointerOES, (GLenum type, GLsizei stride, const void* pointer))                           \
    X(void, PointSizex, (GLfixed size))                                                                        \
    X(void, PolygonOffsetx, (GLfixed factor, GLfixed units))                                                   \
    X(void, Rotatex, (GLfixed angle, GLfixed x, GLfixed y, GLfixed z))                                         \
    X(void, SampleCoveragex, (GLfixed value, GLboolean invert))                                                \
    X(void, Scalex, (GLfixed x, GLfixed y, GLfixed z))                                                         \
    X(void, TexEnvx, (GLenum target, GLenum pname, GLfixed param))                                             \
    X(void, TexEnvxv, (GLenum target, GLenum pname, const GLfixed* params))                                    \
    X(void, TexParameterx, (GLenum target, GLenum pname, GLfixed param))                                       \
    X(void, TexParameterxv, (GLenum target, GLenum pname, const GLfixed* params))                              \
    X(void, Translatex, (GLfixed x, GLfixed y, GLfixed z))                                                     \
    X(void, BindFramebufferOES, (GLenum target, GLuint framebuffer))                                           \
    X(void, BindRenderbufferOES, (GLenum target, GLuint renderbuffer))                                         \
    X(GLenum, CheckFramebufferStatusOES, (GLenum target))                                                      \
    X(void, DeleteFramebuffersOES, (GLsizei n, const GLuint* framebuffers))                                    \
    X(void, DeleteRenderbuffersOES, (GLsizei n, const GLuint* renderbuffers))                                  \
    X(void, FramebufferRenderbufferOES, (GLenum target, GLenum attachment, GLenum renderbuffertarget,         \
                                         GLuint renderbuffer))                                                 \
    X(void, FramebufferTexture2DOES, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture,      \
                                      GLint level))                                                            \
    X(void, GenFramebuffersOES, (GLsizei n, GLuint * framebuffers))                                            \
    X(void, GenRenderbuffersOES, (GLsizei n, GLuint * renderbuffers))                                          \
    X(void, RenderbufferStorageOES, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height))

// May be null: OpenGL ES 3 core (which Mesa gives for a version-2 request) and extensions.
#define TARNE_GLES_OPTIONAL_FUNCTIONS(X)                                                                       \
    X(void, BlitFramebuffer, (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0,    \
                              GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter))                       \
    X(void, RenderbufferStorageMultisample, (GLenum target, GLsizei samples, GLenum internalformat,            \
                                             GLsizei width, GLsizei height))                                   \
    X(void, RenderbufferStorageMultisampleAPPLE, (GLenum target, GLsizei samples, GLenum internalformat,       \
                                                  GLsizei width, GLsizei height))                              \
    X(void, ResolveMultisampleFramebufferAPPLE, ())                                                            \
    X(void, DiscardFramebufferEXT, (GLenum target, GLsizei numAttachments, const GLenum* attachments))        \
    X(void, BindVertexArrayOES, (GLuint array))                                                                \
    X(void, DeleteVertexArraysOES, (GLsizei n, const GLuint* arrays))                                          \
    X(void, GenVertexArraysOES, (GLsizei n, GLuint * arrays))                                                 \
    X(void, GenerateMipmapOES, (GLenum target))                                                                \
    X(void, GetFramebufferAttachmentParameterivOES, (GLenum target, GLenum attachment, GLenum pname,          \
                                                     GLint * params))

// Joins the four groups for code that treats every entry alike, as the member declarations below
// do. LoadGLESFunctions expands the groups one by one instead, because it counts nulls only in the
// first three. A new group therefore has to be added in both places: if it were listed here alone,
// its members would exist but stay null after loading. A name may stand in one group only, since a
// second appearance would declare the same member twice and fail to compile.
#define TARNE_GLES_ALL_FUNCTIONS(X)                                                                            \
    TARNE_GLES_COMMON_FUNCTIONS(X)                                                                             \
    TARNE_GLES20_FUNCTIONS(X)                                                                                  \
    TARNE_GLES11_FUNCTIONS(X)                                                                                  \
    TARNE_GLES_OPTIONAL_FUNCTIONS(X)

// Holds one pointer per listed function, named without the "gl" prefix, so a call reads
// GetGLES().Clear(mask). The struct owns nothing and can be copied freely, which is how a test
// table can start from the loaded entries and replace a few. A default-constructed table is all
// null until LoadGLESFunctions fills it. Calling a null entry is undefined behaviour, so entries
// of the optional group need a null test before use. An override replaces the whole table: GetGLES
// does not fill its null entries from the loaded one.
struct GLESFunctions
{
// Turns a list item into a pointer member; X(void, Clear, (GLbitfield mask)) becomes
// void(GL_APIENTRY* Clear)(GLbitfield mask) = nullptr. The parameter list is wrapped in
// parentheses in the lists so that its commas do not split it into several macro arguments.
// GL_APIENTRY gives the pointer the calling convention of the platform's GL library, and without
// it calls could go wrong where that convention differs from the default. The initialiser makes a
// fresh table null throughout rather than indeterminate.
#define TARNE_GLES_MEMBER(ret, name, params) ret(GL_APIENTRY* name) params = nullptr;
    // Expands to the members in list order: common, ES 2.0, ES 1.1, then optional. Changing the
    // order in a list changes the struct's layout, so everything that includes this header must be
    // rebuilt together; loading is unaffected because entries are found by name. The helper macro
    // is undefined right after use, so it cannot clash with another in an including file, while
    // the list macros stay defined because LoadGLESFunctions expands them again.
    TARNE_GLES_ALL_FUNCTIONS(TARNE_GLES_MEMBER)
#undef TARNE_GLES_MEMBER
};

// Resolves every entry through resolve ("glClear" and so on); a name it does not know leaves
// the entry null. Returns the number of required entries (all but the optional group) left null.
using GLESResolve = void (*(*)(const char* name))();
// Calls resolve once for each listed name, and resolve itself must not be null. Every entry is
// overwritten, including those that held a pointer before, so loading into a customised table
// loses its replacements. A failed name does not stop the loading: if resolve knows everything but
// "glClear" and "glFogf", the result is 2 and the other entries are usable. The 1.1 and 2.0 groups
// are both counted whatever context is current. A result of 0 says only that pointers were
// returned, as eglGetProcAddress may give a non-null pointer for a function the current context
// does not support.
int LoadGLESFunctions(GLESFunctions& table, GLESResolve resolve);

// The table every GL call goes through: the override when one is set, else the entries loaded
// through eglGetProcAddress on first use (thread-safe; needs no current context).
const GLESFunctions& GetGLES();
// Returns the loaded table even while an override is set, and loads it if nothing has done so yet.
// A wrapper in an override table should forward to the entry found here: forwarding through
// GetGLES would find the wrapper again and recurse without end. The reference stays valid for the
// rest of the program because the table is a function-local static. How many required entries were
// missing is not reported, so a caller that needs to know has to run LoadGLESFunctions on a table
// of its own.
const GLESFunctions& GetLoadedGLESFunctions();
// The table must outlive its use; null returns to the loaded one. Tests only.
void SetGLESFunctionsOverride(const GLESFunctions* table);

// The framebuffer entries of one context: the core names on OpenGL ES 2.0, the OES names of the
// extension on 1.1. The multisample, blit, resolve and discard members may be null.
struct GLFramebufferApi
{
    // Like the other members, this is a copy of the pointer taken when SelectFramebufferApi ran.
    // Setting or clearing an override later does not change a GLFramebufferApi that already
    // exists, so a test that wants to count framebuffer calls must have its table in place before
    // the selection. The core and OES forms have the same signature, which is why one member can
    // hold either. The call writes as many names as its first argument asks for, so the array must
    // have room for them all.
    void(GL_APIENTRY* genFramebuffers)(GLsizei, GLuint*) = nullptr;
    // Takes the names produced by genFramebuffers. Zeros and names not in use are ignored by GL,
    // so a handle that was never created can be passed as 0 without a test. Deleting the
    // framebuffer that is currently bound puts the binding back to 0, so code that caches the
    // binding must update its cached value too. The attached textures and renderbuffers are not
    // deleted with it and have to be released separately by their owner.
    void(GL_APIENTRY* deleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
    // Selects the framebuffer that later attachment, status, draw, clear and read calls act on;
    // name 0 means the one supplied by the window system. The OES tokens have the same numeric
    // values as the core ones, for example GL_FRAMEBUFFER and GL_FRAMEBUFFER_OES, so callers can
    // pass the core constants whichever entry was selected. Where separate read and draw bindings
    // exist, as in OpenGL ES 3, binding to GL_FRAMEBUFFER sets both, so the two must be bound one
    // after the other before a blit or a resolve.
    void(GL_APIENTRY* bindFramebuffer)(GLenum, GLuint) = nullptr;
    // Attaches a renderbuffer to the framebuffer bound at the time, so bindFramebuffer has to come
    // first; with framebuffer 0 bound the call is an error and changes nothing. The arguments are
    // target, attachment point, renderbuffer target and name, and a name of 0 detaches what was
    // there. Depth and stencil are separate attachment points in OpenGL ES 2.0, so a packed
    // depth-stencil renderbuffer is attached with two calls, one for each.
    void(GL_APIENTRY* framebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint) = nullptr;
    // Makes a texture image the render target of the bound framebuffer. The third argument is the
    // texture target: GL_TEXTURE_2D for a plain texture, or one of the six face targets for a cube
    // map, so rendering a whole cube map takes six attachments in turn. The last argument is the
    // mip level, which core OpenGL ES 2.0 restricts to 0. A texture name of 0 detaches. Sampling
    // from the texture while it is attached and being drawn to gives undefined results.
    void(GL_APIENTRY* framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
    // The one member that returns a value. Compare the result with GL_FRAMEBUFFER_COMPLETE, which
    // has the same number in the OES extension, rather than testing for non-zero: the incomplete
    // states are non-zero too, and 0 signals an error in the call itself. Ask only after all
    // attachments are made and have storage, since the answer describes the framebuffer bound at
    // that moment. Drawing to an incomplete framebuffer raises GL_INVALID_FRAMEBUFFER_OPERATION
    // and draws nothing.
    GLenum(GL_APIENTRY* checkFramebufferStatus)(GLenum) = nullptr;
    // Reserves names only. A renderbuffer has no storage at this point, and attaching one without
    // storage leaves the framebuffer incomplete. The order that works is to generate the name,
    // bind it, give it storage through renderbufferStorage or the multisample form, and then
    // attach it. As with framebuffers, the first argument is the number of names and the second
    // must point to an array at least that long.
    void(GL_APIENTRY* genRenderbuffers)(GLsizei, GLuint*) = nullptr;
    // Zeros and unused names are ignored, as for framebuffers. A deleted renderbuffer is detached
    // from the framebuffer that is bound at the time, but not from others that refer to it; those
    // keep an attachment whose name is already gone. Deleting the framebuffers first, or detaching
    // before the deletion, avoids that state. If the renderbuffer is the one currently bound, the
    // renderbuffer binding returns to 0.
    void(GL_APIENTRY* deleteRenderbuffers)(GLsizei, const GLuint*) = nullptr;
    // The storage calls take no renderbuffer name and act on the one bound here, so this must come
    // before them. The renderbuffer binding is separate from the framebuffer binding: changing one
    // leaves the other alone, and binding a renderbuffer does not attach it to anything. The only
    // accepted target is GL_RENDERBUFFER. Binding 0 leaves no renderbuffer bound, and a storage
    // call made then is an error.
    void(GL_APIENTRY* bindRenderbuffer)(GLenum, GLuint) = nullptr;
    // Allocates single-sample storage for the bound renderbuffer, with arguments for target,
    // format, width and height. A second call on the same renderbuffer replaces the storage and
    // its contents become undefined, so a resize needs no new name but does need a redraw. Neither
    // dimension may exceed GL_MAX_RENDERBUFFER_SIZE. The colour, depth and stencil attachments of
    // one framebuffer must also agree in sample count, so this form cannot be mixed with the
    // multisample one there.
    void(GL_APIENTRY* renderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei) = nullptr;
    // Filled from the APPLE entry when that extension is listed, and otherwise from the core one
    // when the API is kGLES20 and the major version is at least 3. A kGLES20 context with version
    // 3 and no such extension gets the core entry; version 2 without it leaves null, and so does
    // kGLES11 whatever the version. A null here means multisampled renderbuffers cannot be created
    // through this set, so test it before choosing a sample count. The second argument is that
    // count, and the driver may give more samples than requested.
    void(GL_APIENTRY* renderbufferStorageMultisample)(GLenum, GLsizei, GLenum, GLsizei, GLsizei) = nullptr;
    // Set only for kGLES20 with a major version of 3 or more, even if the table holds a pointer
    // otherwise, because a resolved pointer does not prove that the context supports the call. The
    // first four numbers are the source rectangle's corners and the next four the destination's,
    // given as two points rather than as a size. It copies from the read framebuffer to the draw
    // framebuffer. When the source is multisampled the two rectangles must match, and copying
    // depth or stencil requires the GL_NEAREST filter.
    void(GL_APIENTRY* blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                                       GLenum) = nullptr;
    // Takes no arguments because the source and destination come from the extension's own read and
    // draw framebuffer bindings, which have to be set beforehand. It is copied only when the
    // extension string lists GL_APPLE_framebuffer_multisample, in the same step as the matching
    // storage entry. On a version 3 context that also lists the extension, both this and
    // blitFramebuffer can be set, so the caller has to decide which to prefer; with neither set
    // there is no way here to turn a multisampled buffer into a plain one.
    void(GL_APIENTRY* resolveMultisampleFramebuffer)() = nullptr; // the phone's resolve extension
    // Tells the driver that the named attachments' contents are no longer needed, which can spare
    // a tile-based GPU from writing them to memory. It is only a hint: where this is null,
    // skipping the call changes the cost but not the picture. After the call the contents are
    // undefined, so it belongs after the last use, for instance once a multisampled buffer has
    // been resolved. The choice depends on GL_EXT_discard_framebuffer alone, so it can be set for
    // either API. The second argument counts the entries in the attachment array.
    void(GL_APIENTRY* discardFramebuffer)(GLenum, GLsizei, const GLenum*) = nullptr;
};

// Picks a context's framebuffer entries from table. majorVersion is the version the driver
// gave (3 for most version-2 requests on Mesa); extensions its GL_EXTENSIONS string (may be null).
GLFramebufferApi SelectFramebufferApi(const GLESFunctions& table, GLESAPI api, int majorVersion,
                                      const char* extensions);

// Reads GL's error flags until none is left (a bounded number of reads: a lost context keeps
// answering), so that the next glGetError speaks of what follows. Returns the first error read.
GLenum DrainGLErrors();

// Whether the space-separated list names extension as a whole word: Mesa lists names that
// contain others ("GL_EXT_texture_compression_s3tc_srgb").
bool HasGLExtension(const char* list, const char* extension);
} // namespace Tarne
