// Feeds arbitrary bytes to the procedural kit: as a package (read, written back, pushed into a
// linker whose outputs are all formatted, selected and linked, the linked data made into a handle
// whose inputs are listed and set and whose outputs render small mip chains) and as linked data
// handed straight to a handle. A refused input must say why; an accepted one must round-trip.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus of small valid packages and exits.

#include "External/ProceduralKit/ProceduralPackage.h"
#include "External/ProceduralKit/SubstanceKit.h"
#include "Tests/Fuzz/FuzzerSetup.h"

#include <string>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
// Builds one package and writes it again after each added output, so seed 0 holds one output, seed
// 1 holds two, and so on. The inputs stay the same throughout, and the last seed has neither
// inputs nor outputs.
void WriteSeeds(const std::string& folder)
{
    ProceduralKit::Package package;
    package.inputs = {ProceduralKit::MakePackageInput(1, ProceduralKit::kInputFloat4, "colorA", 1, 0, 0),
                      ProceduralKit::MakePackageInput(2, ProceduralKit::kInputFloat4, "colorB", 0, 0, 1),
                      ProceduralKit::MakePackageInput(3, ProceduralKit::kInputFloat1, "scale", 4),
                      ProceduralKit::MakePackageInput(4, ProceduralKit::kInputInteger2, "$outputsize", 3, 3),
                      ProceduralKit::MakePackageInput(5, ProceduralKit::kInputInteger1, "$randomseed", 7),
                      ProceduralKit::MakePackageInput(6, ProceduralKit::kInputFloat1, "$time", 0.5f)};
    int index = 0;
    for (uint8_t generator = 0; generator < ProceduralKit::kGeneratorCount; ++generator)
    {
        ProceduralKit::PackageOutput output;
        // Output identifiers start at 100, clear of the input identifiers 1 to 6.
        output.identifier = 100u + generator;
        output.generator = generator;
        // These three are identifiers of the inputs declared above, not values: 1 is colorA, 2 is
        // colorB and 3 is scale.
        output.colorA = 1;
        output.colorB = 2;
        output.scale = 3;
        package.outputs.push_back(output);
        const std::vector<uint8_t> bytes = ProceduralKit::WritePackage(package);
        FuzzSupport::WriteSeed(folder, index++, std::string(bytes.begin(), bytes.end()));
    }
    ProceduralKit::Package empty;
    const std::vector<uint8_t> bytes = ProceduralKit::WritePackage(empty);
    FuzzSupport::WriteSeed(folder, index++, std::string(bytes.begin(), bytes.end()));
}

// Expects linked to be the parsed form of the data the handle was made from, since inputs and
// outputs are matched between the two by identifier.
void UseHandle(SubstanceHandle* handle, const ProceduralKit::Package& linked)
{
    // Zeroed so that defaultValue can still be read after the loop when the handle lists no input
    // at all.
    SubstanceInputDesc desc{};
    unsigned listed = 0;
    while (substanceHandleGetInputDesc(handle, listed, &desc) == 0)
    {
        Check(linked.FindInput(desc.identifier) != nullptr);
        // Huge values and a NaN must be accepted like any other, and the renders below run after
        // they have been set.
        const float value[4] = {0.25f, 1e30f, -1e30f, __builtin_nanf("")};
        Check(substanceHandleSetInputValue(handle, listed, value) == 0);
        ++listed;
    }
    // The loop leaves listed one past the last input: with six inputs, 0 to 5 were set and index 6
    // must be refused.
    Check(substanceHandleSetInputValue(handle, listed, desc.defaultValue) != 0);
    // Sized exactly, so a render that writes too much leaves the buffer, and a claim of one byte
    // less must be refused.
    std::vector<uint8_t> pixels(substanceRenderSize(4, 2, 3));
    for (const ProceduralKit::PackageOutput& output : linked.outputs)
    {
        Check(substanceHandleRenderOutput(handle, output.identifier, 4, 2, 3, pixels.data(), pixels.size()) == 0);
        Check(substanceHandleRenderOutput(handle, output.identifier, 4, 2, 3, pixels.data(), pixels.size() - 1) != 0);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

// The runtime context serves both the direct handle and the linked one, so it is created first and
// released last on either way out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    SubstanceContext* runtime = nullptr;
    Check(substanceContextInit(&runtime) == 0);

    // The bytes as linked data with their size (size 0 means linked data the kit made itself).
    SubstanceHandle* direct = nullptr;
    if (!bytes.empty() && substanceHandleInit(&direct, runtime, bytes.data(), bytes.size(), nullptr) == 0)
    {
        ProceduralKit::Package linked;
        std::string why;
        // Whatever a handle accepts as linked data, the package reader must accept too.
        Check(ProceduralKit::ReadPackage(bytes.data(), bytes.size(), linked, why));
        UseHandle(direct, linked);
        substanceHandleRelease(direct);
    }

    ProceduralKit::Package package;
    std::string why;
    if (!ProceduralKit::ReadPackage(bytes.data(), bytes.size(), package, why))
    {
        Check(!why.empty());
        substanceContextRelease(runtime);
        return 0;
    }
    const std::vector<uint8_t> written = ProceduralKit::WritePackage(package);
    ProceduralKit::Package again;
    Check(ProceduralKit::ReadPackage(written.data(), written.size(), again, why));
    // Compares the two written forms, not the input, so input bytes that differ from the writer's
    // own form are no failure.
    Check(ProceduralKit::WritePackage(again) == written);

    SubstanceLinkerContext* context = nullptr;
    SubstanceLinkerHandle* linker = nullptr;
    Check(substanceLinkerContextInit(&context, kSubstanceLinkerVersion, 19) == 0);
    Check(substanceLinkerHandleInit(&linker, context) == 0);
    const int pushed = substanceLinkerHandlePushAssemblyMemory(linker, bytes.data(), bytes.size());
    // Holds both ways: a package that reads well but carries another version must be refused by
    // the linker.
    Check((pushed == 0) == (package.version == ProceduralKit::kPackageVersion));
    // The second push below may fail only if doubling the inputs or outputs exceeds a kit limit.
    if (pushed == 0)
    {
        // The same package twice: every identifier of the second copy is renumbered.
        Check(substanceLinkerHandlePushAssemblyMemory(linker, bytes.data(), bytes.size()) == 0 ||
              package.inputs.size() * 2 > ProceduralKit::kMaxInputs ||
              package.outputs.size() * 2 > ProceduralKit::kMaxOutputs);
        Check(substanceLinkerHandleSelectOutputs(linker, 2, 0) == 0);
        for (const ProceduralKit::PackageOutput& output : package.outputs)
        {
            SubstanceLinkerShuffle shuffle{};
            // Reverses the channels: entries 0, 1, 2, 3 take source channels 3, 2, 1, 0.
            for (int i = 0; i < 4; ++i)
                shuffle.channels[i] = {output.identifier, 3 - i, 1.0f, 0.0f};
            // Odd identifiers turn levels on, so seed output 101 uses them and 100 does not.
            shuffle.useLevels = output.identifier & 1;
            unsigned formatted = 0;
            // Format 17 must always be refused. Format 0 may be refused as well, but once
            // accepted, its output must be selectable.
            Check(substanceLinkerHandleSetOutputFormat(linker, &formatted, 17, 0, 2, &shuffle) != 0);
            if (substanceLinkerHandleSetOutputFormat(linker, &formatted, 0, 0, 2, &shuffle) == 0)
                Check(substanceLinkerHandleSelectOutputs(linker, 1, output.identifier) == 0);
        }
        for (const ProceduralKit::PackageInput& input : package.inputs)
        {
            const int value[4] = {1, 2, 3, 4};
            if (input.name == "$outputsize")
                Check(substanceLinkerHandleInputOp(linker, input.identifier, value) == 0);
        }
        const void* linkedData = nullptr;
        size_t linkedSize = 0;
        Check(substanceLinkerHandleLink(linker, &linkedData, &linkedSize) == 0);
        ProceduralKit::Package linked;
        Check(ProceduralKit::ReadPackage(static_cast<const uint8_t*>(linkedData), linkedSize, linked, why));
        SubstanceHandle* handle = nullptr;
        // Passes size 0 because this data comes from the linker, unlike the direct handle above,
        // which gives its size.
        Check(substanceHandleInit(&handle, runtime, linkedData, 0, nullptr) == 0);
        UseHandle(handle, linked);
        substanceHandleRelease(handle);
    }
    // Reached whether or not the push was accepted. The linker goes after the handle that was made
    // from its linked data, and before its own context.
    substanceLinkerHandleRelease(linker);
    substanceLinkerContextRelease(context);
    substanceContextRelease(runtime);
    return 0;
}
