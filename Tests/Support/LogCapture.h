#pragma once
// Collects everything written to the console while it lives, so tests can assert on the exact
// text the engine reports. One capture at a time; safe to feed from any thread.

#include "Runtime/Utilities/Logging.h"

#include <mutex>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
class LogCapture
{
public:
    struct Entry
    {
        int level;
        std::string text;
    };

    LogCapture()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Current() = this;
        SetConsoleHook(&LogCapture::Hook);
    }
    ~LogCapture()
    {
        SetConsoleHook(nullptr);
        std::lock_guard<std::mutex> lock(Mutex());
        Current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const
    {
        std::lock_guard<std::mutex> lock(Mutex());
        return m_Entries;
    }

    // Everything printed, concatenated.
    std::string Text() const
    {
        std::lock_guard<std::mutex> lock(Mutex());
        std::string all;
        for (const Entry& e : m_Entries)
            all += e.text;
        return all;
    }

    bool Contains(const std::string& fragment) const { return Text().find(fragment) != std::string::npos; }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        m_Entries.clear();
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex m;
        return m;
    }
    static LogCapture*& Current()
    {
        static LogCapture* current = nullptr;
        return current;
    }
    static void Hook(int level, const char* text)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        if (Current() != nullptr)
            Current()->m_Entries.push_back({level, text});
    }

    std::vector<Entry> m_Entries;
};
} // namespace Tarne::TestSupport
