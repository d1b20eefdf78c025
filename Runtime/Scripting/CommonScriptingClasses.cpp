/*
 * Looks up the managed classes and methods that native code refers to by a fixed index, and keeps
 * the results in m_Entries. A constant table says for each entry which names to look for, how to
 * look and whether a miss is reported. Fill walks the table once per call, asking the type
 * registry, the method registry or Mono itself, and stores what it gets, null included. Rows hands
 * out the same table for reading.
 */
#include "Runtime/Scripting/CommonScriptingClasses.h"

#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <mono/metadata/class.h>

namespace Tarne
{
namespace
{
// Shared by the rows, so that lookups and error messages use the same spelling of a namespace.
constexpr const char* kEngine = "TarneEngine";
constexpr const char* kSystem = "System";
constexpr const char* kCollections = "System.Collections";
constexpr const char* kGameCenter = "TarneEngine.SocialPlatforms.GameCenter";

// Class rows leave the method name null; method rows name the declaring class as well. The kind
// selects both the lookup and the reaction to a miss, so an entry that may be absent belongs to a
// silent kind. The order matters in one place: the Single row must stay above the Single[] row,
// which is built from it. kCommonEvent and kCommonEventAgain look up the same class and fill two
// separate slots.
constexpr CommonEntryRow kRows[] = {
    {kCommonMonoBehaviour, kReportedClass, kEngine, "MonoBehaviour", nullptr},
    {kCommonComponent, kReportedClass, kEngine, "Component", nullptr},
    {kCommonScriptableObject, kReportedClass, kEngine, "ScriptableObject", nullptr},
    {kCommonVector2, kReportedClass, kEngine, "Vector2", nullptr},
    {kCommonVector3, kReportedClass, kEngine, "Vector3", nullptr},
    {kCommonVector4, kReportedClass, kEngine, "Vector4", nullptr},
    {kCommonRect, kReportedClass, kEngine, "Rect", nullptr},
    {kCommonRectOffset, kReportedClass, kEngine, "RectOffset", nullptr},
    {kCommonQuaternion, kReportedClass, kEngine, "Quaternion", nullptr},
    {kCommonMatrix4x4, kReportedClass, kEngine, "Matrix4x4", nullptr},
    {kCommonBounds, kReportedClass, kEngine, "Bounds", nullptr},
    {kCommonResolution, kReportedClass, kEngine, "Resolution", nullptr},
    {kCommonParticle, kReportedClass, kEngine, "Particle", nullptr},
    {kCommonColor, kReportedClass, kEngine, "Color", nullptr},
    {kCommonColor32, kReportedClass, kEngine, "Color32", nullptr},
    {kCommonRaycastHit, kSilentClass, kEngine, "RaycastHit", nullptr},
    {kCommonAnimationState, kSilentClass, kEngine, "AnimationState", nullptr},
    {kCommonCollider, kSilentClass, kEngine, "Collider", nullptr},
    {kCommonCamera, kReportedClass, kEngine, "Camera", nullptr},
    {kCommonRenderTexture, kReportedClass, kEngine, "RenderTexture", nullptr},
    {kCommonLayerMask, kReportedClass, kEngine, "LayerMask", nullptr},
    {kCommonWaitForSeconds, kReportedClass, kEngine, "WaitForSeconds", nullptr},
    {kCommonWaitForFixedUpdate, kReportedClass, kEngine, "WaitForFixedUpdate", nullptr},
    {kCommonWaitForEndOfFrame, kReportedClass, kEngine, "WaitForEndOfFrame", nullptr},
    {kCommonCharacterInfo, kReportedClass, kEngine, "CharacterInfo", nullptr},
    {kCommonFontTextureRebuildCallback, kReportedMethod, kEngine, "Font", "InvokeFontTextureRebuildCallback_Internal"},
    {kCommonWWW, kSilentClass, kEngine, "WWW", nullptr},
    {kCommonMesh, kSilentClass, kEngine, "Mesh", nullptr},
    {kCommonCoroutine, kReportedClass, kEngine, "Coroutine", nullptr},
    {kCommonCollision, kSilentClass, kEngine, "Collision", nullptr},
    {kCommonContactPoint, kSilentClass, kEngine, "ContactPoint", nullptr},
    {kCommonControllerColliderHit, kSilentClass, kEngine, "ControllerColliderHit", nullptr},
    {kCommonEngineObject, kReportedClass, kEngine, "Object", nullptr},
    {kCommonEvent, kReportedClass, kEngine, "Event", nullptr},
    {kCommonSerializeField, kReportedClass, kEngine, "SerializeField", nullptr},
    {kCommonSerializePrivateVariables, kEngineImageClass, kEngine, "SerializePrivateVariables", nullptr},
    {kCommonHideInInspector, kEngineImageClass, kEngine, "HideInInspector", nullptr},
    {kCommonRPC, kSilentClass, kEngine, "RPC", nullptr},
    {kCommonHostData, kSilentClass, kEngine, "HostData", nullptr},
    {kCommonBitStream, kSilentClass, kEngine, "BitStream", nullptr},
    {kCommonNetworkPlayer, kSilentClass, kEngine, "NetworkPlayer", nullptr},
    {kCommonNetworkViewID, kSilentClass, kEngine, "NetworkViewID", nullptr},
    {kCommonNetworkMessageInfo, kSilentClass, kEngine, "NetworkMessageInfo", nullptr},
    {kCommonGUIStyle, kReportedClass, kEngine, "GUIStyle", nullptr},
    {kCommonAnimationCurve, kReportedClass, kEngine, "AnimationCurve", nullptr},
    {kCommonBoneWeight, kReportedClass, kEngine, "BoneWeight", nullptr},
    {kCommonDetailPrototype, kSilentClass, kEngine, "DetailPrototype", nullptr},
    {kCommonTreePrototype, kSilentClass, kEngine, "TreePrototype", nullptr},
    {kCommonTreeInstance, kSilentClass, kEngine, "TreeInstance", nullptr},
    {kCommonSplatPrototype, kSilentClass, kEngine, "SplatPrototype", nullptr},
    {kCommonAnimationEvent, kReportedClass, kEngine, "AnimationEvent", nullptr},
    {kCommonAssetBundleRequest, kReportedClass, kEngine, "AssetBundleRequest", nullptr},
    {kCommonAsyncOperation, kReportedClass, kEngine, "AsyncOperation", nullptr},
    {kCommonAssetBundleCreateRequest, kReportedClass, kEngine, "AssetBundleCreateRequest", nullptr},
    {kCommonCacheIndex, kReportedClass, kEngine, "CacheIndex", nullptr},
    {kCommonCachedFile, kSilentClass, kEngine, "CachedFile", nullptr},
    {kCommonKeyframe, kReportedClass, kEngine, "Keyframe", nullptr},
    {kCommonEventAgain, kReportedClass, kEngine, "Event", nullptr},
    {kCommonImageEffectOpaque, kSilentClass, kEngine, "ImageEffectOpaque", nullptr},
    {kCommonImageEffectTransformsToLDR, kSilentClass, kEngine, "ImageEffectTransformsToLDR", nullptr},
    {kCommonIEnumerator, kSilentClass, kCollections, "IEnumerator", nullptr},
    {kCommonSystemObject, kSilentClass, kSystem, "Object", nullptr},
    {kCommonString, kSilentClass, kSystem, "String", nullptr},
    {kCommonInt32, kSilentClass, kSystem, "Int32", nullptr},
    {kCommonSingle, kSilentClass, kSystem, "Single", nullptr},
    {kCommonDouble, kSilentClass, kSystem, "Double", nullptr},
    {kCommonByte, kSilentClass, kSystem, "Byte", nullptr},
    {kCommonUInt16, kSilentClass, kSystem, "UInt16", nullptr},
    {kCommonUInt32, kSilentClass, kSystem, "UInt32", nullptr},
    {kCommonInt16, kSilentClass, kSystem, "Int16", nullptr},
    {kCommonMulticastDelegate, kSilentClass, kSystem, "MulticastDelegate", nullptr},
    {kCommonInvokeMember, kReportedMethod, kEngine, "SetupCoroutine", "InvokeMember"},
    {kCommonInvokeStatic, kReportedMethod, kEngine, "SetupCoroutine", "InvokeStatic"},
    {kCommonGetRequiredComponents, kReportedMethod, kEngine, "AttributeHelperEngine", "GetRequiredComponents"},
    {kCommonCheckIsEditorScript, kReportedMethod, kEngine, "AttributeHelperEngine", "CheckIsEditorScript"},
    {kCommonExtractStackTrace, kReportedMethod, kEngine, "StackTraceUtility", "ExtractStackTrace"},
    {kCommonExtractStringFromException, kReportedMethod, kEngine, "StackTraceUtility",
     "ExtractStringFromExceptionInternal"},
    {kCommonPostprocessStacktrace, kReportedMethod, kEngine, "StackTraceUtility", "PostprocessStacktrace"},
    {kCommonIEnumeratorMoveNext, kReportedMethod, kCollections, "IEnumerator", "MoveNext"},
    {kCommonIEnumeratorCurrent, kSilentMethod, kCollections, "IEnumerator", "get_Current"},
    {kCommonIDisposableDispose, kSilentMethod, kSystem, "IDisposable", "Dispose"},
    {kCommonBeginGUI, kReportedMethod, kEngine, "GUIUtility", "BeginGUI"},
    {kCommonEndGUI, kReportedMethod, kEngine, "GUIUtility", "EndGUI"},
    {kCommonCallWindowDelegate, kReportedMethod, kEngine, "GUI", "CallWindowDelegate"},
    {kCommonMakeMasterEventCurrent, kReportedMethod, kEngine, "Event", "Internal_MakeMasterEventCurrent"},
    {kCommonDoSendMouseEvents, kReportedMethod, kEngine, "SendMouseEvents", "DoSendMouseEvents"},
    {kCommonCullAllTerrains, kSilentMethod, kEngine, "Terrain", "CullAllTerrains"},
    {kCommonCullAllTerrainsShadowCaster, kSilentMethod, kEngine, "Terrain", "CullAllTerrainsShadowCaster"},
    {kCommonEnum, kEnumBaseClass, kSystem, "Enum", nullptr},
    {kCommonCallLogCallback, kReportedMethod, kEngine, "Application", "CallLogCallback"},
    {kCommonSingleArray, kSingleArrayClass, kSystem, "Single[]", nullptr},
    {kCommonGradient, kReportedClass, kEngine, "Gradient", nullptr},
    {kCommonGradientColorKey, kReportedClass, kEngine, "GradientColorKey", nullptr},
    {kCommonGradientAlphaKey, kReportedClass, kEngine, "GradientAlphaKey", nullptr},
    {kCommonProceduralPropertyDescription, kSilentClass, kEngine, "ProceduralPropertyDescription", nullptr},
    {kCommonAnimatorStateInfo, kReportedClass, kEngine, "AnimatorStateInfo", nullptr},
    {kCommonAnimatorTransitionInfo, kReportedClass, kEngine, "AnimatorTransitionInfo", nullptr},
    {kCommonAnimationInfo, kReportedClass, kEngine, "AnimationInfo", nullptr},
    {kCommonGameCenterPlatform, kSilentClass, kGameCenter, "GameCenterPlatform", nullptr},
    {kCommonGcAchievementData, kSilentClass, kGameCenter, "GcAchievementData", nullptr},
    {kCommonGcAchievementDescriptionData, kSilentClass, kGameCenter, "GcAchievementDescriptionData", nullptr},
    {kCommonGcScoreData, kSilentClass, kGameCenter, "GcScoreData", nullptr},
    {kCommonGcUserProfileData, kSilentClass, kGameCenter, "GcUserProfileData", nullptr},
    {kCommonWebCamDevice, kSilentClass, kEngine, "WebCamDevice", nullptr},
};
} // namespace

// The span refers to a constant table with static storage, so it stays valid for the whole run and
// the caller owns nothing.
std::span<const CommonEntryRow> CommonScriptingClasses::Rows()
{
    return kRows;
}

// Both registries must be ready to answer lookups before this runs. A miss never stops the loop:
// its slot gets null and the remaining rows are still handled, so whoever uses an entry has to
// allow for null. Calling it again looks everything up anew and overwrites the slots.
void CommonScriptingClasses::Fill(ScriptingTypeRegistry& types, ScriptingMethodRegistry& methods)
{
    for (const CommonEntryRow& row : kRows)
    {
        // Starts at null for each row, so a failed lookup cannot leave the previous row's result
        // in the slot.
        void* entry = nullptr;
        switch (row.kind)
        {
        case kReportedClass:
        case kSilentClass:
        case kEngineImageClass:
            // The three class kinds share this lookup and differ only in what happens when it
            // finds nothing.
            entry = types.GetType(row.nameSpace, row.className);
            // A missing Camera, for instance, logs "Unable to find type TarneEngine.Camera", while
            // a missing WWW passes both tests without a message. An engine image class gets a
            // stronger warning of its own. In all three cases the slot holds null afterwards.
            if (entry == nullptr && row.kind == kReportedClass)
                ErrorAtLine(Format("Unable to find type %s.%s", row.nameSpace, row.className), __LINE__);
            else if (entry == nullptr && row.kind == kEngineImageClass)
                ErrorAtLine(
                    Format("Mono Class %s couldn't be found! This might lead to random crashes later on!", row.className),
                    __LINE__);
            break;
        case kReportedMethod:
        case kSilentMethod:
            // The class name is needed as well as the method name, since a method is searched for
            // within its class.
            entry = methods.GetMethod(row.nameSpace, row.className, row.methodName, 0);
            // The message names the method and its class but not the namespace, as in "Unable to
            // find method MoveNext in IEnumerator". A silent row such as get_Current stores null
            // without a word.
            if (entry == nullptr && row.kind == kReportedMethod)
                ErrorAtLine(Format("Unable to find method %s in %s", row.methodName, row.className), __LINE__);
            break;
        case kEnumBaseClass:
            // Mono hands out this class directly, so the names in the row play no part in the
            // lookup and no miss is reported.
            entry = mono_get_enum_class();
            break;
        case kSingleArrayClass:
            // An array class has no lookup by name here: it is derived from its element class, and
            // the "Single[]" in the row is not used. The Single row has already been stored by now
            // because it comes earlier in the table. If that lookup failed, the array entry stays
            // null too, without a message.
            if (ScriptingClassPtr single = Class(kCommonSingle))
            {
                // Made under the runtime's lock when no one has asked for it yet.
                Scripting::RuntimeCallScope running;
                // The second argument is the rank, so this is the class of a one-dimensional array
                // of Single.
                entry = mono_array_class_get(single, 1);
            }
            break;
        }
        // The slot follows from the row's index value, not from its position in the table, so rows
        // can be regrouped as long as Single stays ahead of Single[]. Every index must be smaller
        // than the size of m_Entries, and two rows with the same index would leave only the later
        // result. Classes and methods share this untyped storage, so a reader must know from the
        // index which of the two a slot holds.
        m_Entries[static_cast<size_t>(row.index)] = entry;
    }
}
} // namespace Tarne
