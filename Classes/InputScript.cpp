#include "Classes/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace Tarne
{
namespace
{
// Pointer numbers of the desktop host: mouse buttons as themselves, fingers from 16.
constexpr int kFingerPointerBase = 16;
constexpr int kFingerCount = 16;
constexpr int kMouseButtonCount = 3;
// Past a day of refreshes a script is a typo, not a test.
constexpr uint64_t kMaxRefresh = 60ull * 60 * 60 * 24;
constexpr float kMaxCoordinate = 1.0e6f;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits off the next blank-separated word; empty at the end of the line.
std::string_view NextWord(std::string_view& rest)
{
    size_t start = 0;
    while (start < rest.size() && IsBlank(rest[start]))
        ++start;
    size_t end = start;
    while (end < rest.size() && !IsBlank(rest[end]))
        ++end;
    const std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view word)
{
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
        return std::nullopt;
    return value;
}

struct Line
{
    std::string_view rest;
    std::string error;

    std::string_view Word() { return NextWord(rest); }
    bool Fail(std::string what)
    {
        if (error.empty())
            error = std::move(what);
        return false;
    }
    bool Integer(const char* what, long long low, long long high, long long& out)
    {
        const std::string_view word = Word();
        const auto value = ParseNumber<long long>(word);
        if (!value || *value < low || *value > high)
            return Fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not \"" + std::string(word) + "\"");
        out = *value;
        return true;
    }
    bool Coordinate(float& out)
    {
        const std::string_view word = Word();
        const auto value = ParseNumber<float>(word);
        if (!value || !std::isfinite(*value) || std::fabs(*value) > kMaxCoordinate)
            return Fail("a coordinate must be a number of at most 1000000 points, not \"" + std::string(word) + "\"");
        out = *value;
        return true;
    }
    bool End()
    {
        const std::string_view extra = Word();
        return extra.empty() || Fail("unexpected \"" + std::string(extra) + "\" at the end of the line");
    }
};

bool ParseWhen(Line& line, double refreshRate, uint64_t& refresh)
{
    const std::string_view kind = line.Word();
    if (kind == "frame")
    {
        long long frame = 0;
        if (!line.Integer("a frame", 0, static_cast<long long>(kMaxRefresh), frame))
            return false;
        refresh = static_cast<uint64_t>(frame);
        return true;
    }
    if (kind == "time")
    {
        const std::string_view word = line.Word();
        const auto seconds = ParseNumber<double>(word);
        const double maxSeconds = static_cast<double>(kMaxRefresh) / refreshRate;
        if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0 || *seconds > maxSeconds)
            return line.Fail("a time must be a number of seconds from 0 to " + std::to_string(maxSeconds) + ", not \"" +
                             std::string(word) + "\"");
        // A small tolerance keeps "time 0.5" at refresh 30 despite the binary fraction.
        refresh = static_cast<uint64_t>(std::ceil(*seconds * refreshRate - 1e-6));
        return true;
    }
    return line.Fail("a line starts with \"frame N\" or \"time S\", not \"" + std::string(kind) + "\"");
}

bool ParsePointer(Line& line, HostInputEvent::Type type, bool finger, HostInputEvent& input)
{
    long long number = 0;
    const bool numbered = finger ? line.Integer("a finger", 0, kFingerCount - 1, number)
                                 : line.Integer("a mouse button", type == HostInputEvent::kPointerMove ? 0 : 1,
                                                kMouseButtonCount, number);
    if (!numbered || !line.Coordinate(input.x) || !line.Coordinate(input.y))
        return false;
    input.type = type;
    input.pointerID = finger ? kFingerPointerBase + static_cast<int>(number) : static_cast<int>(number);
    return true;
}

bool ParseEvent(Line& line, HostInputEvent& input)
{
    const std::string_view name = line.Word();
    const struct
    {
        std::string_view name;
        HostInputEvent::Type type;
        bool finger;
    } pointers[] = {
        {"touch-down", HostInputEvent::kPointerDown, true}, {"touch-move", HostInputEvent::kPointerMove, true},
        {"touch-up", HostInputEvent::kPointerUp, true},     {"mouse-down", HostInputEvent::kPointerDown, false},
        {"mouse-move", HostInputEvent::kPointerMove, false}, {"mouse-up", HostInputEvent::kPointerUp, false},
    };
    for (const auto& pointer : pointers)
        if (name == pointer.name)
            return ParsePointer(line, pointer.type, pointer.finger, input) && line.End();
    if (name == "key-down" || name == "key-up")
    {
        long long key = 0;
        if (!line.Integer("a key code", 0, 0x7fffffff, key))
            return false;
        input.type = name == "key-down" ? HostInputEvent::kKeyDown : HostInputEvent::kKeyUp;
        input.key = static_cast<int>(key);
        return line.End();
    }
    if (name == "text")
    {
        std::string_view text = line.rest;
        while (!text.empty() && IsBlank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (text.empty())
            return line.Fail("text needs the text to type");
        input.type = HostInputEvent::kText;
        input.text = std::string(text);
        return true;
    }
    if (name.empty())
        return line.Fail("the event is missing");
    return line.Fail("unknown event \"" + std::string(name) + "\"");
}
} // namespace

bool ParseInputScript(std::string_view text, double refreshRate, std::vector<ScriptedHostEvent>& events,
                      std::string& error)
{
    events.clear();
    if (!(refreshRate > 0.0))
        refreshRate = 60.0;
    if (text.size() > kMaxInputScriptBytes)
    {
        error = "the input file is larger than " + std::to_string(kMaxInputScriptBytes) + " bytes";
        return false;
    }
    std::vector<ScriptedHostEvent> parsed;
    size_t number = 0;
    while (!text.empty())
    {
        ++number;
        const size_t newline = text.find('\n');
        Line line{text.substr(0, newline), {}};
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        const auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        if (line.rest.size() > kMaxInputScriptLine)
            return fail("longer than " + std::to_string(kMaxInputScriptLine) + " bytes");
        if (line.rest.find('\0') != std::string_view::npos)
            return fail("holds a NUL byte");
        std::string_view probe = line.rest;
        const std::string_view first = NextWord(probe);
        if (first.empty() || first.front() == '#')
            continue;
        ScriptedHostEvent event;
        HostInputEvent input;
        if (!ParseWhen(line, refreshRate, event.atRefresh) || !ParseEvent(line, input))
            return fail(line.error);
        event.input = std::move(input);
        parsed.push_back(std::move(event));
    }
    events = std::move(parsed);
    return true;
}

bool LoadInputScript(const std::string& path, double refreshRate, std::vector<ScriptedHostEvent>& events,
                     std::string& error)
{
    events.clear();
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        error = "cannot open the input file " + path;
        return false;
    }
    std::string text;
    char buffer[16384];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof(buffer), file)) > 0 && text.size() <= kMaxInputScriptBytes)
        text.append(buffer, read);
    const bool failed = ferror(file) != 0;
    fclose(file);
    if (failed)
    {
        error = "cannot read the input file " + path;
        return false;
    }
    if (!ParseInputScript(text, refreshRate, events, error))
    {
        error = "input file " + path + ", " + error;
        return false;
    }
    return true;
}
} // namespace Tarne
