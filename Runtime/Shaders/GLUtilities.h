#pragma once
// OpenGL helpers the vertex buffers and the devices share. The matching rule over any list is
// HasGLExtension (Runtime/GfxDevice/GLESFunctions.h).

namespace Tarne
{
// Whether the current context lists the extension. Names match whole: "GL_OES_depth24" is not
// found in a list holding only "GL_OES_depth24_extended". The list is fetched once, the first time
// a context answers, and held for the life of the process; a name that is null, empty or holds a
// space is never supported.
bool QueryGLExtension(const char* name);
// The address of a GL or EGL entry point, or null.
void* GetGLProcAddress(const char* name);
} // namespace Tarne
