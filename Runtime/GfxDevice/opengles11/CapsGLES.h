#pragma once
// The capability fill of the OpenGL ES 1.1 device.

namespace Tarne
{
struct DeviceCaps;

// Fills caps from the current ES 1.1 context, through the query overrides when installed. Fields
// this device does not name are reset to the record's defaults (0 for the ES 2.0 ones).
void InitCapsGLES(DeviceCaps& caps);
} // namespace Tarne
