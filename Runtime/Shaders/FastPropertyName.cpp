#include "Runtime/Shaders/FastPropertyName.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <map>
#include <mutex>
#include <string>

namespace Tarne
{
namespace
{
// Keys compare byte-wise; std::less<> lets a lookup take the caller's text without a copy.
using NameTable = std::map<std::string, int, std::less<>>;

// Constant-initialised so that names interned by static constructors of other files find them:
// the table is created by the first Init. The loading thread interns while the main thread does,
// hence the lock.
constinit std::mutex s_NameLock;
constinit NameTable* s_NameTable = nullptr;
constinit int s_NextOrdinaryId = 0;

int ClassifyNewName(const char* name)
{
    int builtin = -1;
    if (LookupBuiltinVectorParam(name, builtin))
        return static_cast<int>(static_cast<uint32_t>(builtin) | FastPropertyName::kBuiltinVector);
    if (LookupBuiltinMatrixParam(name, builtin))
        return static_cast<int>(static_cast<uint32_t>(builtin) | FastPropertyName::kBuiltinMatrix);
    if (LookupBuiltinTexEnvParam(name, builtin))
        return static_cast<int>(static_cast<uint32_t>(builtin) | FastPropertyName::kBuiltinTexEnv);
    return s_NextOrdinaryId++;
}

constexpr const char* kNonInit = "<noninit>";
} // namespace

void FastPropertyName::Init(const char* name)
{
    if (name == nullptr)
        name = "";
    std::lock_guard<std::mutex> lock(s_NameLock);
    if (s_NameTable == nullptr)
        s_NameTable = new NameTable();
    auto it = s_NameTable->find(name);
    if (it == s_NameTable->end())
        it = s_NameTable->emplace(name, ClassifyNewName(name)).first;
    index = it->second;
}

const char* FastPropertyName::GetName() const
{
    if (index == kNotInitialized)
        return kNonInit;
    const char* builtin = nullptr;
    switch (Bits() & kKindMask)
    {
    case kBuiltinVector: builtin = GetBuiltinVectorParamName(BuiltinIndex()); break;
    case kBuiltinMatrix: builtin = GetBuiltinMatrixParamName(BuiltinIndex()); break;
    case kBuiltinTexEnv: builtin = GetBuiltinTexEnvParamName(BuiltinIndex()); break;
    default:
    {
        std::lock_guard<std::mutex> lock(s_NameLock);
        if (s_NameTable != nullptr)
            for (const auto& [text, id] : *s_NameTable)
                if (id == index)
                    return text.c_str();
        return kNonInit;
    }
    }
    return builtin != nullptr ? builtin : kNonInit;
}

void FastPropertyName::Cleanup()
{
    std::lock_guard<std::mutex> lock(s_NameLock);
    delete s_NameTable;
    s_NameTable = nullptr;
}
} // namespace Tarne
