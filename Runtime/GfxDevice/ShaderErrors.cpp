/*
 * Inserts entries at their sorted position, so one binary search finds both the place for a new
 * entry and a duplicate.
 */
#include "Runtime/GfxDevice/ShaderErrors.h"

#include <algorithm>

namespace Tarne
{
namespace
{
bool Before(const ShaderErrors::ShaderError& a, int line, const std::string& message)
{
    return a.line != line ? a.line < line : a.message < message;
}
} // namespace

void ShaderErrors::AddError(const std::string& message, int line, bool warning, bool keep)
{
    const auto at = std::lower_bound(m_Errors.begin(), m_Errors.end(), 0,
        [&](const ShaderError& e, int) { return Before(e, line, message); });
    // The entry already stored keeps its own warning and keep flags.
    if (at != m_Errors.end() && at->line == line && at->message == message)
        return;
    m_Errors.insert(at, ShaderError{message, std::string(), line, warning, keep});
}

bool ShaderErrors::HasErrors() const
{
    return std::any_of(m_Errors.begin(), m_Errors.end(), [](const ShaderError& e) { return !e.warning; });
}

void ShaderErrors::Clear()
{
    // Erasing preserves the order of the survivors, which later searches depend on.
    std::erase_if(m_Errors, [](const ShaderError& e) { return !e.keep; });
}
} // namespace Tarne
