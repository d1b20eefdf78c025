#include "Runtime/GfxDevice/ShaderErrors.h"

namespace Tarne
{
void ShaderErrors::AddError(const std::string& message, int line, bool warning)
{
    m_Errors.push_back({message, line, warning});
}
} // namespace Tarne
