#pragma once
// Internal calls of WWW, AssetBundle and AssetBundleCreateRequest.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>

namespace Tarne
{
ScriptingObjectPtr AssetBundle_CUSTOM_get_mainAsset(ScriptingObjectPtr self);
void AssetBundle_CUSTOM_Unload(ScriptingObjectPtr self, MonoBoolean unloadAllLoadedObjects);
ScriptingObjectPtr AssetBundleCreateRequest_CUSTOM_get_assetBundle(ScriptingObjectPtr self);
// Downloads (WWW handle objects). Every call but InitWWW and DestroyWWW raises
// NullReferenceException "WWW class has already been disposed." once the handle is empty.
void WWW_CUSTOM_InitWWW(ScriptingObjectPtr self, ScriptingStringPtr url, ScriptingArrayPtr postData,
                        ScriptingArrayPtr headers);
// On another thread than the main one (the finalizer) the release waits for the main thread
// (ReleaseOnMainThread).
void WWW_CUSTOM_InitCachedWWW(ScriptingObjectPtr self, ScriptingStringPtr url, int version, uint32_t crc);
void WWW_CUSTOM_DestroyWWW(ScriptingObjectPtr self, MonoBoolean cancel);
ScriptingStringPtr WWW_CUSTOM_get_responseHeadersString(ScriptingObjectPtr self);
ScriptingArrayPtr WWW_CUSTOM_get_bytes(ScriptingObjectPtr self);
ScriptingStringPtr WWW_CUSTOM_get_error(ScriptingObjectPtr self);
// A new texture from the downloaded PNG or JPEG bytes; the 8 x 8 placeholder for other bytes and
// before the end. Cached downloads refuse it (logged, null).
ScriptingObjectPtr WWW_CUSTOM_GetTexture(ScriptingObjectPtr self, MonoBoolean markNonReadable);
MonoBoolean WWW_CUSTOM_get_isDone(ScriptingObjectPtr self);
float WWW_CUSTOM_get_progress(ScriptingObjectPtr self);
ScriptingObjectPtr WWW_CUSTOM_get_assetBundle(ScriptingObjectPtr self);
void WWW_CUSTOM_set_threadPriority(ScriptingObjectPtr self, int priority);
} // namespace Tarne
