#pragma once
// The tweakable inputs of a procedural material: a named, typed value with its range, enumeration
// items, its identifiers in the package and in the linked data, and the outputs it alters. Values
// travel as SubstanceValue through the procedural queue. The clamp rule runs on every value before
// it is stored; its float-to-integer steps saturate at the int range and turn NaN into 0, because
// values come from scripts and files.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Textures/Texture2D.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Tarne
{
struct SubstanceValue
{
    static constexpr std::string_view kTypeName = "SubstanceValue";

    float scalar[4] = {0, 0, 0, 0};
    PPtr<Texture2D> texture;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(scalar[0], "scalar[0]");
        transfer.Transfer(scalar[1], "scalar[1]");
        transfer.Transfer(scalar[2], "scalar[2]");
        transfer.Transfer(scalar[3], "scalar[3]");
        transfer.Transfer(texture, "texture");
    }
};

struct SubstanceEnumItem
{
    static constexpr std::string_view kTypeName = "SubstanceEnumItem";

    int value = 0;
    std::string text;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "value");
        transfer.Transfer(text, "text");
    }
};

// Truncation toward zero that saturates at the int range; NaN gives 0.
int SaturatingFloatToInt(float value);
// Components of a numeric kit input type (1 for 0 and 4, 2 for 1 and 8, 3 for 2 and 9, 4 for 3 and
// 10); 0 for the image and non-numeric types.
int SubstanceComponentCount(int internalType);

struct SubstanceInput
{
    static constexpr std::string_view kTypeName = "SubstanceInput";

    // `type` values the engine interprets; the others are carried.
    static constexpr int kTypeEnumeration = 7;
    static constexpr int kTypeTexture = 8;
    // Kit input types (`internalType`).
    static constexpr int kInternalImage = 5;
    // `flags` bits.
    static constexpr uint32_t kFlagValueChanged = 0x2;
    static constexpr uint32_t kFlagClearedOnRead = 0x4;
    static constexpr uint32_t kFlagNeedsUpload = 0x8; // set on read, release and clone set-up
    static constexpr uint32_t kFlagClamp = 0x10;
    static constexpr uint32_t kMissingIndex = 0xFFFFFFFFu;

    std::string name; // "$time", "$outputsize" and "$randomseed" are special
    std::string label;
    std::string group;
    int type = 1;
    SubstanceValue value;
    int internalType = 0;
    uint32_t internalIndex = 0;      // index in the kit handle; kMissingIndex when absent
    uint32_t internalIdentifier = 0; // identifier in the package; 0 until fetched
    uint32_t linkedIdentifier = 0;   // identifier in the linked data; not stored
    float minimum = std::numeric_limits<float>::lowest();
    float maximum = std::numeric_limits<float>::max();
    float step = 0.0f;
    std::vector<SubstanceEnumItem> enumValues;
    uint32_t flags = kFlagNeedsUpload;
    std::set<uint32_t> alteredTexturesUID; // package identifiers of the outputs this input alters

    // Snaps an enumeration, rounds integer components and clamps into the range with kFlagClamp.
    void ClampValue(float scalar[4]) const;
    bool IsFixedInput() const { return name == "$outputsize" || name == "$randomseed"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(label, "label");
        transfer.Transfer(group, "group");
        transfer.Transfer(type, "type");
        transfer.Transfer(value, "value");
        transfer.Transfer(internalType, "internalType");
        transfer.Transfer(internalIndex, "internalIndex");
        transfer.Transfer(internalIdentifier, "internalIdentifier");
        transfer.Transfer(minimum, "minimum");
        transfer.Transfer(maximum, "maximum");
        transfer.Transfer(step, "step");
        transfer.Transfer(flags, "flags");
        transfer.Transfer(alteredTexturesUID, "alteredTexturesUID");
        transfer.Transfer(enumValues, "enumValues");
        // A loaded input must hand its value to the worker again.
        if constexpr (TransferFunction::IsReading())
            flags = (flags & ~(kFlagClearedOnRead | kFlagNeedsUpload)) | kFlagNeedsUpload;
    }
};
} // namespace Tarne
