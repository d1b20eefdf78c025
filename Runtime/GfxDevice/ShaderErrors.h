#pragma once
// The errors and warnings gathered while a shader's programs are recognised and built. The shader
// side hands one to the device's program creation and reports its entries with the shader's name.
// Entries are ordered by line, then by message (byte-wise); a message already present on the same
// line is not added again.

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
        std::string file; // empty: every producer reports against the text being compiled
        int line = -1;    // -1 (or 0): not tied to a line of the source
        bool warning = false;
        bool keep = false; // survives Clear
    };

    void AddError(const std::string& message, int line, bool warning, bool keep = false);
    const std::vector<ShaderError>& GetErrors() const { return m_Errors; }
    bool HasErrorsOrWarnings() const { return !m_Errors.empty(); }
    // True when some entry is not a warning.
    bool HasErrors() const;
    // Removes every entry that is not marked to be kept.
    void Clear();

private:
    std::vector<ShaderError> m_Errors; // sorted as stated above
};
} // namespace Tarne
