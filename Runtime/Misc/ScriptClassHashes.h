#pragma once
// What bundle loading asks of the scripting side: the current serialization hash of a loaded
// script class. The scripting manager's script-class table implements it; until one is installed
// no script class is known, and a bundle's script entries pass.

#include <cstdint>
#include <string>

namespace Tarne
{
class ScriptClassHashes
{
public:
    virtual ~ScriptClassHashes() = default;
    // False when no loaded assembly has the class.
    virtual bool FindScriptClassHash(const std::string& className, const std::string& nameSpace,
                                     const std::string& assemblyName, uint32_t& hash) const = 0;
};

// Null uninstalls. Main thread.
void SetScriptClassHashes(const ScriptClassHashes* hashes);
const ScriptClassHashes* GetScriptClassHashes();
} // namespace Tarne
