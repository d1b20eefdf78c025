/*
 * Turns the text of a controls file into checked bindings, then renders those bindings either as
 * input axis records or as a Markdown table. ReadControlBindings walks the lines, and for each row
 * SplitCells cuts the cells and ReadRow validates them, laying kind defaults first and tuning over
 * them. The helpers throw errors without a position, and the line loop adds source and line
 * number. Both renderers rely on what reading has checked, such as axis ranges and action text on
 * a name's first row, and on the rows staying in file order.
 */
#include "Tools/GameContent/ControlBindings.h"

#include "Runtime/Input/InputAxis.h"
#include "Runtime/Input/KeyNames.h"

#include <charconv>
#include <cmath>
#include <set>
#include <stdexcept>

namespace Tarne
{
namespace
{
using nlohmann::json;

// ReadRow picks cells by position, from 0 for the name to 9 for the action, so a new column means
// renumbering its indices and changing the 10 in its error text.
constexpr size_t kCells = 10;
constexpr int kJoystickCount = 12; // the input manager's rows: 0 every pad, 1-11 one
constexpr int kJoystickAxisCount = 20;
// The limit is inclusive, so a tuning may still spell out a button row's default of 1000. The
// error text in ApplyTuning repeats the number.
constexpr float kMaxTuning = 1000.0f;

// Stripping "\r" as well lets files with CRLF line ends read the same as those with LF.
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    // Blank text has to leave here, because substr with a start of npos would throw
    // std::out_of_range.
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Empty cells are kept, since position gives a cell its meaning: "a||b" gives "a", "" and "b", and
// a trailing bar adds one more empty cell.
std::vector<std::string> SplitCells(const std::string& line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    while (true)
    {
        const size_t bar = line.find('|', start);
        cells.push_back(Trim(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        // Stops at one cell past the limit, which is enough for ReadRow to refuse the row. A row
        // with 30 cells is therefore reported as having 11.
        if (bar == std::string::npos || cells.size() > kCells)
            return cells;
        start = bar + 1;
    }
}

// The kind's defaults, as the input manager gives its own default axes.
void ApplyKindDefaults(ControlBinding& binding)
{
    // Fields that a branch doesn't set keep the struct's initial values: a key row keeps dead at
    // 0.001, and a button row keeps snap off.
    if (binding.kind == "key")
    {
        binding.sensitivity = 3.0f;
        binding.gravity = 3.0f;
        binding.snap = true;
    }
    else if (binding.kind == "button")
    {
        binding.sensitivity = 1000.0f;
        binding.gravity = 1000.0f;
    }
    else if (binding.kind == "mouse")
    {
        binding.dead = 0.0f;
        binding.sensitivity = 0.1f;
    }
    else if (binding.kind == "joystick")
    {
        binding.dead = 0.19f;
        binding.sensitivity = 1.0f;
    }
    else
        throw std::runtime_error("unknown kind \"" + binding.kind + "\" (key, button, mouse or joystick)");
}

// The number must fill the whole cell. "1.5" stops at the point and is refused, as are an empty
// cell, "+1" and a value too large for int.
int ReadWhole(const std::string& cell, const char* what, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc() || end != cell.data() + cell.size() || value < low || value > high)
        throw std::runtime_error(std::string(what) + " \"" + cell + "\" is not a whole number from " +
                                 std::to_string(low) + " to " + std::to_string(high));
    return value;
}

// Overwrites only the fields named in the cell, so it must run after ApplyKindDefaults. Tokens are
// split at spaces alone, and the empty tokens that repeated spaces produce are skipped.
void ApplyTuning(ControlBinding& binding, const std::string& cell)
{
    std::set<std::string> seen;
    size_t start = 0;
    while (start < cell.size())
    {
        size_t end = cell.find(' ', start);
        if (end == std::string::npos)
            end = cell.size();
        const std::string token = cell.substr(start, end - start);
        start = end + 1;
        if (token.empty())
            continue;
        const size_t equals = token.find('=');
        // Without "=", the whole token becomes the key and the value is empty, which both the
        // true/false check and the number check below refuse.
        const std::string key = token.substr(0, equals), value = equals == std::string::npos ? "" : token.substr(equals + 1);
        if (!seen.insert(key).second)
            throw std::runtime_error("tuning \"" + key + "\" given twice");
        if (key == "snap" || key == "invert")
        {
            if (value != "true" && value != "false")
                throw std::runtime_error("tuning \"" + token + "\": " + key + " is true or false");
            (key == "snap" ? binding.snap : binding.invert) = value == "true";
            continue;
        }
        // A null pointer marks a key that is none of the three numeric ones; snap and invert have
        // already been handled above.
        float* field = key == "gravity" ? &binding.gravity : key == "dead" ? &binding.dead
                     : key == "sensitivity" ? &binding.sensitivity : nullptr;
        if (field == nullptr)
            throw std::runtime_error("unknown tuning \"" + token + "\" (gravity, dead, sensitivity, snap, invert)");
        float number = 0.0f;
        const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // from_chars also accepts "inf" and "nan". NaN compares false against both bounds, so only
        // the isfinite test stops it.
        if (error != std::errc() || last != value.data() + value.size() || !std::isfinite(number) || number < 0.0f ||
            number > kMaxTuning)
            throw std::runtime_error("tuning \"" + token + "\" is not a number from 0 to 1000");
        *field = number;
    }
}

// The order matters: the cell count is checked before any indexing, and the kind is settled before
// keys, axis and tuning are judged by it.
ControlBinding ReadRow(const std::vector<std::string>& cells)
{
    if (cells.size() != kCells)
        throw std::runtime_error("a row has 10 cells separated by \"|\", this one " + std::to_string(cells.size()));
    for (const std::string& cell : cells)
        if (cell.size() > kMaxControlBindingCell)
            throw std::runtime_error("a cell longer than 64 characters");
    ControlBinding binding;
    binding.name = cells[0];
    if (binding.name.empty())
        throw std::runtime_error("a row without a name");
    // Bytes of non-ASCII UTF-8 text fail whichever way char is signed: as negative values they are
    // below the space, as positive ones above "~".
    for (char c : binding.name)
        if (c < ' ' || c > '~')
            throw std::runtime_error("the name \"" + binding.name + "\" is not printable ASCII");
    binding.kind = cells[1];
    ApplyKindDefaults(binding);
    const bool keyed = binding.kind == "key" || binding.kind == "button";
    for (int k = 0; k < 4; ++k)
    {
        binding.keys[k] = cells[2 + size_t(k)];
        if (binding.keys[k].empty())
            continue;
        if (!keyed)
            throw std::runtime_error("a " + binding.kind + " row takes no keys, got \"" + binding.keys[k] + "\"");
        // A result of 0 from StringToKey is taken as "no such key", so a misspelt name stops here
        // instead of reaching the axes.
        if (StringToKey(binding.keys[k]) == 0)
            throw std::runtime_error("unknown key name \"" + binding.keys[k] + "\"");
    }
    if (keyed && binding.keys[0].empty())
        throw std::runtime_error("a " + binding.kind + " row needs its positive key");
    // Mouse and joystick rows must give an axis, as ReadWhole refuses an empty cell. The bound of
    // 2 also matches the three entries of kMouseAxes, which AxisText indexes without a check.
    if (binding.kind == "mouse")
        binding.axis = ReadWhole(cells[6], "the mouse axis", 0, 2);
    else if (binding.kind == "joystick")
        binding.axis = ReadWhole(cells[6], "the joystick axis", 0, kJoystickAxisCount - 1);
    else if (!cells[6].empty())
        throw std::runtime_error("a " + binding.kind + " row takes no axis");
    // An empty cell leaves joystick at 0, which means every pad.
    if (!cells[7].empty())
        binding.joystick = ReadWhole(cells[7], "the joystick", 0, kJoystickCount - 1);
    ApplyTuning(binding, cells[8]);
    binding.action = cells[9];
    return binding;
}

// Player-facing words for a key name: letters upper case, the mouse buttons and the pad's buttons
// by what they are.
std::string KeyText(const std::string& name)
{
    // Indexed by the distance from the first joystick button's key code, so the order is fixed:
    // distance 3 reads "Y". A button past the end falls through to its own key name.
    static const char* const kPadButtons[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "Left stick press",
                                              "Right stick press", "Left shoulder", "Right shoulder", "D-pad up",
                                              "D-pad down", "D-pad left", "D-pad right", "Left trigger", "Right trigger"};
    static const char* const kMouseButtons[] = {"Left mouse button", "Right mouse button", "Middle mouse button"};
    const int code = StringToKey(name);
    const int pad = code - kFirstJoystickButtonKey, mouse = code - kFirstMouseButtonKey;
    if (pad >= 0 && pad < int(std::size(kPadButtons)))
        return kPadButtons[pad];
    if (mouse >= 0 && mouse < int(std::size(kMouseButtons)))
        return kMouseButtons[mouse];
    if (name == "escape")
        return "Esc";
    // Only the first letter is raised: "w" becomes "W" and "space" becomes "Space".
    std::string text = name;
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = char(text[0] - 'a' + 'A');
    return text;
}

// There is no upper bound, so a pad button that KeyText has no words for still counts as a pad
// key.
bool IsPadKey(const std::string& name)
{
    return StringToKey(name) >= kFirstJoystickButtonKey;
}

// An axis reads "negative / positive" as a key pair does: the mouse's y grows upwards, a pad's
// stick's downwards unless the row inverts it.
std::string AxisText(const ControlBinding& binding)
{
    static const char* const kMouseAxes[] = {"Mouse left / right", "Mouse down / up", "Mouse wheel"};
    static const char* const kPadAxes[] = {"Left stick left / right", "Left stick up / down", "Right stick left / right",
                                           "Right stick up / down", "Left trigger", "Right trigger"};
    static const char* const kPadAxesInverted[] = {"Left stick right / left", "Left stick down / up",
                                                   "Right stick right / left", "Right stick down / up"};
    // Inverting changes the words for axes 0 and 1 only; the wheel reads the same either way.
    if (binding.kind == "mouse")
        return binding.invert && binding.axis < 2 ? std::string(binding.axis == 0 ? "Mouse right / left" : "Mouse up / down")
                                                  : std::string(kMouseAxes[binding.axis]);
    // The inverted list covers just the four stick axes. An inverted trigger, axis 4 or 5, falls
    // through to its plain name below.
    if (binding.invert && binding.axis < int(std::size(kPadAxesInverted)))
        return kPadAxesInverted[binding.axis];
    if (binding.axis < int(std::size(kPadAxes)))
        return kPadAxes[binding.axis];
    // Reached by axes 6 to 19, shown with the number the file uses, counted from 0.
    return "Pad axis " + std::to_string(binding.axis);
}

void AddText(std::string& cell, const std::string& text)
{
    if (!cell.empty())
        cell += ", ";
    cell += text;
}

// A key pair reads "negative / positive", as a player sees the keys side by side.
void AddKeys(std::string& keyboard, std::string& pad, const std::string& positive, const std::string& negative)
{
    // A pair without a positive key counts as unused, which is how rows with no alternative pair
    // pass through.
    if (positive.empty())
        return;
    std::string text = negative.empty() ? KeyText(positive) : KeyText(negative) + " / " + KeyText(positive);
    // The positive key alone picks the column, so a pair mixing keyboard and pad appears whole
    // under the positive key's device.
    AddText(IsPadKey(positive) ? pad : keyboard, text);
}
} // namespace

std::vector<ControlBinding> ReadControlBindings(const std::string& text, const std::string& source)
{
    if (text.size() > kMaxControlBindingsBytes)
        throw std::runtime_error(source + ": larger than 64 KiB");
    std::vector<ControlBinding> bindings;
    std::set<std::string> names;
    size_t start = 0;
    int line = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string row = Trim(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank and comment lines are skipped, so reported numbers match the file's
        // real lines.
        ++line;
        if (row.empty() || row.starts_with("//"))
            continue;
        // Thrown outside the try block and so carrying its own position; inside, the catch would
        // prefix source and line a second time.
        if (bindings.size() == kMaxControlBindings)
            throw std::runtime_error(source + ":" + std::to_string(line) + ": more than 256 rows");
        try
        {
            ControlBinding binding = ReadRow(SplitCells(row));
            binding.line = line;
            const bool first = names.insert(binding.name).second;
            // A name's first row carries the action text for all its rows, because
            // ControlBindingsTable reads it there. "-" counts as text, so hiding a name is still
            // an explicit choice.
            if (first && binding.action.empty())
                throw std::runtime_error("the first row of \"" + binding.name + "\" needs its action text (\"-\" hides it)");
            if (!first && !binding.action.empty())
                throw std::runtime_error("only the first row of \"" + binding.name + "\" takes action text");
            bindings.push_back(std::move(binding));
        }
        catch (const std::runtime_error& error)
        {
            throw std::runtime_error(source + ":" + std::to_string(line) + ": " + error.what());
        }
    }
    return bindings;
}

// Each row gives one record, so rows sharing a name stay separate axes. The action text and line
// number are left out.
json ControlBindingsToAxes(const std::vector<ControlBinding>& bindings)
{
    json axes = json::array();
    for (const ControlBinding& b : bindings)
    {
        // Key and button rows share one type; what sets them apart in the record is their tuning
        // values.
        const int type = b.kind == "mouse" ? InputAxis::kMouseMovement
                       : b.kind == "joystick" ? InputAxis::kJoystickAxis : InputAxis::kKeyOrMouseButton;
        axes.push_back(json{{"m_Name", b.name},
                            {"descriptiveName", ""},
                            {"descriptiveNegativeName", ""},
                            {"positiveButton", b.keys[0]},
                            {"negativeButton", b.keys[1]},
                            {"altPositiveButton", b.keys[2]},
                            {"altNegativeButton", b.keys[3]},
                            {"gravity", b.gravity},
                            {"dead", b.dead},
                            {"sensitivity", b.sensitivity},
                            {"snap", b.snap},
                            {"invert", b.invert},
                            {"type", type},
                            {"axis", b.axis},
                            {"joyNum", b.joystick}});
    }
    return axes;
}

std::string ControlBindingsTable(const std::vector<ControlBinding>& bindings)
{
    std::string table = "| Action | Keyboard and mouse | Gamepad |\n|---|---|---|\n";
    std::set<std::string> done;
    for (const ControlBinding& first : bindings)
    {
        // The insert must come before the test for "-". A hidden name's later rows have an empty
        // action, so if the name weren't already marked done, its second row would print as a line
        // without an action.
        if (!done.insert(first.name).second || first.action == "-")
            continue;
        std::string keyboard, pad;
        // Gathers every row of the name, wherever it stands in the file, into the one table line.
        for (const ControlBinding& b : bindings)
        {
            if (b.name != first.name)
                continue;
            if (b.kind == "mouse")
                AddText(keyboard, AxisText(b));
            else if (b.kind == "joystick")
                AddText(pad, AxisText(b));
            else
            {
                // With positive "d" and negative "a" the keyboard cell reads "A / D"; further
                // pairs and rows follow after a comma.
                AddKeys(keyboard, pad, b.keys[0], b.keys[1]);
                AddKeys(keyboard, pad, b.keys[2], b.keys[3]);
            }
        }
        table += "| " + first.action + " | " + (keyboard.empty() ? "none" : keyboard) + " | " +
                 (pad.empty() ? "none: the pad has no button left for it" : pad) + " |\n";
    }
    return table;
}
} // namespace Tarne
