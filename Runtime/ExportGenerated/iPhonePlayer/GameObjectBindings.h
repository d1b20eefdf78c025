#pragma once
// Internal calls of Component, Behaviour and GameObject. The plain flags (enabled, static, active)
// are rows that bind the accessors through the property binders; the rest are declared here.
#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/ExportGenerated/iPhonePlayer/PropertyBinders.h"
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
// The game object of a component receiver; null after raising when there is none.
GameObject* RequireGameObject(ScriptingObjectPtr self);
ScriptingObjectPtr Component_CUSTOM_InternalGetGameObject(ScriptingObjectPtr self);
// The component of the class on the same game object: exact takes that class only, otherwise
// derived classes count too. The table's rows name the class (Shortcut<Rigidbody,false>).
ScriptingObjectPtr ComponentShortcut(ScriptingObjectPtr self, int classID, bool exact);
ScriptingObjectPtr GameObjectShortcut(ScriptingObjectPtr self, int classID, bool exact);
template <int ClassID, bool Exact>
ScriptingObjectPtr Component_CUSTOM_Shortcut(ScriptingObjectPtr self)
{
    return ComponentShortcut(self, ClassID, Exact);
}
template <int ClassID, bool Exact>
ScriptingObjectPtr GameObject_CUSTOM_Shortcut(ScriptingObjectPtr self)
{
    return GameObjectShortcut(self, ClassID, Exact);
}
// The shortcut to a class of the file format that this program does not have (ConstantForce,
// HingeJoint): no component of it can exist, so after the receiver's check the answer is null.
ScriptingObjectPtr GameObject_CUSTOM_ShortcutToAbsentClass(ScriptingObjectPtr self);
ScriptingObjectPtr Component_CUSTOM_GetComponent(ScriptingObjectPtr self, ScriptingObjectPtr type);
ScriptingArrayPtr Component_CUSTOM_GetComponents(ScriptingObjectPtr self, ScriptingObjectPtr type);
ScriptingArrayPtr Component_CUSTOM_GetComponentsWithCorrectReturnType(ScriptingObjectPtr self, ScriptingObjectPtr type);
ScriptingStringPtr Component_CUSTOM_get_tag(ScriptingObjectPtr self);
void Component_CUSTOM_set_tag(ScriptingObjectPtr self, ScriptingStringPtr name);
ScriptingObjectPtr GameObject_CUSTOM_GetComponent(ScriptingObjectPtr self, ScriptingObjectPtr type);
ScriptingObjectPtr GameObject_CUSTOM_GetComponentByName(ScriptingObjectPtr self, ScriptingStringPtr name);
ScriptingArrayPtr GameObject_CUSTOM_GetComponentsInternal(ScriptingObjectPtr self, ScriptingObjectPtr type,
                                                          MonoBoolean elementIsType, MonoBoolean recursive,
                                                          MonoBoolean includeInactive);
int GameObject_CUSTOM_get_layer(ScriptingObjectPtr self);
void GameObject_CUSTOM_set_layer(ScriptingObjectPtr self, int layer);
void GameObject_CUSTOM_SetActive(ScriptingObjectPtr self, MonoBoolean active);
void GameObject_CUSTOM_SetActiveRecursively(ScriptingObjectPtr self, MonoBoolean state);
ScriptingStringPtr GameObject_CUSTOM_get_tag(ScriptingObjectPtr self);
void GameObject_CUSTOM_set_tag(ScriptingObjectPtr self, ScriptingStringPtr name);
MonoBoolean GameObject_CUSTOM_CompareTag(ScriptingObjectPtr self, ScriptingStringPtr name);
ScriptingObjectPtr GameObject_CUSTOM_FindGameObjectWithTag(ScriptingStringPtr name);
ScriptingArrayPtr GameObject_CUSTOM_FindGameObjectsWithTag(ScriptingStringPtr name);
// Null for a type outside the enumeration.
ScriptingObjectPtr GameObject_CUSTOM_CreatePrimitive(int type);
// An active game object by name or by path from it; a leading '/' asks for a root.
ScriptingObjectPtr GameObject_CUSTOM_Find(ScriptingStringPtr path);
void GameObject_CUSTOM_Internal_CreateGameObject(ScriptingObjectPtr self, ScriptingStringPtr name);
ScriptingObjectPtr GameObject_CUSTOM_AddComponent(ScriptingObjectPtr self, ScriptingStringPtr className);
ScriptingObjectPtr GameObject_CUSTOM_Internal_AddComponentWithType(ScriptingObjectPtr self, ScriptingObjectPtr type);
void GameObject_CUSTOM_PlayAnimation(ScriptingObjectPtr self, ScriptingObjectPtr animation);
void GameObject_CUSTOM_StopAnimation(ScriptingObjectPtr self);
} // namespace Tarne
