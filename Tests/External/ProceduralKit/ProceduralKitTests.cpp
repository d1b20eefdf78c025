#include "External/ProceduralKit/ProceduralPackage.h"
#include "External/ProceduralKit/SubstanceKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace ProceduralKit;

namespace
{
// A red and blue checker of 2 x 2 cells (output 100) and a solid green (output 101).
Package Checker()
{
    Package package;
    package.inputs = {MakePackageInput(1, kInputFloat4, "colorA", 1, 0, 0),
                      MakePackageInput(2, kInputFloat4, "colorB", 0, 0, 1), MakePackageInput(3, kInputFloat1, "scale", 2),
                      MakePackageInput(4, kInputInteger2, "$outputsize", 3, 3)};
    PackageOutput checker;
    checker.identifier = 100;
    checker.generator = kGeneratorChecker;
    checker.colorA = 1, checker.colorB = 2, checker.scale = 3;
    PackageOutput solid;
    solid.identifier = 101;
    solid.generator = kGeneratorSolid;
    package.outputs = {checker, solid};
    package.outputs[1].colorA = 0;
    return package;
}

std::string Reason(const std::vector<uint8_t>& bytes)
{
    Package package;
    std::string error;
    return ReadPackage(bytes.data(), bytes.size(), package, error) ? std::string() : error;
}

struct Linker
{
    SubstanceLinkerContext* context = nullptr;
    SubstanceLinkerHandle* handle = nullptr;
    Linker()
    {
        EXPECT_EQ(substanceLinkerContextInit(&context, kSubstanceLinkerVersion, 19), 0);
        EXPECT_EQ(substanceLinkerHandleInit(&handle, context), 0);
    }
    ~Linker()
    {
        substanceLinkerHandleRelease(handle);
        substanceLinkerContextRelease(context);
    }
    int Push(const std::vector<uint8_t>& bytes)
    {
        return substanceLinkerHandlePushAssemblyMemory(handle, bytes.data(), bytes.size());
    }
    // Alpha, red, green, blue of an ARGB texture from the output's own channels.
    unsigned FormatARGB(uint32_t output)
    {
        SubstanceLinkerShuffle shuffle{};
        shuffle.channels[0] = {output, 3, 0, 1};
        shuffle.channels[1] = {output, 0, 0, 1};
        shuffle.channels[2] = {output, 1, 0, 1};
        shuffle.channels[3] = {output, 2, 0, 1};
        unsigned id = 0;
        EXPECT_EQ(substanceLinkerHandleSetOutputFormat(handle, &id, 0, 0, 2, &shuffle), 0);
        return id;
    }
};

struct Handle
{
    SubstanceContext* runtime = nullptr;
    SubstanceHandle* handle = nullptr;
    Handle(const void* data, size_t size)
    {
        substanceContextInit(&runtime);
        EXPECT_EQ(substanceHandleInit(&handle, runtime, data, size, nullptr), 0);
    }
    ~Handle()
    {
        substanceHandleRelease(handle);
        substanceContextRelease(runtime);
    }
    std::vector<uint8_t> Render(unsigned output, int width, int height, int mips = 1)
    {
        std::vector<uint8_t> pixels(substanceRenderSize(width, height, mips));
        EXPECT_EQ(substanceHandleRenderOutput(handle, output, width, height, mips, pixels.data(), pixels.size()), 0);
        return pixels;
    }
    std::vector<std::string> ListedNames()
    {
        std::vector<std::string> names;
        SubstanceInputDesc desc{};
        for (unsigned i = 0; substanceHandleGetInputDesc(handle, i, &desc) == 0; ++i)
            names.push_back(desc.name);
        return names;
    }
};
} // namespace

TEST(ProceduralPackageTest, WrittenPackageReadsBackTheSame)
{
    const Package package = Checker();
    const std::vector<uint8_t> bytes = WritePackage(package);
    Package read;
    std::string error;
    ASSERT_TRUE(ReadPackage(bytes.data(), bytes.size(), read, error)) << error;
    EXPECT_EQ(WritePackage(read), bytes);
    ASSERT_EQ(read.inputs.size(), 4u);
    EXPECT_EQ(read.inputs[3].name, "$outputsize");
    EXPECT_EQ(read.outputs[0].scale, 3u);
}

TEST(ProceduralPackageTest, RefusesMalformedBytesWithAReason)
{
    const std::vector<uint8_t> good = WritePackage(Checker());
    auto edited = [&](std::function<void(std::vector<uint8_t>&)> edit) {
        std::vector<uint8_t> bytes = good;
        edit(bytes);
        return bytes;
    };
    auto withPackage = [](std::function<void(Package&)> edit) {
        Package package = Checker();
        edit(package);
        return WritePackage(package);
    };
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"header only, cut", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"bad magic", edited([](auto& b) { b[0] ^= 1; })},
        {"unknown version", edited([](auto& b) { b[4] = 9; })},
        {"declared size differs", edited([](auto& b) { b[12] += 1; })},
        {"cut in the last output", edited([](auto& b) { b.resize(b.size() - 3), b[12] -= 3; })},
        {"trailing bytes", edited([](auto& b) { b.push_back(0), b[12] += 1; })},
        {"input count past the limit", edited([](auto& b) { b[6] = 0xFF, b[7] = 0xFF; })},
        {"zero input id", withPackage([](Package& p) { p.inputs[0].identifier = 0; })},
        {"repeated output id", withPackage([](Package& p) { p.outputs[1].identifier = 100; })},
        {"unknown input type", withPackage([](Package& p) { p.inputs[0].type = 5; })},
        {"name too long", withPackage([](Package& p) { p.inputs[0].name.assign(kMaxNameLength + 1, 'x'); })},
        {"name with NUL", withPackage([](Package& p) { p.inputs[0].name = std::string("a\0b", 3); })},
        {"missing input reference", withPackage([](Package& p) { p.outputs[0].colorB = 77; })},
        {"unknown generator", withPackage([](Package& p) { p.outputs[0].generator = kGeneratorCount; })},
        {"fixed input in a package", withPackage([](Package& p) { p.inputs[0].fixed = true; })},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(Reason(bytes).empty()) << name;
}

TEST(SubstanceKitTest, RendersAFormattedCheckerInTheShuffledByteOrder)
{
    Linker linker;
    ASSERT_EQ(linker.Push(WritePackage(Checker())), 0);
    const unsigned formatted = linker.FormatARGB(100);
    EXPECT_NE(formatted, 100u);
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(linker.handle, 2, 0), 0);
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(linker.handle, 1, 100), 0);
    const void* data = nullptr;
    size_t size = 0;
    ASSERT_EQ(substanceLinkerHandleLink(linker.handle, &data, &size), 0);

    Handle handle(data, size);
    const std::vector<uint8_t> pixels = handle.Render(formatted, 4, 4, 3);
    ASSERT_EQ(pixels.size(), (16u + 4u + 1u) * 4u);
    // 2 x 2 cells of 2 x 2 pixels: red (A R G B = FF FF 00 00) at the corners (0,0) and (1,1).
    const uint8_t red[4] = {255, 255, 0, 0}, blue[4] = {255, 0, 0, 255};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const uint8_t* expected = ((x / 2 + y / 2) & 1) ? blue : red;
            EXPECT_EQ(0, std::memcmp(&pixels[size_t(y * 4 + x) * 4], expected, 4)) << x << "," << y;
        }
    // Changing colour A changes the red cells only.
    const float green[4] = {0, 1, 0, 1};
    ASSERT_EQ(substanceHandleSetInputValue(handle.handle, 0, green), 0);
    const std::vector<uint8_t> after = handle.Render(formatted, 4, 4);
    EXPECT_EQ(after[1], 0);
    EXPECT_EQ(after[2], 255);
    EXPECT_EQ(after[2 * 4 + 3], 255); // (2, 0) is still blue
}

TEST(SubstanceKitTest, LevelsInvertAndBadValuesSaturate)
{
    Linker linker;
    ASSERT_EQ(linker.Push(WritePackage(Checker())), 0);
    SubstanceLinkerShuffle shuffle{};
    for (int i = 0; i < 4; ++i)
        shuffle.channels[i] = {101, 1, 1.0f, 0.0f}; // green inverted: solid white gives 0
    shuffle.useLevels = 1;
    unsigned inverted = 0;
    ASSERT_EQ(substanceLinkerHandleSetOutputFormat(linker.handle, &inverted, 0, 0, 2, &shuffle), 0);
    substanceLinkerHandleSelectOutputs(linker.handle, 1, 101);
    const void* data = nullptr;
    size_t size = 0;
    ASSERT_EQ(substanceLinkerHandleLink(linker.handle, &data, &size), 0);
    Handle handle(data, size);
    EXPECT_EQ(handle.Render(inverted, 1, 1), std::vector<uint8_t>(4, 0));
    // Raw output 100 with colour A (NaN, +inf, -inf, 2): 0, 255, 0, 255.
    const float bad[4] = {std::nanf(""), INFINITY, -INFINITY, 2.0f};
    ASSERT_EQ(substanceHandleSetInputValue(handle.handle, 0, bad), 0);
    EXPECT_EQ(handle.Render(100, 1, 1), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(ToByte(std::nanf("")), 0);
}

TEST(SubstanceKitTest, RefusesCompressedFormatsAndUnknownOutputs)
{
    Linker linker;
    ASSERT_EQ(linker.Push(WritePackage(Checker())), 0);
    SubstanceLinkerShuffle shuffle{};
    for (int i = 0; i < 4; ++i)
        shuffle.channels[i] = {100, i, 0, 1};
    unsigned id = 0;
    for (int code : {17, 7, 11})
        EXPECT_NE(substanceLinkerHandleSetOutputFormat(linker.handle, &id, code, 0, 2, &shuffle), 0) << code;
    shuffle.channels[2].outputIdentifier = 555;
    EXPECT_NE(substanceLinkerHandleSetOutputFormat(linker.handle, &id, 0, 0, 2, &shuffle), 0);
    EXPECT_NE(substanceLinkerHandleSelectOutputs(linker.handle, 1, 555), 0);
    // A second context of the wrong version is refused.
    SubstanceLinkerContext* context = nullptr;
    EXPECT_NE(substanceLinkerContextInit(&context, 0x10002, 19), 0);
    EXPECT_EQ(context, nullptr);
}

TEST(SubstanceKitTest, SecondPackageWithTheSameIdentifiersIsRenumberedAndReported)
{
    static std::vector<std::pair<unsigned, std::pair<unsigned, unsigned>>> reports;
    reports.clear();
    Linker linker;
    ASSERT_EQ(substanceLinkerContextSetCallback(
                  linker.context, 4, [](void*, unsigned kind, unsigned id, unsigned newId) {
                      reports.push_back({kind, {id, newId}});
                  }),
              0);
    const std::vector<uint8_t> bytes = WritePackage(Checker());
    ASSERT_EQ(linker.Push(bytes), 0);
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(linker.Push(bytes), 0);
    ASSERT_EQ(reports.size(), 6u); // four inputs, two outputs
    std::map<unsigned, unsigned> outputs;
    for (const auto& [kind, change] : reports)
    {
        EXPECT_NE(change.first, change.second);
        if (kind == 0)
            outputs[change.first] = change.second;
    }
    ASSERT_EQ(outputs.size(), 2u);
    // The renumbered checker still reads its own (renumbered) colour inputs.
    const unsigned second = linker.FormatARGB(outputs[100]);
    substanceLinkerHandleSelectOutputs(linker.handle, 1, outputs[100]);
    const void* data = nullptr;
    size_t size = 0;
    ASSERT_EQ(substanceLinkerHandleLink(linker.handle, &data, &size), 0);
    Handle handle(data, size);
    EXPECT_EQ(handle.Render(second, 4, 4)[1], 255); // red at (0, 0)
}

TEST(SubstanceKitTest, FixedInputsAreUnlistedAndUnselectedFormatsDropped)
{
    Linker linker;
    ASSERT_EQ(linker.Push(WritePackage(Checker())), 0);
    const unsigned kept = linker.FormatARGB(100);
    const unsigned dropped = linker.FormatARGB(101);
    const int size3[4] = {3, 3, 0, 0};
    ASSERT_EQ(substanceLinkerHandleInputOp(linker.handle, 4, size3), 0);
    EXPECT_NE(substanceLinkerHandleInputOp(linker.handle, 99, size3), 0);
    substanceLinkerHandleSelectOutputs(linker.handle, 1, 100);
    const void* data = nullptr;
    size_t size = 0;
    ASSERT_EQ(substanceLinkerHandleLink(linker.handle, &data, &size), 0);
    // Size 0: the handle takes the size from the linked data's header.
    Handle handle(data, 0);
    EXPECT_EQ(handle.ListedNames(), (std::vector<std::string>{"colorA", "colorB", "scale"}));
    std::vector<uint8_t> pixels(4);
    EXPECT_EQ(substanceHandleRenderOutput(handle.handle, kept, 1, 1, 1, pixels.data(), 4), 0);
    EXPECT_NE(substanceHandleRenderOutput(handle.handle, dropped, 1, 1, 1, pixels.data(), 4), 0);
    EXPECT_NE(substanceHandleRenderOutput(handle.handle, kept, 1, 1, 1, pixels.data(), 3), 0);
    EXPECT_NE(substanceHandleRenderOutput(handle.handle, kept, 4096, 1, 1, pixels.data(), 4), 0);
    // Packages are not linked data: a handle refuses them.
    const std::vector<uint8_t> package = WritePackage(Checker());
    SubstanceContext* runtime = nullptr;
    substanceContextInit(&runtime);
    SubstanceHandle* refused = nullptr;
    EXPECT_NE(substanceHandleInit(&refused, runtime, package.data(), package.size(), nullptr), 0);
    substanceContextRelease(runtime);
}
