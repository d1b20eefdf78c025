#pragma once
// The managed classes and methods that bindings and script calls reach by index, never by name at
// run time. Filled after each successful assembly load; every entry may be null (a missing class
// or method), and every user accepts that.
#include "Runtime/Scripting/ScriptingMethod.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <array>
#include <span>

namespace Tarne
{
class ScriptingTypeRegistry;
class ScriptingMethodRegistry;

// Entry indexes; the gaps are entries that are never set.
enum CommonScriptingClass : int
{
    kCommonMonoBehaviour = 0,
    kCommonComponent = 1,
    kCommonScriptableObject = 2,
    kCommonVector2 = 3,
    kCommonVector3 = 4,
    kCommonVector4 = 5,
    kCommonRect = 6,
    kCommonRectOffset = 7,
    kCommonQuaternion = 8,
    kCommonMatrix4x4 = 9,
    kCommonBounds = 10,
    kCommonResolution = 11,
    kCommonParticle = 12,
    kCommonColor = 13,
    kCommonColor32 = 14,
    kCommonRaycastHit = 15,
    kCommonAnimationState = 16,
    kCommonCollider = 17,
    kCommonCamera = 18,
    kCommonRenderTexture = 19,
    kCommonLayerMask = 20,
    kCommonSerializeField = 21,
    kCommonEnum = 22,
    kCommonIEnumerator = 23,
    kCommonSystemObject = 24,
    kCommonUInt16 = 25,
    kCommonUInt32 = 26,
    kCommonInt16 = 27,
    kCommonMulticastDelegate = 28,
    kCommonByte = 29,
    kCommonInt32 = 30,
    kCommonString = 31,
    kCommonSingle = 32,
    kCommonDouble = 33,
    kCommonWaitForSeconds = 34,
    kCommonWaitForFixedUpdate = 35,
    kCommonWaitForEndOfFrame = 36,
    kCommonCharacterInfo = 37,
    kCommonFontTextureRebuildCallback = 38,
    kCommonAssetBundleCreateRequest = 39,
    kCommonWWW = 40,
    kCommonMesh = 42,
    kCommonCoroutine = 43,
    kCommonCollision = 44,
    kCommonContactPoint = 45,
    kCommonControllerColliderHit = 46,
    kCommonEvent = 47,
    kCommonEngineObject = 48,
    kCommonHideInInspector = 49,
    kCommonSerializePrivateVariables = 50,
    kCommonRPC = 51,
    kCommonHostData = 52,
    kCommonBitStream = 53,
    kCommonNetworkPlayer = 54,
    kCommonNetworkViewID = 55,
    kCommonNetworkMessageInfo = 56,
    kCommonGUIStyle = 57,
    kCommonAnimationCurve = 58,
    kCommonKeyframe = 59,
    kCommonBoneWeight = 60,
    kCommonInvokeMember = 61,
    kCommonInvokeStatic = 62,
    kCommonGetRequiredComponents = 63,
    kCommonCheckIsEditorScript = 64,
    kCommonExtractStackTrace = 65,
    kCommonExtractStringFromException = 66,
    kCommonPostprocessStacktrace = 67,
    kCommonCallLogCallback = 68,
    kCommonIEnumeratorMoveNext = 69,
    kCommonIEnumeratorCurrent = 70,
    kCommonIDisposableDispose = 71,
    kCommonBeginGUI = 72,
    kCommonEndGUI = 73,
    kCommonCallWindowDelegate = 74,
    kCommonCullAllTerrains = 75,
    kCommonCullAllTerrainsShadowCaster = 76,
    kCommonDetailPrototype = 77,
    kCommonTreePrototype = 78,
    kCommonTreeInstance = 79,
    kCommonSplatPrototype = 80,
    kCommonAnimationEvent = 81,
    kCommonAssetBundleRequest = 82,
    kCommonAsyncOperation = 83,
    kCommonCacheIndex = 84,
    kCommonCachedFile = 85,
    kCommonEventAgain = 86,
    kCommonImageEffectOpaque = 87,
    kCommonImageEffectTransformsToLDR = 91,
    kCommonMakeMasterEventCurrent = 92,
    kCommonDoSendMouseEvents = 93,
    kCommonGradient = 94,
    kCommonGradientColorKey = 95,
    kCommonGradientAlphaKey = 96,
    kCommonProceduralPropertyDescription = 101,
    kCommonAnimatorStateInfo = 102,
    kCommonAnimatorTransitionInfo = 103,
    kCommonAnimationInfo = 104,
    kCommonSingleArray = 105,
    kCommonGameCenterPlatform = 106,
    kCommonGcScoreData = 107,
    kCommonGcAchievementData = 108,
    kCommonGcAchievementDescriptionData = 109,
    kCommonGcUserProfileData = 110,
    kCommonWebCamDevice = 111,
    kCommonScriptingClassCount = 112,
};

enum CommonLookupKind
{
    kReportedClass,
    kSilentClass,
    kReportedMethod,
    kSilentMethod,
    kEngineImageClass, // reported as a class of the engine image
    kEnumBaseClass,
    kSingleArrayClass,
};

// How one entry is looked up: a class by namespace and name, or a method of it when methodName
// is not null.
struct CommonEntryRow
{
    CommonScriptingClass index;
    CommonLookupKind kind;
    const char* nameSpace;
    const char* className;
    const char* methodName;
};

class CommonScriptingClasses
{
public:
    // Every entry that is ever set, in lookup order: later rows (the array class of Single) depend
    // on earlier ones.
    static std::span<const CommonEntryRow> Rows();

    ScriptingClassPtr Class(CommonScriptingClass index) const
    {
        return static_cast<ScriptingClassPtr>(m_Entries[static_cast<size_t>(index)]);
    }
    ScriptingMethod* Method(CommonScriptingClass index) const
    {
        return static_cast<ScriptingMethod*>(m_Entries[static_cast<size_t>(index)]);
    }
    void Clear() { m_Entries.fill(nullptr); }
    // Looks every entry up in the table's order; misses are reported as each entry's kind says
    // and leave the entry null.
    void Fill(ScriptingTypeRegistry& types, ScriptingMethodRegistry& methods);

private:
    // A class (ScriptingClassPtr) or a method record (ScriptingMethod*), by the entry's kind.
    std::array<void*, kCommonScriptingClassCount> m_Entries{};
};
} // namespace Tarne
