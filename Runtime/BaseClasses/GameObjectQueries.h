#pragma once
// Scene-wide services beside the component rules: game objects by tag, the main camera, a
// component by engine class or script class, a message to every active game object, the text
// that describes an object, and the batch deletion of the unused-asset collector.

#include "Runtime/BaseClasses/ScriptingBridge.h"

#include <string>
#include <vector>

namespace Tarne
{
class Behaviour;
class Component;
class GameObject;
class MessageIdentifier;
class Object;
struct MessageData;

// Tagged active game objects only: tag 0 is never found.
GameObject* FindGameObjectWithTag(int tag);
void FindGameObjectsWithTag(int tag, std::vector<GameObject*>& out);
// The enabled camera component of the first "MainCamera" game object that has one.
Behaviour* FindMainCamera();
// For script behaviours, the first whose script-side class is the script's class or below it.
Component* FindComponentOfClassOrScript(GameObject& go, int classID, MonoScript* script);
// To the game objects active when the send starts, in ascending id order; one destroyed or
// deactivated by an earlier receiver is skipped.
void SendMessageToAllActiveGameObjects(const MessageIdentifier& message, MessageData& data);
// "name (TarneEngine.Class)", the script class's full name for a script behaviour; "null".
std::string ObjectToString(Object* object);
// Under the object-table lock; no awake or destroy hooks run. Ids not loaded are skipped.
void DestroyObjectsByInstanceID(const int32_t* ids, int count);
} // namespace Tarne
