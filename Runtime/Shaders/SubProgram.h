#pragma once
// One compiled variant of a shader pass's program: the device's GPU program object made from the
// variant's text. The device's DestroySubProgram destroys it.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/GpuProgramParameters.h"

#include <memory>

namespace Tarne
{
class SubProgram
{
public:
    // Takes ownership; null when the device made no program for the text.
    explicit SubProgram(GpuProgram* program) : m_Program(program) {}

    GpuProgram* GetGpuProgram() const { return m_Program.get(); }
    // The program's vertex inputs; the shader builder fills them when the device left them empty.
    ChannelAssigns& GetChannels() { return m_Channels; }
    const ChannelAssigns& GetChannels() const { return m_Channels; }
    // The bindings the program text declares.
    GpuProgramParameters& GetParams() { return m_Params; }
    const GpuProgramParameters& GetParams() const { return m_Params; }

private:
    std::unique_ptr<GpuProgram> m_Program;
    ChannelAssigns m_Channels;
    GpuProgramParameters m_Params;
};
} // namespace Tarne
