#pragma once
// Records every GL call made through GetGLES() while it is alive: each entry of the loaded table
// is replaced by a wrapper that logs the entry's name and its numeric arguments, then forwards to
// the driver. One at a time; main thread only.
//
//   GLCallLog log;
//   device.SetDepthState(state);
//   EXPECT_EQ(0, log.Count());
//   EXPECT_TRUE(log.Has("DepthFunc", {GL_LESS}));

#include "Runtime/GfxDevice/GLESFunctions.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Tarne::TestSupport
{
struct GLCall
{
    std::string name;
    std::vector<double> args; // pointers as 0
};

namespace Detail
{
inline std::vector<GLCall>*& CurrentGLCallLog()
{
    static std::vector<GLCall>* log = nullptr;
    return log;
}

template <typename T>
double GLArgAsNumber(T value)
{
    if constexpr (std::is_arithmetic_v<T>)
        return static_cast<double>(value);
    else
        return 0.0;
}

template <auto Field>
struct GLCallWrapper;

template <typename R, typename... A, R(GL_APIENTRY* GLESFunctions::*Field)(A...)>
struct GLCallWrapper<Field>
{
    static inline const char* s_Name = "";

    static R GL_APIENTRY Call(A... args)
    {
        if (std::vector<GLCall>* log = CurrentGLCallLog())
            log->push_back({s_Name, {GLArgAsNumber(args)...}});
        return (GetLoadedGLESFunctions().*Field)(args...);
    }
};
} // namespace Detail

class GLCallLog
{
public:
    GLCallLog()
    {
        m_Table = GetLoadedGLESFunctions();
#define TARNE_GL_CALL_LOG_WRAP(ret, name, params)                                                             \
    if (m_Table.name)                                                                                          \
    {                                                                                                          \
        Detail::GLCallWrapper<&GLESFunctions::name>::s_Name = #name;                                           \
        m_Table.name = &Detail::GLCallWrapper<&GLESFunctions::name>::Call;                                     \
    }
        TARNE_GLES_ALL_FUNCTIONS(TARNE_GL_CALL_LOG_WRAP)
#undef TARNE_GL_CALL_LOG_WRAP
        Detail::CurrentGLCallLog() = &m_Calls;
        SetGLESFunctionsOverride(&m_Table);
    }
    ~GLCallLog()
    {
        SetGLESFunctionsOverride(nullptr);
        Detail::CurrentGLCallLog() = nullptr;
    }
    GLCallLog(const GLCallLog&) = delete;
    GLCallLog& operator=(const GLCallLog&) = delete;

    const std::vector<GLCall>& Calls() const { return m_Calls; }
    int Count() const { return static_cast<int>(m_Calls.size()); }
    int Count(const char* name) const
    {
        int n = 0;
        for (const GLCall& call : m_Calls)
            n += call.name == name;
        return n;
    }
    bool Has(const char* name, const std::vector<double>& args) const
    {
        for (const GLCall& call : m_Calls)
            if (call.name == name && call.args == args)
                return true;
        return false;
    }
    // "Name(a, b) Name2()" for failure messages.
    std::string Describe() const
    {
        std::string text;
        for (const GLCall& call : m_Calls)
        {
            text += call.name + "(";
            for (size_t i = 0; i < call.args.size(); ++i)
                text += (i ? ", " : "") + std::to_string(call.args[i]);
            text += ") ";
        }
        return text;
    }
    void Clear() { m_Calls.clear(); }

private:
    GLESFunctions m_Table;
    std::vector<GLCall> m_Calls;
};
} // namespace Tarne::TestSupport
