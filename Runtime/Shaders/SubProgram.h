#pragma once
// One compiled variant of a shader pass's program: the device's GPU program object made from the
// variant's text. The device's DestroySubProgram destroys it.

#include "Runtime/GfxDevice/GpuProgram.h"

#include <memory>

namespace Tarne
{
class SubProgram
{
public:
    // Takes ownership; null when the device made no program for the text.
    explicit SubProgram(GpuProgram* program) : m_Program(program) {}

    GpuProgram* GetGpuProgram() const { return m_Program.get(); }

private:
    std::unique_ptr<GpuProgram> m_Program;
};
} // namespace Tarne
