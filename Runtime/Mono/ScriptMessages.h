#pragma once
// Calling a method by name on the scripts of a game object: on its own scripts, on it and its
// ancestors, or on it and all its descendants, with at most one argument. Reached from the managed
// SendMessage family and from the native-to-script message queue. Main thread only.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/ScriptMessageArgument.h"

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
// root) gets the method of its scripts with the converted argument.
NativeMessageResult DeliverNativeScriptMessage(const std::string& objectPath, const std::string& methodName,
                                               const ScriptMessageArgument& argument);
// A boxed Int32 or Single, a string, or an object array of the converted elements; null for
// kNone, an unknown type, and any value nested more than ten levels deep.
ScriptingObjectPtr ConvertScriptMessageArgument(const ScriptMessageArgument& argument);
} // namespace Scripting
} // namespace Tarne
