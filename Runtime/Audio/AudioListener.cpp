/*
 * Feeds the position, velocity and axes of the listener's transform to the audio manager, and puts
 * the game object's script filters on the kit's master channel group, where they process the whole
 * mix. Both update entry points lead to the same step, and the velocity mode decides which of them
 * acts. The last position carries over between updates as the base for the velocity.
 */
#include "Runtime/Audio/AudioListener.h"

#include "Runtime/Audio/AudioKitErrors.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoBehaviour.h"

namespace Tarne
{
namespace
{
// The new component may be a script with a filter, so the filters are attached again.
void OnDidAddComponent(Object* receiver, int, MessageData&) { static_cast<AudioListener*>(receiver)->AttachFilters(); }

// Unit length, or zero when too short to have a direction.
Vector3f DirectionOrZero(const Vector3f& v)
{
    // (0, 0, 2) becomes (0, 0, 1), while a length of 0.000001 gives zero rather than a division by
    // almost nothing.
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f(0, 0, 0);
}
} // namespace

AudioListener::~AudioListener() { listenerNode.RemoveFromList(); }

void AudioListener::InitializeClass()
{
    GetMessageHandler().RegisterMessageCallback(kClassID, kOnDidAddComponent, &OnDidAddComponent,
                                                kOnDidAddComponent.parameterClassID);
}

void AudioListener::AddToManager()
{
    // Seeds the velocity base: a listener added at x = 100 would otherwise seem to have jumped
    // there from its old position in one step.
    if (Transform* transform = GetGameObject().QueryTransform())
        m_LastPosition = transform->GetPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddListener(*this);
    AttachFilters();
}

void AudioListener::RemoveFromManager()
{
    // The filter units stay where they are; a disabled filter behaviour bypasses its own.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveListener(*this);
}

void AudioListener::AttachFilters()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager != nullptr ? manager->GetKitSystem() : nullptr;
    AudioKit::ChannelGroup* master = nullptr;
    GameObject* gameObject = GetGameObjectPtr();
    if (system == nullptr || gameObject == nullptr || system->getMasterChannelGroup(&master) != AudioKit::kOK)
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        AudioKit::DSP* unit = static_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(i))->GetOrCreateAudioFilter();
        if (unit == nullptr)
            continue;
        // The unit may still sit in a chain from an earlier pass, so it is taken out before it is
        // added again.
        LogKitError(unit->remove());
        master->addDSP(unit);
    }
}

void AudioListener::Update()
{
    if (UsesVelocityUpdateMode(kVelocityPerFrame))
        UpdateAttributes();
}

void AudioListener::FixedUpdate()
{
    if (UsesVelocityUpdateMode(kVelocityFixedStep))
        UpdateAttributes();
}

void AudioListener::UpdateAttributes()
{
    Transform* transform = GetGameObject().QueryTransform();
    AudioManager* manager = GetAudioManagerPtr();
    if (transform == nullptr || manager == nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    const TimeManager* time = GetTimeManager();
    // A move of 0.1 units at an inverse delta time of 50 gives 5 units per second; without a time
    // manager the velocity is zero.
    const Vector3f velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    const Vector3f up = DirectionOrZero(transform->TransformDirection(Vector3f(0, 1, 0)));
    const Vector3f forward = DirectionOrZero(transform->TransformDirection(Vector3f(0, 0, 1)));
    manager->UpdateListenerAttributes(position, velocity, up, forward);
    // Stored last, as the velocity above needs the previous value.
    m_LastPosition = position;
}
} // namespace Tarne
