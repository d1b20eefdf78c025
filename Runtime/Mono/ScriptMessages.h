#pragma once
// Calling a method by name on the scripts of a game object: on its own scripts, on it and its
// ancestors, or on it and all its descendants, with at most one argument. Reached from the managed
// SendMessage family and from the native-to-script message queue. Main thread only.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <string>

namespace Tarne
{
class GameObject;

namespace Scripting
{
// Which methods a send may reach. Scripts may call any method of their classes by name; names
// from native code reach only methods that a game script declares itself (no engine base-class
// methods, no constructors).
enum class MessageReach
{
    kAnyScriptMethod,
    kScriptDeclaredMethods,
};

// Whether some script had the method. Stops at once when a call destroys the game object.
bool SendMessageToGameObject(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument,
                             MessageReach reach = MessageReach::kAnyScriptMethod);
bool SendMessageUpwards(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);
bool BroadcastMessage(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);

enum class NativeMessageResult
{
    kDelivered,
    kObjectNotFound,
    kNoReceiver,
};
// A message from native code: the active game object at the path (a leading "/" anchors at a
// root) gets the method of its scripts with the text as a managed string argument.
NativeMessageResult DeliverNativeScriptMessage(const std::string& objectPath, const std::string& methodName,
                                               const std::string& argument);
} // namespace Scripting
} // namespace Tarne
