#pragma once
// Audio sources and listeners on active game objects, with a time manager that a test's clock
// drives, over the offline audio fixture: a test moves objects, steps a frame and pulls the mix.

#include "Runtime/Audio/AudioListener.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Runtime/Audio/AudioTestEnvironment.h"

#include <vector>

namespace Tarne::TestSupport
{
class AudioWorld : public AudioFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    GameObject* MakeObject(const Vector3f& position = Vector3f(0, 0, 0));
    // Added as a script's AddComponent adds it: woken, then enabled.
    template <class T>
    T* Add(GameObject* go)
    {
        T* component = CreateObject<T>();
        component->Reset();
        go->AddComponentInternal(component);
        component->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
        return component;
    }
    AudioSource* MakeSource(AudioClip* clip, const Vector3f& position = Vector3f(0, 0, 0));
    AudioListener* MakeListener(const Vector3f& position = Vector3f(0, 0, 0));
    // Advances the time manager by seconds and runs the manager's fixed steps and frame update.
    void Frame(double seconds = 1.0 / 30.0);
    // A mono 44.1 kHz clip: a sine of frequency Hz and amplitude 0.5, is3D as asked.
    AudioClip* SineClip(double frequency, double seconds, bool is3D, bool stream = false);

    TimeManager* time = nullptr;
    std::vector<GameObject*> objects;
    static double s_Clock;
};

// Left-channel RMS and frequency by zero crossings of an interleaved stereo block.
struct BlockMeasure
{
    double rms = 0.0;
    double frequency = 0.0;
};
BlockMeasure MeasureLeft(const std::vector<float>& stereo, int rate, size_t firstFrame = 0);
// The first frame whose left sample is not silent; the frame count when all are.
size_t FirstSoundFrame(const std::vector<float>& stereo);
} // namespace Tarne::TestSupport
