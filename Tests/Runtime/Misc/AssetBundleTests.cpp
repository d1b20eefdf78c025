/*
 * Builds small asset bundles in memory and runs them through the extraction code, checking the
 * objects, the log text and the files registered with the persistent manager. A BundleSpec is
 * written to bytes, wrapped in an uncompressed web stream, fed to a WebStreamData and handed to
 * ExtractAssetBundleFromStream; the last test goes through a download instead. The fixture owns
 * the streams it makes and the manager that the loaded files register with. A bundle has to be
 * unloaded before its stream is released, and a file name can be loaded again only after the
 * bundle that holds it is unloaded.
 */
#include "Runtime/Misc/AssetBundle.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/AssetBundleLoading.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/CachedWWW.h"
#include "Runtime/Misc/ScriptClassHashes.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/WWW.h"
#include "Tests/Runtime/Misc/EngineClassDoubles.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"
#include "Tests/Support/StubDownload.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace Tarne
{
namespace
{
using namespace TestSupport;
using WebStreamWriter::Bytes;
using WebStreamWriter::PayloadFile;

constexpr const char* kURL = "http://example.com/hero.tarne3d";
// These are looked up as fragments of the log, so the tests don't pin whatever text the message
// puts in front of them.
constexpr const char* kClassMismatch = "couldn't be loaded because it contains run-time classes of incompatible "
                                       "version. Rebuild the AssetBundle to fix this error.";
constexpr const char* kScriptMismatch = "couldn't be loaded because it references scripts that are not compatible "
                                        "with the currently loaded ones. Rebuild the AssetBundle to fix this error.";

// Script classes the scripting side would report, by (namespace, class name).
class ScriptClassTable : public ScriptClassHashes
{
public:
    // Registers itself as the global source of script hashes. The destructor clears the source
    // rather than restoring an earlier one, so two tables must not overlap in lifetime.
    ScriptClassTable() { SetScriptClassHashes(this); }
    ~ScriptClassTable() override { SetScriptClassHashes(nullptr); }

    bool FindScriptClassHash(const std::string& className, const std::string& nameSpace, const std::string&,
                             uint32_t& hash) const override
    {
        // The key is (namespace, class name), the reverse of the parameter order. The assembly
        // name plays no part, and hash stays untouched when the class isn't found.
        const auto found = hashes.find({nameSpace, className});
        if (found == hashes.end())
            return false;
        hash = found->second;
        return true;
    }

    std::map<std::pair<std::string, std::string>, uint32_t> hashes;
};

// What a bundle file holds: the bundle object at path id 1, then one material per name at path
// ids 2, 3, ... The tweak edits the bundle before it is written.
struct BundleSpec
{
    // Serves both as the file's name in the web stream and as the name its references are placed
    // under. The loader goes by its prefix: "CAB-" is accepted, while "cab-" is refused.
    std::string fileName = "CAB-hero";
    // One material is written per entry, and the first becomes the main asset. With an empty list
    // the main asset keeps its default.
    std::vector<std::string> assetNames = {"Hero"};
    std::function<void(AssetBundle&, const std::vector<TestMaterial*>&)> tweak;
    SerializedFileLayout layout;
};

// Creates live objects, gives each a file name and path id so that references between them can be
// written, serializes them and destroys them again. Only the bytes survive, so objects a test
// finds later were made by the loader.
Bytes WriteBundleFile(const BundleSpec& spec)
{
    SerializedObjectPlacement placement;
    AssetBundle* bundle = CreateObject<AssetBundle>();
    placement.Place(*bundle, spec.fileName, 1);
    std::vector<TestMaterial*> materials;
    for (size_t i = 0; i < spec.assetNames.size(); ++i)
    {
        TestMaterial* material = CreateObject<TestMaterial>();
        material->SetName(spec.assetNames[i].c_str());
        // Path id 1 is the bundle's, so asset 0 gets 2, asset 1 gets 3 and so on. The AddObject
        // calls below must use the same numbers, or the stored references would point at the wrong
        // objects.
        placement.Place(*material, spec.fileName, static_cast<int32_t>(i + 2));
        // Each asset preloads itself: a range of one.
        const int32_t index = static_cast<int32_t>(bundle->m_PreloadTable.size());
        bundle->m_PreloadTable.push_back(material);
        std::string key = spec.assetNames[i];
        // Keys are stored in lower case, as lookups ignore case. "Sword" and "sword" thus end up
        // under one key and stay in insertion order. The cast to unsigned char is needed because
        // tolower is undefined for negative values other than EOF.
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bundle->m_Container.emplace(key, AssetInfo{index, 1, material});
        materials.push_back(material);
    }
    if (!materials.empty())
        bundle->m_MainAsset = AssetInfo{0, 1, materials.front()};
    // Runs after the tables and the main asset are filled in, so a test can overwrite parts of a
    // valid bundle.
    if (spec.tweak)
        spec.tweak(*bundle, materials);

    SerializedFileWriter writer(spec.fileName, &placement, spec.layout);
    writer.AddObject(1, *bundle);
    for (size_t i = 0; i < materials.size(); ++i)
        writer.AddObject(static_cast<int32_t>(i + 2), *materials[i]);
    Bytes bytes = writer.Build();
    Object::DestroyAndUnregister(bundle);
    for (TestMaterial* material : materials)
        Object::DestroyAndUnregister(material);
    return bytes;
}

Bytes UncompressedStream(const std::vector<PayloadFile>& files)
{
    WebStreamWriter::StreamLayout layout;
    layout.compressed = false;
    return WebStreamWriter::WriteWebStream(layout, WebStreamWriter::BuildPayload(files));
}

// A finished in-memory web stream of the files; the caller holds one reference. expectedCRC 0:
// no check.
WebStreamData* FinishedStream(const std::vector<PayloadFile>& files, uint32_t expectedCRC)
{
    const Bytes bytes = UncompressedStream(files);
    WebStreamData* stream = new WebStreamData(nullptr, 0, expectedCRC);
    // This is the reference the caller holds; the fixture gives it back in TearDown.
    stream->Retain();
    // The whole stream arrives in one piece, and the last argument marks it as the end of the
    // data.
    stream->FeedData(bytes.data(), bytes.size(), true);
    // The outcome is settled before the stream is handed back: a test can ask for IsFailed or,
    // with a levels hook installed, for the published bundle right away.
    stream->WaitAndUpdate();
    return stream;
}

// A download whose bytes are all there at once, over the engine's web streams.
class MemoryDownload final : public StubDownload
{
public:
    // The members are initialized before the body runs, so the getters already return the full
    // data when FeedStream needs them.
    MemoryDownload(Bytes bytes, int kind) : m_Bytes(std::move(bytes)), m_Kind(kind) { FeedStream(true); }

    const uint8_t* GetData() const override { return m_Bytes.data(); }
    const uint8_t* GetBuffer() const override { return m_Bytes.data(); }
    size_t GetSize() const override { return m_Bytes.size(); }
    size_t GetPartialSize() const override { return m_Bytes.size(); }
    const char* GetUrl() const override { return kURL; }
    void WaitForStream() override
    {
        // Bytes that aren't a web stream can leave the download without one; waiting then does
        // nothing.
        if (GetWebStream() != nullptr)
            GetWebStream()->WaitAndUpdate();
    }
    int GetDownloadKind() const override { return m_Kind; }
    size_t GetExpectedSize() const override { return m_Bytes.size(); }

private:
    // Private, so the object can't live on the stack or be deleted directly. It is held through a
    // WWWReference.
    ~MemoryDownload() override = default;
    Bytes m_Bytes;
    int m_Kind;
};

class AssetBundleExtraction : public ::testing::Test
{
protected:
    // The order matters: each stream's bundle is unloaded while the stream still exists, since the
    // bundle refers to it, and only then is the stream released. The settings are taken out of the
    // manager context before they are destroyed, so the context doesn't keep a dangling pointer.
    void TearDown() override
    {
        for (WebStreamData* stream : m_Streams)
        {
            // Finds nothing for a stream whose bundle was refused or which the test has unloaded
            // itself; such a stream is just released.
            if (auto* bundle = dynamic_pptr_cast<AssetBundle>(Object::FindObjectInIDMap(stream->GetAssetBundleInstanceID())))
                UnloadAssetBundle(*bundle, true);
            stream->Release();
        }
        GetManagerContext().SetManager(ManagerContext::kBuildSettings, nullptr);
        if (m_Settings != nullptr)
            Object::DestroyAndUnregister(m_Settings);
    }

    // The fixture keeps the reference, so tests must not release the result. With an expectedCRC
    // of 0 the contents aren't checked.
    WebStreamData* Stream(const std::vector<PayloadFile>& files, uint32_t expectedCRC = 0)
    {
        m_Streams.push_back(FinishedStream(files, expectedCRC));
        return m_Streams.back();
    }
    WebStreamData* BundleStream(const BundleSpec& spec = {}) { return Stream({{spec.fileName, WriteBundleFile(spec)}}); }

    // Created on first use, so tests that don't call this run without build settings from the
    // fixture.
    BuildSettings& Settings()
    {
        if (m_Settings == nullptr)
        {
            m_Settings = CreateObject<BuildSettings>();
            GetManagerContext().SetManager(ManagerContext::kBuildSettings, m_Settings);
        }
        return *m_Settings;
    }

    // The test framework builds a new fixture for each test, so files registered in one test don't
    // carry over to the next.
    PathNamePersistentManager m_Manager{2};
    std::vector<WebStreamData*> m_Streams;
    BuildSettings* m_Settings = nullptr;
};

TEST_F(AssetBundleExtraction, GoodBundleLoadsAssetsByNameTypeAndAsMainAsset)
{
    BundleSpec spec;
    // The last two names differ only in case and share the key "sword", which gives the lookups
    // below a duplicate to deal with.
    spec.assetNames = {"Hero", "Sword", "sword"};
    WebStreamData* stream = BundleStream(spec);
    // Capturing starts after the stream is built, so the empty log checked below speaks for the
    // extraction alone.
    LogCapture log;
    AssetBundle* bundle = ExtractAssetBundleFromStream(stream, kURL);
    ASSERT_NE(bundle, nullptr) << log.Text();
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(bundle->GetHideFlags(), AssetBundle::kBundleHideFlags);
    EXPECT_EQ(stream->GetAssetBundleInstanceID(), bundle->GetInstanceID());
    EXPECT_EQ(bundle->GetStreamData(), stream);

    // Lookups ignore letter case; equal keys keep their stored order.
    EXPECT_TRUE(bundle->Contains("HERO"));
    EXPECT_FALSE(bundle->Contains("shield"));
    const auto range = bundle->GetPathRange("Sword");
    EXPECT_EQ(std::distance(range.first, range.second), 2);
    Object* hero = bundle->Load("hero", TestMaterial::kClassID);
    ASSERT_NE(hero, nullptr);
    EXPECT_STREQ(hero->GetName(), "Hero");
    // Of the two entries under "sword" the first one stored wins, hence the capital letter in the
    // name.
    EXPECT_STREQ(bundle->Load("SWORD")->GetName(), "Sword");
    // The name exists but the object is of another class, so the typed lookup finds nothing.
    EXPECT_EQ(bundle->Load("hero", AssetBundle::kClassID), nullptr);
    EXPECT_EQ(bundle->Load("shield"), nullptr);
    EXPECT_EQ(bundle->GetMainAsset(), hero);

    // Asking again gives the same object and registers nothing more.
    const size_t openFiles = m_Manager.GetOpenFileCount();
    EXPECT_EQ(ExtractAssetBundleFromStream(stream, kURL), bundle);
    EXPECT_EQ(m_Manager.GetOpenFileCount(), openFiles);
}

TEST_F(AssetBundleExtraction, StoredFormRoundTripsAndRemapsEveryReference)
{
    AssetBundle* bundle = CreateObject<AssetBundle>();
    bundle->SetName("stored");
    // The references carry bare instance IDs. This test compares numbers and doesn't resolve them
    // to objects.
    bundle->m_PreloadTable = {PPtr<Object>(), PPtr<Object>()};
    bundle->m_PreloadTable[0].SetInstanceID(10);
    bundle->m_PreloadTable[1].SetInstanceID(12);
    AssetInfo info{0, 2, {}};
    info.asset.SetInstanceID(14);
    // "b" goes in before "a" to show that entries are read back in key order. The two "a" entries
    // differ in preloadIndex, 0 and 1, which shows that equal keys keep their insertion order
    // through writing and reading.
    bundle->m_Container.emplace("b", info);
    bundle->m_Container.emplace("a", info);
    bundle->m_Container.emplace("a", AssetInfo{1, 1, {}});
    bundle->m_MainAsset = info;
    bundle->m_ScriptCompatibility = {{"Hero", "Game", "GameScripts.dll", 0xABCDu}};
    bundle->m_ClassCompatibility = {{21, 0x1234u}};

    AssetBundle* loaded = CreateObject<AssetBundle>();
    ASSERT_TRUE(ReadObjectBytes(*loaded, WriteObjectBytes(*bundle)));
    EXPECT_STREQ(loaded->GetName(), "stored");
    ASSERT_EQ(loaded->m_Container.size(), 3u);
    EXPECT_EQ(loaded->m_Container.begin()->first, "a");
    EXPECT_EQ(loaded->m_Container.begin()->second.preloadIndex, 0);
    EXPECT_EQ(std::next(loaded->m_Container.begin())->second.preloadIndex, 1);
    EXPECT_EQ(loaded->m_MainAsset.asset.GetInstanceID(), 14);
    ASSERT_EQ(loaded->m_ScriptCompatibility.size(), 1u);
    EXPECT_EQ(loaded->m_ScriptCompatibility[0].assemblyName, "GameScripts.dll");
    EXPECT_EQ(loaded->m_ScriptCompatibility[0].hash, 0xABCDu);
    ASSERT_EQ(loaded->m_ClassCompatibility.size(), 1u);
    EXPECT_EQ(loaded->m_ClassCompatibility[0].hash, 0x1234u);

    // The remap visits the preload table, every container asset and the main asset.
    struct Recorder : GenerateIDFunctor
    {
        // Notes each ID in the order of the visit and returns it plus one, so a remapped reference
        // can be told from an untouched one.
        int GenerateInstanceID(int id, uint32_t) override
        {
            visited.push_back(id);
            return id + 1;
        }
        std::vector<int> visited;
    } recorder;
    PPtrRemapTransfer remap(&recorder, 0, true);
    loaded->TransferRemapPPtrs(remap);
    // 10 and 12 come from the preload table. The container follows in key order: 14 for the first
    // "a", 0 for the second, whose asset is null, and 14 for "b". The last 14 is the main asset,
    // which becomes 15. Null references are visited as well.
    EXPECT_EQ(recorder.visited, (std::vector<int>{10, 12, 14, 0, 14, 14}));
    EXPECT_EQ(loaded->m_MainAsset.asset.GetInstanceID(), 15);

    // Pins the stored format: the type name, the version, and the names and order of the fields.
    const TypeTree base = BuildTypeTree(*loaded);
    EXPECT_EQ(base.m_Type, "AssetBundle");
    EXPECT_EQ(base.m_Version, 2);
    EXPECT_EQ(ChildNames(base), (std::vector<std::string>{"m_Name", "m_PreloadTable", "m_Container", "m_MainAsset",
                                                          "m_ScriptCompatibility", "m_ClassCompatibility"}));
    Object::DestroyAndUnregister(bundle);
    Object::DestroyAndUnregister(loaded);
}

TEST_F(AssetBundleExtraction, CompatibilityMismatchesWarnReportAndUnload)
{
    struct Case
    {
        const char* what;
        uint32_t buildHash;  // BuildSettings' hash of Material; 0 records none
        uint32_t scriptHash; // the loaded script class's; 0: no such class
        std::vector<std::string> expected;
        bool loads;
    };
    // The bundles carry 0x11 for the Material class and 0x22 for the script, set in the tweak
    // below. A case fails where the running side knows a different value, such as 0x99 or 0x77; a
    // side that knows no value lets the bundle pass.
    const Case cases[] = {
        {"all match", 0x11u, 0x22u, {}, true},
        {"no recorded class hash passes", 0, 0x22u, {}, true},
        {"unknown script class is ignored", 0x11u, 0, {}, true},
        {"class mismatch",
         0x99u,
         0x22u,
         {"AssetBundle loading failed because the Material class serialization hash does not match. Supported: "
          "00000099, loading: 00000011\n",
          kClassMismatch},
         false},
        {"both mismatch, class message first",
         0x99u,
         0x77u,
         {"AssetBundle loading failed because the Material class serialization hash does not match.",
          "AssetBundle loading failed because the Game.Hero script serialization hash does not match. Supported: "
          "00000077, loading: 00000022\n",
          kClassMismatch, kScriptMismatch},
         false},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The settings last for the whole test, so each case overwrites the hash of the one
        // before; 0 takes it out again.
        Settings().SetClassHash(TestMaterial::kClassID, c.buildHash);
        ScriptClassTable scripts;
        if (c.scriptHash != 0)
            scripts.hashes[{"Game", "Hero"}] = c.scriptHash;
        BundleSpec spec;
        // Bundles that load stay loaded until TearDown, so a repeated file name would be refused
        // as a duplicate instead of testing the hashes.
        spec.fileName = "CAB-compat" + std::to_string(index++);
        spec.tweak = [](AssetBundle& bundle, const std::vector<TestMaterial*>&) {
            bundle.m_ClassCompatibility = {{TestMaterial::kClassID, 0x11u}};
            bundle.m_ScriptCompatibility = {{"Hero", "Game", "GameScripts.dll", 0x22u}};
        };
        WebStreamData* stream = BundleStream(spec);
        LogCapture log;
        AssetBundle* bundle = ExtractAssetBundleFromStream(stream, kURL);
        EXPECT_EQ(bundle != nullptr, c.loads) << log.Text();
        // Each search starts where the previous match ended, so the fragments must appear in the
        // listed order. In the last case both detailed lines have to come before the class
        // summary, and that before the script summary.
        size_t at = 0;
        const std::string text = log.Text();
        for (const std::string& fragment : c.expected)
        {
            const size_t found = text.find(fragment, at);
            ASSERT_NE(found, std::string::npos) << fragment << "\nin: " << text;
            at = found + fragment.size();
        }
        if (c.expected.empty())
        {
            EXPECT_EQ(text, "");
        }
        if (!c.loads)
        {
            // Unloaded with its objects: the file is free to load again.
            EXPECT_FALSE(m_Manager.IsSerializedFileLoaded(spec.fileName));
            // Holds whether the stream's ID was reset or is left over from the destroyed bundle:
            // neither leads to an object.
            EXPECT_EQ(Object::FindObjectInIDMap(stream->GetAssetBundleInstanceID()), nullptr);
        }
    }
}

TEST_F(AssetBundleExtraction, RefusesStreamsThatAreNoBundlesOrAreDamagedAndRegistersNothing)
{
    // These bytes are reused under several names, as the prefix cases vary the name in the
    // stream's directory and not the contents.
    const Bytes good = WriteBundleFile({});
    Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    BundleSpec otherVersion;
    otherVersion.fileName = "CAB-other";
    otherVersion.layout.engineVersion = "0.0.1";
    BundleSpec badRange;
    badRange.fileName = "CAB-range";
    badRange.tweak = [](AssetBundle& bundle, const std::vector<TestMaterial*>&) {
        // The preload table has one entry, so a range from 0 with this size runs far past its end.
        bundle.m_Container.begin()->second.preloadSize = 0x7FFFFFFF;
    };
    const std::string notBundle = "The tarne3d file is not a valid asset bundle.";
    const std::string notBuilt = "can't be loaded because it was not built with the right version or build target.";
    struct Case
    {
        const char* what;
        std::vector<PayloadFile> files;
        std::string message;
    };
    // The cases with two files matter most for cleaning up: in "second file truncated" the first
    // file is good, yet it must not stay registered when the second one fails. The twin case shows
    // that file names are compared without regard to case.
    const Case cases[] = {
        {"empty directory", {}, notBundle},
        {"unknown prefix", {{"hero.assets", good}}, notBundle},
        {"prefix only later", {{"myCAB-hero", good}}, notBundle},
        {"prefix in the wrong case", {{"cab-hero", good}}, notBundle},
        {"truncated file", {{"CAB-hero", truncated}}, notBuilt},
        {"second file truncated", {{"CAB-first", good}, {"CAB-second", truncated}}, notBuilt},
        {"other engine version", {{"CAB-other", WriteBundleFile(otherVersion)}}, notBuilt},
        {"garbage", {{"CAB-garbage", Bytes(64, 0xEE)}}, notBuilt},
        {"names equal but for case", {{"CAB-twin", good}, {"cab-TWIN", good}}, "same files are already loaded"},
        {"preload range past the table", {{"CAB-range", WriteBundleFile(badRange)}}, "is damaged"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WebStreamData* stream = Stream(c.files);
        LogCapture log;
        EXPECT_EQ(ExtractAssetBundleFromStream(stream, kURL), nullptr);
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        // Checks each file of the stream, not just the one that caused the refusal.
        for (const PayloadFile& file : c.files)
            EXPECT_FALSE(m_Manager.IsMemoryStreamLoaded(file.name)) << file.name;
    }
    // No stream, or one whose bytes failed their check: nothing to load.
    const std::vector<PayloadFile> files = {{"CAB-crc", good}};
    // Flipping one bit gives a value that can't equal the real checksum.
    WebStreamData* wrongCRC = Stream(files, WebStreamWriter::FilesCRC(files) ^ 1u);
    ASSERT_TRUE(wrongCRC->IsFailed());
    struct Refusal
    {
        WebStreamData* stream;
        std::string message; // the failed stream's own message, not a bare failure
    };
    for (const Refusal& r : {Refusal{nullptr, "Failed to load asset bundle"},
                             Refusal{wrongCRC, "CRC Mismatch. Expected "}})
    {
        LogCapture log;
        EXPECT_EQ(ExtractAssetBundleFromStream(r.stream, kURL), nullptr);
        EXPECT_TRUE(log.Contains(r.message)) << log.Text();
        // The null stream has no error text to compare with, so only the general message is
        // checked for it.
        if (r.stream != nullptr)
        {
            EXPECT_TRUE(log.Contains(r.stream->GetErrorText())) << log.Text();
        }
    }
    EXPECT_FALSE(m_Manager.IsMemoryStreamLoaded("CAB-crc"));
}

TEST_F(AssetBundleExtraction, SecondBundleWithTheSameFilesIsRefusedWhileTheFirstLives)
{
    AssetBundle* first = ExtractAssetBundleFromStream(BundleStream(), kURL);
    ASSERT_NE(first, nullptr);
    // The second stream is sound and holds the same "CAB-hero" file. The clash arises at
    // extraction, when the name is already registered.
    WebStreamData* second = BundleStream();
    LogCapture log;
    EXPECT_EQ(ExtractAssetBundleFromStream(second, "second"), nullptr);
    EXPECT_TRUE(log.Contains("The asset bundle 'second' can't be loaded because another asset bundle with the same "
                             "files are already loaded"));
    // The refusal leaves no bundle ID on the stream, and the same stream can be extracted below
    // once the name is free.
    EXPECT_EQ(second->GetAssetBundleInstanceID(), 0);

    // Once the first is unloaded the same files load again.
    UnloadAssetBundle(*first, true);
    EXPECT_NE(ExtractAssetBundleFromStream(second, "second"), nullptr);
}

// Both rounds use the same file name, which works because the unload at the end of the first frees
// it.
TEST_F(AssetBundleExtraction, UnloadKeepsOrDeletesTheLoadedObjects)
{
    for (const bool all : {false, true})
    {
        SCOPED_TRACE(all ? "with objects" : "without objects");
        AssetBundle* bundle = ExtractAssetBundleFromStream(BundleStream(), kURL);
        ASSERT_NE(bundle, nullptr);
        Object* hero = bundle->Load("hero");
        ASSERT_NE(hero, nullptr);
        // The IDs are read before unloading, since the bundle, and with all set the material too,
        // are gone afterwards and their pointers must not be used.
        const int heroID = hero->GetInstanceID();
        const int bundleID = bundle->GetInstanceID();
        UnloadAssetBundle(*bundle, all);
        EXPECT_EQ(Object::FindLoadedObject(bundleID), nullptr);
        EXPECT_FALSE(m_Manager.IsMemoryStreamLoaded("CAB-hero"));
        Object* kept = Object::FindLoadedObject(heroID);
        EXPECT_EQ(kept != nullptr, !all);
        if (kept != nullptr)
        {
            // Detached from the file, and still readable after the stream's memory is gone.
            EXPECT_STREQ(kept->GetName(), "Hero");
            // The unloaded bundle no longer accounts for this object, so the test destroys it
            // itself.
            Object::DestroyAndUnregister(kept);
        }
    }
}

TEST_F(AssetBundleExtraction, SceneFilesWithoutBundleObjectGetAnEmptyBundle)
{
    // No placement is passed, because the file holds one material without references to other
    // objects. The material sits at path id 1, where WriteBundleFile would put the bundle object.
    SerializedFileWriter writer("BuildPlayer-level", nullptr);
    TestMaterial* material = CreateObject<TestMaterial>();
    writer.AddObject(1, *material);
    Object::DestroyAndUnregister(material);
    WebStreamData* stream = Stream({{"BuildPlayer-level", writer.Build()}});
    AssetBundle* bundle = ExtractAssetBundleFromStream(stream, kURL);
    ASSERT_NE(bundle, nullptr);
    // The bundle made for such a file has no assets to look up, but it ties the files to the
    // stream and is returned again on the second request.
    EXPECT_TRUE(bundle->m_Container.empty());
    EXPECT_EQ(bundle->GetMainAsset(), nullptr);
    EXPECT_EQ(bundle->GetStreamData(), stream);
    EXPECT_TRUE(m_Manager.IsMemoryStreamLoaded("BuildPlayer-level"));
    EXPECT_EQ(ExtractAssetBundleFromStream(stream, kURL), bundle);
}

// What the player installs: a scene stream's files are published as its levels complete, in its
// own scene bundle, which the bundle path then hands out; a stream whose files are taken already
// reports it once and publishes nothing; an unloaded bundle ends the publishing; a stream of
// other files waits for the bundle path.
TEST_F(AssetBundleExtraction, SceneStreamsPublishTheirFilesAsTheirLevelsComplete)
{
    struct ScopedHook
    {
        // The hook is global, so a scoped object sets it and clears it even when an ASSERT leaves
        // the test early.
        ScopedHook() { WebStreamData::SetLevelsCompletedHook(&PublishStreamedScenes); }
        ~ScopedHook() { WebStreamData::SetLevelsCompletedHook(nullptr); }
    } hook;
    const auto sceneFile = [](const char* name) {
        SerializedFileWriter writer(name, nullptr);
        TestMaterial* material = CreateObject<TestMaterial>();
        writer.AddObject(1, *material);
        Object::DestroyAndUnregister(material);
        return writer.Build();
    };
    const std::vector<PayloadFile> files = {{"BuildPlayer-level", sceneFile("BuildPlayer-level")},
                                            {"BuildPlayer-level.sharedAssets", sceneFile("BuildPlayer-level.sharedAssets")}};
    // The log must be captured before the stream is made here, since publishing happens while the
    // stream is being fed.
    LogCapture log;
    WebStreamData* stream = Stream(files);
    // Nothing has asked for extraction yet: the bundle found through the stream's ID was made by
    // the hook.
    auto* bundle = dynamic_pptr_cast<AssetBundle>(Object::FindObjectInIDMap(stream->GetAssetBundleInstanceID()));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetStreamData(), stream);
    EXPECT_TRUE(m_Manager.IsMemoryStreamLoaded("BuildPlayer-level"));
    EXPECT_TRUE(m_Manager.IsMemoryStreamLoaded("BuildPlayer-level.sharedAssets"));
    EXPECT_EQ(ExtractAssetBundleFromStream(stream, kURL), bundle);
    EXPECT_EQ(log.Text(), "");

    // The hook has already run for this stream when Stream returns; it found both names taken,
    // logged that and left the ID at 0.
    WebStreamData* twin = Stream(files);
    EXPECT_EQ(twin->GetAssetBundleInstanceID(), 0);
    EXPECT_TRUE(log.Contains("another asset bundle with the same files are already loaded"));
    log.Clear();
    // A second attempt on the same stream stays silent, so repeated calls don't fill the log with
    // the same message.
    PublishStreamedScenes(*twin);
    EXPECT_EQ(log.Text(), "");

    UnloadAssetBundle(*bundle, true);
    EXPECT_FALSE(m_Manager.IsMemoryStreamLoaded("BuildPlayer-level"));
    // The names are free again at this point, but a stream whose bundle was unloaded must not
    // publish its files a second time.
    PublishStreamedScenes(*stream);
    EXPECT_FALSE(m_Manager.IsMemoryStreamLoaded("BuildPlayer-level"));

    // The hook passes over a "CAB-" file without registering it, which leaves the name free for
    // the extraction below.
    WebStreamData* other = BundleStream();
    EXPECT_EQ(other->GetAssetBundleInstanceID(), 0);
    EXPECT_FALSE(m_Manager.IsMemoryStreamLoaded("CAB-hero"));
    EXPECT_NE(ExtractAssetBundleFromStream(other, kURL), nullptr);
}
} // namespace
} // namespace Tarne

namespace Tarne
{
namespace
{
TEST_F(AssetBundleExtraction, DownloadsHandTheirStreamOverOnce)
{
    WWWReference<> download(new MemoryDownload(UncompressedStream({{"CAB-hero", WriteBundleFile({})}}), 1));
    ASSERT_NE(download->GetWebStream(), nullptr);
    // What the waiting coroutine does before asking.
    download->WaitForStream();
    AssetBundle* bundle = ExtractAssetBundle(*download);
    ASSERT_NE(bundle, nullptr);
    // A repeated request returns the bundle that exists instead of loading its files again.
    EXPECT_EQ(ExtractAssetBundle(*download), bundle);
    EXPECT_STREQ(bundle->GetMainAsset()->GetName(), "Hero");
    // This stream belongs to the download and not to m_Streams, so TearDown wouldn't unload the
    // bundle.
    UnloadAssetBundle(*bundle, true);

    struct Case
    {
        const char* what;
        Bytes bytes;
        int kind;
        const char* message;
    };
    // The first case yields no usable stream and gets the general message. The second is a
    // well-formed stream with an empty directory, so it gets as far as the check for a bundle and
    // fails there.
    const Case cases[] = {
        {"not a web stream", Bytes{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, "Failed to load asset bundle"},
        {"served from the cache without a bundle", UncompressedStream({}), CachedWWW::kDownloadKind,
         "The tarne3d file is not a valid asset bundle."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WWWReference<> other(new MemoryDownload(c.bytes, c.kind));
        other->WaitForStream();
        // Capturing starts after the download has been fed and waited for, so the expected message
        // has to come from ExtractAssetBundle itself.
        LogCapture log;
        EXPECT_EQ(ExtractAssetBundle(*other), nullptr);
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
    }
}
} // namespace
} // namespace Tarne
