#include "External/ProceduralKit/SubstanceKit.h"

#include "External/ProceduralKit/ProceduralPackage.h"

#include <array>
#include <cmath>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

using namespace ProceduralKit;

struct SubstanceLinkerContext
{
    unsigned engineID = 0;
    SubstanceLinkerUIDCallback callback = nullptr;
};

struct SubstanceLinkerHandle
{
    SubstanceLinkerContext* context = nullptr;
    Package merged; // raw outputs and formatted ones as they are declared
    std::set<uint32_t> inputIDs;
    std::set<uint32_t> outputIDs;
    std::set<uint32_t> selected;
    uint32_t nextFresh = 0x80000000u;
    std::vector<uint8_t> linked;
};

struct SubstanceContext
{
    int unused = 0;
};

struct SubstanceHandle
{
    Package package;
    std::vector<size_t> listed; // indices into package.inputs of the inputs that are not fixed
    std::vector<std::array<float, 4>> values;
};

namespace
{
uint32_t FreshIdentifier(SubstanceLinkerHandle& handle, const std::set<uint32_t>& used)
{
    while (handle.nextFresh == 0 || used.count(handle.nextFresh) != 0)
        ++handle.nextFresh;
    return handle.nextFresh++;
}

int MaxMipCount(int width, int height)
{
    int side = width > height ? width : height, count = 1;
    while (side > 1)
    {
        side >>= 1;
        ++count;
    }
    return count;
}

float Truncated(float value)
{
    if (!(value == value))
        return 0.0f;
    if (value >= 2147483520.0f)
        return 2147483520.0f;
    if (value <= -2147483648.0f)
        return -2147483648.0f;
    return float(int(value));
}
} // namespace

int substanceLinkerContextInit(SubstanceLinkerContext** context, unsigned version, unsigned engineID)
{
    if (context == nullptr)
        return kSubstanceErrorInvalidArgument;
    *context = nullptr;
    if (version != kSubstanceLinkerVersion)
        return kSubstanceErrorUnsupported;
    SubstanceLinkerContext* made = new (std::nothrow) SubstanceLinkerContext;
    if (made == nullptr)
        return kSubstanceErrorOverflow;
    made->engineID = engineID;
    *context = made;
    return 0;
}

int substanceLinkerContextSetCallback(SubstanceLinkerContext* context, unsigned kind, SubstanceLinkerUIDCallback callback)
{
    if (context == nullptr || kind != kSubstanceLinkerCallbackUIDCollision)
        return kSubstanceErrorInvalidArgument;
    context->callback = callback;
    return 0;
}

int substanceLinkerContextRelease(SubstanceLinkerContext* context)
{
    if (context == nullptr)
        return kSubstanceErrorInvalidArgument;
    delete context;
    return 0;
}

int substanceLinkerHandleInit(SubstanceLinkerHandle** handle, SubstanceLinkerContext* context)
{
    if (handle == nullptr || context == nullptr)
        return kSubstanceErrorInvalidArgument;
    *handle = new (std::nothrow) SubstanceLinkerHandle;
    if (*handle == nullptr)
        return kSubstanceErrorOverflow;
    (*handle)->context = context;
    (*handle)->merged.version = kLinkedVersion;
    return 0;
}

int substanceLinkerHandlePushAssemblyMemory(SubstanceLinkerHandle* handle, const void* data, size_t size)
{
    if (handle == nullptr || data == nullptr)
        return kSubstanceErrorInvalidArgument;
    Package package;
    std::string error;
    if (!ReadPackage(static_cast<const uint8_t*>(data), size, package, error) || package.version != kPackageVersion)
        return kSubstanceErrorBadData;
    Package& merged = handle->merged;
    if (merged.inputs.size() + package.inputs.size() > kMaxInputs ||
        merged.outputs.size() + package.outputs.size() > kMaxOutputs)
        return kSubstanceErrorOverflow;

    // New identifiers for those already used, decided before anything is reported or kept.
    std::map<uint32_t, uint32_t> inputMap, outputMap;
    std::set<uint32_t> inputIDs = handle->inputIDs, outputIDs = handle->outputIDs;
    for (const PackageInput& input : package.inputs)
    {
        const uint32_t id = inputIDs.count(input.identifier) != 0 ? FreshIdentifier(*handle, inputIDs) : input.identifier;
        inputIDs.insert(id);
        inputMap[input.identifier] = id;
    }
    for (const PackageOutput& output : package.outputs)
    {
        const uint32_t id =
            outputIDs.count(output.identifier) != 0 ? FreshIdentifier(*handle, outputIDs) : output.identifier;
        outputIDs.insert(id);
        outputMap[output.identifier] = id;
    }
    handle->inputIDs = std::move(inputIDs);
    handle->outputIDs = std::move(outputIDs);
    const SubstanceLinkerUIDCallback callback = handle->context->callback;
    for (PackageInput& input : package.inputs)
    {
        const uint32_t id = inputMap[input.identifier];
        if (id != input.identifier && callback != nullptr)
            callback(nullptr, 1, input.identifier, id);
        input.identifier = id;
        merged.inputs.push_back(input);
    }
    for (PackageOutput& output : package.outputs)
    {
        const uint32_t id = outputMap[output.identifier];
        if (id != output.identifier && callback != nullptr)
            callback(nullptr, 0, output.identifier, id);
        output.identifier = id;
        for (uint32_t* reference : {&output.colorA, &output.colorB, &output.scale})
            if (*reference != 0)
                *reference = inputMap[*reference];
        merged.outputs.push_back(output);
    }
    return 0;
}

int substanceLinkerHandleSetOutputFormat(SubstanceLinkerHandle* handle, unsigned* newIdentifier, int formatCode,
                                         int /*mipmaps*/, int /*layout*/, const SubstanceLinkerShuffle* shuffle)
{
    if (handle == nullptr || newIdentifier == nullptr || shuffle == nullptr)
        return kSubstanceErrorInvalidArgument;
    if (formatCode != 0)
        return kSubstanceErrorUnsupported;
    if (handle->merged.outputs.size() >= kMaxOutputs)
        return kSubstanceErrorOverflow;
    PackageOutput formatted;
    formatted.formatted = true;
    formatted.levelsUsed = shuffle->useLevels != 0;
    for (int i = 0; i < 4; ++i)
    {
        const SubstanceLinkerShuffle::Channel& channel = shuffle->channels[i];
        const PackageOutput* source = handle->merged.FindOutput(channel.outputIdentifier);
        if (source == nullptr || source->formatted)
            return kSubstanceErrorNotFound;
        if (channel.sourceChannel < 0 || channel.sourceChannel > 3)
            return kSubstanceErrorInvalidArgument;
        formatted.channels[i].output = channel.outputIdentifier;
        formatted.channels[i].channel = uint8_t(channel.sourceChannel);
        formatted.channels[i].low = formatted.levelsUsed ? channel.levelMin : 0.0f;
        formatted.channels[i].high = formatted.levelsUsed ? channel.levelMax : 1.0f;
    }
    // A formatted output renders as its first entry's generator; it keeps that one's fields so
    // that the linked data stays self-describing.
    const PackageOutput* first = handle->merged.FindOutput(formatted.channels[0].output);
    formatted.generator = first->generator;
    formatted.colorA = first->colorA;
    formatted.colorB = first->colorB;
    formatted.scale = first->scale;
    formatted.identifier = FreshIdentifier(*handle, handle->outputIDs);
    handle->outputIDs.insert(formatted.identifier);
    handle->merged.outputs.push_back(formatted);
    *newIdentifier = formatted.identifier;
    return 0;
}

int substanceLinkerHandleInputOp(SubstanceLinkerHandle* handle, unsigned inputIdentifier, const int value[4])
{
    if (handle == nullptr || value == nullptr)
        return kSubstanceErrorInvalidArgument;
    for (PackageInput& input : handle->merged.inputs)
    {
        if (input.identifier != inputIdentifier)
            continue;
        input.fixed = true;
        for (int i = 0; i < 4; ++i)
            input.value[i] = float(value[i]);
        return 0;
    }
    return kSubstanceErrorNotFound;
}

int substanceLinkerHandleSelectOutputs(SubstanceLinkerHandle* handle, int mode, unsigned identifier)
{
    if (handle == nullptr)
        return kSubstanceErrorInvalidArgument;
    if (mode == 2)
    {
        handle->selected.clear();
        return 0;
    }
    if (mode != 1)
        return kSubstanceErrorInvalidArgument;
    const PackageOutput* output = handle->merged.FindOutput(identifier);
    if (output == nullptr || output->formatted)
        return kSubstanceErrorNotFound;
    handle->selected.insert(identifier);
    return 0;
}

int substanceLinkerHandleLink(SubstanceLinkerHandle* handle, const void** data, size_t* size)
{
    if (handle == nullptr || data == nullptr || size == nullptr)
        return kSubstanceErrorInvalidArgument;
    Package linked;
    linked.version = kLinkedVersion;
    linked.inputs = handle->merged.inputs;
    for (const PackageOutput& output : handle->merged.outputs)
    {
        bool keep = true;
        if (output.formatted)
            for (const ChannelSource& channel : output.channels)
                keep = keep && handle->selected.count(channel.output) != 0;
        if (keep)
            linked.outputs.push_back(output);
    }
    handle->linked = WritePackage(linked);
    if (handle->linked.size() > kMaxPackageBytes)
        return kSubstanceErrorOverflow;
    *data = handle->linked.data();
    *size = handle->linked.size();
    return 0;
}

int substanceLinkerHandleRelease(SubstanceLinkerHandle* handle)
{
    if (handle == nullptr)
        return kSubstanceErrorInvalidArgument;
    delete handle;
    return 0;
}

int substanceContextInit(SubstanceContext** context)
{
    if (context == nullptr)
        return kSubstanceErrorInvalidArgument;
    *context = new (std::nothrow) SubstanceContext;
    return *context != nullptr ? 0 : kSubstanceErrorOverflow;
}

int substanceContextRelease(SubstanceContext* context)
{
    if (context == nullptr)
        return kSubstanceErrorInvalidArgument;
    delete context;
    return 0;
}

int substanceHandleInit(SubstanceHandle** handle, SubstanceContext* context, const void* data, size_t size,
                        void* /*reserved*/)
{
    if (handle == nullptr || context == nullptr || data == nullptr)
        return kSubstanceErrorInvalidArgument;
    *handle = nullptr;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (size == 0)
        size = ReadDeclaredSize(bytes, 16);
    SubstanceHandle* made = new (std::nothrow) SubstanceHandle;
    if (made == nullptr)
        return kSubstanceErrorOverflow;
    std::string error;
    if (!ReadPackage(bytes, size, made->package, error) || made->package.version != kLinkedVersion)
    {
        delete made;
        return kSubstanceErrorBadData;
    }
    for (size_t i = 0; i < made->package.inputs.size(); ++i)
    {
        const PackageInput& input = made->package.inputs[i];
        made->values.push_back({input.value[0], input.value[1], input.value[2], input.value[3]});
        if (!input.fixed)
            made->listed.push_back(i);
    }
    *handle = made;
    return 0;
}

int substanceHandleGetInputDesc(SubstanceHandle* handle, unsigned index, SubstanceInputDesc* desc)
{
    if (handle == nullptr || desc == nullptr)
        return kSubstanceErrorInvalidArgument;
    if (index >= handle->listed.size())
        return kSubstanceErrorNotFound;
    const PackageInput& input = handle->package.inputs[handle->listed[index]];
    desc->identifier = input.identifier;
    desc->type = input.type;
    desc->name = input.name.c_str();
    for (int i = 0; i < 4; ++i)
        desc->defaultValue[i] = input.value[i];
    return 0;
}

int substanceHandleSetInputValue(SubstanceHandle* handle, unsigned index, const float value[4])
{
    if (handle == nullptr || value == nullptr)
        return kSubstanceErrorInvalidArgument;
    if (index >= handle->listed.size())
        return kSubstanceErrorNotFound;
    const size_t input = handle->listed[index];
    const bool integer = IsIntegerInputType(handle->package.inputs[input].type);
    for (int i = 0; i < 4; ++i)
        handle->values[input][size_t(i)] = integer ? Truncated(value[i]) : value[i];
    return 0;
}

size_t substanceRenderSize(int width, int height, int mipCount)
{
    if (width < 1 || height < 1 || width > kMaxOutputSide || height > kMaxOutputSide || mipCount < 1 ||
        mipCount > MaxMipCount(width, height))
        return 0;
    size_t bytes = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        const size_t w = size_t(width >> level > 0 ? width >> level : 1);
        const size_t h = size_t(height >> level > 0 ? height >> level : 1);
        bytes += w * h * 4;
    }
    return bytes;
}

int substanceHandleRenderOutput(SubstanceHandle* handle, unsigned outputIdentifier, int width, int height,
                                int mipCount, uint8_t* pixels, size_t capacity)
{
    if (handle == nullptr || pixels == nullptr)
        return kSubstanceErrorInvalidArgument;
    const size_t needed = substanceRenderSize(width, height, mipCount);
    if (needed == 0)
        return kSubstanceErrorInvalidArgument;
    if (capacity < needed)
        return kSubstanceErrorOverflow;
    const Package& package = handle->package;
    const PackageOutput* output = package.FindOutput(outputIdentifier);
    if (output == nullptr)
        return kSubstanceErrorNotFound;
    std::vector<const float*> values;
    for (const std::array<float, 4>& value : handle->values)
        values.push_back(value.data());
    const PackageOutput* sources[4] = {output, output, output, output};
    if (output->formatted)
        for (int i = 0; i < 4; ++i)
            sources[i] = package.FindOutput(output->channels[i].output);

    uint8_t* out = pixels;
    for (int level = 0; level < mipCount; ++level)
    {
        const int w = width >> level > 0 ? width >> level : 1;
        const int h = height >> level > 0 ? height >> level : 1;
        for (int y = 0; y < h; ++y)
        {
            const float v = (float(y) + 0.5f) / float(h);
            for (int x = 0; x < w; ++x)
            {
                const float u = (float(x) + 0.5f) / float(w);
                if (!output->formatted)
                {
                    float rgba[4];
                    EvaluateOutput(package, *output, values, u, v, rgba);
                    for (int i = 0; i < 4; ++i)
                        *out++ = ToByte(rgba[i]);
                    continue;
                }
                for (int i = 0; i < 4; ++i)
                {
                    float rgba[4];
                    EvaluateOutput(package, *sources[i], values, u, v, rgba);
                    const ChannelSource& channel = output->channels[i];
                    float value = rgba[channel.channel];
                    if (output->levelsUsed)
                        value = channel.low + (channel.high - channel.low) * value;
                    *out++ = ToByte(value);
                }
            }
        }
    }
    return 0;
}

int substanceHandleRelease(SubstanceHandle* handle)
{
    if (handle == nullptr)
        return kSubstanceErrorInvalidArgument;
    delete handle;
    return 0;
}
