/*
 * Declares the calls by which managed behaviours, game objects and handle types reach the script
 * runtime. Most state lives behind the receiver: a behaviour leads to its native component, while
 * Coroutine and AsyncOperation objects lead to a native pointer that is gone after the release
 * call.
 */
#pragma once
// Internal calls of MonoBehaviour, the messages of Component and GameObject, Coroutine,
// AsyncOperation and ScriptableObject.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
// Script behaviours: life-cycle helpers, invokes, coroutines, messages by name, and the handles of
// coroutines and asynchronous operations (released on the main thread when finalized elsewhere).
void MonoBehaviour_CUSTOM_ctor(ScriptingObjectPtr self);
void MonoBehaviour_CUSTOM_Invoke(ScriptingObjectPtr self, ScriptingStringPtr methodName, float time);
// A repeatRate of 0 makes this the same request as Invoke.
void MonoBehaviour_CUSTOM_InvokeRepeating(ScriptingObjectPtr self, ScriptingStringPtr methodName, float time,
                                          float repeatRate);
void MonoBehaviour_CUSTOM_CancelInvoke(ScriptingObjectPtr self, ScriptingStringPtr methodName);
// Takes a ready enumerator; the next function takes a method name and a value. Both raise a null
// reference exception when that argument is null.
ScriptingObjectPtr MonoBehaviour_CUSTOM_StartCoroutine_Auto(ScriptingObjectPtr self, ScriptingObjectPtr routine);
ScriptingObjectPtr MonoBehaviour_CUSTOM_StartCoroutine(ScriptingObjectPtr self, ScriptingStringPtr methodName,
                                                       ScriptingObjectPtr value);
void MonoBehaviour_CUSTOM_StopCoroutine(ScriptingObjectPtr self, ScriptingStringPtr methodName);
void MonoBehaviour_CUSTOM_set_useGUILayout(ScriptingObjectPtr self, MonoBoolean use);
// The options argument is part of the signature the managed side calls, but it has no influence
// here or in the other message calls.
void Component_CUSTOM_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName, ScriptingObjectPtr value,
                                  int options);
void Component_CUSTOM_BroadcastMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName, ScriptingObjectPtr value,
                                       int options);
void GameObject_CUSTOM_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName, ScriptingObjectPtr value,
                                   int options);
void GameObject_CUSTOM_SendMessageUpwards(ScriptingObjectPtr self, ScriptingStringPtr methodName,
                                          ScriptingObjectPtr value, int options);
void GameObject_CUSTOM_BroadcastMessage(ScriptingObjectPtr self, ScriptingStringPtr methodName,
                                        ScriptingObjectPtr value, int options);
// May be called repeatedly; only the call that finds a record queues a release.
void Coroutine_CUSTOM_ReleaseCoroutine(ScriptingObjectPtr self);
void AsyncOperation_CUSTOM_InternalDestroy(ScriptingObjectPtr self);
// Raises a null reference exception once InternalDestroy has run.
MonoBoolean AsyncOperation_CUSTOM_get_isDone(ScriptingObjectPtr self);
// Called from the managed constructor, hence also during CreateInstance, where it must leave the
// object alone.
void ScriptableObject_CUSTOM_Internal_CreateScriptableObject(ScriptingObjectPtr self);
ScriptingObjectPtr ScriptableObject_CUSTOM_CreateInstanceFromType(ScriptingObjectPtr type);
} // namespace Tarne
