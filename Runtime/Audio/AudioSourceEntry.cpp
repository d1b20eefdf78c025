/*
 * On destruction the entry asks each AudioClip found to drop it, since it keeps no list of its own
 * of those clips.
 */
#include "Runtime/Audio/AudioSourceEntry.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/BaseClasses/Object.h"

#include <vector>

namespace Tarne
{
AudioSourceEntry::~AudioSourceEntry()
{
    std::vector<Object*> clips;
    Object::FindAllDerivedObjects(AudioClip::kClassID, &clips, false);
    for (Object* clip : clips)
        static_cast<AudioClip*>(clip)->ForgetOwner(this);
}
} // namespace Tarne
