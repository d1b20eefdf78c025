/*
 * Exercises the File class and the whole-file helpers on temporary files and on /dev/full. It
 * follows the position through reads, writes and appends, and checks which failures are logged and
 * which stay silent. Log checks use a LogCapture that lives only around the calls in question.
 * Writes are buffered, so some errors appear only at Close.
 */
#include "Runtime/Utilities/File.h"

#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ReportedError.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;
using TestSupport::ReportedError;
using TestSupport::TemporaryFolder;

// The source path that the expected error messages name.
constexpr const char* kFileSource = "Runtime/Utilities/File.cpp";

TEST(File, PositionedReadsAndWritesMoveThePosition)
{
    TemporaryFolder folder;
    const std::string path = folder / "data.bin";
    File file;
    ASSERT_TRUE(file.Open(path, File::kWritePermission));
    EXPECT_TRUE(file.Write("hello", 5));
    // Overwrites two bytes from offset 2, turning "hello" into "heLLo", and leaves the position at
    // 2 + 2 = 4 instead of the end.
    EXPECT_TRUE(file.Write(2, "LL", 2));
    EXPECT_EQ(file.GetPosition(), 4);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.GetPath(), "");

    ASSERT_TRUE(file.Open(path, File::kReadPermission));
    // Zero-filled, so the three bytes read next are followed by a terminator for the string
    // comparison.
    char buffer[8] = {};
    EXPECT_EQ(file.Read(1, buffer, 3), 3u);
    EXPECT_STREQ(buffer, "eLL");
    // At the end of the file the short count is a success and the position stays valid.
    EXPECT_EQ(file.Read(3, buffer, 8), 2u);
    EXPECT_EQ(file.GetPosition(), 5);
    EXPECT_EQ(file.Read(5, buffer, 8), 0u);
    EXPECT_EQ(file.GetPosition(), 5);
    EXPECT_TRUE(file.Close());

    ASSERT_TRUE(file.Open(path, File::kAppendPermission));
    // Appending starts at the end of the existing five bytes, so the "!" becomes the sixth.
    EXPECT_EQ(file.GetPosition(), 5);
    EXPECT_TRUE(file.Write("!", 1));
    EXPECT_TRUE(file.Close());

    std::string text;
    EXPECT_TRUE(ReadStringFromFile(text, path));
    EXPECT_EQ(text, "heLLo!");
    EXPECT_EQ(GetFileLength(path), 6);
}

TEST(File, CloseReportsAFailedFlush)
{
    // /dev/full accepts the bytes into the stream's buffer and fails when they are flushed.
    File file;
    ASSERT_TRUE(file.Open("/dev/full", File::kWritePermission));
    EXPECT_TRUE(file.Write("lost", 4));
    LogCapture capture;
    EXPECT_FALSE(file.Close());
    EXPECT_TRUE(capture.Contains(ReportedError("Closing file /dev/full", kFileSource, 307)));
    // A failed close still lets go of the file, so there is nothing to close a second time.
    EXPECT_FALSE(file.IsOpen());

    // Four bytes fit in the buffer, so the helper can only know of the failure from the flush and
    // must pass it on.
    EXPECT_FALSE(WriteBytesToFile("lost", 4, "/dev/full"));
}

TEST(File, ReportsUseWithoutAnOpenFile)
{
    File file;
    char buffer[4];
    LogCapture capture;
    EXPECT_EQ(file.Read(0, buffer, 4), 0u);
    EXPECT_FALSE(file.Write(buffer, 4));
    EXPECT_FALSE(file.Write(0, buffer, 4));
    // Closing a file that was never opened succeeds and logs nothing, which is why four calls
    // leave three entries.
    EXPECT_TRUE(file.Close());
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, ReportedError("Reading failed because the file was not opened", kFileSource, 385));
    EXPECT_EQ(entries[1].text, ReportedError("Writing failed because the file was not opened", kFileSource, 417));
    EXPECT_EQ(entries[2].text, ReportedError("Writing failed because the file was not opened", kFileSource, 459));
}

TEST(File, FailedOpenIsReportedUnlessSilent)
{
    TemporaryFolder folder;
    const std::string missing = folder / "missing";
    File file;
    {
        LogCapture capture;
        EXPECT_FALSE(file.Open(missing, File::kReadPermission));
        EXPECT_TRUE(capture.Contains(ReportedError("Failed to open file at path: " + missing, kFileSource, 288)));
    }
    {
        // A new capture, so the message from the open above is not counted here.
        LogCapture capture;
        EXPECT_FALSE(file.Open(missing, File::kReadPermission, File::kSilentFlag));
        EXPECT_FALSE(file.Open(folder / "x", 4, File::kSilentFlag)); // no such mode
        EXPECT_TRUE(capture.Entries().empty());
    }
    // The free function also refuses an unknown mode and returns null.
    EXPECT_EQ(OpenFile(folder / "x", -1), nullptr);
}

TEST(File, RetryingOpenWaitsBetweenItsFiveAttempts)
{
    TemporaryFolder folder;
    File file;
    LogCapture capture;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.Open(folder / "missing", File::kReadPermission, File::kSilentFlag | File::kRetryFlag));
    // Four pauses of 0.2 seconds lie between the five attempts.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(800));
    // The silent flag covers every attempt, not just the last one.
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(File, WholeFileHelpers)
{
    TemporaryFolder folder;
    const std::string path = folder / "whole";
    ASSERT_TRUE(WriteBytesToFile("abcdef", 6, path));

    char buffer[6] = {};
    EXPECT_TRUE(ReadFromFile(path, buffer, 6));
    EXPECT_EQ(std::memcmp(buffer, "abcdef", 6), 0);
    EXPECT_FALSE(ReadFromFile(path, buffer, 7)); // the file is shorter than asked

    LogCapture capture;
    // A missing file gives length 0, the same as an empty one.
    EXPECT_EQ(GetFileLength(folder / "missing"), 0);
    std::string text = "old";
    EXPECT_FALSE(ReadStringFromFile(text, folder.Path())); // a directory does not read
    // The old text is gone even though the read failed, so a caller cannot count on keeping its
    // previous value.
    EXPECT_EQ(text, "");
}

TEST(File, DestructorClosesAndFlushes)
{
    TemporaryFolder folder;
    const std::string path = folder / "kept";
    {
        File file;
        ASSERT_TRUE(file.Open(path, File::kWritePermission));
        ASSERT_TRUE(file.Write("kept", 4));
    }
    EXPECT_EQ(GetFileLength(path), 4);
}
} // namespace
} // namespace Tarne
