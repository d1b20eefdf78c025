#pragma once
// The errors and warnings gathered while a shader's programs are recognised and built. The shader
// side hands one to the device's program creation and reports its entries with the shader's name.

#include <string>
#include <vector>

namespace Tarne
{
class ShaderErrors
{
public:
    struct ShaderError
    {
        std::string message;
        int line = -1; // -1: not tied to a line of the source
        bool warning = false;
    };

    void AddError(const std::string& message, int line, bool warning);
    const std::vector<ShaderError>& GetErrors() const { return m_Errors; }
    bool HasErrorsOrWarnings() const { return !m_Errors.empty(); }
    void Clear() { m_Errors.clear(); }

private:
    std::vector<ShaderError> m_Errors;
};
} // namespace Tarne
