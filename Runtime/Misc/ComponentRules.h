#pragma once
// The rules every code path follows when it adds a component, creates a game object with
// components, removes a component or destroys an object immediately. Refusals leave the game
// object as it was, except that required components added on the way stay. Main thread only.

#include "Runtime/BaseClasses/ScriptingBridge.h"

#include <initializer_list>
#include <string>

namespace Tarne
{
class Component;
class GameObject;
class Object;

// With a null error a refusal is silent, except a failed required component, which is reported.
Component* AddComponent(GameObject& go, int classID, MonoScript* script, std::string* error);
// An engine class name (a "TarneEngine." prefix is skipped) or a script class name.
Component* AddComponentByClassName(GameObject& go, const char* className, std::string* error);
// Adds each name up to the first null; failures are reported and the rest still added.
void AddComponentsByName(GameObject& go, std::initializer_list<const char*> names);
// An active game object with the named components.
GameObject* CreateGameObject(const char* name, std::initializer_list<const char*> componentNames);
// A null name means "New Game Object".
GameObject* CreateGameObjectWithTransform(const char* name);

// For a required class: false, with the message, when it is abstract.
bool CanAddRequiredComponent(GameObject& go, int classID, std::string& error);
Component* ProduceAndAddComponent(GameObject& go, int classID, MonoScript* script, std::string* error);
// The error text is emptied when the answer is true.
bool CanRemoveComponent(Component& component, std::string& error);

// Destroys now or reports why not. forceComponentRemoval skips CanRemoveComponent.
void DestroyObjectChecked(Object* object, bool forceComponentRemoval);
// The stages of destroying a game object: deactivate, announce, detach, delete children first.
void DestroyGameObjectHierarchy(GameObject& go);
void WillDestroyGameObjectHierarchy(GameObject& go);
void DeleteGameObjectHierarchy(GameObject& go);

// The script-side class of the component is k or derives from it.
bool IsComponentOfScriptClass(Component& component, ScriptingClassPtr k);
// Reset, ResetFromContext, then AwakeFromLoad(0).
void ResetAndAwake(Object& object);

// The script interface: the wrapper of the added component, or null after logging why.
ScriptingObjectPtr AddComponentByName(GameObject* go, const char* className);
ScriptingObjectPtr AddComponentByType(GameObject* go, ScriptingObjectPtr systemType, bool skipScriptCache);

// Makes the object model add components and destroy objects through these rules.
void InstallComponentRules();
void UninstallComponentRules();
} // namespace Tarne
