/*
 * Turns the byte form of a procedural package into a Package and back, and computes the colour of
 * one output at one point. Reading and writing walk the same layout of header, input records and
 * output records, so a field added on one side must be added at the same place on the other.
 * Reading validates as it goes; evaluation relies on the unique identifiers this ensures, yet
 * copes by itself with missing values and with a scale, seed or time that is not finite.
 * Evaluation keeps no state between calls, so equal arguments give equal colours.
 */
#include "External/ProceduralKit/ProceduralPackage.h"

#include <cmath>
#include <cstring>
#include <set>

namespace ProceduralKit
{
namespace
{
// Header: magic (4), version (1), reserved (1), input count (2), output count (2), reserved (2),
// total size (4).
constexpr size_t kHeaderBytes = 16;
constexpr uint8_t kInputFixedFlag = 0x1;
constexpr uint8_t kOutputFormattedFlag = 0x1;
constexpr uint8_t kOutputLevelsFlag = 0x2;

// Bounds-checked cursor over bytes it does not own; the buffer must outlive it. A read that does
// not fit returns false and moves nothing, so Offset still points at the item that failed.
class Reader
{
public:
    Reader(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}
    bool Read(void* out, size_t count)
    {
        // m_Offset never passes m_Size, so this subtraction cannot wrap, whereas m_Offset + count
        // could for a huge count.
        if (count > m_Size - m_Offset)
            return false;
        std::memcpy(out, m_Bytes + m_Offset, count);
        m_Offset += count;
        return true;
    }
    bool U8(uint8_t& value) { return Read(&value, 1); }
    bool U16(uint16_t& value)
    {
        uint8_t b[2];
        if (!Read(b, 2))
            return false;
        value = uint16_t(b[0] | (b[1] << 8));
        return true;
    }
    bool U32(uint32_t& value)
    {
        uint8_t b[4];
        if (!Read(b, 4))
            return false;
        // Each byte is widened before its shift; a byte of 0x80 or more shifted by 24 as a plain
        // int would not fit.
        value = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
        return true;
    }
    bool F32(float& value)
    {
        uint32_t bits;
        if (!U32(bits))
            return false;
        // Copies the bit pattern, so NaN and infinities come through as stored and no range is
        // enforced here.
        std::memcpy(&value, &bits, 4);
        return true;
    }
    size_t Offset() const { return m_Offset; }

private:
    const uint8_t* m_Bytes;
    size_t m_Size;
    size_t m_Offset = 0;
};

// Mirror of Reader: appends values low byte first whatever the machine's own order, so 0x0102
// becomes 02 01.
class Writer
{
public:
    void U8(uint8_t v) { m_Bytes.push_back(v); }
    void U16(uint16_t v)
    {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            U8(uint8_t(v >> (8 * i)));
    }
    void F32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// The constant false lets a caller set the reason and leave in one return statement.
bool Fail(std::string& error, const char* reason, size_t offset)
{
    error = std::string(reason) + " at byte " + std::to_string(offset);
    return false;
}

// Mixes the bits so that neighbouring inputs give unrelated outputs. The steps are all reversible,
// so distinct inputs never collide. Changing a constant changes the noise drawn for existing
// seeds.
uint32_t Hash(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Float to integer that saturates at the int range and gives 0 for NaN.
int SaturatingInt(float value)
{
    if (!(value == value))
        return 0;
    // 2147483520 is the largest float below 2^31. Converting a float outside the int range is
    // undefined, so both ends are caught before the cast.
    if (value >= 2147483520.0f)
        return 2147483647;
    if (value <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

// Pseudo-random value from 0 to 1, both included, for one lattice corner. The period must be
// positive; it makes opposite edges share corners, which is what lets the noise tile.
float Lattice(uint32_t seed, int x, int y, int period)
{
    // The remainder of a negative number is negative in C++, hence the second step: with period 8,
    // -1 becomes 7 and 8 becomes 0.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    // 24 bits are kept because a float holds every integer of that size exactly.
    return float(Hash(seed ^ Hash(uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u)) & 0xFFFFFF) / 16777215.0f;
}
} // namespace

bool IsKnownInputType(uint32_t type)
{
    // The numbering has a gap: 5 to 7 are rejected along with everything above 10.
    return type <= kInputInteger1 || (type >= kInputInteger2 && type <= kInputInteger4);
}

bool IsIntegerInputType(uint32_t type)
{
    return type == kInputInteger1 || (type >= kInputInteger2 && type <= kInputInteger4);
}

PackageInput MakePackageInput(uint32_t identifier, uint8_t type, const char* name, float x, float y, float z, float w)
{
    PackageInput input;
    input.identifier = identifier;
    input.type = type;
    input.name = name;
    input.value[0] = x, input.value[1] = y, input.value[2] = z, input.value[3] = w;
    return input;
}

// The pointer refers into the inputs vector and goes stale once that vector grows or is replaced.
const PackageInput* Package::FindInput(uint32_t identifier) const
{
    for (const PackageInput& input : inputs)
        if (input.identifier == identifier)
            return &input;
    return nullptr;
}

// ReadPackage does not reject repeated names, so the first input in package order wins.
const PackageInput* Package::FindInputByName(const std::string& name) const
{
    for (const PackageInput& input : inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

const PackageOutput* Package::FindOutput(uint32_t identifier) const
{
    for (const PackageOutput& output : outputs)
        if (output.identifier == identifier)
            return &output;
    return nullptr;
}

// Reports the size field as written, without checking the magic or comparing it with the bytes at
// hand; ReadPackage does both.
size_t ReadDeclaredSize(const uint8_t* bytes, size_t available)
{
    if (bytes == nullptr || available < kHeaderBytes)
        return 0;
    Reader reader(bytes + 12, 4);
    uint32_t size = 0;
    reader.U32(size);
    return size;
}

// The package is usable only when this returns true: it is reset at the start and filled record by
// record, so a failure can leave it holding the records accepted so far.
bool ReadPackage(const uint8_t* bytes, size_t size, Package& package, std::string& error)
{
    package = Package();
    if (bytes == nullptr || size < kHeaderBytes)
        return Fail(error, "package shorter than its header", 0);
    if (size > kMaxPackageBytes)
        return Fail(error, "package larger than the kit accepts", 0);
    Reader reader(bytes, size);
    uint32_t magic = 0, declared = 0;
    uint8_t version = 0, reserved8 = 0;
    uint16_t inputCount = 0, outputCount = 0, reserved16 = 0;
    // The results of the header reads can be ignored because the size check above guarantees all
    // 16 bytes.
    reader.U32(magic);
    reader.U8(version);
    reader.U8(reserved8);
    reader.U16(inputCount);
    reader.U16(outputCount);
    reader.U16(reserved16);
    reader.U32(declared);
    if (magic != kPackageMagic)
        return Fail(error, "not a procedural package", 0);
    if (version != kPackageVersion && version != kLinkedVersion)
        return Fail(error, "unknown package version", 4);
    if (declared != size)
        return Fail(error, "declared size differs from the bytes", 12);
    // Checked before the counts reach reserve, so a bad header cannot ask for a large allocation.
    if (inputCount > kMaxInputs || outputCount > kMaxOutputs)
        return Fail(error, "too many inputs or outputs", 6);
    package.version = version;
    const bool linked = version == kLinkedVersion;

    std::set<uint32_t> ids;
    package.inputs.reserve(inputCount);
    for (uint32_t i = 0; i < inputCount; ++i)
    {
        PackageInput input;
        uint8_t flags = 0, nameLength = 0;
        // Start of the record, from which errors derive field positions: type at +4, flags at +5,
        // name length at +6, name at +7.
        const size_t at = reader.Offset();
        if (!reader.U32(input.identifier) || !reader.U8(input.type) || !reader.U8(flags) || !reader.U8(nameLength))
            return Fail(error, "input cut short", at);
        // Zero must stay unused because output records write 0 to mean "take the default". insert
        // reports false in second for a repeat.
        if (input.identifier == 0 || !ids.insert(input.identifier).second)
            return Fail(error, "input identifier zero or repeated", at);
        if (!IsKnownInputType(input.type))
            return Fail(error, "unknown input type", at + 4);
        // Version 1 accepts no flags at all, so a fixed input can only come from linked data.
        if ((flags & ~kInputFixedFlag) != 0 || (!linked && flags != 0))
            return Fail(error, "unknown input flags", at + 5);
        input.fixed = (flags & kInputFixedFlag) != 0;
        if (nameLength > kMaxNameLength)
            return Fail(error, "input name too long", at + 6);
        input.name.resize(nameLength);
        if (!reader.Read(input.name.data(), nameLength))
            return Fail(error, "input name cut short", at + 7);
        if (input.name.find('\0') != std::string::npos)
            return Fail(error, "input name holds a NUL byte", at + 7);
        // Four floats are stored whatever the type, so a record takes 23 bytes plus its name: 28
        // for a five-letter name.
        for (float& component : input.value)
            if (!reader.F32(component))
                return Fail(error, "input value cut short", reader.Offset());
        package.inputs.push_back(std::move(input));
    }

    // Inputs and outputs are numbered separately, so an output may reuse an input's identifier.
    ids.clear();
    package.outputs.reserve(outputCount);
    for (uint32_t i = 0; i < outputCount; ++i)
    {
        PackageOutput output;
        uint8_t flags = 0, reserved = 0;
        const size_t at = reader.Offset();
        // The fixed part is 20 bytes. A formatted output adds four channel records of 13 bytes, 72
        // in total.
        if (!reader.U32(output.identifier) || !reader.U8(output.generator) || !reader.U8(flags) ||
            !reader.U8(output.formatCode) || !reader.U8(reserved) || !reader.U32(output.colorA) ||
            !reader.U32(output.colorB) || !reader.U32(output.scale))
            return Fail(error, "output cut short", at);
        if (output.identifier == 0 || !ids.insert(output.identifier).second)
            return Fail(error, "output identifier zero or repeated", at);
        if (output.generator >= kGeneratorCount)
            return Fail(error, "unknown generator", at + 4);
        if ((flags & ~(kOutputFormattedFlag | kOutputLevelsFlag)) != 0 || (!linked && flags != 0))
            return Fail(error, "unknown output flags", at + 5);
        // Inputs are complete by now, so a reference can be settled at once, unlike channel
        // sources, which may name a later output.
        for (uint32_t reference : {output.colorA, output.colorB, output.scale})
            if (reference != 0 && package.FindInput(reference) == nullptr)
                return Fail(error, "output names a missing input", at + 8);
        output.formatted = (flags & kOutputFormattedFlag) != 0;
        output.levelsUsed = (flags & kOutputLevelsFlag) != 0;
        if (output.formatted)
        {
            for (ChannelSource& channel : output.channels)
            {
                const size_t channelAt = reader.Offset();
                if (!reader.U32(channel.output) || !reader.U8(channel.channel) || !reader.F32(channel.low) ||
                    !reader.F32(channel.high))
                    return Fail(error, "channel cut short", channelAt);
                if (channel.channel > 3)
                    return Fail(error, "channel above 3", channelAt + 4);
            }
        }
        package.outputs.push_back(output);
    }
    if (reader.Offset() != size)
        return Fail(error, "bytes after the last output", reader.Offset());
    // Channel sources name raw outputs (formatting does not nest), checked once all are known.
    for (const PackageOutput& output : package.outputs)
    {
        if (!output.formatted)
            continue;
        for (const ChannelSource& channel : output.channels)
        {
            // An identifier of 0 fails here too, since no accepted output has it.
            const PackageOutput* source = package.FindOutput(channel.output);
            if (source == nullptr || source->formatted)
                return Fail(error, "channel names a missing or formatted output", kHeaderBytes);
        }
    }
    return true;
}

// Performs no checks. Counts and name lengths are narrowed to 16 and 8 bits, so the package must
// respect the kit's limits, and flagged inputs or outputs need the linked version to be readable
// again.
std::vector<uint8_t> WritePackage(const Package& package)
{
    Writer writer;
    writer.U32(kPackageMagic);
    writer.U8(package.version);
    writer.U8(0);
    writer.U16(uint16_t(package.inputs.size()));
    writer.U16(uint16_t(package.outputs.size()));
    writer.U16(0);
    writer.U32(0); // total size, patched below
    for (const PackageInput& input : package.inputs)
    {
        writer.U32(input.identifier);
        writer.U8(input.type);
        writer.U8(input.fixed ? kInputFixedFlag : 0);
        writer.U8(uint8_t(input.name.size()));
        for (char c : input.name)
            writer.U8(uint8_t(c));
        for (float component : input.value)
            writer.F32(component);
    }
    for (const PackageOutput& output : package.outputs)
    {
        writer.U32(output.identifier);
        writer.U8(output.generator);
        writer.U8(uint8_t((output.formatted ? kOutputFormattedFlag : 0) | (output.levelsUsed ? kOutputLevelsFlag : 0)));
        writer.U8(output.formatCode);
        writer.U8(0);
        writer.U32(output.colorA);
        writer.U32(output.colorB);
        writer.U32(output.scale);
        if (output.formatted)
        {
            for (const ChannelSource& channel : output.channels)
            {
                writer.U32(channel.output);
                writer.U8(channel.channel);
                writer.F32(channel.low);
                writer.F32(channel.high);
            }
        }
    }
    std::vector<uint8_t>& bytes = writer.Bytes();
    // The total is known only now, so it goes over the zero at offset 12, low byte first: 300
    // becomes 2C 01 00 00.
    const uint32_t size = uint32_t(bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes[12 + i] = uint8_t(size >> (8 * i));
    // bytes is a reference into the local writer, so without the move the return would copy the
    // whole vector.
    return std::move(bytes);
}

uint8_t ToByte(float value)
{
    if (!(value > 0.0f)) // NaN and non-positive
        return 0;
    if (value >= 1.0f)
        return 255;
    // Adding one half rounds to nearest: 0.5 gives 127.5 + 0.5, which is 128.
    return uint8_t(value * 255.0f + 0.5f);
}

// Resolves both colours and the scale, lets the generator pick a blend weight t, then mixes A
// towards B by t. It ignores the formatted flag, channels and levels, so applying those is up to
// the caller.
void EvaluateOutput(const Package& package, const PackageOutput& output, const std::vector<const float*>& values,
                    float u, float v, float rgba[4])
{
    static const float kWhite[4] = {1, 1, 1, 1};
    static const float kBlack[4] = {0, 0, 0, 1};
    // values runs parallel to package.inputs. A list that is too short or a null entry yields
    // null, and the caller then uses its default, just as for identifier 0.
    auto valueOf = [&](uint32_t identifier) -> const float* {
        for (size_t i = 0; i < package.inputs.size() && i < values.size(); ++i)
            if (package.inputs[i].identifier == identifier)
                return values[i];
        return nullptr;
    };
    auto colour = [&](uint32_t identifier, const float* fallback, float out[4]) {
        const float* value = identifier != 0 ? valueOf(identifier) : nullptr;
        const float* from = value != nullptr ? value : fallback;
        for (int i = 0; i < 4; ++i)
            out[i] = from[i];
        if (value != nullptr)
        {
            // Colour inputs of fewer than four components are opaque.
            const PackageInput* input = package.FindInput(identifier);
            // Float types are numbered one below their component count, so type 1 keeps two
            // components and gets blue 0, alpha 1. Integer types keep all four stored values.
            const int components = input->type <= kInputFloat4 ? input->type + 1 : 4;
            for (int i = components; i < 4; ++i)
                out[i] = i == 3 ? 1.0f : 0.0f;
        }
    };
    // Finds an input the output record does not reference; an absent input or value counts as 0.
    auto named = [&](const char* name) -> float {
        const PackageInput* input = package.FindInputByName(name);
        const float* value = input != nullptr ? valueOf(input->identifier) : nullptr;
        return value != nullptr ? value[0] : 0.0f;
    };
    float a[4], b[4];
    colour(output.colorA, kWhite, a);
    colour(output.colorB, kBlack, b);
    float scale = 8.0f;
    if (output.scale != 0)
        if (const float* value = valueOf(output.scale))
            scale = value[0];
    // Whole cells between 1 and 1024 keep the patterns periodic and their lattice small.
    int cells = SaturatingInt(scale);
    // 2.7 gives 2 cells and 5000 gives 1024; NaN has become 0 and so gives 1.
    cells = cells < 1 ? 1 : (cells > 1024 ? 1024 : cells);

    float t = 0.0f;
    switch (output.generator)
    {
    case kGeneratorSolid:
        t = 0.0f;
        break;
    case kGeneratorChecker:
    {
        // With 8 cells, u = 0.4 and v = 0.1 fall in cell (3, 0), whose odd sum selects colour B.
        const int x = int(u * float(cells)), y = int(v * float(cells));
        t = ((x + y) & 1) != 0 ? 1.0f : 0.0f;
        break;
    }
    case kGeneratorGradient:
        t = u;
        break;
    case kGeneratorNoise:
    {
        // A negative seed wraps to a large unsigned value, which is well defined and still
        // distinct.
        const uint32_t seed = uint32_t(SaturatingInt(named("$randomseed")));
        float time = named("$time");
        // fmod of an infinity is NaN, which would then reach the integer conversion below.
        if (!std::isfinite(time))
            time = 0.0f;
        // Time slides the pattern sideways one cell per unit and repeats after cells units. Both
        // terms are below cells, so one subtraction is enough: with 8 cells, u = 0.75 and time 11
        // give 6 + 3 = 9, then 1.
        float x = u * float(cells) + std::fmod(time, float(cells));
        if (x >= float(cells))
            x -= float(cells);
        const float y = v * float(cells);
        // floor rather than truncation, because a negative time can make x negative: -2.25 must
        // give cell -3 and fraction 0.75. Lattice wraps the negative index.
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        float fx = x - float(x0), fy = y - float(y0);
        // Smooths the fraction so the slope is zero at cell borders and no creases show; 0.25
        // becomes 0.15625.
        fx = fx * fx * (3.0f - 2.0f * fx);
        fy = fy * fy * (3.0f - 2.0f * fy);
        // At the last column x0 + 1 equals cells, which Lattice wraps to column 0, joining the
        // right edge to the left.
        const float top = Lattice(seed, x0, y0, cells) * (1 - fx) + Lattice(seed, x0 + 1, y0, cells) * fx;
        const float bottom = Lattice(seed, x0, y0 + 1, cells) * (1 - fx) + Lattice(seed, x0 + 1, y0 + 1, cells) * fx;
        t = top * (1 - fy) + bottom * fy;
        break;
    }
    // ReadPackage rejects other generators; in a package built by hand they leave t at 0 and so
    // give colour A.
    default:
        break;
    }
    // The ends exactly, so that a cell or solid colour is the input's value even where the other
    // end is not finite.
    for (int i = 0; i < 4; ++i)
        rgba[i] = t == 0.0f ? a[i] : (t == 1.0f ? b[i] : a[i] + (b[i] - a[i]) * t);
}
} // namespace ProceduralKit
