#pragma once
// Singleton engine objects holding project-wide (global) or per-scene (level) settings and
// services, reached through the manager context. The frame loop calls the hooks below on the
// managers that use them.

#include "Runtime/BaseClasses/Object.h"

namespace Tarne
{
struct Ray;

class GameManager : public Object
{
public:
    static constexpr std::string_view kClassName = "GameManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Object;

    GameManager(MemLabelId memLabel, ObjectCreationMode mode) : Object(memLabel, mode) {}
    // A destroyed manager never stays reachable through the context.
    ~GameManager() override;
    int GetClassIDVirtual() const override { return kClassID; }

    virtual void BeforeFirstFixedStep() {}
    // Late in the frame, after the audio update, while the world plays and the frame renders.
    virtual void ClothStep() {}
    virtual void FixedStep() {}
    virtual void AfterFixedSteps() {}
    virtual void AfterWorldDestroyed() {}
    // Whether anything is hit along the ray (the flares' visibility test).
    virtual bool ManagerQuery(const Ray& /*ray*/, float /*maxDistance*/, int /*layerMask*/) { return false; }
    virtual void ZeroTimeScaleStep() {}
    virtual void ApplicationQuitStep() {}
    virtual void NetworkUpdate() {}

    TARNE_DECLARE_TRANSFERS();
};

// Managers that exist once for the whole program; named after their class.
class GlobalGameManager : public GameManager
{
public:
    static constexpr std::string_view kClassName = "GlobalGameManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GameManager;

    GlobalGameManager(MemLabelId memLabel, ObjectCreationMode mode) : GameManager(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    const char* GetName() const override { return GetClassName().c_str(); }
    TARNE_DECLARE_TRANSFERS();
};

// Managers that belong to the loaded scene; named after their class.
class LevelGameManager : public GameManager
{
public:
    static constexpr std::string_view kClassName = "LevelGameManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GameManager;

    LevelGameManager(MemLabelId memLabel, ObjectCreationMode mode) : GameManager(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    const char* GetName() const override { return GetClassName().c_str(); }
    TARNE_DECLARE_TRANSFERS();
};
} // namespace Tarne
