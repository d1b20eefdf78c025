/*
 * Runs the scripts' downloads and hands their results over as bytes, textures or asset bundles. A
 * managed object holds its native download as a handle pointer: an Init call stores it, DestroyWWW
 * empties it, and the other download calls fetch it through a check that raises once it is gone.
 * The byte and texture getters also turn away cached downloads. The Init calls and that check
 * first deal with downloads given up on other threads, whose release has to wait for the main
 * thread.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/WWWBindings.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleLoading.h"
#include "Runtime/Misc/CachedWWW.h"
#include "Runtime/Misc/ScriptPlatformServices.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Textures/ScriptTextures.h"
#include "Runtime/Textures/ImageCodec.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Scripting/ScriptingByteArray.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/WWW.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <climits>

namespace Tarne
{
namespace
{
// Raises and gives null for an empty handle, so callers must test the result and leave with a
// neutral value.
WWW* CheckedDownload(ScriptingObjectPtr self)
{
    ReleaseDownloadsFromOtherThreads();
    WWW* download = Scripting::GetHandlePointer<WWW>(self);
    if (download == nullptr)
        Scripting::RaiseNullReferenceExceptionWithMessage("WWW class has already been disposed.");
    return download;
}

// The download behind self when its data may be read: cached downloads give theirs only as a bundle
// (logged, null).
WWW* DownloadWithReadableData(ScriptingObjectPtr self)
{
    WWW* download = CheckedDownload(self);
    if (download != nullptr && download->GetDownloadKind() == CachedWWW::kDownloadKind)
    {
        LogMessageEntry("WWWCached data can only be accessed using the assetBundle property!", 0, __FILE__, __LINE__,
                        kLogModeError, 0, 0);
        return nullptr;
    }
    return download;
}
} // namespace

void WWW_CUSTOM_InitWWW(ScriptingObjectPtr self, ScriptingStringPtr url, ScriptingArrayPtr postData,
                        ScriptingArrayPtr headers)
{
    ReleaseDownloadsFromOtherThreads();
    const std::string urlText = ManagedStringArg{url}.ToUtf8();
    WWWHeaders headerMap;
    if (headers != nullptr)
    {
        const size_t count = mono_array_length(headers);
        // Headers come flattened as name, value, name, value. The test on i + 1 ignores a name
        // left without a value: 5 elements give the pairs 0-1 and 2-3, and element 4 is skipped.
        for (size_t i = 0; i + 1 < count; i += 2)
            headerMap[MonoStringToStdString(mono_array_get(headers, MonoString*, i))] =
                MonoStringToStdString(mono_array_get(headers, MonoString*, i + 1));
    }
    const uint8_t* body = nullptr;
    // Null post data keeps null and -1, which tells a request without a body from one with an
    // empty array, whose length is 0.
    int bodyLength = -1;
    if (postData != nullptr)
    {
        const size_t length = mono_array_length(postData);
        // Tested before the cast, since the length goes on as an int; leaving here stores no
        // download in the handle.
        if (length > static_cast<size_t>(INT_MAX))
        {
            Scripting::RaiseSystemException("ArgumentException", "The post data is too large.");
            return;
        }
        body = reinterpret_cast<const uint8_t*>(mono_array_addr_with_size(postData, 1, 0));
        bodyLength = static_cast<int>(length);
    }
    Scripting::SetHandlePointer(
        self, GetScriptPlatformServices().CreateWWW(urlText.c_str(), body, bodyLength, headerMap, false, 0, 0));
}

void WWW_CUSTOM_InitCachedWWW(ScriptingObjectPtr self, ScriptingStringPtr url, int version, uint32_t crc)
{
    ReleaseDownloadsFromOtherThreads();
    const std::string urlText = ManagedStringArg{url}.ToUtf8();
    // The cache is asked first; only when it gives null is a download created, with the same
    // version and CRC.
    WWW* download = CachedWWW::Open(urlText.c_str(), version, crc);
    if (download == nullptr)
        download = GetScriptPlatformServices().CreateWWW(urlText.c_str(), nullptr, -1, WWWHeaders(), true, version, crc);
    Scripting::SetHandlePointer(self, download);
}

void WWW_CUSTOM_DestroyWWW(ScriptingObjectPtr self, MonoBoolean cancel)
{
    WWW* download = Scripting::GetHandlePointer<WWW>(self);
    // Emptied before the release, so that a second call finds null and returns, and no later call
    // can reach the released download.
    Scripting::SetHandlePointer(self, nullptr);
    if (download == nullptr)
        return;
    // Only the finalizer calls on another thread, and it never cancels.
    if (cancel)
        download->Cancel();
    // The pointer must not be used after this, as the download may be gone.
    ReleaseOnMainThread(download);
}

ScriptingStringPtr WWW_CUSTOM_get_responseHeadersString(ScriptingObjectPtr self)
{
    WWW* download = CheckedDownload(self);
    return download != nullptr ? MonoStringNew(download->GetResponseHeaders()) : nullptr;
}

ScriptingArrayPtr WWW_CUSTOM_get_bytes(ScriptingObjectPtr self)
{
    WWW* download = DownloadWithReadableData(self);
    if (download == nullptr)
        return nullptr;
    // Denied access raises even before the download has ended; an unfinished download, or one
    // without data, gives an empty array instead.
    if (!download->IsAccessAllowed())
    {
        Scripting::RaiseSecurityException("No valid crossdomain policy available to allow access");
        return nullptr;
    }
    if (!download->IsFinished() || download->GetData() == nullptr)
        return NewScriptingByteArray(nullptr, 0);
    return NewScriptingByteArray(download->GetData(), download->GetSize());
}

// Null means there is no error to report. A transfer error comes before a stream failure.
ScriptingStringPtr WWW_CUSTOM_get_error(ScriptingObjectPtr self)
{
    WWW* download = CheckedDownload(self);
    if (download == nullptr)
        return nullptr;
    if (const char* error = download->GetError())
        return MonoStringNew(error);
    // A stream that failed (damaged, truncated, a CRC mismatch) says why; its transfer did not fail.
    const WebStreamData* stream = download->GetWebStream();
    if (stream != nullptr && stream->IsFailed())
        return MonoStringNew(stream->GetErrorText());
    return nullptr;
}

ScriptingObjectPtr WWW_CUSTOM_GetTexture(ScriptingObjectPtr self, MonoBoolean markNonReadable)
{
    WWW* download = DownloadWithReadableData(self);
    if (download == nullptr)
        return nullptr;
    // Before the end the texture gets the decoder's placeholder.
    Texture2D* texture = NewScriptTexture();
    // Asked once, so that the data, the size and the access test below go by the same answer even
    // if the download ends in between.
    const bool finished = download->IsFinished();
    LoadImageIntoTexture(*texture, finished ? download->GetData() : nullptr, finished ? download->GetSize() : 0, false,
                         markNonReadable != 0);
    // Denied access does not raise here as it does in get_bytes: the script still gets the
    // texture, but SetPixel, SetPixels and Apply raise on it.
    if (finished && !download->IsAccessAllowed())
        texture->SetIsReadable(false);
    return Scripting::GetOrCreateManagedObject(texture);
}

// Asks IsDoneForScripts, a different test from the IsFinished on which the bytes, texture and
// bundle getters rely.
MonoBoolean WWW_CUSTOM_get_isDone(ScriptingObjectPtr self)
{
    WWW* download = CheckedDownload(self);
    return download != nullptr && download->IsDoneForScripts() ? 1 : 0;
}

float WWW_CUSTOM_get_progress(ScriptingObjectPtr self)
{
    WWW* download = CheckedDownload(self);
    return download != nullptr ? download->GetProgress() : 0.0f;
}

// Open to cached downloads too, as it skips the readable-data check; null until the download has
// finished.
ScriptingObjectPtr WWW_CUSTOM_get_assetBundle(ScriptingObjectPtr self)
{
    WWW* download = CheckedDownload(self);
    if (download == nullptr || !download->IsFinished())
        return nullptr;
    AssetBundle* bundle = ExtractAssetBundle(*download);
    return bundle != nullptr ? Scripting::GetOrCreateManagedObject(bundle) : nullptr;
}

ScriptingObjectPtr AssetBundle_CUSTOM_get_mainAsset(ScriptingObjectPtr self)
{
    AssetBundle* bundle = Scripting::ToNativeObjectOrThrow<AssetBundle>(self);
    Object* asset = bundle != nullptr ? bundle->GetMainAsset() : nullptr;
    return asset != nullptr ? Scripting::GetOrCreateManagedObject(asset) : nullptr;
}

void AssetBundle_CUSTOM_Unload(ScriptingObjectPtr self, MonoBoolean unloadAllLoadedObjects)
{
    if (AssetBundle* bundle = Scripting::ToNativeObjectOrThrow<AssetBundle>(self))
        UnloadAssetBundle(*bundle, unloadAllLoadedObjects != 0);
}

ScriptingObjectPtr AssetBundleCreateRequest_CUSTOM_get_assetBundle(ScriptingObjectPtr self)
{
    // The cast gives null both for an empty handle and for an operation of another kind, so both
    // raise.
    auto* request = dynamic_cast<AssetBundleCreateRequest*>(Scripting::GetHandlePointer<AsyncOperation>(self));
    if (request == nullptr)
    {
        Scripting::RaiseNullReferenceException();
        return nullptr;
    }
    // The request gives an ID, not a pointer, so a bundle that is not in the object map comes back
    // as null without an exception.
    Object* bundle = Object::FindObjectInIDMap(request->GetAssetBundleInstanceID());
    return bundle != nullptr ? Scripting::GetOrCreateManagedObject(bundle) : nullptr;
}

void WWW_CUSTOM_set_threadPriority(ScriptingObjectPtr self, int priority)
{
    if (WWW* download = CheckedDownload(self))
        download->SetThreadPriority(priority);
}
} // namespace Tarne
