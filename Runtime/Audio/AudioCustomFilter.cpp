/*
 * Puts a script into the kit's mixing path: a DSP unit carries a pointer to its filter, and the
 * read callback follows it to copy a block into a managed array, invoke the script and copy the
 * result back. A unit is made on demand, so a request that finds no kit system is simply tried
 * again by the next one. A filter is linked in the list below exactly while it holds a unit, which
 * is how the end of the kit system reaches the filters concerned.
 */
#include "Runtime/Audio/AudioCustomFilter.h"

#include "Runtime/Audio/AudioKitErrors.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/KitThreadAttachment.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace Tarne
{
using namespace AudioKit;

namespace
{
// Main thread only, like creation and release.
List<AudioCustomFilter> s_FiltersWithUnits;

std::unique_ptr<MonoBehaviourAudioFilter> MakeFilter(MonoBehaviour& owner)
{
    return std::make_unique<AudioCustomFilter>(owner);
}
} // namespace

void AudioCustomFilter::InstallFactory() { SetMonoBehaviourAudioFilterFactory(&MakeFilter); }

void AudioCustomFilter::ForgetAllUnits()
{
    // The front is read anew on each pass because the body unlinks it.
    while (ListNode<AudioCustomFilter>* node = s_FiltersWithUnits.front())
    {
        if (node == s_FiltersWithUnits.end())
            break;
        AudioCustomFilter* filter = node->GetOwner();
        // The pointer is dropped without a release, so a later ReleaseUnit returns at once and a
        // later GetUnit makes a new unit on the kit system of that time.
        filter->m_Unit = nullptr;
        filter->m_PlayingSource = nullptr;
        node->RemoveFromList();
    }
}

AudioCustomFilter::AudioCustomFilter(MonoBehaviour& owner) : m_Owner(owner)
{
    CreateUnit();
    m_Domain = mono_domain_get();
}

AudioCustomFilter::~AudioCustomFilter() { ReleaseUnit(); }

void AudioCustomFilter::CreateUnit()
{
    if (m_Unit != nullptr)
        return;
    AudioManager* manager = GetAudioManagerPtr();
    System* system = manager != nullptr ? manager->GetKitSystem() : nullptr;
    if (system == nullptr)
        return;
    DSPDescription description;
    description.read = &AudioCustomFilterReadCallback;
    // The read callback casts this pointer back, so the unit must be gone before the filter is
    // destroyed.
    description.userData = this;
    DSP* unit = nullptr;
    const Result result = system->createDSP(&description, &unit);
    if (result != kOK)
    {
        LogKitError(result);
        return;
    }
    // Nothing runs before the behaviour is enabled.
    unit->setBypass(true);
    m_Unit = unit;
    s_FiltersWithUnits.push_back(m_LiveNode);
    m_Domain = mono_domain_get();
}

DSP* AudioCustomFilter::GetUnit()
{
    CreateUnit();
    return m_Unit;
}

void AudioCustomFilter::SetBypass(bool bypass)
{
    if (m_Unit != nullptr)
        m_Unit->setBypass(bypass);
}

void AudioCustomFilter::OnOwnerEnabled()
{
    SetBypass(false);
    // A listener or source woken before this behaviour found no filter here: attach it now.
    GameObject* gameObject = m_Owner.GetGameObjectPtr();
    // A recorded playing source means the unit is already in use there, so it is left in place.
    if (m_Unit == nullptr || gameObject == nullptr || m_PlayingSource != nullptr)
        return;
    if (auto* listener = static_cast<AudioListener*>(gameObject->QueryComponentByClassID(AudioListener::kClassID));
        listener != nullptr && listener->IsAddedToManager())
        listener->AttachFilters();
    if (auto* source = static_cast<AudioSource*>(gameObject->QueryComponentByClassID(AudioSource::kClassID)))
        source->AttachFilters();
}

void AudioCustomFilter::ReleaseUnit()
{
    if (m_Unit == nullptr)
        return;
    // The source stops while the unit still exists; stopped later, it could still be playing
    // through a freed unit.
    if (m_PlayingSource != nullptr)
        m_PlayingSource->Stop(true);
    m_PlayingSource = nullptr;
    LogKitError(m_Unit->release());
    m_Unit = nullptr;
    m_LiveNode.RemoveFromList();
}

void AudioCustomFilter::Read(const float* in, float* out, unsigned int frames, int channels)
{
    // 1024 frames of 2 channels give 2048 samples, or 8192 bytes. A negative channel count is
    // taken as 0, since the cast to size_t would turn it into a huge number.
    const size_t samples = size_t(frames) * size_t(std::max(channels, 0));
    // Whatever the script does not hand back, the input stands in for: the kit mixes this block.
    std::memcpy(out, in, samples * sizeof(float));
    if (!m_Owner.GetEnabled())
        return;
    ScriptingMethod* method = m_Owner.GetMethod(kAudioFilterReadMethod);
    AudioManager* manager = GetAudioManagerPtr();
    ScriptAudioBufferPool* pool = manager != nullptr ? manager->GetScriptBufferPool() : nullptr;
    if (method == nullptr || pool == nullptr)
        return;
    // The mixer thread must be attached to the script domain before it touches managed objects or
    // runs the script.
    KitThreadAttachment attachment(m_Domain);
    if (!Scripting::IsCurrentThreadAttached())
        return;
    ScriptingArrayPtr array = pool->GetFilterArray(samples);
    if (array == nullptr)
    {
        // exchange returns the previous value, so only this filter's first such block is logged,
        // not one after another as the mixer runs.
        if (!m_ReportedOversizedBlock.exchange(true))
            ErrorAtLine(Format("Audio block of %zu samples does not fit the filter buffer of %zu samples; it passes "
                               "through unfiltered",
                               samples, pool->GetFilterCapacity()),
                        __LINE__);
        return;
    }
    ScriptingObjectPtr instance = m_Owner.GetInstance();
    if (instance == nullptr)
        return;
    // The array is pinned, so this pointer still holds after the script has run and serves to read
    // the result back.
    float* data = reinterpret_cast<float*>(mono_array_addr_with_size(array, sizeof(float), 0));
    std::memcpy(data, in, samples * sizeof(float));
    ScriptingInvocation invocation(method);
    invocation.object = instance;
    invocation.logContextInstanceID = m_Owner.GetInstanceID();
    invocation.Arguments().AddArray(array);
    invocation.Arguments().AddInt(channels);
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
    // After an exception the array may be half rewritten, so out keeps the input copied at the
    // start.
    if (exception == nullptr)
        std::memcpy(out, data, samples * sizeof(float));
}

Result AudioCustomFilterReadCallback(DSPState* state, float* in, float* out, unsigned int frames, int inChannels, int)
{
    void* user = state != nullptr ? state->pluginData : nullptr;
    if (user == nullptr)
    {
        std::memcpy(out, in, size_t(frames) * size_t(std::max(inChannels, 0)) * sizeof(float));
        return kOK;
    }
    static_cast<AudioCustomFilter*>(user)->Read(in, out, frames, inChannels);
    return kOK;
}
} // namespace Tarne
