/*
 * Builds web streams in memory and checks what the runtime makes of them: the parsed header, the
 * levels that become ready, the error text and the folders written to the bundle cache. A test
 * joins its files with BuildPayload, wraps them with WriteWebStream and feeds the bytes to a
 * WebStreamData, whose worker stores them on its own thread. The testing thread then calls
 * UpdateAll or WaitAndUpdate before it reads progress or errors. Streams are retained right after
 * construction and released once their results have been read. The live stream count and the
 * current bundle cache are shared by the whole process, so counts are compared with an earlier
 * reading and cache tests work under their own root.
 */
#include "Runtime/Misc/BundleCache.h"
#include "Runtime/Misc/FileStreamDiskCache.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Misc/WebStreamHeader.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Tests/Runtime/Misc/BundleCacheRoot.h"
#include "Tests/Support/LogCapture.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

namespace Tarne
{
namespace
{
using namespace WebStreamWriter;

// The same size and seed give the same bytes on every run, so a test can rebuild or compare the
// data. Bytes lie between 0 and 6, and different seeds keep the files of one payload from being
// copies of each other.
Bytes Pattern(size_t size, uint8_t seed)
{
    Bytes data(size);
    std::mt19937 random(seed);
    for (uint8_t& b : data)
        b = static_cast<uint8_t>(random() % 7); // compressible, like real asset data
    return data;
}

// The worker runs on its own thread: wait for a condition it will reach, with a generous bound.
template <typename Condition>
bool Eventually(Condition condition)
{
    // A monotonic clock keeps a change of the system time from cutting the wait short or
    // stretching it. The condition is tested before the first sleep, so one that already holds
    // costs nothing, and after 20 seconds the caller gets false instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Sets the compression and leaves the other fields at their StreamLayout defaults. A test that
// needs several levels fills in levelEnds afterwards.
StreamLayout Layout(bool compressed)
{
    StreamLayout layout;
    layout.compressed = compressed;
    return layout;
}

// Uses a new header for each call, so nothing from an earlier parse can influence the result. The
// second pointer is one past the last byte.
WebStreamHeader::ParseResult ParseBytes(const Bytes& bytes)
{
    WebStreamHeader header;
    return header.Parse(bytes.data(), bytes.data() + bytes.size());
}

TEST(WebStreamHeader, ParsesOrRefusesHeaders)
{
    // The braces give compression, version, level ends and the number of levels needed before the
    // stream is ready, in that order. Here one of three levels is enough; tooManyReady below asks
    // for 3 levels while it lists 2.
    const Bytes good = WriteWebStream(StreamLayout{false, 3, {10, 20, 30}, 1, 1u << 23}, Bytes(30));
    Bytes tooManyReady;
    {
        StreamLayout layout{false, 3, {10, 20}, 3, 1u << 23};
        tooManyReady = WriteWebStream(layout, Bytes(20));
    }
    Bytes hugeLevelCount = good;
    // levelCount sits after signature(9), version(4), "3.x.x"(6), "4.0.0"(6), reserved(4), size(4), ready(4).
    const size_t levelCountAt = 9 + 4 + 6 + 6 + 4 + 4 + 4;
    // Numbers are stored with the high byte first, so this turns a count of 3 into 0x7F000003, far
    // more levels than the header has bytes for. The parser must refuse it instead of waiting for
    // more data or allocating that many.
    hugeLevelCount[levelCountAt] = 0x7F;
    Bytes shortHeaderSize = good;
    const size_t headerSizeAt = 9 + 4 + 6 + 6 + 4;
    // The fourth byte is the low one. The header is shorter than 256 bytes, so the upper three are
    // zero and the size becomes 8, less than the signature alone takes.
    shortHeaderSize[headerSizeAt + 3] = 8;
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    struct Case
    {
        const char* what;
        Bytes bytes;
        WebStreamHeader::ParseResult result;
    };
    // Separates a header that is merely incomplete from one that can never become valid. A prefix
    // must ask for more data: 40 bytes end inside the level count, which occupies offsets 37 to
    // 40. Text that already differs from the signature is refused at once, although it is shorter
    // than a header.
    const Case cases[] = {
        {"complete", good, WebStreamHeader::kParsed},
        {"signature without zero", Bytes(good.begin(), good.begin() + 8), WebStreamHeader::kNeedMoreData},
        {"truncated header", Bytes(good.begin(), good.begin() + 40), WebStreamHeader::kNeedMoreData},
        {"picture", png, WebStreamHeader::kNotAWebStream},
        {"plain text", Bytes({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}), WebStreamHeader::kNotAWebStream},
        {"ready beyond levels", tooManyReady, WebStreamHeader::kNotAWebStream},
        {"level count beyond header", hugeLevelCount, WebStreamHeader::kNotAWebStream},
        {"header size below its fields", shortHeaderSize, WebStreamHeader::kNotAWebStream},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseBytes(c.bytes), c.result) << c.what;

    WebStreamHeader header;
    ASSERT_EQ(header.Parse(good.data(), good.data() + good.size()), WebStreamHeader::kParsed);
    EXPECT_FALSE(header.compressed);
    EXPECT_EQ(header.levels.size(), 3u);
    EXPECT_EQ(header.levels[2].second, 30u);
    EXPECT_EQ(header.completeFileSize, good.size());

    // Parsed into the header object that still holds the previous result, so leftovers would show:
    // compressed must change to true, and completeFileSize must drop to 0 because this version 1
    // stream yields no file size.
    const Bytes version1 = WriteWebStream(StreamLayout{true, 1, {}, 1, 1u << 23}, Bytes(30));
    ASSERT_EQ(header.Parse(version1.data(), version1.data() + version1.size()), WebStreamHeader::kParsed);
    EXPECT_TRUE(header.compressed);
    EXPECT_EQ(header.completeFileSize, 0u);
}

// Feeds the bytes in random chunk sizes; the last range is marked.
void FeedRandomly(WebStreamData& stream, const Bytes& bytes, size_t from, size_t to, bool last, uint32_t seed)
{
    // A fixed seed makes the chunk boundaries repeatable, so a failure that depends on where the
    // data was split can be reproduced.
    std::mt19937 random(seed);
    while (from < to)
    {
        // A step is 1 to 70000 bytes, cut to what remains: with 100 bytes left and a draw of 5000,
        // it is 100. The step is never 0, so the loop ends.
        const size_t step = std::min<size_t>(1 + random() % 70000, to - from);
        // The end mark goes with the chunk that reaches the end of the range. An empty range makes
        // no call at all, so a caller with no bytes has to send the mark itself.
        stream.FeedData(bytes.data() + from, step, last && from + step == to);
        from += step;
    }
}

TEST(WebStreamData, BecomesReadyLevelByLevel)
{
    for (const bool compressed : {false, true})
    {
        const std::vector<PayloadFile> files = {
            {"CAB-level0", Pattern(200000, 1)}, {"CAB-level1", Pattern(250000, 2)}, {"CAB-level2", Pattern(90000, 3)}};
        const Bytes payload = BuildPayload(files);
        const uint32_t end2 = uint32_t(payload.size());
        // Counted back from the end, so that whatever BuildPayload puts ahead of the file data
        // falls into level 0. Each level then ends exactly where one of the three files ends.
        const uint32_t end1 = end2 - 90000, end0 = end1 - 250000;
        StreamLayout layout = Layout(compressed);
        layout.levelEnds = {end0, end1, end2};
        const Bytes bytes = WriteWebStream(layout, payload);
        // Streams of other tests could still be counted, so the later check compares with this
        // reading and not with zero.
        const size_t liveBefore = WebStreamData::GetLiveStreamCount();

        auto* stream = new WebStreamData(nullptr, 0, 0);
        stream->Retain();
        // Only full chunks are processed before the download ends: feed whole chunks and wait
        // until the worker has taken them all.
        const size_t part = (compressed ? 1 : 3) * WebStreamData::kChunkSize;
        ASSERT_LT(part, bytes.size());
        FeedRandomly(*stream, bytes, 0, part, false, 7);
        // The store is null until the worker has got far enough to create it, hence the null test.
        // With no buffers in flight the worker has nothing left to process, so the processed size
        // read below stays put.
        ASSERT_TRUE(Eventually([&] {
            FileStream* store = stream->GetFileStream();
            return store != nullptr && stream->GetBuffersInFlight() == 0;
        }));
        WebStreamData::UpdateAll();
        const uint64_t processed = stream->GetFileStream()->GetProcessedSize();
        // Derives the expected level count from what was really processed, since the amount
        // unpacked from one compressed chunk is not known beforehand. If processing stands between
        // end0 and end1, the sum is 1 + 0 = 1. The last level is left out because part of the
        // download is still to come.
        const int expected = int(processed >= end0) + int(processed >= end1);
        EXPECT_EQ(stream->GetCompletedLevels(), expected);
        EXPECT_EQ(stream->IsReady(), expected >= 1);
        // With one file per level, the directory may list just the files whose levels are
        // complete. A file still being written must not show up.
        EXPECT_EQ(stream->GetFileStream()->CopyDirectory().size(), size_t(expected));
        if (!compressed)
        {
            // Holds because three raw chunks reach past the first file's 200000 bytes but stop
            // before the second file ends, at roughly 450000. Changing kChunkSize or the file
            // sizes can break this.
            EXPECT_EQ(expected, 1);
        }
        FeedRandomly(*stream, bytes, part, bytes.size(), true, 11);
        stream->WaitAndUpdate();
        EXPECT_EQ(stream->GetErrorText(), "");
        EXPECT_EQ(stream->GetCompletedLevels(), 3);
        EXPECT_TRUE(stream->IsReady());
        EXPECT_TRUE(stream->IsFinished());
        EXPECT_EQ(stream->GetFileStream()->CopyDirectory().size(), 3u);
        // Checked while the test still holds its reference, so the count has to fall when the
        // stream completes, not when the object is deleted.
        EXPECT_EQ(WebStreamData::GetLiveStreamCount(), liveBefore) << "a complete stream is no longer polled";
        stream->Release();
    }
}

// Runs a whole download from memory and returns the stream's error text.
std::string Download(const Bytes& bytes, uint32_t crc, const char* cacheKey = nullptr, int version = 0)
{
    auto* stream = new WebStreamData(cacheKey, version, crc);
    stream->Retain();
    FeedRandomly(*stream, bytes, 0, bytes.size(), true, 3);
    // FeedRandomly makes no call for an empty download, and without this one the stream would
    // never learn that the data has ended.
    if (bytes.empty())
        stream->FeedData(nullptr, 0, true);
    stream->WaitAndUpdate();
    // Expected of failed downloads too: a stream that ends in an error still becomes ready, so
    // code waiting for it can go on and read the error.
    EXPECT_TRUE(stream->IsReady());
    // Copied before the release, which may delete the stream.
    std::string error = stream->GetErrorText();
    stream->Release();
    return error;
}

TEST(WebStreamData, ReportsDamagedStreams)
{
    const std::vector<PayloadFile> files = {{"CAB-a", Pattern(5000, 1)}};
    const Bytes payload = BuildPayload(files);
    const uint32_t crc = FilesCRC(files);
    const Bytes raw = WriteWebStream(Layout(false), payload);
    const Bytes lzma = WriteWebStream(Layout(true), payload);
    Bytes rawFlipped = raw;
    // The last byte of a raw stream belongs to file data, so the header stays valid and the length
    // stays right. The CRC alone can notice the change.
    rawFlipped[rawFlipped.size() - 1] ^= 1;
    // The byte is changed before compression. The LZMA data therefore unpacks without trouble to
    // the right length, which leaves the CRC as the one check that can fail.
    Bytes lzmaChanged = WriteWebStream(Layout(true), [&] {
        Bytes p = payload;
        p[p.size() - 1] ^= 1;
        return p;
    }());
    Bytes badSignature = raw;
    // Turns the signature TarneRaw into TarneXaw.
    badSignature[5] = 'X';
    // More chunks than may be in flight: the download waits for room while the worker stores,
    // or, once the worker has given up, stops.
    const std::vector<PayloadFile> largeFiles = {
        {"CAB-large", Pattern(size_t(WebStreamData::kMaxChunksInFlight + 3) * WebStreamData::kChunkSize, 4)}};
    const Bytes large = WriteWebStream(Layout(false), BuildPayload(largeFiles));
    Bytes largeBadSignature = large;
    largeBadSignature[5] = 'X';
    struct Case
    {
        const char* what;
        Bytes bytes;
        uint32_t crc;
        std::string error; // prefix
    };
    // The length and header cases pass a CRC of 0, which raises no mismatch, so the expected text
    // can come from nothing but the fault under test.
    const Case cases[] = {
        {"raw intact", raw, crc, ""},
        {"lzma intact", lzma, crc, ""},
        {"raw byte changed", rawFlipped, crc, "CRC Mismatch. Expected"},
        {"lzma byte changed", lzmaChanged, crc, "CRC Mismatch. Expected"},
        {"raw truncated", Bytes(raw.begin(), raw.end() - 100), 0, "Bad file length."},
        {"lzma truncated", Bytes(lzma.begin(), lzma.end() - 100), 0, "Bad file length."},
        {"bad signature", badSignature, 0, "Invalid Tarne Web File (Can't parse header)."},
        {"header cut short", Bytes(raw.begin(), raw.begin() + 30), 0, "Invalid Tarne Web File (Can't parse header)."},
        {"nothing at all", Bytes(), 0, "Bad file length."},
        {"large raw intact", large, FilesCRC(largeFiles), ""},
        {"large with a bad signature", largeBadSignature, 0, "Invalid Tarne Web File (Can't parse header)."},
    };
    for (const Case& c : cases)
    {
        const std::string error = Download(c.bytes, c.crc);
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a prefix test. An empty prefix matches every text, so the intact cases need the exact
        // comparison below.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
        if (c.error.empty())
        {
            EXPECT_EQ(error, "") << c.what;
        }
    }
}

TEST(WebStreamData, StreamWithoutLevelsCompletes)
{
    const Bytes payload = BuildPayload({{"CAB-a", Pattern(100, 1)}});
    Bytes bytes;
    AppendString(bytes, "TarneRaw");
    AppendU32(bytes, 2);
    AppendString(bytes, "a");
    AppendString(bytes, "b");
    AppendU32(bytes, 0);
    // Adds the fields still to be written: 4 bytes for this size, 8 for the two counts and 4 for
    // the file size. With 21 bytes already there (9 + 4 + 2 + 2 + 4) the header is 37 bytes long,
    // and the payload starts right behind it.
    const uint32_t headerSize = uint32_t(bytes.size()) + 4 + 8 + 4;
    AppendU32(bytes, headerSize);
    AppendU32(bytes, 0); // levelsBeforeReady
    AppendU32(bytes, 0); // levelCount
    AppendU32(bytes, headerSize + uint32_t(payload.size()));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    const size_t liveBefore = WebStreamData::GetLiveStreamCount();
    EXPECT_EQ(Download(bytes, 0), "");
    // With no level to finish, completion cannot hang on a last level being reached. The stream
    // still has to leave the set of polled streams.
    EXPECT_EQ(WebStreamData::GetLiveStreamCount(), liveBefore);
}

// GoogleTest creates the fixture anew for each test, so every test starts with its own cache root
// and sees no entries of another.
class WebStreamCache : public ::testing::Test
{
protected:
    std::string Entry(const char* url, int version) { return m_Root.EntryFolder(url, version); }
    TestSupport::BundleCacheRoot m_Root;
};

TEST_F(WebStreamCache, CommitsDownloadsIntoEntryFolders)
{
    const std::vector<PayloadFile> files = {{"CAB-a", Pattern(300000, 1)}, {"CAB-b", Pattern(20, 2)}, {"CAB-c", Pattern(7000, 3)}};
    const Bytes payload = BuildPayload(files);
    for (const bool compressed : {false, true})
    {
        // The two passes use different folders but the same file name. This gives each pass its
        // own entry and sets up the comparison after the loop.
        const char* url = compressed ? "http://host/a/bundle.tarne3d" : "http://host/b/bundle.tarne3d";
        TestSupport::LogCapture capture;
        EXPECT_EQ(Download(WriteWebStream(Layout(compressed), payload), FilesCRC(files), url, 3), "");
        const std::string entry = Entry(url, 3);
        EXPECT_TRUE(capture.Contains(std::string(url) + " cached to " + entry));
        int64_t time = 0;
        std::vector<std::string> names;
        ASSERT_TRUE(ReadCacheEntryInfo(entry, time, names));
        EXPECT_EQ(names, (std::vector<std::string>{"CAB-a", "CAB-b", "CAB-c"}));
        std::string text;
        ASSERT_TRUE(ReadStringFromFile(text, entry + "/CAB-a"));
        EXPECT_EQ(Bytes(text.begin(), text.end()), files[0].data);
    }
    // Same file name in two folders: two entries.
    EXPECT_NE(Entry("http://host/a/bundle.tarne3d", 3), Entry("http://host/b/bundle.tarne3d", 3));
    // The query part of a URL does not count towards the entry, while the version does.
    EXPECT_EQ(Entry("http://host/a/bundle.tarne3d?x=1", 3), Entry("http://host/a/bundle.tarne3d", 3));
    EXPECT_NE(Entry("http://host/a/bundle.tarne3d", 0), Entry("http://host/a/bundle.tarne3d", 3));
    // Nothing is left in the temporary folder.
    std::set<std::string> temp;
    GetFolderContentsAtPath(m_Root / "TarneCache/Temp", temp);
    EXPECT_TRUE(temp.empty());
    // The used size is read after the cache's scan has ended, as it could be incomplete before.
    GetBundleCacheManager().GetCurrentCache().WaitForScan();
    // One pass stores 300000 + 20 + 7000 = 307020 bytes of files, and there are two passes. The
    // strict comparison expects the cache to count more than the files themselves.
    EXPECT_GT(GetBundleCacheManager().GetCurrentCache().GetUsedBytes(), 2 * 307020);
}

TEST_F(WebStreamCache, RefusedCacheStoreFallsBackToMemory)
{
    struct Case
    {
        const char* what;
        std::vector<PayloadFile> files;
        int64_t maximum;
    };
    // Three names the cache must not write and one file of 1000 bytes against a limit of 10. The
    // name cases have no size limit, so lack of room cannot be what refuses them.
    const Case cases[] = {
        {"escaping name", {{"../evil", Pattern(10, 1)}}, INT64_MAX},
        {"absolute name", {{"/tmp/evil", Pattern(10, 1)}}, INT64_MAX},
        {"cache's own file", {{"__info", Pattern(10, 1)}}, INT64_MAX},
        {"no room", {{"CAB-a", Pattern(1000, 1)}}, 10},
    };
    for (const Case& c : cases)
    {
        GetBundleCacheManager().SetCurrentCache("Shared", c.maximum, false);
        for (const bool compressed : {false, true})
        {
            auto* stream = new WebStreamData("http://host/x.tarne3d", 0, 0);
            stream->Retain();
            const Bytes bytes = WriteWebStream(Layout(compressed), BuildPayload(c.files));
            stream->FeedData(bytes.data(), bytes.size(), true);
            stream->WaitAndUpdate();
            // A refusal by the cache is no download error: the text stays empty and the file can
            // still be found in the stream's directory.
            EXPECT_EQ(stream->GetErrorText(), "") << c.what;
            EXPECT_FALSE(stream->IsCached()) << c.what;
            EXPECT_EQ(stream->GetFileStream()->CopyDirectory().size(), 1u) << c.what;
            stream->Release();
        }
        EXPECT_FALSE(IsDirectoryCreated(Entry("http://host/x.tarne3d", 0))) << c.what;
        // The place that "../evil" leads to from a folder directly inside TarneCache.
        EXPECT_FALSE(IsFileCreated(m_Root / "TarneCache/evil")) << c.what;
    }
}

TEST_F(WebStreamCache, DiskCacheChecksCRC)
{
    const std::vector<PayloadFile> files = {{"CAB-a", Pattern(1000, 1)}};
    // The download is intact and the expected CRC is off by one bit, so the data arrives in full
    // before the mismatch shows. The entry folder must still not appear.
    const std::string error = Download(WriteWebStream(Layout(false), BuildPayload(files)), FilesCRC(files) ^ 1,
                                       "http://host/crc.tarne3d", 0);
    EXPECT_EQ(error.rfind("CRC Mismatch. Expected", 0), 0u) << error;
    EXPECT_FALSE(IsDirectoryCreated(Entry("http://host/crc.tarne3d", 0)));
}
} // namespace
} // namespace Tarne
