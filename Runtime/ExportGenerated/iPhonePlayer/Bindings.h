/*
 * Declares the native functions that script methods reach as internal calls through the binding
 * table, with a few native helpers beside them. Names, parameter order and types form a contract
 * with the managed declarations, which the C++ compiler cannot check. Instance calls take the
 * managed receiver first; static ones start with their arguments. Objects, strings and arrays
 * cross as managed references, truth values as MonoBoolean, and enumerations such as key codes as
 * plain int. Some calls only start work, and their outcome is polled or delivered later.
 */
#pragma once
// Internal calls bound to their engine operations (the rows of BoundInternalCalls.txt).
#include "Runtime/Input/TouchRecord.h"
#include "Classes/LocationService.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector2f.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
// Only a pointer to it is used here, so the forward declaration is enough and the class's own
// header stays out.
class GameObject;

void TarneLogWriter_CUSTOM_WriteStringToTarneLog(ScriptingStringPtr text);
int LayerMask_CUSTOM_NameToLayer(ScriptingStringPtr layerName);

// Engine objects, components and game objects. Receivers are converted and checked by each
// binding; a null or destroyed one raises NullReferenceException and a zero value comes back.
MonoBoolean Object_CUSTOM_CompareBaseObjectsInternal(ScriptingObjectPtr lhs, ScriptingObjectPtr rhs);
// The class to look for arrives as a managed type object, not as a class ID like the one the
// component shortcuts use.
ScriptingArrayPtr Object_CUSTOM_FindObjectsOfType(ScriptingObjectPtr type);
ScriptingStringPtr Object_CUSTOM_get_name(ScriptingObjectPtr self);
void Object_CUSTOM_set_name(ScriptingObjectPtr self, ScriptingStringPtr name);
void Object_CUSTOM_set_hideFlags(ScriptingObjectPtr self, int flags);
ScriptingStringPtr Object_CUSTOM_ToString(ScriptingObjectPtr self);
ScriptingObjectPtr Object_CUSTOM_Internal_CloneSingle(ScriptingObjectPtr data);
// In this header a name with INTERNAL_ in capitals marks a call that takes at least one structure
// by pointer. The prefix is part of the bound name, so a change of the parameter style concerns
// the managed declaration as well.
ScriptingObjectPtr Object_CUSTOM_INTERNAL_CALL_Internal_InstantiateSingle(ScriptingObjectPtr data,
                                                                         const Vector3f* position,
                                                                         const Quaternionf* rotation);
// The object to destroy is an argument of a static call here, not a receiver.
void Object_CUSTOM_Destroy(ScriptingObjectPtr object, float delay);
void Object_CUSTOM_DestroyImmediate(ScriptingObjectPtr object, MonoBoolean allowDestroyingAssets);
void Object_CUSTOM_DontDestroyOnLoad(ScriptingObjectPtr target);
ScriptingStringPtr TextAsset_CUSTOM_get_text(ScriptingObjectPtr self);
ScriptingArrayPtr TextAsset_CUSTOM_get_bytes(ScriptingObjectPtr self);

// The game object of a component receiver; null after raising when there is none.
GameObject* RequireGameObject(ScriptingObjectPtr self);
// The script-facing relative of RequireGameObject: it answers with a managed object, where the
// helper hands native code a GameObject pointer.
ScriptingObjectPtr Component_CUSTOM_InternalGetGameObject(ScriptingObjectPtr self);
// The component of the class on the same game object: exact takes that class only, otherwise
// derived classes count too. The table's rows name the class (Shortcut<Rigidbody,false>).
ScriptingObjectPtr ComponentShortcut(ScriptingObjectPtr self, int classID, bool exact);
// The same lookup with a game object as receiver, so there is no component to step through first.
ScriptingObjectPtr GameObjectShortcut(ScriptingObjectPtr self, int classID, bool exact);
// An internal call receives only what the managed method passes, here the receiver. The class and
// the kind of match are therefore template arguments: each instantiation is a separate function
// with a one-parameter signature that a table row can point to. Shortcut<Rigidbody,false> ends up
// as ComponentShortcut(self, the ID of Rigidbody, false), which accepts derived classes too.
template <int ClassID, bool Exact>
ScriptingObjectPtr Component_CUSTOM_Shortcut(ScriptingObjectPtr self)
{
    return ComponentShortcut(self, ClassID, Exact);
}
// Kept apart from the component version because the receiver is a different kind of object; a row
// bound to the wrong template would still compile, since both take a ScriptingObjectPtr.
template <int ClassID, bool Exact>
ScriptingObjectPtr GameObject_CUSTOM_Shortcut(ScriptingObjectPtr self)
{
    return GameObjectShortcut(self, ClassID, Exact);
}
// The shortcut to a class of the file format that this program does not have (ConstantForce,
// HingeJoint): no component of it can exist, so after the receiver's check the answer is null.
ScriptingObjectPtr GameObject_CUSTOM_ShortcutToAbsentClass(ScriptingObjectPtr self);
// Here the class is chosen at run time by a managed type object, while the shortcuts have it fixed
// at compile time.
ScriptingObjectPtr Component_CUSTOM_GetComponent(ScriptingObjectPtr self, ScriptingObjectPtr type);
ScriptingArrayPtr Component_CUSTOM_GetComponents(ScriptingObjectPtr self, ScriptingObjectPtr type);
ScriptingArrayPtr Component_CUSTOM_GetComponentsWithCorrectReturnType(ScriptingObjectPtr self, ScriptingObjectPtr type);
ScriptingStringPtr Component_CUSTOM_get_tag(ScriptingObjectPtr self);
// A tag crosses as its text; a layer, by contrast, crosses as a number that
// LayerMask_CUSTOM_NameToLayer gives for a name.
void Component_CUSTOM_set_tag(ScriptingObjectPtr self, ScriptingStringPtr name);
MonoBoolean Behaviour_CUSTOM_get_enabled(ScriptingObjectPtr self);
void Behaviour_CUSTOM_set_enabled(ScriptingObjectPtr self, MonoBoolean enabled);

ScriptingObjectPtr GameObject_CUSTOM_GetComponent(ScriptingObjectPtr self, ScriptingObjectPtr type);
// The same search with the class given by name instead of by type object.
ScriptingObjectPtr GameObject_CUSTOM_GetComponentByName(ScriptingObjectPtr self, ScriptingStringPtr name);
MonoBoolean GameObject_CUSTOM_get_isStatic(ScriptingObjectPtr self);
void GameObject_CUSTOM_set_isStatic(ScriptingObjectPtr self, MonoBoolean value);
MonoBoolean GameObject_CUSTOM_get_isStaticBatchable(ScriptingObjectPtr self);
// The three flags share one type, so swapping two of them compiles without a word and changes the
// search. Their order has to follow the managed declaration exactly.
ScriptingArrayPtr GameObject_CUSTOM_GetComponentsInternal(ScriptingObjectPtr self, ScriptingObjectPtr type,
                                                          MonoBoolean elementIsType, MonoBoolean recursive,
                                                          MonoBoolean includeInactive);
int GameObject_CUSTOM_get_layer(ScriptingObjectPtr self);
void GameObject_CUSTOM_set_layer(ScriptingObjectPtr self, int layer);
MonoBoolean GameObject_CUSTOM_get_activeInHierarchy(ScriptingObjectPtr self);
void GameObject_CUSTOM_SetActive(ScriptingObjectPtr self, MonoBoolean active);
MonoBoolean GameObject_CUSTOM_get_activeSelf(ScriptingObjectPtr self);
void GameObject_CUSTOM_SetActiveRecursively(ScriptingObjectPtr self, MonoBoolean state);
ScriptingStringPtr GameObject_CUSTOM_get_tag(ScriptingObjectPtr self);
void GameObject_CUSTOM_set_tag(ScriptingObjectPtr self, ScriptingStringPtr name);
MonoBoolean GameObject_CUSTOM_CompareTag(ScriptingObjectPtr self, ScriptingStringPtr name);
// Static like the other searches by name or tag: there is no receiver to check, and the first
// argument is already the tag.
ScriptingObjectPtr GameObject_CUSTOM_FindGameObjectWithTag(ScriptingStringPtr name);
ScriptingArrayPtr GameObject_CUSTOM_FindGameObjectsWithTag(ScriptingStringPtr name);
// An active game object by name or by path from it; a leading '/' asks for a root.
ScriptingObjectPtr GameObject_CUSTOM_Find(ScriptingStringPtr path);
// Returns nothing because the outcome belongs to self, the managed object that the script side has
// already allocated.
void GameObject_CUSTOM_Internal_CreateGameObject(ScriptingObjectPtr self, ScriptingStringPtr name);
// Adding by class name and adding by type object are two separate calls, and both answer with the
// component as a managed object.
ScriptingObjectPtr GameObject_CUSTOM_AddComponent(ScriptingObjectPtr self, ScriptingStringPtr className);
ScriptingObjectPtr GameObject_CUSTOM_Internal_AddComponentWithType(ScriptingObjectPtr self, ScriptingObjectPtr type);
void GameObject_CUSTOM_PlayAnimation(ScriptingObjectPtr self, ScriptingObjectPtr animation);
void GameObject_CUSTOM_StopAnimation(ScriptingObjectPtr self);

// Transforms: structures cross by pointer in and out, or by value as results.
void Transform_CUSTOM_INTERNAL_get_position(ScriptingObjectPtr self, Vector3f* value);
// The value is read through the pointer during the call; const keeps the binding from writing back
// into the script's variable.
void Transform_CUSTOM_INTERNAL_set_position(ScriptingObjectPtr self, const Vector3f* value);
void Transform_CUSTOM_INTERNAL_get_localPosition(ScriptingObjectPtr self, Vector3f* value);
void Transform_CUSTOM_INTERNAL_set_localPosition(ScriptingObjectPtr self, const Vector3f* value);
void Transform_CUSTOM_INTERNAL_get_localEulerAngles(ScriptingObjectPtr self, Vector3f* value);
void Transform_CUSTOM_INTERNAL_set_localEulerAngles(ScriptingObjectPtr self, const Vector3f* value);
void Transform_CUSTOM_INTERNAL_get_rotation(ScriptingObjectPtr self, Quaternionf* value);
void Transform_CUSTOM_INTERNAL_set_rotation(ScriptingObjectPtr self, const Quaternionf* value);
void Transform_CUSTOM_INTERNAL_get_localRotation(ScriptingObjectPtr self, Quaternionf* value);
void Transform_CUSTOM_INTERNAL_set_localRotation(ScriptingObjectPtr self, const Quaternionf* value);
void Transform_CUSTOM_INTERNAL_get_localScale(ScriptingObjectPtr self, Vector3f* value);
void Transform_CUSTOM_INTERNAL_set_localScale(ScriptingObjectPtr self, const Vector3f* value);
ScriptingObjectPtr Transform_CUSTOM_get_parent(ScriptingObjectPtr self);
void Transform_CUSTOM_set_parent(ScriptingObjectPtr self, ScriptingObjectPtr parent);
void Transform_CUSTOM_INTERNAL_get_worldToLocalMatrix(ScriptingObjectPtr self, Matrix4x4f* value);
void Transform_CUSTOM_INTERNAL_get_localToWorldMatrix(ScriptingObjectPtr self, Matrix4x4f* value);
void Transform_CUSTOM_INTERNAL_CALL_LookAt(ScriptingObjectPtr self, const Vector3f* target, const Vector3f* up);
// The argument is left untouched and the converted vector is a separate result, unlike the
// property getters above, which write through a pointer.
Vector3f Transform_CUSTOM_INTERNAL_CALL_TransformDirection(ScriptingObjectPtr self, const Vector3f* direction);
Vector3f Transform_CUSTOM_INTERNAL_CALL_InverseTransformDirection(ScriptingObjectPtr self, const Vector3f* direction);
Vector3f Transform_CUSTOM_INTERNAL_CALL_TransformPoint(ScriptingObjectPtr self, const Vector3f* position);
Vector3f Transform_CUSTOM_INTERNAL_CALL_InverseTransformPoint(ScriptingObjectPtr self, const Vector3f* position);
ScriptingObjectPtr Transform_CUSTOM_get_root(ScriptingObjectPtr self);
int Transform_CUSTOM_get_childCount(ScriptingObjectPtr self);
void Transform_CUSTOM_DetachChildren(ScriptingObjectPtr self);
ScriptingObjectPtr Transform_CUSTOM_Find(ScriptingObjectPtr self, ScriptingStringPtr name);
void Transform_CUSTOM_INTERNAL_get_lossyScale(ScriptingObjectPtr self, Vector3f* value);
MonoBoolean Transform_CUSTOM_IsChildOf(ScriptingObjectPtr self, ScriptingObjectPtr parent);
MonoBoolean Transform_CUSTOM_get_hasChanged(ScriptingObjectPtr self);
void Transform_CUSTOM_set_hasChanged(ScriptingObjectPtr self, MonoBoolean changed);
// The angle is in radians, so a script's 90 degrees must arrive as about 1.5708.
void Transform_CUSTOM_INTERNAL_CALL_RotateAround(ScriptingObjectPtr self, const Vector3f* axis, float radians);
// It has the same parameter list as RotateAround, so a table row that mixes up the two would still
// compile and run, but turn the object differently.
void Transform_CUSTOM_INTERNAL_CALL_RotateAroundLocal(ScriptingObjectPtr self, const Vector3f* axis, float radians);
ScriptingObjectPtr Transform_CUSTOM_GetChild(ScriptingObjectPtr self, int index);

// Structures in by pointer (the managed ref), results by value (returned the platform's way for
// their size, as the managed caller expects).
Vector3f Vector3_CUSTOM_INTERNAL_CALL_Slerp(const Vector3f* from, const Vector3f* to, float t);
// Two separate limits: the first bounds the turn in radians, the second the change of length. A
// turn limit of 0.1 is about 5.7 degrees.
Vector3f Vector3_CUSTOM_INTERNAL_CALL_RotateTowards(const Vector3f* current, const Vector3f* target,
                                                    float maxRadiansDelta, float maxMagnitudeDelta);
// These results are returned by value, so their structures must stay plain. A non-trivial copy
// constructor or destructor would change the way C++ returns them, and the managed caller would
// read the result from the wrong place.
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_AngleAxis(float angle, const Vector3f* axis);
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_FromToRotation(const Vector3f* from, const Vector3f* to);
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* up);
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t);
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_Lerp(const Quaternionf* from, const Quaternionf* to, float t);
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_Inverse(const Quaternionf* rotation);
// Angles leave here and enter Internal_FromEulerRad in radians; half a turn is about 3.1416 in
// both directions, so any conversion from or to degrees belongs outside this pair.
Vector3f Quaternion_CUSTOM_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation);
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler);
// A matrix is too large for the result registers, so the caller passes hidden storage for it.
// Changing the return type to a pointer would therefore break the managed side even though the C++
// still compiled.
Matrix4x4f Matrix4x4_CUSTOM_INTERNAL_CALL_Inverse(const Matrix4x4f* m);
Matrix4x4f Matrix4x4_CUSTOM_INTERNAL_CALL_TRS(const Vector3f* position, const Quaternionf* rotation,
                                              const Vector3f* scale);
// Script behaviours: life-cycle helpers, invokes, coroutines, messages by name, and the handles of
// coroutines and asynchronous operations (released on the main thread when finalized elsewhere).
void MonoBehaviour_CUSTOM_ctor(ScriptingObjectPtr self);
// The method is named by a string that is looked up at run time, so renaming a script method does
// not show up as a compile error here.
void MonoBehaviour_CUSTOM_Invoke(ScriptingObjectPtr self, ScriptingStringPtr methodName, float time);
void MonoBehaviour_CUSTOM_InvokeRepeating(ScriptingObjectPtr self, ScriptingStringPtr methodName, float time,
                                          float repeatRate);
void MonoBehaviour_CUSTOM_CancelInvoke(ScriptingObjectPtr self, ScriptingStringPtr methodName);
// Takes a routine object that already exists, while StartCoroutine below gets a method name and
// one value to pass along.
ScriptingObjectPtr MonoBehaviour_CUSTOM_StartCoroutine_Auto(ScriptingObjectPtr self, ScriptingObjectPtr routine);
ScriptingObjectPtr MonoBehaviour_CUSTOM_StartCoroutine(ScriptingObjectPtr self, ScriptingStringPtr methodName,
                                                       ScriptingObjectPtr value);
// A coroutine is picked by its method name; the object that the start calls return is not accepted
// here.
void MonoBehaviour_CUSTOM_StopCoroutine(ScriptingObjectPtr self, ScriptingStringPtr methodName);
void MonoBehaviour_CUSTOM_set_useGUILayout(ScriptingObjectPtr self, MonoBoolean use);
// The options cross as a bare int and come last, after the value. A component can send to its own
// object or broadcast; the upward variant is declared for game objects only.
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
// Can be entered from the finalizer's thread. The release itself then has to wait for the main
// thread, so the coroutine may outlive this call.
void Coroutine_CUSTOM_ReleaseCoroutine(ScriptingObjectPtr self);
ScriptingObjectPtr AssetBundle_CUSTOM_get_mainAsset(ScriptingObjectPtr self);
// The flag decides about objects already loaded from the bundle, not about the bundle itself.
void AssetBundle_CUSTOM_Unload(ScriptingObjectPtr self, MonoBoolean unloadAllLoadedObjects);
ScriptingObjectPtr AssetBundleCreateRequest_CUSTOM_get_assetBundle(ScriptingObjectPtr self);
// Follows the same rule as ReleaseCoroutine: when the finalizer calls from another thread, the
// operation is released later on the main thread.
void AsyncOperation_CUSTOM_InternalDestroy(ScriptingObjectPtr self);
MonoBoolean AsyncOperation_CUSTOM_get_isDone(ScriptingObjectPtr self);
// Works on a managed object that already exists and returns nothing, while CreateInstanceFromType
// starts from a type and returns the new object.
void ScriptableObject_CUSTOM_Internal_CreateScriptableObject(ScriptingObjectPtr self);
ScriptingObjectPtr ScriptableObject_CUSTOM_CreateInstanceFromType(ScriptingObjectPtr type);

// Application, time, random, debug, input, screen, display, preferences, system information and
// resources: static calls without a receiver.
void Application_CUSTOM_Quit();
void Application_CUSTOM_CancelQuit();
int Application_CUSTOM_get_loadedLevel();
ScriptingStringPtr Application_CUSTOM_get_loadedLevelName();
// Null, after the build-settings error, for a level that is not in the build.
ScriptingObjectPtr Application_CUSTOM_LoadLevelAsync(ScriptingStringPtr levelName, int index, MonoBoolean additive,
                                                     MonoBoolean mustCompleteNextFrame);
MonoBoolean Application_CUSTOM_get_isLoadingLevel();
int Application_CUSTOM_get_levelCount();
// Levels can be asked for by name or by index, and each form has its own function. The ByName
// suffix keeps the bound names distinct; the CanStreamedLevelBeLoaded pair works the same way.
float Application_CUSTOM_GetStreamProgressForLevelByName(ScriptingStringPtr levelName);
float Application_CUSTOM_GetStreamProgressForLevel(int levelIndex);
int Application_CUSTOM_get_streamedBytes();
MonoBoolean Application_CUSTOM_CanStreamedLevelBeLoadedByName(ScriptingStringPtr levelName);
MonoBoolean Application_CUSTOM_CanStreamedLevelBeLoaded(int levelIndex);
MonoBoolean Application_CUSTOM_get_isPlaying();
MonoBoolean Application_CUSTOM_get_isEditor();
MonoBoolean Application_CUSTOM_get_isWebPlayer();
// Platform, system language, reachability and loading priority cross as bare numbers. Both sides
// must agree on them: renumbering on one side alone is an error that no compiler reports.
int Application_CUSTOM_get_platform();
void Application_CUSTOM_CaptureScreenshot(ScriptingStringPtr fileName, int superSize);
MonoBoolean Application_CUSTOM_get_runInBackground();
void Application_CUSTOM_set_runInBackground(MonoBoolean run);
ScriptingStringPtr Application_CUSTOM_get_dataPath();
ScriptingStringPtr Application_CUSTOM_get_streamingAssetsPath();
ScriptingStringPtr Application_CUSTOM_get_persistentDataPath();
ScriptingStringPtr Application_CUSTOM_get_temporaryCachePath();
ScriptingStringPtr Application_CUSTOM_get_srcValue();
ScriptingStringPtr Application_CUSTOM_get_absoluteURL();
void Application_CUSTOM_Internal_ExternalCall(ScriptingStringPtr script);
ScriptingStringPtr Application_CUSTOM_get_tarneVersion();
int Application_CUSTOM_GetBuildTarneVersion();
int Application_CUSTOM_GetNumericTarneVersion(ScriptingStringPtr version);
MonoBoolean Application_CUSTOM_get_webSecurityEnabled();
ScriptingStringPtr Application_CUSTOM_get_webSecurityHostUrl();
void Application_CUSTOM_OpenURL(ScriptingStringPtr url);
void Application_CUSTOM_CommitSuicide(int mode);
int Application_CUSTOM_get_targetFrameRate();
void Application_CUSTOM_set_targetFrameRate(int frameRate);
int Application_CUSTOM_get_systemLanguage();
// Two flags of one type side by side: the first says whether a callback exists, the second whether
// it is the threaded kind. Swapped arguments would go unnoticed.
void Application_CUSTOM_SetLogCallbackDefined(MonoBoolean defined, MonoBoolean threaded);
int Application_CUSTOM_get_backgroundLoadingPriority();
void Application_CUSTOM_set_backgroundLoadingPriority(int priority);
int Application_CUSTOM_get_internetReachability();
// Returns an object and not the decision; whether the modes were granted is asked with
// HasUserAuthorization, which takes the same modes number.
ScriptingObjectPtr Application_CUSTOM_RequestUserAuthorization(int modes);
MonoBoolean Application_CUSTOM_HasUserAuthorization(int modes);
void Application_CUSTOM_ReplyToUserAuthorizationRequest(MonoBoolean granted, MonoBoolean remember);
int Application_CUSTOM_GetUserAuthorizationRequestMode_Internal();

// Times are floats, so their steps grow as the program runs. From 131072 seconds on, about 36
// hours, neighbouring values are 1/64 of a second apart, which is coarser than many frames are
// long; differences of such times lose accuracy accordingly.
float Time_CUSTOM_get_time();
float Time_CUSTOM_get_timeSinceLevelLoad();
float Time_CUSTOM_get_deltaTime();
// Only the setter is bound in this header.
void Time_CUSTOM_set_fixedDeltaTime(float seconds);
float Time_CUSTOM_get_smoothDeltaTime();
float Time_CUSTOM_get_timeScale();
void Time_CUSTOM_set_timeScale(float scale);
int Time_CUSTOM_get_frameCount();
float Time_CUSTOM_get_realtimeSinceStartup();

float Random_CUSTOM_Range(float min, float max);
// Whole numbers have a call of their own. A float holds every integer exactly only up to 16777216,
// so a wide integer range sent through Range would skip values.
int Random_CUSTOM_RandomRangeInt(int min, int max);
float Random_CUSTOM_get_value();
Quaternionf Random_CUSTOM_get_rotation();

void Debug_CUSTOM_INTERNAL_CALL_DrawLine(const Vector3f* start, const Vector3f* end, const ColorRGBAf* color,
                                         float duration, MonoBoolean depthTest);
void Debug_CUSTOM_Internal_Log(int level, ScriptingStringPtr message, ScriptingObjectPtr context);

// Key codes outside 0..569 raise TarneException "Invalid KeyCode enum."; 0 is never pressed.
MonoBoolean Input_CUSTOM_GetKeyInt(int key);
// The limits of GetKeyInt hold here as well: 569 is the last accepted code, while 570 and -1
// raise.
MonoBoolean Input_CUSTOM_GetKeyUpInt(int key);
MonoBoolean Input_CUSTOM_GetKeyDownInt(int key);
// Axes and buttons are identified by their names as text, unlike keys and mouse buttons, which are
// numbers.
float Input_CUSTOM_GetAxis(ScriptingStringPtr axisName);
MonoBoolean Input_CUSTOM_GetButton(ScriptingStringPtr buttonName);
MonoBoolean Input_CUSTOM_GetButtonDown(ScriptingStringPtr buttonName);
MonoBoolean Input_CUSTOM_GetButtonUp(ScriptingStringPtr buttonName);
// The number is a mouse button's own index and not a key code.
MonoBoolean Input_CUSTOM_GetMouseButton(int button);
MonoBoolean Input_CUSTOM_GetMouseButtonDown(int button);
MonoBoolean Input_CUSTOM_GetMouseButtonUp(int button);
void Input_CUSTOM_ResetInputAxes();
Vector3f Input_CUSTOM_get_mousePosition();
MonoBoolean Input_CUSTOM_get_anyKeyDown();
ScriptingStringPtr Input_CUSTOM_get_inputString();
Vector3f Input_CUSTOM_get_acceleration();
// Raises "Index out of bounds." outside [0, touchCount) and "Internal error." when the record
// cannot be read.
TouchRecord Input_CUSTOM_GetTouch(int index);
// This is the exclusive upper bound for GetTouch: with a count of 2 the indices 0 and 1 are
// accepted and 2 raises, and with a count of 0 every index raises.
int Input_CUSTOM_get_touchCount();
int Input_CUSTOM_get_deviceOrientation();
void Input_CUSTOM_set_imeCompositionMode(int mode);
ScriptingStringPtr Input_CUSTOM_get_compositionString();
void Input_CUSTOM_INTERNAL_set_compositionCursorPos(const Vector2f* position);

MonoBoolean Screen_CUSTOM_get_showCursor();
void Screen_CUSTOM_set_showCursor(MonoBoolean show);
MonoBoolean Screen_CUSTOM_get_lockCursor();
void Screen_CUSTOM_set_lockCursor(MonoBoolean lock);
int Screen_CUSTOM_get_width();
int Screen_CUSTOM_get_height();
int Screen_CUSTOM_get_sleepTimeout();

// The managed RenderBuffer value: the binding fills only the buffer handle.
struct ScriptRenderBuffer
{
    // The binding leaves this field alone, so it keeps whatever the managed caller put there.
    int32_t renderTextureInstanceID;
    // The layout must match the managed structure. With 64-bit pointers four bytes of padding come
    // before this field, which puts it at offset 8 and makes the record 16 bytes long; with 32-bit
    // pointers it sits at offset 4 and the record has 8 bytes.
    void* buffer;
};
// The display is a raw native pointer and not a managed object, so the conversion and check of
// receivers do not apply to it. The size comes back through the two pointers, which both need
// valid storage.
void Display_CUSTOM_GetSystemExtImpl(void* display, int* width, int* height);
void Display_CUSTOM_GetRenderingExtImpl(void* display, int* width, int* height);
// One call serves both records, and in each of them only the handle is written.
void Display_CUSTOM_GetRenderingBuffersImpl(void* display, ScriptRenderBuffer* color, ScriptRenderBuffer* depth);
void Display_CUSTOM_SetRenderingResolutionImpl(void* display, int width, int height);

// The outcome comes back as a flag, so the managed caller has to look at the result to notice a
// value that was not stored.
MonoBoolean PlayerPrefs_CUSTOM_TrySetInt(ScriptingStringPtr key, int value);
MonoBoolean PlayerPrefs_CUSTOM_TrySetFloat(ScriptingStringPtr key, float value);
// The doubled Set belongs to the bound name; it can change only together with the table row and
// the managed method.
MonoBoolean PlayerPrefs_CUSTOM_TrySetSetString(ScriptingStringPtr key, ScriptingStringPtr value);
// The result alone cannot tell a stored value from an equal default: with a default of 0, a
// returned 0 may mean either. HasKey settles it.
int PlayerPrefs_CUSTOM_GetInt(ScriptingStringPtr key, int defaultValue);
float PlayerPrefs_CUSTOM_GetFloat(ScriptingStringPtr key, float defaultValue);
ScriptingStringPtr PlayerPrefs_CUSTOM_GetString(ScriptingStringPtr key, ScriptingStringPtr defaultValue);
MonoBoolean PlayerPrefs_CUSTOM_HasKey(ScriptingStringPtr key);
void PlayerPrefs_CUSTOM_DeleteKey(ScriptingStringPtr key);
void PlayerPrefs_CUSTOM_DeleteAll();
void PlayerPrefs_CUSTOM_Save();

ScriptingStringPtr SystemInfo_CUSTOM_get_operatingSystem();
int SystemInfo_CUSTOM_get_graphicsShaderLevel();
ScriptingStringPtr SystemInfo_CUSTOM_get_deviceUniqueIdentifier();
ScriptingStringPtr SystemInfo_CUSTOM_get_deviceName();
ScriptingStringPtr SystemInfo_CUSTOM_get_deviceModel();

ScriptingArrayPtr Resources_CUSTOM_FindObjectsOfTypeAll(ScriptingObjectPtr type);
// A null type raises NullReferenceException "(null)"; null when nothing at the path fits.
ScriptingObjectPtr Resources_CUSTOM_Load(ScriptingStringPtr path, ScriptingObjectPtr type);
// Acts on the one asset passed in, whereas UnloadUnusedAssets takes no argument and returns an
// object.
void Resources_CUSTOM_UnloadAsset(ScriptingObjectPtr assetToUnload);
ScriptingObjectPtr Resources_CUSTOM_UnloadUnusedAssets();
// Downloads (WWW handle objects). Every call but InitWWW and DestroyWWW raises
// NullReferenceException "WWW class has already been disposed." once the handle is empty.
void WWW_CUSTOM_InitWWW(ScriptingObjectPtr self, ScriptingStringPtr url, ScriptingArrayPtr postData,
                        ScriptingArrayPtr headers);
// On another thread than the main one (the finalizer) the release waits for the main thread
// (ReleaseOnMainThread).
void WWW_CUSTOM_InitCachedWWW(ScriptingObjectPtr self, ScriptingStringPtr url, int version, uint32_t crc);
// An empty handle raises nothing here, so an explicit dispose followed by the finalizer's call
// passes quietly. This is also the call the finalizer's thread reaches, where the release is put
// off until the main thread can do it.
void WWW_CUSTOM_DestroyWWW(ScriptingObjectPtr self, MonoBoolean cancel);
// The response headers come back as one string, while InitWWW takes the request's headers as an
// array.
ScriptingStringPtr WWW_CUSTOM_get_responseHeadersString(ScriptingObjectPtr self);
ScriptingArrayPtr WWW_CUSTOM_get_bytes(ScriptingObjectPtr self);
ScriptingStringPtr WWW_CUSTOM_get_error(ScriptingObjectPtr self);
// After disposal this raises instead of answering false, so a polling loop must stop before the
// handle is destroyed. The progress call behaves the same way.
MonoBoolean WWW_CUSTOM_get_isDone(ScriptingObjectPtr self);
float WWW_CUSTOM_get_progress(ScriptingObjectPtr self);
ScriptingObjectPtr WWW_CUSTOM_get_assetBundle(ScriptingObjectPtr self);
void WWW_CUSTOM_set_threadPriority(ScriptingObjectPtr self, int priority);
// Local and remote notifications. LocalNotification handles hold a LocalNotificationCell; an
// empty handle is passed on as it is (the setters ignore it).
void LocalNotification_CUSTOM_InitWrapper(ScriptingObjectPtr self);
// Pairs with InitWrapper, which gives the managed object its cell.
void LocalNotification_CUSTOM_Destroy(ScriptingObjectPtr self);
// The seconds count from Foundation's reference date and not from the Unix epoch, so 978307200 has
// to be subtracted from a Unix time first. Passing Unix time unchanged would move the notification
// about 31 years into the future.
void LocalNotification_CUSTOM_SetFireDate(ScriptingObjectPtr self, double secondsSinceReferenceDate);
void LocalNotification_CUSTOM_set_alertBody(ScriptingObjectPtr self, ScriptingStringPtr text);
void LocalNotification_CUSTOM_set_applicationIconBadgeNumber(ScriptingObjectPtr self, int number);
void LocalNotification_CUSTOM_set_soundName(ScriptingObjectPtr self, ScriptingStringPtr text);
// Takes no receiver: the name is the same for all notifications and can be handed to
// set_soundName.
ScriptingStringPtr LocalNotification_CUSTOM_get_defaultSoundName();
int NotificationServices_CUSTOM_get_localNotificationCount();
// The notification is an argument of a static call, and an empty handle is not filtered out before
// it is passed on.
void NotificationServices_CUSTOM_ScheduleLocalNotification(ScriptingObjectPtr notification);
void NotificationServices_CUSTOM_CancelAllLocalNotifications();
void NotificationServices_CUSTOM_ClearLocalNotifications();
void NotificationServices_CUSTOM_ClearRemoteNotifications();
void NotificationServices_CUSTOM_RegisterForRemoteNotificationTypes(int types);
ScriptingArrayPtr NotificationServices_CUSTOM_get_deviceToken();
// Game Center. The calls start work; answers reach GameCenterPlatform's static entry points (and
// a GcLeaderboard's instance ones) on the main thread, at once or through the callback queue.
void GameCenterPlatform_CUSTOM_Internal_Authenticate();
// One letter apart from the call above: Authenticate starts the sign-in and returns nothing,
// Authenticated reports the present state at once.
MonoBoolean GameCenterPlatform_CUSTOM_Internal_Authenticated();
ScriptingStringPtr GameCenterPlatform_CUSTOM_Internal_UserName();
ScriptingStringPtr GameCenterPlatform_CUSTOM_Internal_UserID();
MonoBoolean GameCenterPlatform_CUSTOM_Internal_Underage();
ScriptingObjectPtr GameCenterPlatform_CUSTOM_Internal_UserImage();
void GameCenterPlatform_CUSTOM_Internal_LoadFriends();
void GameCenterPlatform_CUSTOM_Internal_LoadAchievementDescriptions();
void GameCenterPlatform_CUSTOM_Internal_LoadAchievements();
// Progress is a percentage, so half-way is 50.0 and not 0.5. The identifier comes first here,
// while ReportScore takes its number first.
void GameCenterPlatform_CUSTOM_Internal_ReportProgress(ScriptingStringPtr identifier, double percent);
// The score is 64 bits wide; narrowing it to int would cut off values above 2147483647.
void GameCenterPlatform_CUSTOM_Internal_ReportScore(int64_t score, ScriptingStringPtr category);
// Returns nothing: these scores go to the static entry points of the platform class, while the
// loads of a GcLeaderboard answer on that instance.
void GameCenterPlatform_CUSTOM_Internal_LoadScores(ScriptingStringPtr category);
void GameCenterPlatform_CUSTOM_Internal_ShowAchievementsUI();
void GameCenterPlatform_CUSTOM_Internal_ShowLeaderboardUI();
void GameCenterPlatform_CUSTOM_Internal_ShowSpecificLeaderboardUI(ScriptingStringPtr category, int timeScope);
void GameCenterPlatform_CUSTOM_Internal_LoadUsers(ScriptingArrayPtr userIDs);
void GameCenterPlatform_CUSTOM_Internal_ResetAllAchievements();
void GameCenterPlatform_CUSTOM_Internal_ShowDefaultAchievementBanner(MonoBoolean show);
// Four ints in a row, so a wrong order compiles unnoticed. The first two describe a run and not
// two end points: from 11 with count 10 covers the places 11 to 20. The player scope comes before
// the time scope.
void GcLeaderboard_CUSTOM_Internal_LoadScores(ScriptingObjectPtr self, ScriptingStringPtr category, int from, int count,
                                              int playerScope, int timeScope);
// The rows are chosen by the list of users, so there is no range and no player scope. The time
// scope comes before the list.
void GcLeaderboard_CUSTOM_Internal_LoadScoresWithUsers(ScriptingObjectPtr self, ScriptingStringPtr category,
                                                       int timeScope, ScriptingArrayPtr userIDs);
// False without a request (never loaded, or disposed).
MonoBoolean GcLeaderboard_CUSTOM_Loading(ScriptingObjectPtr self);
// Ends the request, after which Loading answers false.
void GcLeaderboard_CUSTOM_Dispose(ScriptingObjectPtr self);
// Movies, device facts, location and the on-screen keyboard. Colours arrive by reference and
// cross as four bytes.
MonoBoolean Handheld_CUSTOM_INTERNAL_CALL_PlayFullScreenMovie(ScriptingStringPtr path, const ColorRGBAf* color,
                                                             int controlMode, int scalingMode);
// Takes the same arguments as the Handheld call but returns nothing, so a script cannot learn from
// it whether the movie played.
void iPhoneUtils_CUSTOM_INTERNAL_CALL_PlayMovie(ScriptingStringPtr path, const ColorRGBAf* color, int controlMode,
                                               int scalingMode);
void iPhoneUtils_CUSTOM_Vibrate();
int iPhone_CUSTOM_get_generation();
// The whole record is returned by value, so the script gets a snapshot that later location updates
// do not alter.
LocationRecord iPhoneInput_CUSTOM_get_lastLocation();
void iPhoneSettings_CUSTOM_set_screenOrientation(int orientation);
ScriptingStringPtr iPhoneSettings_CUSTOM_get_name();
ScriptingStringPtr iPhoneSettings_CUSTOM_get_model();
ScriptingStringPtr iPhoneSettings_CUSTOM_get_systemVersion();
int iPhoneSettings_CUSTOM_get_locationServiceStatus();
// Both arguments are floats, accuracy first and distance second; exchanged values would be
// accepted silently.
void iPhoneSettings_CUSTOM_StartLocationServiceUpdates(float desiredAccuracy, float updateDistance);
void iPhoneSettings_CUSTOM_StopLocationServiceUpdates();
// The managed keyboard's argument record, passed by value; flags are 1 or 0.
struct TouchScreenKeyboardArguments
{
    // This and the placeholder are managed references. The collector does not look for references
    // in ordinary native heap memory, so text that must outlive the call has to be copied out, not
    // kept by storing this record.
    ScriptingStringPtr text;
    ScriptingStringPtr textPlaceholder;
    // A number that selects the kind of keyboard, not a flag like the fields after it.
    uint32_t keyboardType;
    // The flags are four bytes wide here, unlike the MonoBoolean used for truth values elsewhere.
    // Narrowing one would shift the fields behind it and break the match with the managed record,
    // which takes 40 bytes with 64-bit pointers (16 for the references, 20 for the numbers, 4 of
    // padding) and 28 with 32-bit ones.
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};
void TouchScreenKeyboard_CUSTOM_TouchScreenKeyboard_InternalConstructorHelper(ScriptingObjectPtr self,
                                                                             TouchScreenKeyboardArguments arguments);
ScriptingStringPtr TouchScreenKeyboard_CUSTOM_get_text(ScriptingObjectPtr self);
void TouchScreenKeyboard_CUSTOM_set_text(ScriptingObjectPtr self, ScriptingStringPtr text);
void TouchScreenKeyboard_CUSTOM_set_active(ScriptingObjectPtr self, MonoBoolean active);
// Polled by the script: the keyboard's end is read here and not announced by a callback in this
// group.
MonoBoolean TouchScreenKeyboard_CUSTOM_get_done(ScriptingObjectPtr self);
void TouchScreenKeyboard_CUSTOM_Destroy(ScriptingObjectPtr self);

// Offset handles: the native record of four ints behind a managed RectOffset, made by its
// constructor and freed by its finalizer (a record a style owns is never freed here).
void RectOffset_CUSTOM_Init(ScriptingObjectPtr self);
// Reached from the finalizer. It must tell a record made by Init from one that a style owns, since
// freeing the latter would leave the style with a dangling pointer.
void RectOffset_CUSTOM_Cleanup(ScriptingObjectPtr self);
} // namespace Tarne
