#pragma once
// The abstract base of audio sources and listeners: a behaviour without fields of its own. Both
// hand the kit their velocity either per frame or per fixed step, decided once on first need.

#include "Runtime/BaseClasses/Behaviour.h"

namespace Tarne
{
class AudioBehaviour : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "AudioBehaviour";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Behaviour;

    enum VelocityUpdateMode
    {
        kVelocityUndecided = 0,
        kVelocityFixedStep = 1, // the object or an ancestor carries a Rigidbody
        kVelocityPerFrame = 2,
    };

    AudioBehaviour(MemLabelId memLabel, ObjectCreationMode mode) : Behaviour(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass() {}
    static void CleanupClass() {}

    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }

protected:
    // Decides the mode on the first call; answers whether it is wanted.
    bool UsesVelocityUpdateMode(int wanted);

private:
    int m_VelocityUpdateMode = kVelocityUndecided; // kept for the object's life once decided
};
} // namespace Tarne
