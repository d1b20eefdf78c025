/*
 * Builds a variant with all parameter set indices on one shared set, which PrepareFourParamSets
 * later splits.
 */
#include "Runtime/Shaders/SubProgram.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace Tarne
{
SubProgram::SubProgram(GpuProgram* program) : m_ParamSets(1), m_Program(program)
{
    for (GpuProgramParameters*& set : m_ParamSetOf)
        set = &m_ParamSets.front();
}

SubProgram::SubProgram(const std::string& source, ShaderErrors& errors) : SubProgram(nullptr)
{
    m_Program.reset(GetGfxDevice().CreateGpuProgram(*this, source, errors));
}

SubProgram::~SubProgram() = default;

void SubProgram::PrepareFourParamSets()
{
    // A second pass would grow the deque to seven sets, and HasFourParamSets would then answer
    // false.
    if (HasFourParamSets())
        return;
    for (int index = 1; index < kParamSetIndexCount; ++index)
        m_ParamSetOf[index] = &m_ParamSets.emplace_back();
}
} // namespace Tarne
