#pragma once
// The procedural kit's package: a small graph of typed inputs and outputs, each output made by one
// generator (solid, checker, gradient, value noise) whose colours and scale come from inputs. The
// byte form is little-endian and versioned; version 1 is a package as authored, version 2 is
// linked data (several packages merged, formatted outputs with their channel shuffles, fixed
// inputs). Bytes are untrusted: every count, length and index is checked before anything is kept.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ProceduralKit
{
inline constexpr uint32_t kPackageMagic = 0x47525054; // "TPRG"
inline constexpr uint8_t kPackageVersion = 1;
inline constexpr uint8_t kLinkedVersion = 2;
// Bounds of the byte form: what a package may make the reader allocate.
inline constexpr size_t kMaxPackageBytes = 1u << 20;
inline constexpr uint32_t kMaxInputs = 256;
inline constexpr uint32_t kMaxOutputs = 256;
inline constexpr size_t kMaxNameLength = 64;
// Largest side a render accepts: 2048 pixels (log2 11).
inline constexpr int kMaxOutputSide = 2048;

// Input types as the kit numbers them: 0 to 3 float with 1 to 4 components, 4 integer, 8 to 10
// integer with 2 to 4 components. Image and string inputs are not part of this kit.
enum InputType : uint8_t
{
    kInputFloat1 = 0,
    kInputFloat2 = 1,
    kInputFloat3 = 2,
    kInputFloat4 = 3,
    kInputInteger1 = 4,
    kInputInteger2 = 8,
    kInputInteger3 = 9,
    kInputInteger4 = 10,
};
bool IsKnownInputType(uint32_t type);
bool IsIntegerInputType(uint32_t type);

enum Generator : uint8_t
{
    kGeneratorSolid = 0,    // colour A
    kGeneratorChecker = 1,  // colour A on even cells, B on odd; scale cells per side (default 8)
    kGeneratorGradient = 2, // colour A at the left edge to B at the right
    kGeneratorNoise = 3,    // value noise from A to B; scale lattice cells per side; "$randomseed", "$time"
    kGeneratorCount = 4,
};

struct PackageInput
{
    uint32_t identifier = 0; // non-zero, unique in the package
    uint8_t type = kInputFloat1;
    bool fixed = false; // linked data only: the value is fixed and the input is not listed
    std::string name;
    float value[4] = {0, 0, 0, 0};
};

PackageInput MakePackageInput(uint32_t identifier, uint8_t type, const char* name, float x, float y = 0, float z = 0,
                              float w = 1);

// One byte of a formatted output: a channel (0 red .. 3 alpha) of a raw output, with levels.
struct ChannelSource
{
    uint32_t output = 0;
    uint8_t channel = 0;
    float low = 0.0f;
    float high = 1.0f;
};

struct PackageOutput
{
    uint32_t identifier = 0; // non-zero, unique in the package
    uint8_t generator = kGeneratorSolid;
    // Input identifiers feeding colour A, colour B and the scale; 0 takes the default (white,
    // black, 8).
    uint32_t colorA = 0;
    uint32_t colorB = 0;
    uint32_t scale = 0;
    // Linked data only: a formatted output's bytes come from the four channel sources, in byte
    // order; levels map a channel value v to low + (high - low) * v when used.
    bool formatted = false;
    bool levelsUsed = false;
    uint8_t formatCode = 0;
    ChannelSource channels[4];
};

struct Package
{
    uint8_t version = kPackageVersion;
    std::vector<PackageInput> inputs;
    std::vector<PackageOutput> outputs;

    const PackageInput* FindInput(uint32_t identifier) const;
    const PackageInput* FindInputByName(const std::string& name) const;
    const PackageOutput* FindOutput(uint32_t identifier) const;
};

// Reads a package or linked data. False with the reason in `error` for anything malformed:
// bad magic or version, sizes past the bounds above or past the bytes, unknown types or
// generators, zero or repeated identifiers, references to missing inputs or outputs, channels
// above 3, names with NUL bytes.
bool ReadPackage(const uint8_t* bytes, size_t size, Package& package, std::string& error);
// The byte form of a package (version as stored in it). Writes what ReadPackage accepts when the
// package keeps the rules above.
std::vector<uint8_t> WritePackage(const Package& package);
// The total size written in the header of a byte form that holds at least the header; 0 otherwise.
size_t ReadDeclaredSize(const uint8_t* bytes, size_t available);

// Evaluates a raw output at (u, v) in [0, 1) with the given input values (by input index of the
// package); the colour's channels are red, green, blue, alpha.
void EvaluateOutput(const Package& package, const PackageOutput& output, const std::vector<const float*>& values,
                    float u, float v, float rgba[4]);
// A float in [0, 1] scaled to a byte; out-of-range values saturate and NaN gives 0.
uint8_t ToByte(float value);
} // namespace ProceduralKit
