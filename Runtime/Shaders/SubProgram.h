#pragma once
// One compiled variant of a shader pass's program: the parameter sets the program's bindings are
// recorded in, its vertex input assignment and the device's GPU program object made from the
// variant's text. Quenbrill::Program hands a variant to the device's DestroySubProgram, which
// deletes it; the GPU program goes with it.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/GpuProgramParameters.h"

#include <deque>
#include <memory>
#include <string>

namespace Tarne
{
class ShaderErrors;

class SubProgram
{
public:
    // Index 0 is the unfogged program; 1 to 3 the fog modes of GfxFogParams.
    static constexpr int kParamSetIndexCount = 4;

    // One parameter set, cleared channels; the device then makes the program of source (a whole
    // program text, kind prefix included) and may fill the channels and ask for four sets.
    SubProgram(const std::string& source, ShaderErrors& errors);
    // Takes ownership of program (may be null): for programs made apart from a text.
    explicit SubProgram(GpuProgram* program = nullptr);
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;
    ~SubProgram();

    GpuProgram* GetGpuProgram() const { return m_Program.get(); }
    // Takes ownership; the previous program is deleted.
    void SetGpuProgram(GpuProgram* program) { m_Program.reset(program); }

    // The program's vertex inputs; the shader builder fills them when the device left them empty.
    ChannelAssigns& GetChannels() { return m_Channels; }
    const ChannelAssigns& GetChannels() const { return m_Channels; }

    // The set for index 0 to 3; all indices share the first set until PrepareFourParamSets. An
    // index outside 0 to 3 reads the first set.
    GpuProgramParameters& GetParams(int index = 0) { return *m_ParamSetOf[ClampIndex(index)]; }
    const GpuProgramParameters& GetParams(int index = 0) const { return *m_ParamSetOf[ClampIndex(index)]; }
    // Gives indices 1 to 3 sets of their own; the first set and what it holds stay. Repeating it
    // changes nothing.
    void PrepareFourParamSets();
    bool HasFourParamSets() const { return m_ParamSets.size() == kParamSetIndexCount; }

private:
    static int ClampIndex(int index) { return index >= 0 && index < kParamSetIndexCount ? index : 0; }

    // A deque: growing it leaves the first set where the pointers and callers hold it.
    std::deque<GpuProgramParameters> m_ParamSets;
    GpuProgramParameters* m_ParamSetOf[kParamSetIndexCount];
    ChannelAssigns m_Channels;
    // Last member: it goes first, while the sets it may read still stand.
    std::unique_ptr<GpuProgram> m_Program;
};
} // namespace Tarne
