// Loading a 50 MB serialized file of many small objects and a few large byte arrays through the
// reader and the block cache, side by side with pread of the same file into memory (the limit),
// each with a warm page cache and with the file's pages dropped first (cold). Goals: the large
// arrays within 1.5x of pread, at least one million small objects per second.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

using namespace Tarne;

namespace
{
// The many-small-objects case. Its own fields take 4 + 4 + 1 bytes, padded to 12, the figure
// BM_LoadSmallObjects multiplies by the object count.
class SmallThing : public EditorExtension
{
public:
    static constexpr std::string_view kClassName = "SmallThing";
    static constexpr int kClassID = 211;
    using Super = EditorExtension;
    SmallThing(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();
    int32_t layer = 0;
    float weight = 0;
    uint8_t active = 0;
};

class BlobThing : public EditorExtension
{
public:
    static constexpr std::string_view kClassName = "BlobThing";
    static constexpr int kClassID = 212;
    using Super = EditorExtension;
    BlobThing(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();
    std::vector<uint8_t> bytes;
};
} // namespace

template <class TransferFunction>
void SmallThing::Transfer(TransferFunction& transfer)
{
    // The base class's data goes first, so the fields below follow it in each record.
    Super::Transfer(transfer);
    transfer.Transfer(layer, "m_Layer");
    transfer.Transfer(weight, "m_Weight");
    transfer.Transfer(active, "m_Active");
    // Fills the three bytes after the one-byte flag.
    transfer.Align();
}
TARNE_IMPLEMENT_TRANSFERS(SmallThing)

template <class TransferFunction>
void BlobThing::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(bytes, "m_Bytes");
}
TARNE_IMPLEMENT_TRANSFERS(BlobThing)

namespace
{
constexpr int kSmallCount = 600000;
constexpr int kBlobCount = 20;
constexpr size_t kBlobSize = 2 << 20;
// Path IDs run without a gap: small objects take 1 to 600,000 and blobs 600,001 to 600,020.
// LoadObjects counts up from a first ID and depends on this.
constexpr int32_t kFirstBlobPathID = kSmallCount + 1;

// Writes the test file once and removes it when the static instance is destroyed at normal exit.
// The size is that of the whole file, including header and table, and sets how much
// BM_PreadWholeFile reads.
struct Fixture
{
    std::string path;
    size_t size = 0;

    Fixture()
    {
        ExecuteRuntimeInitializeCallbacks();
        // Both classes have to be registered before CreateObject is asked for them below.
        InitializeEngineClasses([] {
            RegisterClassCallbacks<SmallThing>();
            RegisterClassCallbacks<BlobThing>();
        });
        path = (std::filesystem::temp_directory_path() / "tarne-serialized-file-loading").string();
        SerializedFileWriter writer(path, nullptr);
        // One object serves for all the records, with only its layer changed between calls, and it
        // is destroyed before Build runs. This relies on AddObject taking the object's data during
        // the call.
        SmallThing* small = CreateObject<SmallThing>();
        for (int i = 0; i < kSmallCount; ++i)
        {
            small->layer = i;
            writer.AddObject(i + 1, *small);
        }
        Object::DestroyAndUnregister(small);
        BlobThing* blob = CreateObject<BlobThing>();
        blob->bytes.assign(kBlobSize, 0x5A);
        for (int i = 0; i < kBlobCount; ++i)
            writer.AddObject(kFirstBlobPathID + i, *blob);
        Object::DestroyAndUnregister(blob);
        const std::vector<uint8_t> bytes = writer.Build();
        size = bytes.size();
        WriteBytesToFile(bytes.data(), bytes.size(), path);
    }
    ~Fixture() { std::remove(path.c_str()); }
};

Fixture& GetFixture()
{
    // Built on the first call, which each benchmark makes ahead of its loop, so writing the file
    // is never timed.
    static Fixture fixture;
    return fixture;
}

// Drops the file's pages from the page cache (cold runs).
void DropPageCache(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return;
    // POSIX_FADV_DONTNEED leaves dirty pages in the cache, and the fixture may have written the
    // file only moments ago. Syncing first makes the pages clean, so that they can be dropped.
    fdatasync(fd);
    // An offset and a length of zero cover the file from its start to its end.
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

// Called as the first step of each iteration. A warm run returns before touching the timer, so it
// doesn't carry the cost of pausing and resuming; a cold run drops the pages with the clock
// stopped.
void PrepareIteration(benchmark::State& state, const Fixture& fixture)
{
    if (state.range(0) == 0)
        return;
    state.PauseTiming();
    DropPageCache(fixture.path);
    state.ResumeTiming();
}

void BM_PreadWholeFile(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    // Allocated and zero-filled ahead of the loop, so the timed reads go into memory that is
    // already mapped.
    std::vector<uint8_t> buffer(fixture.size);
    for (auto _ : state)
    {
        PrepareIteration(state, fixture);
        const int fd = open(fixture.path.c_str(), O_RDONLY);
        size_t done = 0;
        // pread may return fewer bytes than asked for, so the loop goes on from the last offset.
        // Zero (end of file) or a negative result (error) ends it early.
        while (done < buffer.size())
        {
            const ssize_t got = pread(fd, buffer.data() + done, buffer.size() - done, static_cast<off_t>(done));
            if (got <= 0)
                break;
            done += static_cast<size_t>(got);
        }
        close(fd);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.size));
}

// Opens the file (header and the whole table) and reads the chosen objects.
void LoadObjects(benchmark::State& state, int32_t firstPathID, int count, int64_t bytesPerIteration)
{
    Fixture& fixture = GetFixture();
    std::vector<Object*> loaded;
    // Room for all the pointers is reserved here and kept by clear(), so push_back never
    // reallocates inside the timed part.
    loaded.reserve(static_cast<size_t>(count));
    for (auto _ : state)
    {
        PrepareIteration(state, fixture);
        SerializedFile file;
        file.InitializeRead(fixture.path, nullptr, PersistentManager::kFileBlockSize, 2, 0);
        for (int i = 0; i < count; ++i)
        {
            Object* object = nullptr;
            file.ReadObject(firstPathID + i, 0, CreateNormal, false, nullptr, object);
            loaded.push_back(object);
        }
        // Destroying the objects isn't part of loading, so the clock stops for it. The file itself
        // goes out of scope after the clock resumes, so closing it is counted.
        state.PauseTiming();
        for (Object* object : loaded)
            Object::DestroyAndUnregister(object);
        loaded.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    // Counts only the objects' own data, whereas BM_PreadWholeFile counts every byte of the file.
    // For the blobs this is 20 * 2,097,152 = 41,943,040 bytes an iteration, for the small objects
    // 600,000 * 12 = 7,200,000.
    state.SetBytesProcessed(int64_t(state.iterations()) * bytesPerIteration);
}

void BM_LoadLargeArrays(benchmark::State& state)
{
    LoadObjects(state, kFirstBlobPathID, kBlobCount, int64_t(kBlobCount) * int64_t(kBlobSize));
}

void BM_LoadSmallObjects(benchmark::State& state)
{
    LoadObjects(state, 1, kSmallCount, int64_t(kSmallCount) * 12);
}
} // namespace

// Argument: 0 warm page cache, 1 cold.
BENCHMARK(BM_PreadWholeFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargeArrays)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSmallObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
