/*
 * Starts the object model once for the test program and gives each test the means to make an audio
 * manager, feed it clips and pull its mix. Clips take the loader's path: ToneWav encodes samples,
 * AudioClipBytes wraps them in the stored layout, and MakeClip reads those bytes into a new clip
 * and wakes it. The fixture owns the manager and the clips handed out by NewClip.
 */
#include "Tests/Runtime/Audio/AudioTestEnvironment.h"

#include "Runtime/Audio/RegisterAudioClasses.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Tests/Support/ManagerTransfers.h"
#include "Tests/Support/ObjectModelStartup.h"

namespace Tarne::TestSupport
{
void AudioFixture::SetUp()
{
    AudioManager::OutputOverride offline;
    offline.outputType = AudioKit::kOutputOffline;
    offline.sampleRate = 44100;
    // Set before MakeManager, which may start the manager at once; this SetUp makes none itself.
    AudioManager::SetOutputOverride(offline);
}

void AudioFixture::TearDown()
{
    // Clips are destroyed while the audio manager still exists.
    for (AudioClip* clip : clips)
        Object::DestroyAndUnregister(clip);
    clips.clear();
    DestroyManager();
}

void AudioFixture::MakeManager(bool start)
{
    manager = CreateObject<AudioManager>();
    ASSERT_NE(manager, nullptr);
    manager->Reset();
    GetManagerContext().SetManager(ManagerContext::kAudioManager, manager);
    // With start false the manager is reset and in its slot, but not woken.
    if (start)
        manager->AwakeFromLoad(0);
}

void AudioFixture::DestroyManager()
{
    // A second call does nothing, so a test may destroy the manager itself and still pass through
    // TearDown.
    if (manager == nullptr)
        return;
    GetManagerContext().SetManager(ManagerContext::kAudioManager, nullptr);
    Object::DestroyAndUnregister(manager);
    manager = nullptr;
}

std::vector<float> AudioFixture::Pull(unsigned int frames)
{
    int outputs = 0;
    manager->GetKitSystem()->getSoftwareFormat(nullptr, nullptr, &outputs, nullptr, nullptr);
    // One sample per output in each frame: 512 frames on 2 outputs need 1024 floats.
    std::vector<float> out(size_t(frames) * size_t(outputs));
    EXPECT_EQ(manager->GetKitSystem()->mixOffline(frames, out.data()), AudioKit::kOK);
    return out;
}

AudioClip* AudioFixture::NewClip()
{
    AudioClip* clip = CreateObject<AudioClip>();
    clip->Reset();
    clips.push_back(clip);
    return clip;
}

AudioClip* AudioFixture::MakeClip(const std::vector<uint8_t>& data, int loadMode, int type, int format, const char* name)
{
    AudioClip* clip = NewClip();
    EXPECT_TRUE(ReadObjectBytes(*clip, AudioClipBytes(name, format, type, true, loadMode, data)));
    clip->AwakeFromLoad(0);
    return clip;
}

std::vector<uint8_t> AudioClipBytes(const std::string& name, int format, int type, bool is3D, int loadMode,
                                    const std::vector<uint8_t>& data)
{
    ByteBuilder b;
    // The order of writes is the stored order of the fields, and Align pads after the two flag
    // bytes before the load mode.
    b.String(name).Int(format).Int(type).Byte(is3D ? 1 : 0).Byte(0).Align().Int(loadMode);
    b.Int(int32_t(data.size()));
    for (uint8_t byte : data)
        b.Byte(byte);
    b.Align();
    return b.bytes;
}

std::vector<uint8_t> ToneWav(Tarne::AudioFileKind kind, const std::vector<float>& samples, int channels)
{
    return Tarne::WriteAudioFile(kind, samples, channels, 44100);
}

namespace
{
void RegisterTestClasses()
{
    RegisterCameraClasses();
    RegisterPhysicsClasses();
    RegisterAudioClasses();
    RegisterClassCallbacks<TimeManager>();
}

class AudioEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(StartObjectModel(&RegisterTestClasses)); }
    void TearDown() override { StopObjectModel(); }
};

// Runs during static initialisation, so the environment is in place before the tests start;
// googletest takes ownership of it.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new AudioEnvironment);
} // namespace
} // namespace Tarne::TestSupport
