#pragma once
// The global managers loaded from the first data file into their manager-context slots, and the
// main-thread steps that finish a level load after the background loader read its objects, that
// destroy the previous level, and that tidy up after a load. Main thread only.

#include <string>

namespace Tarne
{
class AwakeFromLoadQueue;
class Object;

// The first data file: the global managers (slot i at path id i + 1) and the first level.
inline constexpr const char* kMainDataFile = "mainData";

// Before graphics start: player, input, build, render and quality settings. An error text, empty
// on success.
std::string PreloadGlobalManagers(const std::string& path);
// After graphics start: every global slot, loaded or made fresh, then checked. An error text.
std::string PlayerLoadGlobalManagers(const std::string& path);
// Awakes the queue's managers and refills every slot from the loaded managers, making missing ones.
void ResetManagerContextFromLoadedObjects(AwakeFromLoadQueue& queue);

void CompleteLevelLoad(const std::string& path, AwakeFromLoadQueue& queue);
void CompleteAdditiveLevelLoad(const std::string& path, AwakeFromLoadQueue& queue);
void CompleteFirstLevelLoad(AwakeFromLoadQueue& queue);
// Destroys the scene's game objects (those neither persistent nor DontSave) and the level managers.
void DestroyWorld();
void CleanupAfterLevelLoad();

// A fresh manager of the class: reset, awoken and named after its class.
Object* CreateFreshManager(int classID);
} // namespace Tarne
