/*
 * Drives iPhoneWWW downloads of file URLs through a real CurlWebTransport and checks which paths
 * under the data folder yield bytes and which fail. The fixture builds a temporary application
 * folder and points the platform's folder roots at it. Get then pumps the transport until it is
 * idle, so the tests look at finished downloads. The last test skips the transport and calls
 * ResolveDataFolderFile directly. The roots are set outside the fixture object, so its destructor
 * has to reset them.
 */
#include "Classes/Host/CurlWebTransport.h"
#include "Classes/Host/DataFolderDownload.h"
#include "Classes/iPhoneWWW.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Utilities/FileStream.h"
#include "Runtime/Utilities/PlatformServices.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Tarne;

namespace
{
namespace Writer = Tarne::WebStreamWriter;
namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::string& bytes)
{
    // An ofstream does not create folders, so the parents have to exist before a nested path such
    // as DataOther/x.txt is opened.
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// An application folder whose "Data" is the data folder, a file beside it outside, and the
// platform's folder roots pointed at it for the test.
class DataFolderDownload : public ::testing::Test
{
protected:
    DataFolderDownload()
    {
        m_Data = m_App / "Data";
        // Creates Data as well as Bundles, since neither exists yet in the new temporary folder.
        fs::create_directories(m_Data + "/Bundles");
        // Sits one level above Data and is the target the ".." and symlink cases try to reach.
        WriteFile(m_App / "secret.txt", "outside");
        PlatformFolders folders;
        folders.appContents = m_App.Path();
        SetPlatformFolders(folders);
    }
    // Runs before the members are destroyed, so the roots stop naming the temporary folder while
    // it still exists.
    ~DataFolderDownload() override { SetPlatformFolders({}); }

    using Download = WWWReference<iPhoneWWW>;

    // Starts a download on the fixture's transport and turns Wait and Pump by hand until nothing
    // is active. A null body is a plain fetch; a body makes it a post.
    Download Get(const std::string& url, const uint8_t* body = nullptr, int bodyLength = 0)
    {
        Download www(new iPhoneWWW(url.c_str(), body, bodyLength, WWWHeaders{}, false, 0, 0, &m_Transport));
        // The cap on turns makes a download that never ends fail the expectations below instead of
        // hanging the run.
        for (int turns = 0; m_Transport.ActiveCount() > 0 && turns < 10000; ++turns)
        {
            m_Transport.Wait(100);
            m_Transport.Pump();
        }
        // EXPECT rather than ASSERT, because a fatal gtest assertion can only stand in a function
        // returning void.
        EXPECT_EQ(0u, m_Transport.ActiveCount()) << url;
        EXPECT_TRUE(www->IsDone()) << url;
        return www;
    }

    // Passes the length explicitly, so zero bytes inside the data do not cut the string short.
    static std::string Bytes(const iPhoneWWW& www)
    {
        return std::string(reinterpret_cast<const char*>(www.GetData()), www.GetSize());
    }

    TestSupport::TemporaryFolder m_App;
    std::string m_Data;
    CurlWebTransport m_Transport;
};
} // namespace

TEST_F(DataFolderDownload, AFileInsideYieldsItsBytesWhateverTheURLSpelling)
{
    // Larger than one chunk of the pump, so it arrives over several.
    std::string payload(3 * 1024 * 1024 + 17, '\0');
    // The value wraps to a byte: i = 20 gives 260, stored as 4. The pattern repeats every 256
    // bytes, so data shifted by any other distance compares unequal.
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 13);
    WriteFile(m_Data + "/Bundles/Two words.bin", payload);
    const std::string spaced = m_Data + "/Bundles/Two%20words.bin";
    // Three spellings of one file: a raw space with an empty host, %20 with the host localhost,
    // and an upper-case scheme with dot segments, a query and a fragment.
    for (const std::string& url : {"file://" + m_Data + "/Bundles/Two words.bin", "file://localhost" + spaced,
                                   "FILE://" + m_Data + "/./Bundles/../Bundles/Two words.bin?v=2#top"})
    {
        Download www = Get(url);
        EXPECT_EQ(nullptr, www->GetError()) << url << ": " << www->GetError();
        EXPECT_EQ(payload.size(), www->GetSize()) << url;
        // Compared inside EXPECT_TRUE, so a mismatch does not print two strings of three
        // megabytes.
        EXPECT_TRUE(Bytes(*www) == payload) << url;
        EXPECT_EQ(1.0f, www->GetProgress()) << url;
        EXPECT_EQ(nullptr, www->GetWebStream()) << "not a stream";
    }
}

TEST_F(DataFolderDownload, ABundleInsideBecomesAReadyStreamWithItsFiles)
{
    const std::vector<Writer::PayloadFile> files = {{"CAB-trooper", Writer::Bytes(70000, 7)}, {"CAB-small", {1, 2, 3}}};
    // Both forms go to the same path; the second pass overwrites the first file.
    for (const bool compressed : {false, true})
    {
        Writer::StreamLayout layout;
        layout.compressed = compressed;
        const Writer::Bytes stream = Writer::WriteWebStream(layout, Writer::BuildPayload(files));
        WriteFile(m_Data + "/Bundles/enemy.trooper.tarne3d", std::string(stream.begin(), stream.end()));
        Download www = Get("file://" + m_Data + "/Bundles/enemy.trooper.tarne3d");
        EXPECT_EQ(nullptr, www->GetError());
        ASSERT_NE(nullptr, www->GetWebStream());
        // The stream has to be finished before its error text and directory are read.
        www->WaitForStream();
        EXPECT_TRUE(www->IsDownloadDone());
        EXPECT_EQ("", www->GetWebStream()->GetErrorText());
        const std::vector<FileStream::Entry> directory = www->GetWebStream()->GetFileStream()->CopyDirectory();
        ASSERT_EQ(files.size(), directory.size());
        EXPECT_EQ("CAB-trooper", directory[0].name);
        // An entry holds start and end offsets, so the difference is the file's size wherever the
        // layout places it.
        EXPECT_EQ(files[0].data.size(), directory[0].end - directory[0].start);
    }
}

TEST_F(DataFolderDownload, URLsLeadingOutOfTheFolderAreRefusedAsUnsupported)
{
    // Both links lie inside Data by name but lead outside it, so comparing the text of the path
    // alone would let them pass.
    fs::create_symlink(m_App / "secret.txt", m_Data + "/Bundles/link.txt");
    fs::create_directory_symlink(m_App.Path(), m_Data + "/Up");
    WriteFile(m_Data + "/inside.txt", "inside");
    // A sibling whose name starts like the data folder's is not inside it.
    WriteFile(m_App / "DataOther/x.txt", "sibling");
    const uint8_t body[] = {'x'};
    // Beyond paths that lead outside, the rows cover the data folder itself, a foreign host, an
    // encoded zero byte, a cut-off escape, a missing "//" and a post to a file that may otherwise
    // be read.
    const struct
    {
        std::string url;
        bool post = false;
    } cases[] = {
        {"file:///etc/passwd"},
        {"file://" + m_Data + "/../secret.txt"},
        {"file://" + m_Data + "/Bundles/%2e%2e/%2E%2E/secret.txt"},
        {"file://" + m_Data + "/Bundles/link.txt"},
        {"file://" + m_Data + "/Up/secret.txt"},
        {"file://" + m_App.Path() + "/DataOther/x.txt"},
        {"file://" + m_Data},
        {"file://" + m_Data + "/"},
        {"file://elsewhere" + m_Data + "/inside.txt"},
        {"file://" + m_Data + "/inside.txt%00.png"},
        {"file://" + m_Data + "/inside.txt%4"},
        {"file:" + m_Data + "/inside.txt"},
        {"file://" + m_Data + "/inside.txt", true},
    };
    for (const auto& c : cases)
    {
        Download www = Get(c.url, c.post ? body : nullptr, c.post ? 1 : 0);
        ASSERT_NE(nullptr, www->GetError()) << c.url;
        EXPECT_STREQ("unsupported URL", www->GetError()) << c.url;
        // A refused download carries no bytes of the file it named.
        EXPECT_EQ(0u, www->GetSize()) << c.url;
    }
    // The same file by its own name opens: the refusals are about the path, not the file.
    Download inside = Get("file://" + m_Data + "/inside.txt");
    EXPECT_EQ(nullptr, inside->GetError());
    EXPECT_EQ("inside", Bytes(*inside));
}

// These paths are inside the folder, so they get past the refusal and fail on opening, with a
// different error that names the file.
TEST_F(DataFolderDownload, AMissingFileOrAFolderInsideFailsWithoutBytes)
{
    for (const std::string& path : {m_Data + "/Bundles/missing.tarne3d", m_Data + "/Bundles"})
    {
        Download www = Get("file://" + path);
        ASSERT_NE(nullptr, www->GetError()) << path;
        // The message holds the resolved data folder followed by the rest of the path, here
        // "/Bundles/missing.tarne3d" or "/Bundles". The canonical form matters when the temporary
        // folder is itself reached through a link.
        EXPECT_EQ("Couldn't open file " + fs::canonical(m_Data).string() + path.substr(m_Data.size()),
                  std::string(www->GetError()));
        EXPECT_EQ(0u, www->GetSize());
    }
}

// ResolveDataFolderFile returns the real path, or the empty string when the URL does not resolve
// to a place inside the folder.
TEST_F(DataFolderDownload, TheResolvedPathHasItsLinksAndDotsGone)
{
    // Unlike the links of the refusal test, this one stays inside Data, so following it is
    // allowed.
    fs::create_directory_symlink(m_Data + "/Bundles", m_Data + "/Alias");
    WriteFile(m_Data + "/Bundles/a.bin", "a");
    const std::string real = fs::canonical(m_Data).string() + "/Bundles/a.bin";
    EXPECT_EQ(real, ResolveDataFolderFile("file://" + m_Data + "/Alias/./a.bin", m_Data));
    EXPECT_EQ(real, ResolveDataFolderFile("file://" + m_Data + "/Alias/../Bundles/a.bin", m_Data));
    // A ".." after a missing folder fails as the system would, rather than landing on the link.
    EXPECT_EQ("", ResolveDataFolderFile("file://" + m_Data + "/Missing/../Alias/a.bin", m_Data));
    // A final "." does not rescue the missing folder either.
    EXPECT_EQ("", ResolveDataFolderFile("file://" + m_Data + "/Missing/../Alias/.", m_Data));
    // The last three fail for other reasons: no data folder given, a data folder that does not
    // exist, and a scheme other than file.
    EXPECT_EQ("", ResolveDataFolderFile("file://" + m_Data + "/Alias/a.bin", ""));
    EXPECT_EQ("", ResolveDataFolderFile("file://" + m_Data + "/Alias/a.bin", m_App / "NoSuchData"));
    EXPECT_EQ("", ResolveDataFolderFile("http://" + m_Data + "/Alias/a.bin", m_Data));
}
