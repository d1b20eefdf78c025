#pragma once
// The OpenGL ES 2.0 half of the capability fill: what the current 2.0 context offers, written
// into the record before the device is constructed (CreateGfxDeviceGLES20 calls it first).
// No query fails the fill: a missing extension string makes every extension test false.

#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <GLES2/gl2.h>

namespace Tarne
{
void InitCapsGLES20(DeviceCaps& caps);

// First position of text in the record's renderer string, or -1 (case-sensitive).
int FindInRendererString(const DeviceCaps& caps, const char* text);

// The vendor alpha-test entry point, resolved in the running process by the fill (once) when the
// extension exists; null otherwise.
using AlphaFuncQCOMProc = void(GL_APIENTRY*)(GLenum func, GLclampf ref);
AlphaFuncQCOMProc GetAlphaFuncQCOM();
} // namespace Tarne
