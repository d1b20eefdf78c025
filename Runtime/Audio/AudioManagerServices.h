#pragma once
// The audio manager's hooks of the engine services: the player loop's audio fixed update and
// update, and the player's global pause. Each does nothing without an audio manager.

#include "Runtime/Misc/EngineServices.h"

namespace Tarne
{
class AudioManagerServices : public AudioServices
{
public:
    void FixedUpdate() override;
    void Update() override;
    void SetPause(bool pause) override;
};
} // namespace Tarne
