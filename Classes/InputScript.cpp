/*
 * Compiles a line-based text script into host events stamped with the refresh at which they are
 * due, and fits their positions to a screen. LoadInputScript reads the file and passes it to
 * ParseInputScript, which takes each line through ParseWhen for its time and ParseEvent for its
 * events, then sorts them all and checks the fingers. Line carries the unread words and the first
 * error; LineEvents collects what one line produces. PlaceInputScript is a later, separate step,
 * because only it needs the screen's size. A failed parse leaves the caller's script empty.
 */
#include "Classes/InputScript.h"

#include "Classes/HostKeyCodes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace Tarne
{
namespace
{
// The only limit on a position when the script declares no canvas.
constexpr float kMaxCoordinate = 1.0e6f;
constexpr long long kMaxCanvasSide = 100000;
// A tap's finger stays down long enough for a frame to see it held.
constexpr uint64_t kTapRefreshes = 2;
// The gestures' finger.
constexpr int kGestureFinger = 0;
constexpr size_t kMaxShotName = 255;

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
    // The word is a view into the script's text, not a copy, so it must not outlive that text.
    const std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
}

// Works on its own copy of the view, so counting does not use up the caller's words.
size_t CountWords(std::string_view rest)
{
    size_t count = 0;
    while (!NextWord(rest).empty())
        ++count;
    return count;
}

// Accepts a word only when the whole of it is a number: "12x" stops early and is refused, as are a
// leading '+' and a value too large for the type. For floating types "inf" and "nan" do parse, so
// callers check for them.
template <class Number>
std::optional<Number> ParseNumber(std::string_view word)
{
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
        return std::nullopt;
    return value;
}

std::string Quoted(std::string_view word)
{
    return "\"" + std::string(word) + "\"";
}

// One line of the script being read. The readers take words from the front of rest, so they must
// be called in the order of the arguments, and each leaves its output alone on failure.
struct Line
{
    // ParseInputScript fills these members by position, so their order matters.
    std::string_view rest;
    double refreshRate = 60.0;
    int canvasWidth = 0;
    int canvasHeight = 0;
    std::string error;

    std::string_view Word() { return NextWord(rest); }
    // Keeps the first message, which is the closest to the cause, and returns false so that
    // callers can return its result directly.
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
                        std::to_string(high) + ", not " + Quoted(word));
        out = *value;
        return true;
    }
    bool Coordinate(float& out)
    {
        const std::string_view word = Word();
        const auto value = ParseNumber<float>(word);
        if (!value || !std::isfinite(*value) || std::fabs(*value) > kMaxCoordinate)
            return Fail("a coordinate must be a number of at most 1000000 points, not " + Quoted(word));
        out = *value;
        return true;
    }
    bool Bounded(const char* what, float bound, float& out)
    {
        const std::string_view word = Word();
        const auto value = ParseNumber<float>(word);
        // Written as a negated comparison so that NaN fails as well; infinity fails because it is
        // above the bound.
        if (!value || !(std::fabs(*value) <= bound))
            return Fail(std::string(what) + " must be a number from -" + FormatNumber(bound) + " to " +
                        FormatNumber(bound) + ", not " + Quoted(word));
        out = *value;
        return true;
    }
    bool Point(float& x, float& y)
    {
        if (!Coordinate(x) || !Coordinate(y))
            return false;
        // A canvas width of 0 means that none was declared, and then the range is open. The far
        // edges are outside: on a 1920 x 1080 canvas x may be 1919.5 but not 1920.
        if (canvasWidth > 0 && !(x >= 0.0f && x < static_cast<float>(canvasWidth) && y >= 0.0f &&
                                 y < static_cast<float>(canvasHeight)))
            return Fail("the point " + FormatNumber(x) + " " + FormatNumber(y) + " is off the " +
                        std::to_string(canvasWidth) + " x " + std::to_string(canvasHeight) + " canvas");
        return true;
    }
    // Seconds from now to a refresh count; at most a day's worth.
    bool Seconds(const char* what, bool positive, uint64_t& refreshes)
    {
        const std::string_view word = Word();
        const auto seconds = ParseNumber<double>(word);
        // The limit is set in refreshes, so the longest time in seconds shrinks as the refresh
        // rate grows. Checking it first also keeps the conversion to an integer below in range.
        const double maxSeconds = static_cast<double>(kMaxInputScriptRefresh) / refreshRate;
        if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0 || (positive && *seconds == 0.0) ||
            *seconds > maxSeconds)
            return Fail(std::string(what) + " must be a number of seconds " + (positive ? "above 0" : "from 0") +
                        " to " + std::to_string(maxSeconds) + ", not " + Quoted(word));
        // A small tolerance keeps "time 0.5" at refresh 30 despite the binary fraction.
        refreshes = static_cast<uint64_t>(std::ceil(*seconds * refreshRate - 1e-6));
        // A tiny duration can fall under the tolerance: 0.00000001 s at 60 Hz is 0.0000006
        // refreshes and rounds to 0. One refresh is the least, so that a release comes after its
        // press.
        if (positive && refreshes == 0)
            refreshes = 1;
        return true;
    }
    // The arguments' count, checked before their values so that a miscount says so.
    bool Takes(std::string_view name, size_t count, const char* usage)
    {
        const size_t given = CountWords(rest);
        return given == count || Fail(std::string(name) + " takes " + usage + ", not " + std::to_string(given) +
                                      (given == 1 ? " word" : " words"));
    }

    static std::string FormatNumber(float value)
    {
        char text[32];
        snprintf(text, sizeof(text), "%g", static_cast<double>(value));
        return text;
    }
};

// Turns "frame N" or "time S" into a refresh count. Times round up to the next refresh: at 60 Hz
// "time 0.51" is 30.6 refreshes and becomes 31.
bool ParseWhen(Line& line, uint64_t& refresh)
{
    const std::string_view kind = line.Word();
    if (kind == "frame")
    {
        long long frame = 0;
        if (!line.Integer("a frame", 0, static_cast<long long>(kMaxInputScriptRefresh), frame))
            return false;
        refresh = static_cast<uint64_t>(frame);
        return true;
    }
    if (kind == "time")
        return line.Seconds("a time", false, refresh);
    return line.Fail("a line starts with \"frame N\" or \"time S\", not " + Quoted(kind));
}

HostInputEvent Pointer(HostInputEvent::Type type, int pointerID, float x, float y)
{
    HostInputEvent input;
    input.type = type;
    input.pointerID = pointerID;
    input.x = x;
    input.y = y;
    return input;
}

// A line's events; every one is due at or after the line's refresh.
struct LineEvents
{
    uint64_t at = 0;
    // Set from the events already held by the script, so the limit covers the script as a whole
    // and not one line.
    size_t room = 0; // how many more the script may hold
    std::vector<ScriptedHostEvent> events;

    void Input(uint64_t delay, HostInputEvent input)
    {
        ScriptedHostEvent event;
        event.atRefresh = at + delay;
        event.input = std::move(input);
        events.push_back(std::move(event));
    }
    // To be asked before any event is added. A long drag is thus refused from its numbers alone,
    // without first building a huge list.
    bool Fits(Line& line, uint64_t count, uint64_t lastDelay)
    {
        if (count > room)
            return line.Fail("the script makes more than " + std::to_string(kMaxInputScriptEvents) + " events");
        // Compared by subtraction so that the sum cannot overflow; ParseWhen has already kept the
        // start within the limit.
        if (lastDelay > kMaxInputScriptRefresh - at)
            return line.Fail("the gesture ends past refresh " + std::to_string(kMaxInputScriptRefresh));
        return true;
    }
};

bool ParsePointer(Line& line, HostInputEvent::Type type, bool finger, LineEvents& out)
{
    long long number = 0;
    float x = 0.0f;
    float y = 0.0f;
    // A mouse move may name button 0, for a pointer with nothing pressed; down and up start at
    // button 1.
    const bool numbered = finger ? line.Integer("a finger", 0, kFingerCount - 1, number)
                                 : line.Integer("a mouse button", type == HostInputEvent::kPointerMove ? 0 : 1,
                                                kPointerMouseButtons, number);
    if (!numbered || !line.Point(x, y) || !out.Fits(line, 1, 0))
        return false;
    const int pointerID = finger ? kFingerPointerBase + static_cast<int>(number) : static_cast<int>(number);
    out.Input(0, Pointer(type, pointerID, x, y));
    return true;
}

// Expands one line into a press, any moves and a release of the same finger. Because these reach
// past the line's own refresh, they can interleave with the events of later lines, which the sort
// and CheckFingers deal with.
bool ParseGesture(Line& line, std::string_view name, LineEvents& out)
{
    constexpr int finger = kFingerPointerBase + kGestureFinger;
    float x = 0.0f;
    float y = 0.0f;
    if (name == "tap" || name == "hold")
    {
        const bool tap = name == "tap";
        // A tap keeps this delay; for a hold, Seconds overwrites it with the duration given.
        uint64_t up = kTapRefreshes;
        if (!line.Takes(name, tap ? 2 : 3, tap ? "X Y" : "X Y D") || !line.Point(x, y) ||
            (!tap && !line.Seconds("a duration", true, up)) || !out.Fits(line, 2, up))
            return false;
        out.Input(0, Pointer(HostInputEvent::kPointerDown, finger, x, y));
        out.Input(up, Pointer(HostInputEvent::kPointerUp, finger, x, y));
        return true;
    }
    float toX = 0.0f;
    float toY = 0.0f;
    uint64_t moves = 0;
    // One move for each refresh of the duration, plus the press and the release. At 60 Hz a
    // duration of 0.05 gives 3 moves, so 5 events, with the release at delay 4.
    if (!line.Takes(name, 5, "X1 Y1 X2 Y2 D") || !line.Point(x, y) || !line.Point(toX, toY) ||
        !line.Seconds("a duration", true, moves) || !out.Fits(line, moves + 2, moves + 1))
        return false;
    out.Input(0, Pointer(HostInputEvent::kPointerDown, finger, x, y));
    for (uint64_t i = 1; i <= moves; ++i)
    {
        // Runs from 1/moves to exactly 1, so the last move reaches the end point one refresh
        // before the release. A drag from x 0 to 100 in 4 moves goes through 25, 50, 75 and 100.
        const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(moves));
        out.Input(i, Pointer(HostInputEvent::kPointerMove, finger, x + (toX - x) * t, y + (toY - y) * t));
    }
    out.Input(moves + 1, Pointer(HostInputEvent::kPointerUp, finger, toX, toY));
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool KeyByName(Line& line, std::string_view name, int& hostKey)
{
    // The lookup gives 0 for an unknown name, which is why 0 counts as failure here.
    hostKey = HostKeyFromKeyName(name);
    return hostKey != 0 || line.Fail("no key of the keyboard is named " + Quoted(name));
}

// A plain file name, so that a script never writes outside the documents folder.
bool IsShotName(std::string_view name)
{
    constexpr std::string_view suffix = ".png";
    // The name must be longer than the suffix, so ".png" alone fails, and a leading dot is
    // refused. The suffix is matched by case: "a.PNG" is not accepted.
    if (name.size() <= suffix.size() || name.size() > kMaxShotName || name.front() == '.' ||
        name.substr(name.size() - suffix.size()) != suffix)
        return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

// Reads the event's name and its arguments and adds the result to out. Each branch checks Fits
// before it adds anything, which keeps the script's total within its limit.
bool ParseEvent(Line& line, LineEvents& out)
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
            return line.Takes(name, 3, pointer.finger ? "F X Y" : "B X Y") &&
                   ParsePointer(line, pointer.type, pointer.finger, out);
    if (name == "tap" || name == "hold" || name == "drag")
        return ParseGesture(line, name, out);
    if (name == "key-down" || name == "key-up")
    {
        // A number is the host's key code; anything else a key's name, which may have a space.
        const std::string_view rest = Trimmed(line.rest);
        int hostKey = 0;
        // With nothing left Takes counts 0 words against 1, so this fails and gives the usual
        // message about the count.
        if (rest.empty())
            return line.Takes(name, 1, "K or NAME");
        // "-" and "+" alone are the keys of those names.
        const bool number = std::isdigit(static_cast<unsigned char>(rest.front())) ||
                            (rest.size() > 1 && (rest.front() == '-' || rest.front() == '+'));
        // A sign followed by more text is taken for a number, so "-5" is reported as a bad key
        // code and not as an unknown key name.
        if (number)
        {
            long long key = 0;
            if (!line.Takes(name, 1, "K or NAME") || !line.Integer("a key code", 0, 0x7fffffff, key))
                return false;
            hostKey = static_cast<int>(key);
        }
        else if (!KeyByName(line, rest, hostKey))
            return false;
        if (!out.Fits(line, 1, 0))
            return false;
        HostInputEvent input;
        input.type = name == "key-down" ? HostInputEvent::kKeyDown : HostInputEvent::kKeyUp;
        input.key = hostKey;
        out.Input(0, std::move(input));
        return true;
    }
    if (name == "mouse-motion" || name == "mouse-wheel")
    {
        const bool motion = name == "mouse-motion";
        float x = 0.0f;
        float y = 0.0f;
        // A wheel turn uses x alone and leaves y at 0; a motion reads both.
        if (!line.Takes(name, motion ? 2 : 1, motion ? "DX DY" : "N") ||
            !line.Bounded(motion ? "a movement" : "a wheel turn", motion ? kMaxMouseMotion : kMaxWheelNotches, x) ||
            (motion && !line.Bounded("a movement", kMaxMouseMotion, y)) || !out.Fits(line, 1, 0))
            return false;
        HostInputEvent input;
        input.type = motion ? HostInputEvent::kMouseMotion : HostInputEvent::kMouseWheel;
        input.x = x;
        input.y = y;
        out.Input(0, std::move(input));
        return true;
    }
    if (name == "joystick-axis" || name == "joystick-down" || name == "joystick-up")
    {
        const bool axis = name == "joystick-axis";
        long long joystick = 0;
        long long number = 0;
        // The value for a press. An axis replaces it with the number read and a release with 0, so
        // it is set on each path that reaches the event.
        std::optional<float> value = 1.0f;
        if (!line.Takes(name, axis ? 3 : 2, axis ? "J A V" : "J B") ||
            !line.Integer("a joystick", 1, kInputJoysticks, joystick) ||
            !line.Integer(axis ? "an axis" : "a button", 0, kInputJoystickInputs - 1, number))
            return false;
        if (axis)
        {
            const std::string_view word = line.Word();
            value = ParseNumber<float>(word);
            // The negated range refuses NaN along with values beyond either end.
            if (!value || !(*value >= -1.0f && *value <= 1.0f))
                return line.Fail("an axis value must be a number from -1 to 1, not " + Quoted(word));
        }
        else if (name == "joystick-up")
            value = 0.0f;
        if (!out.Fits(line, 1, 0))
            return false;
        HostInputEvent input;
        input.type = axis ? HostInputEvent::kJoystickAxis : HostInputEvent::kJoystickButton;
        input.pointerID = static_cast<int>(joystick);
        input.key = static_cast<int>(number);
        input.x = *value;
        out.Input(0, std::move(input));
        return true;
    }
    if (name == "key")
    {
        // The rest of the line: some names ("page up", "left shift") have a space.
        int hostKey = 0;
        const std::string_view rest = Trimmed(line.rest);
        if (rest.empty())
            return line.Fail("key takes a key's name");
        // A press and a release, so room for two events is needed and the release must still be
        // within the last refresh.
        if (!KeyByName(line, rest, hostKey) || !out.Fits(line, 2, kTapRefreshes))
            return false;
        HostInputEvent input;
        input.type = HostInputEvent::kKeyDown;
        input.key = hostKey;
        // Passed as a copy because the same event is changed into the release and used again
        // below.
        out.Input(0, input);
        input.type = HostInputEvent::kKeyUp;
        out.Input(kTapRefreshes, std::move(input));
        return true;
    }
    if (name == "text")
    {
        std::string_view text = line.rest;
        while (!text.empty() && IsBlank(text.front()))
            text.remove_prefix(1);
        // Only the carriage return of a CRLF line end is removed. Trailing spaces and tabs belong
        // to the text, so "text hi  " types "hi" and two spaces.
        while (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (text.empty())
            return line.Fail("text needs the text to type");
        if (!out.Fits(line, 1, 0))
            return false;
        HostInputEvent input;
        input.type = HostInputEvent::kText;
        input.text = std::string(text);
        out.Input(0, std::move(input));
        return true;
    }
    if (name == "shot" || name == "quit")
    {
        const bool shot = name == "shot";
        if (!line.Takes(name, shot ? 1 : 0, shot ? "NAME.png" : "nothing") || !out.Fits(line, 1, 0))
            return false;
        // Built by hand because LineEvents::Input would set an input. A shot or quit has none, and
        // the later passes test for that.
        ScriptedHostEvent event;
        event.atRefresh = out.at;
        if (shot)
        {
            const std::string_view file = line.Word();
            if (!IsShotName(file))
                return line.Fail("a shot is a file name of letters, digits, \"-\", \"_\" and \".\" ending in "
                                 "\".png\", not " +
                                 Quoted(file));
            event.screenshot = std::string(file);
        }
        else
            event.quit = true;
        out.events.push_back(std::move(event));
        return true;
    }
    if (name.empty())
        return line.Fail("the event is missing");
    return line.Fail("unknown event " + Quoted(name));
}

// Remembers the source line through the sort, so that an error found afterwards can still name it.
struct NumberedEvent
{
    ScriptedHostEvent event;
    size_t line = 0;
};

// In delivery order, a finger goes down only while it is up; false with the line that breaks it.
bool CheckFingers(const std::vector<NumberedEvent>& events, size_t& badLine, std::string& what)
{
    // Lines are numbered from 1, which leaves 0 free to mean up.
    size_t downAt[kFingerCount] = {}; // the line that put the finger down; 0: up
    for (const NumberedEvent& numbered : events)
    {
        const std::optional<HostInputEvent>& input = numbered.event.input;
        if (!input || input->pointerID < kFingerPointerBase || input->pointerID >= kFingerPointerBase + kFingerCount)
            continue;
        const int finger = input->pointerID - kFingerPointerBase;
        if (input->type == HostInputEvent::kPointerDown)
        {
            if (downAt[finger] != 0)
            {
                badLine = numbered.line;
                what = "finger " + std::to_string(finger) + " is already down (since line " +
                       std::to_string(downAt[finger]) + ")";
                return false;
            }
            downAt[finger] = numbered.line;
        }
        else if (input->type == HostInputEvent::kPointerUp)
            downAt[finger] = 0;
    }
    return true;
}
} // namespace

bool ParseInputScript(std::string_view text, double refreshRate, InputScript& script, std::string& error)
{
    // Cleared first and filled only at the very end, so no caller sees half a script after an
    // error.
    script = InputScript();
    // Zero, a negative rate and NaN all fail this test and fall back to 60.
    if (!(refreshRate > 0.0))
        refreshRate = 60.0;
    if (text.size() > kMaxInputScriptBytes)
    {
        error = "larger than " + std::to_string(kMaxInputScriptBytes) + " bytes";
        return false;
    }
    InputScript parsed;
    std::vector<NumberedEvent> events;
    size_t number = 0;
    bool seenLine = false;
    uint64_t lastRefresh = 0;
    const auto fail = [&](size_t at, const std::string& what) {
        error = "line " + std::to_string(at) + ": " + what;
        return false;
    };
    while (!text.empty())
    {
        ++number;
        const size_t newline = text.find('\n');
        Line line{text.substr(0, newline), refreshRate, parsed.canvasWidth, parsed.canvasHeight, {}};
        // The last line may lack a newline; then the rest of the text is taken, which ends the
        // loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (line.rest.size() > kMaxInputScriptLine)
            return fail(number, "longer than " + std::to_string(kMaxInputScriptLine) + " bytes");
        if (line.rest.find('\0') != std::string_view::npos)
            return fail(number, "holds a NUL byte");
        // Looks at the first word through a copy, so that ParseWhen still finds it in the line.
        std::string_view probe = line.rest;
        const std::string_view first = NextWord(probe);
        // Blank lines and comments are skipped without setting seenLine, so they may stand before
        // the canvas line.
        if (first.empty() || first.front() == '#')
            continue;
        if (first == "canvas")
        {
            line.Word();
            long long width = 0;
            long long height = 0;
            // Points are checked against the canvas as they are read, so it must be known before
            // the first event. A second canvas line is refused by the same test.
            if (seenLine)
                return fail(number, "\"canvas W H\" must be the first line");
            if (!line.Takes("canvas", 2, "W H") || !line.Integer("a canvas side", 1, kMaxCanvasSide, width) ||
                !line.Integer("a canvas side", 1, kMaxCanvasSide, height))
                return fail(number, line.error);
            parsed.canvasWidth = static_cast<int>(width);
            parsed.canvasHeight = static_cast<int>(height);
            seenLine = true;
            continue;
        }
        seenLine = true;
        LineEvents out;
        out.room = kMaxInputScriptEvents - events.size();
        if (!ParseWhen(line, out.at))
            return fail(number, line.error);
        // Compares the starts of lines only; a line may start while an earlier gesture is still
        // running. Equal refreshes are allowed.
        if (out.at < lastRefresh)
            return fail(number, "goes back in time, to refresh " + std::to_string(out.at) + " after refresh " +
                                    std::to_string(lastRefresh));
        lastRefresh = out.at;
        if (!ParseEvent(line, out))
            return fail(number, line.error);
        for (ScriptedHostEvent& event : out.events)
            events.push_back({std::move(event), number});
    }
    // The sort must be stable so that events due at the same refresh keep the order of the script.
    // A tap at frame 0 releases at refresh 2, and a tap on the next line at frame 2 presses after
    // that release; the reverse order would fail the finger check.
    std::stable_sort(events.begin(), events.end(), [](const NumberedEvent& a, const NumberedEvent& b) {
        return a.event.atRefresh < b.event.atRefresh;
    });
    size_t badLine = 0;
    std::string what;
    if (!CheckFingers(events, badLine, what))
        return fail(badLine, what);
    parsed.events.reserve(events.size());
    for (NumberedEvent& numbered : events)
        parsed.events.push_back(std::move(numbered.event));
    script = std::move(parsed);
    return true;
}

bool LoadInputScript(const std::string& path, double refreshRate, InputScript& script, std::string& error)
{
    script = InputScript();
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        error = "cannot open the input file " + path;
        return false;
    }
    std::string text;
    char buffer[16384];
    size_t read = 0;
    // Stops soon after the limit is passed, so an endless or huge file costs at most one buffer
    // more than the limit in memory. ParseInputScript then refuses the text by its size.
    while ((read = fread(buffer, 1, sizeof(buffer), file)) > 0 && text.size() <= kMaxInputScriptBytes)
        text.append(buffer, read);
    // Has to be asked before the file is closed; fread returns 0 both at the end and on an error.
    const bool failed = ferror(file) != 0;
    fclose(file);
    if (failed)
    {
        error = "cannot read the input file " + path;
        return false;
    }
    if (!ParseInputScript(text, refreshRate, script, error))
    {
        error = "input file " + path + ", " + error;
        return false;
    }
    return true;
}

// Works on a copy, so the same script can be placed again for another screen size. Without a
// canvas the positions are passed on unchanged.
std::vector<ScriptedHostEvent> PlaceInputScript(const InputScript& script, const HostScreen& mainScreen)
{
    std::vector<ScriptedHostEvent> events = script.events;
    if (script.canvasWidth <= 0 || script.canvasHeight <= 0)
        return events;
    // The canvas's height fits the screen's; its width is centred, cut off or bordered.
    const float scale = static_cast<float>(mainScreen.heightPixels) / static_cast<float>(script.canvasHeight);
    const float width = static_cast<float>(script.canvasWidth) * scale;
    // Negative when the scaled canvas is wider than the screen. A 1000 x 500 canvas on a 2000 x
    // 1500 screen has scale 3 and width 3000, so left is -500: x 500 lands at 1000, the middle,
    // and x 100 at -200, off the screen.
    const float left = (static_cast<float>(mainScreen.widthPixels) - width) * 0.5f;
    for (ScriptedHostEvent& event : events)
        if (event.input && event.input->type <= HostInputEvent::kPointerUp)
        {
            event.input->x = left + event.input->x * scale;
            event.input->y = event.input->y * scale;
        }
    return events;
}
} // namespace Tarne
