/*
 * Runs audio sources and listeners through frames of a hand-moved clock and measures the mix they
 * leave. SetUp warms up the time manager before the audio manager exists; Frame then moves the
 * shared static clock and runs the due fixed steps ahead of the frame update. Game objects are
 * remembered in one list and clips in the base fixture's, and TearDown frees both. The measuring
 * functions read just the left sample of interleaved stereo.
 */
#include "Tests/Runtime/Audio/AudioSourceWorld.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/ManagerTransfers.h"

#include <cmath>

namespace Tarne::TestSupport
{
double AudioWorld::s_Clock = 0.0;

void AudioWorld::SetUp()
{
    AudioFixture::SetUp();
    s_Clock = 0.0;
    // The lambda captures nothing and reads the static clock, so the time manager sees just the
    // time written there.
    TimeManager::SetPlatformClock([] { return s_Clock; });
    time = CreateObject<TimeManager>();
    time->Reset();
    GetManagerContext().SetManager(ManagerContext::kTimeManager, time);
    time->AwakeFromLoad(0);
    // The clock's first frames after a reset run on a nominal step; later ones follow the clock.
    for (int i = 0; i < 3; ++i)
    {
        s_Clock += 1.0 / 30.0;
        time->Update();
        // Drains the warm-up's fixed steps while no audio manager is made yet, so none of them
        // carries over into a test's first Frame.
        while (time->StepFixedCycle())
        {
        }
    }
    MakeManager();
}

void AudioWorld::TearDown()
{
    // Newest first, and ahead of the base teardown, which destroys the clips and the audio manager
    // that the sources use.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroyGameObjectAndComponents(*it);
    objects.clear();
    AudioFixture::TearDown();
    GetManagerContext().SetManager(ManagerContext::kTimeManager, nullptr);
    Object::DestroyAndUnregister(time);
    TimeManager::SetPlatformClock(nullptr);
}

GameObject* AudioWorld::MakeObject(const Vector3f& position)
{
    GameObject* go = CreateObject<GameObject>();
    go->Reset();
    Transform* transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    transform->SetPosition(position);
    go->Activate();
    objects.push_back(go);
    return go;
}

AudioSource* AudioWorld::MakeSource(AudioClip* clip, const Vector3f& position)
{
    GameObject* go = MakeObject(position);
    AudioSource* source = CreateObject<AudioSource>();
    source->Reset();
    // Set before AwakeFromLoad, so that waking the source does not start it.
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    go->AddComponentInternal(source);
    source->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
    return source;
}

AudioListener* AudioWorld::MakeListener(const Vector3f& position) { return Add<AudioListener>(MakeObject(position)); }

void AudioWorld::Frame(double seconds)
{
    s_Clock += seconds;
    time->Update();
    // As the player loop runs them: the fixed steps due, then the frame's clock is active.
    while (time->StepFixedCycle())
        manager->FixedUpdate();
    manager->Update();
}

AudioClip* AudioWorld::SineClip(double frequency, double seconds, bool is3D, bool stream)
{
    // The count is cut to whole samples: 0.5 seconds gives 22050.
    std::vector<float> samples(size_t(seconds * 44100));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(0.5 * std::sin(2 * M_PI * frequency * double(i) / 44100.0));
    AudioClip* clip = NewClip();
    EXPECT_TRUE(ReadObjectBytes(*clip, AudioClipBytes("Sine", 0, 0, is3D, stream ? 2 : 0,
                                                      ToneWav(Tarne::AudioFileKind::Wav16, samples))));
    clip->AwakeFromLoad(0);
    return clip;
}

BlockMeasure MeasureLeft(const std::vector<float>& stereo, int rate, size_t firstFrame)
{
    BlockMeasure m;
    const size_t frames = stereo.size() / 2;
    // A start at or past the end returns zeros, which also keeps n below from being zero.
    if (firstFrame >= frames)
        return m;
    double sum = 0.0;
    size_t crossings = 0;
    for (size_t i = firstFrame; i < frames; ++i)
    {
        const float s = stereo[2 * i];
        sum += double(s) * s;
        if (i > firstFrame && (stereo[2 * (i - 1)] < 0.0f) != (s < 0.0f))
            ++crossings;
    }
    const double n = double(frames - firstFrame);
    m.rms = std::sqrt(sum / n);
    // A sine changes sign twice per cycle, so the crossings are halved: 880 of them over 44100
    // frames at rate 44100 give 440 Hz.
    m.frequency = double(crossings) / 2.0 / (n / rate);
    return m;
}

size_t FirstSoundFrame(const std::vector<float>& stereo)
{
    for (size_t i = 0; i < stereo.size() / 2; ++i)
        if (std::fabs(stereo[2 * i]) > 1e-4f)
            return i;
    return stereo.size() / 2;
}
} // namespace Tarne::TestSupport
