#include "Runtime/Shaders/FastPropertyName.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <atomic>
#include <cstdint>
#include <cstring>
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

// Scripts name a property on every call, so the same few names come back each frame. A small
// per-thread cache, direct-mapped by the name's hash, answers them without the lock and the
// table's search. A name keeps its id while the table lives; Cleanup starts a new generation,
// which no cached entry matches. Generation 0 marks an empty entry. Names longer than an entry's
// text always go to the table.
constexpr int kCachedNames = 64;
constexpr uint32_t kCachedNameBytes = 32;

struct CachedName
{
    uint32_t generation;
    uint32_t length;
    int id;
    char text[kCachedNameBytes];
};

constinit std::atomic<uint32_t> s_Generation{1};
thread_local CachedName t_CachedNames[kCachedNames];
} // namespace

void FastPropertyName::Init(const char* name)
{
    if (name == nullptr)
        name = "";
    // FNV-1a over the bytes; the walk gives the length too.
    uint32_t hash = 2166136261u;
    uint32_t length = 0;
    for (; name[length] != '\0'; ++length)
        hash = (hash ^ static_cast<uint8_t>(name[length])) * 16777619u;
    CachedName& cached = t_CachedNames[hash % kCachedNames];
    if (cached.generation == s_Generation.load(std::memory_order_acquire) && cached.length == length &&
        std::memcmp(cached.text, name, length) == 0)
    {
        index = cached.id;
        return;
    }
    std::lock_guard<std::mutex> lock(s_NameLock);
    if (s_NameTable == nullptr)
        s_NameTable = new NameTable();
    auto it = s_NameTable->find(name);
    if (it == s_NameTable->end())
        it = s_NameTable->emplace(name, ClassifyNewName(name)).first;
    index = it->second;
    if (length <= kCachedNameBytes)
    {
        cached.generation = s_Generation.load(std::memory_order_relaxed);
        cached.length = length;
        cached.id = index;
        std::memcpy(cached.text, name, length);
    }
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
    s_Generation.fetch_add(1, std::memory_order_release);
}
} // namespace Tarne
