/*
 * Ties a native behaviour to the managed instance of its script: it makes or binds the instance,
 * moves its stored fields and calls its methods for the engine's managers. A read fills either the
 * bound instance or a pending one, which AwakeFromLoad binds later; AddToManager then joins the
 * lists for the methods the script has, and RemoveFromManager leaves them. StartCheck runs the
 * start methods once, ahead of the first update, GUI or image call. Script code may destroy the
 * behaviour it runs on, so callers keep the instance ID and look the behaviour up again before
 * they touch its members.
 */
#include "Runtime/Mono/MonoBehaviour.h"

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Mono/CollisionConversion.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFastCalls.h"
#include "Runtime/Mono/ScriptInstanceFields.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLayout.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MainThread.h"
#include "Runtime/Utilities/StringUtility.h"

#include <mono/metadata/metadata.h>
#include <mono/metadata/threads.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Tarne
{
namespace
{
// A script whose class is known: its behaviours can be bound to an instance.
bool IsScriptReady(const PPtr<MonoScript>& script)
{
    // A script that is not loaded gives false, as does one that has no cache yet; the read then
    // takes the pending path.
    auto* loaded = dynamic_pptr_cast<MonoScript>(Object::FindLoadedObject(script.GetInstanceID()));
    return loaded != nullptr && loaded->GetScriptCache() != nullptr;
}

// A read makes managed objects (the instance, its strings and arrays), so a loading thread is
// attached to the runtime for the length of the read.
class ReadingThreadAttachment
{
public:
    ReadingThreadAttachment()
    {
        // Does nothing on a thread that is attached already. m_Attached records that this object
        // did the attaching, so the destructor never detaches a thread that somebody else
        // attached.
        if (IsScriptRuntimeStarted() && !Scripting::IsCurrentThreadAttached())
            m_Attached = Scripting::AttachCurrentThread(mono_get_root_domain()) != 0;
    }
    ~ReadingThreadAttachment()
    {
        if (m_Attached)
            Scripting::DetachCurrentThread();
    }
    ReadingThreadAttachment(const ReadingThreadAttachment&) = delete;
    ReadingThreadAttachment& operator=(const ReadingThreadAttachment&) = delete;

private:
    bool m_Attached = false;
};

// Start runs before every other due call of its pass, in the first pass of the start of the
// frame, a fixed step or the update phase that comes.
constexpr float kStartCallTime = -10.0f;
constexpr int kStartCallMode =
    DelayedCallManager::kAfterFixedUpdate | DelayedCallManager::kAfterUpdate | DelayedCallManager::kStartOfFrame;
// Load mode bit: not a load that should validate the script's fields.
constexpr int kAwakeSkipsValidate = 2;
// Compared for equality, not tested as a bit: every other mode stops the coroutines.
constexpr int kDeactivateKeepsCoroutines = 1;
// Load mode of objects made by scripts.
constexpr int kAwakeFromScript = 4;

ScriptingClassPtr Common(CommonScriptingClass index) { return Scripting::GetCommonClass(index); }

// The instance whose constructor MakePendingInstance runs on this thread, before it is bound.
thread_local ScriptingObjectPtr t_ConstructingPendingInstance = nullptr;

int TypeCodeOfClass(ScriptingClassPtr klass) { return mono_type_get_type(mono_class_get_type(klass)); }

// Relies on the metadata codes running without a gap from boolean through char and the sized
// integers to the two float types. Strings, pointers and native-sized integers lie after R8 and
// give false.
bool IsPrimitiveTypeCode(int code) { return code >= MONO_TYPE_BOOLEAN && code <= MONO_TYPE_R8; }

// Truncation toward zero, saturated: NaN and values outside the integer range have no defined
// conversion.
int32_t TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Both limits are exact as doubles, so the cast below sees only values strictly between them.
    // 3.9 gives 3, -3.9 gives -3 and 1e10 gives 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The code must be I4, R4 or R8 and match the box: the default case reads 8 bytes as a double
// whatever the box holds. An int32 and a float both fit a double exactly.
double BoxedNumber(ScriptingObjectPtr boxed, int code)
{
    void* value = mono_object_unbox(boxed);
    switch (code)
    {
    case MONO_TYPE_I4:
        return *static_cast<int32_t*>(value);
    case MONO_TYPE_R4:
        return *static_cast<float*>(value);
    default:
        return *static_cast<double*>(value);
    }
}

// The message ids that make up the supported-message mask, looked up once per message table.
struct SupportedMessageIDs
{
    // A negative ID stands for a message without a number; GetSupportedMessages counts it as not
    // handled.
    int collisionStay = -1;
    int collisionEnter = -1;
    int collisionExit = -1;
    int willRenderObject = -1;
    int animatorMove = -1;
    int animatorIK = -1;
};

SupportedMessageIDs LookUpSupportedMessageIDs()
{
    const MessageHandler& messages = GetMessageHandler();
    // Filled by position, so the names must stay in the order of the struct's members.
    return {messages.MessageNameToID("OnCollisionStay"), messages.MessageNameToID("OnCollisionEnter"),
            messages.MessageNameToID("OnCollisionExit"), messages.MessageNameToID("OnWillRenderObject"),
            messages.MessageNameToID("OnAnimatorMove"),  messages.MessageNameToID("OnAnimatorIK")};
}
} // namespace

// The null test matters because the thread's variable is null whenever no pending constructor
// runs; without it a null instance would match.
bool IsConstructingPendingInstance(ScriptingObjectPtr instance)
{
    return instance != nullptr && instance == t_ConstructingPendingInstance;
}

// Needs both sides to exist: the native object is still registered under its ID and its managed
// instance still points back to it. Callers compare the result with the pointer they held before a
// script call, which is valid even when that pointer is stale.
MonoBehaviour* FindAliveMonoBehaviour(int instanceID)
{
    MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(Object::FindLoadedObject(instanceID));
    return behaviour != nullptr && behaviour->IsInstanceAlive() ? behaviour : nullptr;
}

// The checks run from the least known to the most: no class, no script for it, a script of the
// wrong kind, a script without a usable class. Each failure logs its own message and gives null,
// so callers need not log again.
MonoScript* FindScriptableObjectScript(ScriptingClassPtr klass)
{
    if (klass == nullptr)
    {
        ErrorAtLine("Instance couldn't be created because type was null.", __LINE__);
        return nullptr;
    }
    const std::string name = Scripting::GetClassName(klass);
    MonoManager* manager = GetMonoManagerPtr();
    MonoScript* script = manager != nullptr ? manager->FindRuntimeScript(klass) : nullptr;
    if (script == nullptr)
    {
        ErrorAtLine(Format("Instance of %s couldn't be created because there is no script with that name.", name.c_str()),
                    __LINE__);
        return nullptr;
    }
    if (script->GetScriptKind() != kScriptKindScriptableObject)
    {
        ErrorAtLine(
            Format("Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.",
                   name.c_str()),
            __LINE__);
        return nullptr;
    }
    if (script->GetClass() == nullptr)
    {
        ErrorAtLine(
            Format("Instance of %s couldn't be created. All script needs to successfully compile first!", name.c_str()),
            __LINE__);
        return nullptr;
    }
    return script;
}

// Returns the managed instance, or null when no script fits or script code destroyed the object on
// the way. With a null instance a new one is made and constructed; an instance passed in is bound
// without running its constructor.
ScriptingObjectPtr CreateScriptableObjectInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    MonoScript* script = FindScriptableObjectScript(klass);
    if (script == nullptr)
        return nullptr;
    MonoBehaviour* behaviour = CreateObject<MonoBehaviour>();
    const int id = behaviour->GetInstanceID();
    // Comes before SetScript, while there is no managed instance, so the script's own Reset method
    // is not called.
    behaviour->Reset();
    behaviour->SetScript(PPtr<MonoScript>(script), instance);
    // Setting the script can run its constructor, which may destroy the behaviour. The pointer is
    // only compared here, not followed.
    if (Object::FindLoadedObject(id) != behaviour)
        return nullptr;
    behaviour->AwakeFromLoad(kAwakeFromScript);
    // Waking runs the script's awake and enable methods, so the pointer is fetched afresh from the
    // ID.
    behaviour = dynamic_pptr_cast<MonoBehaviour>(Object::FindLoadedObject(id));
    return behaviour != nullptr ? behaviour->GetInstance() : nullptr;
}

MonoBehaviour::MonoBehaviour(MemLabelId memLabel, ObjectCreationMode mode)
    : Behaviour(memLabel, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this)
{
    // The list is a ring whose head is this member: a head linked to itself means no coroutine is
    // active. The emptiness tests and the unlinking loops depend on it.
    m_ActiveCoroutines.previous = m_ActiveCoroutines.next = &m_ActiveCoroutines;
    m_UpdateNode.batchable = m_FixedUpdateNode.batchable = m_LateUpdateNode.batchable = true;
}

namespace
{
MonoBehaviourAudioFilterFactory s_AudioFilterFactory = nullptr;
}

void SetMonoBehaviourAudioFilterFactory(MonoBehaviourAudioFilterFactory factory) { s_AudioFilterFactory = factory; }

// The conditions are tested only when the filter is made. Once it exists its unit is returned even
// if the game object has become inactive since; a null result means there is no filter to run.
AudioKit::DSP* MonoBehaviour::GetOrCreateAudioFilter()
{
    if (m_AudioFilter == nullptr)
    {
        GameObject* gameObject = GetGameObjectPtr();
        if (s_AudioFilterFactory == nullptr || GetMethod(kAudioFilterReadMethod) == nullptr || gameObject == nullptr ||
            !gameObject->IsActiveInHierarchy())
            return nullptr;
        m_AudioFilter = s_AudioFilterFactory(*this);
        if (m_AudioFilter == nullptr)
            return nullptr;
    }
    return m_AudioFilter->GetUnit();
}

AudioKit::DSP* MonoBehaviour::GetAudioFilterDSP() const
{
    // Unlike GetOrCreateAudioFilter this makes nothing, so asking has no side effect on the
    // behaviour.
    return m_AudioFilter != nullptr ? m_AudioFilter->PeekUnit() : nullptr;
}

MonoBehaviour::~MonoBehaviour()
{
    // The filter's unit may be running on the mixer thread: it goes while the instance exists.
    m_AudioFilter.reset();
    // Called for its side effect: it frees the handle of an instance that was read but not bound,
    // which would otherwise stay alive for good.
    TakePendingInstance();
    // Goes before the instance is released, since the pending continuations name this behaviour as
    // their target.
    StopAllCoroutines();
    ReleaseMonoInstance();
    m_UpdateNode.Unlink();
    m_FixedUpdateNode.Unlink();
    m_LateUpdateNode.Unlink();
    // Records still held elsewhere (a managed Coroutine, a waiter) only lose their list links.
    while (m_ActiveCoroutines.next != &m_ActiveCoroutines)
    {
        auto* record = static_cast<CoroutineRecord*>(m_ActiveCoroutines.next);
        record->Unlink();
        record->owner = nullptr;
    }
}

void MonoBehaviour::InitializeClass()
{
    // One pair of functions serves all messages: CanHandleMessage asks whether the script has a
    // method for the ID, and HandleMessage calls it.
    GetMessageHandler().RegisterAllMessagesHandler(kClassID, &MonoBehaviour::HandleMessage,
                                                   &MonoBehaviour::CanHandleMessage);
    // GUI skins are script objects: their styles were once stored under an older name.
    if (TransferNameConversions* conversions = TransferNameConversions::Get())
        conversions->AddRenamedField("GUISkin", "customStyles", "m_CustomStyles");
    // The cast is unchecked, so only a MonoBehaviour may put its node in the render-object list,
    // as AddToManager does.
    RenderManager::SetRenderObjectCall(
        [](Behaviour& behaviour) { static_cast<MonoBehaviour&>(behaviour).CallWellKnown(kRenderObjectMethod); });
}

// The script is stored ahead of its fields because its class decides which fields follow. Reading
// returns from inside its own branch; the other directions share the last call for the script
// fields.
template <class TransferFunction> void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsReading())
    {
        // The script fields are read into the instance of the script just read. A read on the main
        // thread binds at once when the script is ready; otherwise (a loading thread, a script still
        // loading) the binding waits for AwakeFromLoad and the fields go into an instance made for
        // it. References to behaviours not bound yet are filled when this one wakes.
        ReadingThreadAttachment attachment;
        // A second read must not later fill in references collected by the first.
        m_PendingReferences.Clear();
        PendingScriptReferences::Collecting collecting(m_PendingReferences);
        // Read into a local so that SetScriptFromRead can still compare it with the script held
        // until now and choose between keeping and rebuilding the instance.
        PPtr<MonoScript> script;
        transfer.Transfer(script, "m_Script");
        transfer.Transfer(m_Name, "m_Name");
        if (!Scripting::IsCurrentThreadAttached())
        {
            // Without the runtime there is no instance to make.
            m_Script = script;
        }
        else if (CurrentThreadIsMainThread() && IsScriptReady(script))
        {
            SetScriptFromRead(script);
            TransferScriptInstanceFields(*this, transfer);
        }
        else
        {
            // Set first, because MakePendingInstance finds the class through m_Script.
            m_Script = script;
            ScriptingObjectPtr pending = MakePendingInstance();
            TransferScriptInstance(pending, pending != nullptr ? Scripting::GetClassOfObject(pending) : nullptr,
                                   transfer);
        }
        return;
    }
    else if constexpr (TransferFunction::IsRemapping())
    {
        // Works on a copy: a walk that only looks at references changes nothing, while one that
        // writes back goes through SetScript, which rebuilds the instance if the script differs.
        PPtr<MonoScript> script = m_Script;
        transfer.Transfer(script, "m_Script");
        if (transfer.IsWritingBack())
            SetScript(script);
        transfer.Transfer(m_Name, "m_Name");
    }
    else
    {
        transfer.Transfer(m_Script, "m_Script");
        transfer.Transfer(m_Name, "m_Name");
    }
    TransferScriptInstanceFields(*this, transfer);
}
TARNE_IMPLEMENT_TRANSFERS(MonoBehaviour)

void MonoBehaviour::Reset()
{
    Super::Reset();
    // The script's own Reset method is run outside play only, and only once an instance is bound.
    if (!IsWorldPlaying() && GetInstance() != nullptr)
        CallMethodByName("Reset");
}

const char* MonoBehaviour::GetName() const
{
    // Without a game object, as for a ScriptableObject, the stored m_Name is the name. The pointer
    // then lasts only until the name is changed or the behaviour goes.
    if (GetGameObjectPtr() != nullptr)
        return Super::GetName();
    return m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    if (GetGameObjectPtr() != nullptr)
        Super::SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

// Both links must agree: the behaviour holds an instance, and the native pointer in that instance
// is this behaviour. An instance whose pointer is null or names another object counts as dead.
bool MonoBehaviour::IsInstanceAlive() const
{
    ScriptingObjectPtr instance = GetInstance();
    return instance != nullptr && Scripting::GetCachedPtrOfManaged(instance) == this;
}

// Gives null without a bound instance too, so a caller that finds a method has an instance to call
// it on. Indexes below kWellKnownMethodCount are the fixed methods; message IDs follow from there.
ScriptingMethod* MonoBehaviour::GetMethod(int index) const
{
    return m_ScriptCache != nullptr && GetInstance() != nullptr ? m_ScriptCache->GetMethod(index) : nullptr;
}

ScriptingClassPtr MonoBehaviour::GetScriptClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetClass() : nullptr;
}

std::string MonoBehaviour::GetScriptClassName() const
{
    MonoScript* script = GetScript();
    return script != nullptr ? script->GetScriptClassName() : std::string();
}

std::string MonoBehaviour::GetScriptFullClassName() const
{
    MonoScript* script = GetScript();
    return script != nullptr ? script->GetScriptFullClassName() : std::string();
}

int MonoBehaviour::GetScriptKind() const
{
    // The cache kept with the bound instance goes first, so the answer fits that instance; the
    // script is asked only while nothing is bound.
    if (m_ScriptCache != nullptr)
        return m_ScriptCache->GetScriptKind();
    MonoScript* script = GetScript();
    return script != nullptr ? script->GetScriptKind() : kScriptKindUndetermined;
}

uint32_t MonoBehaviour::GetSupportedMessages()
{
    if (GetInstance() == nullptr || m_ScriptCache == nullptr)
        return 0;
    // Filled by the first call that gets past the test above and then kept, so the message names
    // have to be registered by that time.
    static const SupportedMessageIDs ids = LookUpSupportedMessageIDs();
    auto has = [this](int messageID) {
        return messageID >= 0 && m_ScriptCache->GetMethod(kWellKnownMethodCount + messageID) != nullptr;
    };
    uint32_t mask = 0;
    if (has(ids.collisionStay))
        mask |= 0x01;
    // Enter and exit share one bit. A script with only OnCollisionExit and OnAnimatorIK gives 0x02
    // | 0x80 = 0x82.
    if (has(ids.collisionEnter) || has(ids.collisionExit))
        mask |= 0x02;
    if (has(ids.willRenderObject))
        mask |= 0x10;
    if (has(ids.animatorMove))
        mask |= 0x40;
    if (has(ids.animatorIK))
        mask |= 0x80;
    return mask;
}

void MonoBehaviour::LogIfMissingWhilePlaying(bool missing)
{
    if (missing && IsWorldPlaying())
        WarningAtLine("The referenced script on this Behaviour is missing!", __LINE__, GetInstanceID());
}

// Swaps the script in a fixed order: leave the managers with the old instance, rebuild, join them
// again with the new one. With the same script nothing is rebuilt, and an instance passed in is
// not used.
void MonoBehaviour::SetScript(const PPtr<MonoScript>& script, ScriptingObjectPtr instance)
{
    if (script == m_Script)
    {
        LogIfMissingWhilePlaying(script.GetInstanceID() == 0);
        return;
    }
    m_Script = script;
    const int id = GetInstanceID();
    if (IsAddedToManager())
        RemoveFromManager();
    // Leaving the managers runs the old script's disable methods, which may destroy this
    // behaviour; the ID was taken beforehand for this test.
    if (Object::FindLoadedObject(id) != this)
        return;
    RebuildMonoInstance(instance);
    if (IsAddedToManager())
        AddToManager();
}

void MonoBehaviour::SetScriptFromRead(const PPtr<MonoScript>& script)
{
    // The values are then read over the instance that exists, so managed references to it stay
    // valid.
    if (script == m_Script && GetInstance() != nullptr)
        return;
    // A registered behaviour goes through SetScript, because it may have to leave and rejoin its
    // managers around the change.
    if (script != m_Script && Object::FindLoadedObject(GetInstanceID()) == this)
    {
        SetScript(script);
        return;
    }
    // Not registered (read into an object of no manager), or the script is the same.
    m_Script = script;
    RebuildMonoInstance(nullptr);
}

// Makes an instance that is not bound to this behaviour and keeps it in m_PendingInstance for the
// read to fill. It replaces any earlier pending one. Null means there is no class to make: the
// script is missing, or its class is neither a behaviour nor a ScriptableObject, or is abstract.
ScriptingObjectPtr MonoBehaviour::MakePendingInstance()
{
    TakePendingInstance();
    // Loaded on this thread when it is not loaded yet.
    auto* script = dynamic_pptr_cast<MonoScript>(Object::FindObjectNoLoadThreaded(m_Script.GetInstanceID()));
    if (script == nullptr)
        return nullptr;
    ScriptingClassPtr klass = nullptr;
    if (MonoScriptCache* cache = script->GetScriptCache())
    {
        const int kind = cache->GetScriptKind();
        if (kind != kScriptKindBehaviour && kind != kScriptKindScriptableObject)
            return nullptr;
        klass = cache->GetClass();
    }
    else if (MonoManager* manager = GetMonoManagerPtr())
    {
        // A script read on this thread too has no cache before it wakes: its class by name.
        klass = manager->GetClassFromAssembly(script->GetScriptClassName().c_str(), script->GetNameSpace().c_str(),
                                              script->GetAssemblyName().c_str());
        auto derives = [klass](CommonScriptingClass base) {
            ScriptingClassPtr baseClass = Scripting::GetCommonClass(base);
            return baseClass != nullptr && Scripting::IsSubclassOf(klass, baseClass);
        };
        constexpr uint32_t kAbstractType = 0x80;
        // The null test must come first: derives passes klass on without checking it.
        if (klass == nullptr || (mono_class_get_flags(klass) & kAbstractType) != 0 ||
            !(derives(kCommonMonoBehaviour) || derives(kCommonScriptableObject)))
            return nullptr;
    }
    // Still null when the script has no cache and there is no manager to ask for the class by
    // name.
    if (klass == nullptr)
        return nullptr;
    ScriptingObjectPtr instance = Scripting::NewObject(klass);
    if (instance == nullptr)
        return nullptr;
    ScriptingExceptionPtr exception = nullptr;
    // Saved and put back because a constructor may lead to another pending instance on the same
    // thread; after the inner one the outer instance is again the one under construction.
    ScriptingObjectPtr outer = t_ConstructingPendingInstance;
    t_ConstructingPendingInstance = instance;
    Scripting::RunDefaultConstructor(instance, &exception);
    t_ConstructingPendingInstance = outer;
    // A constructor that throws is logged, but its instance is kept, so the stored fields can
    // still be read into it.
    if (exception != nullptr)
        Scripting::LogException(exception, GetInstanceID(), std::string());
    // From here the handle keeps the instance alive after this call returns; TakePendingInstance
    // frees it.
    m_PendingInstance = Scripting::NewGCHandle(instance);
    return instance;
}

void MonoBehaviour::BindPendingInstance()
{
    // If the script is not ready the pending instance stays where it is, and a later call or
    // AwakeFromLoad can bind it. An instance already bound is not replaced.
    if (m_PendingInstance != 0 && GetInstance() == nullptr && IsScriptReady(m_Script))
        RebuildMonoInstance(TakePendingInstance());
}

// Hands the instance over and frees its handle, so a second call gives null. After that only the
// caller's pointer holds the object: it has to be bound at once or it may be collected.
ScriptingObjectPtr MonoBehaviour::TakePendingInstance()
{
    if (m_PendingInstance == 0)
        return nullptr;
    ScriptingObjectPtr instance = Scripting::GetGCHandleTarget(m_PendingInstance);
    Scripting::FreeGCHandle(m_PendingInstance);
    m_PendingInstance = 0;
    return instance;
}

// Update slots go first, while the instance and the cache still exist. The cache reference given
// back here is the one RebuildMonoInstance took; afterwards GetMethod gives null for every index.
void MonoBehaviour::ReleaseMonoInstance()
{
    ScriptUpdateDispatch::ReleaseSlots(m_UpdateSlots);
    if (GetInstance() != nullptr)
        Object::SetCachedScriptingObject(this, nullptr);
    if (m_ScriptCache != nullptr)
    {
        m_ScriptCache->Release();
        m_ScriptCache = nullptr;
    }
}

// Drops the current instance, then binds the one passed in or makes a new one. On an early return
// the behaviour is left with neither instance nor cache, which the rest of the class treats as a
// behaviour without a script.
void MonoBehaviour::RebuildMonoInstance(ScriptingObjectPtr instance)
{
    ReleaseMonoInstance();
    MonoScript* script = GetScript();
    MonoScriptCache* cache = script != nullptr ? script->GetScriptCache() : nullptr;
    const int kind = cache != nullptr ? cache->GetScriptKind() : kScriptKindUndetermined;
    const int id = GetInstanceID();
    // During play each unusable script is explained by a warning; outside play the same cases end
    // quietly in the other branch.
    if (IsWorldPlaying())
    {
        if (script == nullptr)
        {
            LogIfMissingWhilePlaying(true);
            return;
        }
        const std::string className = script->GetScriptClassName();
        switch (kind)
        {
        case kScriptKindBehaviour:
        case kScriptKindScriptableObject:
            break;
        case kScriptKindAbstract:
            WarningAtLine(Format("The class in script file named '%s' is abstract. Change script to be not abstract!",
                                 className.c_str()),
                          __LINE__, id);
            return;
        case kScriptKindClassNotFound:
            WarningAtLine(
                Format("The class defined in script file named '%s' does not match the file name!", script->GetName()),
                __LINE__, id);
            return;
        case kScriptKindNotDerived:
            WarningAtLine(Format("The class defined in the script file named '%s' is not derived from MonoBehaviour or "
                                 "ScriptableObject!",
                                 script->GetName()),
                          __LINE__, id);
            return;
        case kScriptKindUndetermined:
            WarningAtLine(Format("The class in script file named '%s' is not yet initialized!", className.c_str()),
                          __LINE__, id);
            return;
        default:
            return;
        }
    }
    else if (kind != kScriptKindBehaviour && kind != kScriptKindScriptableObject)
        return;

    // The cache is not null here: without one the kind is kScriptKindUndetermined, and both
    // branches above have returned for it. The reference is held until ReleaseMonoInstance, or
    // given back below when no object can be made.
    cache->Retain();
    m_ScriptCache = cache;
    // Only bound, not constructed: for a pending instance MakePendingInstance has already run the
    // constructor, and a second run would overwrite the fields that were read.
    if (instance != nullptr)
    {
        Scripting::BindManagedObject(instance, this);
        return;
    }
    ScriptingObjectPtr created = Scripting::NewObject(cache->GetClass());
    if (created == nullptr)
    {
        if (IsWorldPlaying())
            WarningAtLine(Format("The script behaviour '%s' could not be instantiated!",
                                 Scripting::GetClassName(cache->GetClass())),
                          __LINE__, id);
        // Undoes the Retain above, so a failed creation leaves no cache without an instance.
        m_ScriptCache->Release();
        m_ScriptCache = nullptr;
        return;
    }
    // Bound before the constructor runs, so code in the constructor already finds the native
    // object. A constructor that throws is logged and the instance stays bound.
    Scripting::BindManagedObject(created, this);
    ScriptingExceptionPtr exception = nullptr;
    Scripting::RunDefaultConstructor(created, &exception);
    if (exception != nullptr)
        Scripting::LogException(exception, id, std::string());
}

// Returns whether the behaviour can still be used, not whether a method ran: a script without the
// method gives true as long as its instance is alive. On false the caller must return without
// touching a member.
bool MonoBehaviour::CallWellKnown(int methodIndex)
{
    ScriptingMethod* method = GetMethod(methodIndex);
    if (method == nullptr)
        return IsInstanceAlive();
    const int id = GetInstanceID();
    CallMethodInactive(method);
    // The this pointer is only compared here, since the behaviour may have been destroyed during
    // the call.
    return FindAliveMonoBehaviour(id) == this;
}

// Finishes a load on the way to a running script: bind the instance, fill the references held
// back, refresh the game object's message mask, validate, then awake. Each script call may end the
// object, so a failed check returns at once.
void MonoBehaviour::AwakeFromLoad(int awakeMode)
{
    const int id = GetInstanceID();
    // The instance a loading thread read the script fields into.
    if (m_PendingInstance != 0)
    {
        ScriptingObjectPtr pending = TakePendingInstance();
        // When an instance was bound in the meantime the pending one is dropped, together with the
        // values read into it.
        if (GetInstance() == nullptr)
            RebuildMonoInstance(pending);
    }
    else if (GetInstance() == nullptr && m_ScriptCache == nullptr && m_Script.GetInstanceID() != 0)
    {
        // The script is known but was not ready, or the runtime was absent, when the fields were
        // read; this is the next attempt to make the instance.
        RebuildMonoInstance(nullptr);
    }
    if (GetInstance() != nullptr)
    {
        m_PendingReferences.Resolve();
        if (Object::FindLoadedObject(id) != this)
            return;
    }
    else
    {
        // There is no instance whose fields could take the references.
        m_PendingReferences.Clear();
    }
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->UpdateSupportedMessages();
    if (GetInstance() == nullptr)
    {
        Super::AwakeFromLoad(awakeMode);
        return;
    }
    const int kind = GetScriptKind();
    // Objects made by scripts do validate, since 4 & 2 is 0. A behaviour must also have a game
    // object by now; a ScriptableObject has none and is validated without it.
    if (!(awakeMode & kAwakeSkipsValidate) && GetMethod(kValidateMethod) != nullptr &&
        (kind != kScriptKindBehaviour || GetGameObjectPtr() != nullptr))
        if (!CallWellKnown(kValidateMethod))
            return;
    // The awake method is not called here for an enabled, active behaviour. AddToManager calls it
    // while m_DidAwake is false, after the update lists are joined.
    if (GetEnabled() && IsActive())
    {
        Super::AwakeFromLoad(awakeMode);
        return;
    }
    // Covers a disabled behaviour on an active object, which is awakened but not enabled, and a
    // ScriptableObject, which gets its enable method directly afterwards.
    if (!m_DidAwake && (IsActive() || kind == kScriptKindScriptableObject))
    {
        // Set before the call, so a nested load or enable during the awake method does not run it
        // twice.
        m_DidAwake = true;
        if (!CallWellKnown(kAwakeMethod))
            return;
        if (kind == kScriptKindScriptableObject && !CallWellKnown(kEnableMethod))
            return;
    }
    if (Object::FindLoadedObject(id) == this)
        Super::AwakeFromLoad(awakeMode);
}

// Joins just the lists for methods the script defines, so a script without an update method costs
// nothing in that pass. The script's execution order applies to all three update lists; without a
// script it is 0.
void MonoBehaviour::AddToUpdateLists()
{
    MonoScript* script = GetScript();
    const int order = script != nullptr ? script->GetExecutionOrder() : 0;
    if (GetMethod(kUpdateMethod) != nullptr)
        if (BaseBehaviourManager* manager = GetBehaviourManager())
            manager->AddBehaviour(m_UpdateNode, order);
    if (GetMethod(kFixedUpdateMethod) != nullptr)
        if (BaseBehaviourManager* manager = GetFixedBehaviourManager())
            manager->AddBehaviour(m_FixedUpdateNode, order);
    if (GetMethod(kLateUpdateMethod) != nullptr)
        if (BaseBehaviourManager* manager = GetLateBehaviourManager())
            manager->AddBehaviour(m_LateUpdateNode, order);
    if (GetMethod(kGUIMethod) != nullptr)
        if (GUIManager* gui = GetGUIManager())
            gui->AddGUIBehaviour(*this);
}

// Registers first and calls script code last, so whatever the awake or enable method changes, such
// as disabling the behaviour, finds the registrations in place and RemoveFromManager can undo
// them.
void MonoBehaviour::AddToManager()
{
    if (GetInstance() == nullptr)
        return;
    // The delayed call is for scripts that no update reaches first. If an update or GUI call comes
    // earlier, StartCheck has set m_DidStart and the delayed call does nothing.
    if (GetMethod(kStartMethod) != nullptr || GetMethod(kMainMethod) != nullptr)
        if (DelayedCallManager* calls = GetDelayedCallManager())
            calls->CallDelayed(&MonoBehaviour::DelayedStartCall, this, kStartCallTime, nullptr, 0.0f, nullptr,
                               kStartCallMode);
    AddToUpdateLists();
    if (GetMethod(kRenderObjectMethod) != nullptr)
        if (RenderManager* renderManager = GetRenderManagerPtr())
            renderManager->AddOnRenderObject(m_RenderObjectNode);
    if (!m_DidAwake)
    {
        m_DidAwake = true;
        // The awake method may have disabled the behaviour; its enable method must then not
        // follow.
        if (!CallWellKnown(kAwakeMethod) || !IsAddedToManager())
            return;
    }
    if (IsActive() && !CallWellKnown(kEnableMethod))
        return;
    // The enable method may also have switched the behaviour off. Adding the filters now would
    // leave them behind on a disabled behaviour, because RemoveFromManager has already run.
    if (!GetEnabled() || !IsAddedToManager())
        return;
    EnableImageEffectAndAudioFilter();
}

Camera* MonoBehaviour::GetImageFilterCamera()
{
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr || GetMethod(kRenderImageMethod) == nullptr)
        return nullptr;
    Component* component = go->QueryComponentByClassID(Camera::kClassID);
    // Compares the exact class ID, so a component of a class derived from Camera is not taken and
    // the static cast is exact.
    return component != nullptr && component->GetClassIDVirtual() == Camera::kClassID ? static_cast<Camera*>(component)
                                                                                      : nullptr;
}

// Built afresh both to add and to remove the filter, so two calls for the same behaviour have to
// describe the same filter. The two flags come from attributes on the script's render method.
ImageFilter MonoBehaviour::MakeImageFilter() const
{
    ImageFilter filter;
    filter.component = const_cast<MonoBehaviour*>(this);
    filter.render = &MonoBehaviour::RenderImageFilter;
    const ScriptingMethod* method = GetMethod(kRenderImageMethod);
    const auto carries = [method](CommonScriptingClass attribute) {
        // An attribute class that was not found counts as not carried.
        ScriptingClassPtr klass = Common(attribute);
        return method != nullptr && klass != nullptr && Scripting::MethodHasAttribute(method, klass);
    };
    filter.afterOpaque = carries(kCommonImageEffectOpaque);
    filter.transformsToLDR = carries(kCommonImageEffectTransformsToLDR);
    return filter;
}

void MonoBehaviour::EnableImageEffectAndAudioFilter()
{
    if (Camera* camera = GetImageFilterCamera())
        camera->AddImageFilter(MakeImageFilter());
    // A unit that is not null implies that m_AudioFilter is set, so the next line can follow it.
    if (GetOrCreateAudioFilter() != nullptr)
        m_AudioFilter->OnOwnerEnabled();
}

void MonoBehaviour::RenderImageFilter(Component* component, RenderTexture* source, RenderTexture* destination)
{
    auto* behaviour = static_cast<MonoBehaviour*>(component);
    // A false result from StartCheck means the start methods ended the behaviour, so no member is
    // read after it.
    if (behaviour->GetInstance() == nullptr || !behaviour->StartCheck())
        return;
    // Looked up after StartCheck, because a start method may have changed the script and with it
    // the method.
    ScriptingMethod* method = behaviour->GetMethod(kRenderImageMethod);
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.object = behaviour->GetInstance();
    invocation.logContextInstanceID = behaviour->GetInstanceID();
    invocation.Arguments().AddObject(Scripting::GetOrCreateManagedObject(source));
    invocation.Arguments().AddObject(Scripting::GetOrCreateManagedObject(destination));
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

// Takes the behaviour out of every list before any script code runs, so a disable method cannot be
// interrupted by an update of the same behaviour through those lists.
void MonoBehaviour::RemoveFromManager()
{
    m_UpdateNode.Unlink();
    m_FixedUpdateNode.Unlink();
    m_LateUpdateNode.Unlink();
    m_RenderObjectNode.RemoveFromList();
    if (GetGUINode().IsInList())
        if (GUIManager* gui = GetGUIManager())
            gui->RemoveGUIBehaviour(*this);
    // The filter is silenced, not destroyed, so EnableImageEffectAndAudioFilter can use the same
    // one again.
    if (m_AudioFilter != nullptr)
        m_AudioFilter->SetBypass(true);
    if (!IsInstanceAlive())
        return;
    if (Camera* camera = GetImageFilterCamera())
        camera->RemoveImageFilter(MakeImageFilter());
    // A script that was not awakened gets no disable call. After a false result the behaviour may
    // be gone, so the cancelling below is skipped.
    if (m_DidAwake && (!CallWellKnown(kDisableMethod) || !CallWellKnown(kDisableInternalMethod)))
        return;
    // Withdraws a start that has not run yet; the next AddToManager schedules it again.
    if (GetMethod(kStartMethod) != nullptr || GetMethod(kMainMethod) != nullptr)
        if (DelayedCallManager* calls = GetDelayedCallManager())
            calls->CancelCallDelayed(this, &MonoBehaviour::DelayedStartCall, nullptr, nullptr);
}

void MonoBehaviour::Deactivate(int deactivateMode)
{
    // Done before the base class deactivates, and skipped for the one mode that lets coroutines
    // live on.
    if (deactivateMode != kDeactivateKeepsCoroutines)
        StopAllCoroutines();
    Super::Deactivate(deactivateMode);
}

void MonoBehaviour::WillDestroyComponent()
{
    // A destroy request made from within the disable or destroy method arrives here again; the
    // flag stops it from calling those methods a second time.
    if (m_IsDestroying)
    {
        ErrorAtLine("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour",
                    __LINE__, GetInstanceID());
        return;
    }
    m_IsDestroying = true;
    // A script that was not awakened gets no destroy call either.
    if (GetInstance() == nullptr || !m_DidAwake)
        return;
    // A ScriptableObject gets its disable calls here, ahead of the destroy method; a behaviour
    // gets them from RemoveFromManager.
    if (GetScriptKind() == kScriptKindScriptableObject &&
        (!CallWellKnown(kDisableMethod) || !CallWellKnown(kDisableInternalMethod)))
        return;
    CallWellKnown(kDestroyMethod);
}

// Tells whether the object still stands after its disable calls. Without an instance or a script
// there is nothing to call and the answer is true; for a behaviour nothing is called and only its
// instance is checked.
bool MonoBehaviour::WillUnloadScriptableObject()
{
    if (GetInstance() == nullptr || GetScript() == nullptr)
        return true;
    if (GetScriptKind() != kScriptKindScriptableObject)
        return IsInstanceAlive();
    return CallWellKnown(kDisableMethod) && CallWellKnown(kDisableInternalMethod);
}

// Runs the main method and then the start method, once in the behaviour's life. False means one of
// them ended the behaviour. Later calls return true at once without checking that it is alive.
bool MonoBehaviour::StartCheck()
{
    if (m_DidStart)
        return true;
    // Set before the calls, so a start method that sets off a GUI, image or update call does not
    // start itself again.
    m_DidStart = true;
    const int id = GetInstanceID();
    for (int index : {kMainMethod, kStartMethod})
    {
        if (ScriptingMethod* method = GetMethod(index))
        {
            // Either method may return an enumerator, which then runs as a coroutine.
            InvokeMethodOrCoroutineChecked(method, nullptr);
            if (FindAliveMonoBehaviour(id) != this)
                return false;
        }
    }
    return true;
}

void MonoBehaviour::DelayedStartCall(Object* object, void*)
{
    auto* behaviour = static_cast<MonoBehaviour*>(object);
    // The instance can have been released between scheduling and this call.
    if (behaviour->GetInstance() != nullptr)
        behaviour->StartCheck();
}

// The start methods may deactivate the behaviour or give it another script, so the method and the
// active state are looked up after StartCheck.
void MonoBehaviour::CallUpdateMethod(int methodIndex)
{
    if (GetInstance() == nullptr || !StartCheck())
        return;
    ScriptingMethod* method = GetMethod(methodIndex);
    if (method == nullptr || !IsActive())
        return;
    CallMethodInactive(method);
}

ScriptingMethod* MonoBehaviour::FindMethod(const char* name) const
{
    if (GetInstance() == nullptr || m_ScriptCache == nullptr || name == nullptr)
        return nullptr;
    return m_ScriptCache->FindMethodByName(name);
}

bool MonoBehaviour::CallMethodByName(const char* name)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    ScriptingClassPtr klass = GetScriptClass();
    if (manager == nullptr || klass == nullptr || GetInstance() == nullptr || name == nullptr)
        return false;
    // Only a method without parameters is accepted, since CallMethodInactive passes no arguments;
    // an overload that takes one is not found.
    ScriptingMethod* method = manager->GetMethodRegistry().GetMethod(klass, name, kScriptingMethodNoParameters);
    if (method == nullptr)
        return false;
    CallMethodInactive(method);
    return true;
}

ControlIDList& MonoBehaviour::GetBehaviourGUIState()
{
    // Made on first use, so a behaviour that draws no GUI carries no list. The list then stays
    // with the behaviour, and its control IDs persist from one GUI event to the next.
    if (m_GUIState == nullptr)
        m_GUIState = std::make_unique<ControlIDList>();
    return *m_GUIState;
}

namespace
{
void MakeScriptMasterEventCurrent()
{
    ScriptingMethod* method = Scripting::GetCommonMethod(kCommonMakeMasterEventCurrent);
    if (method == nullptr)
        return;
    ScriptingExceptionPtr exception = nullptr;
    Scripting::InvokeStaticMethod(method->method, nullptr, &exception);
    if (exception != nullptr)
        Scripting::LogException(exception, 0, std::string());
}
} // namespace

// Asks managed code whether the exception is one it uses to leave a GUI call early. If the
// question itself throws or gives no answer, the exception counts as a real error.
bool IsAcceptedGUIExit(ScriptingExceptionPtr exception)
{
    void* pointers[1] = {exception};
    ScriptingExceptionPtr secondary = nullptr;
    ScriptingObjectPtr accepted =
        Scripting::CallStaticMethodByClassName("GUIUtility", "EndGUIFromException", pointers, &secondary);
    return secondary == nullptr && accepted != nullptr &&
           *static_cast<const MonoBoolean*>(mono_object_unbox(reinterpret_cast<MonoObject*>(accepted))) != 0;
}

void InstallScriptGUIEventHook(bool install)
{
    SetGUIMakeMasterEventCurrentHook(install ? &MakeScriptMasterEventCurrent : nullptr);
}

// Returns true when the script used the current event. Begin, the script's method and end run in
// sequence, with one exception variable carrying the first failure past the remaining steps to the
// clean-up at the end.
bool MonoBehaviour::DoGUI(int layoutMode, int skinMode)
{
    ScriptingMethod* onGUI = GetMethod(kGUIMethod);
    if (GetInstance() == nullptr || onGUI == nullptr)
        return false;
    const int id = GetInstanceID();
    // The second test is needed as StartCheck returns true without a look at the instance once the
    // start has run.
    if (!StartCheck() || FindAliveMonoBehaviour(id) != this)
        return false;
    GUIState& state = GetGUIState();
    InputEvent& event = state.GetCurrentEvent();
    BeginBehaviourGUI(state, GetBehaviourGUIState());

    // The managed method takes the skin mode, the ID and the layout mode, an order different from
    // this function's parameters. The runtime receives pointers to the values, so the array must
    // outlive the call.
    int beginArguments[3] = {skinMode, id, layoutMode};
    void* beginPointers[3] = {&beginArguments[0], &beginArguments[1], &beginArguments[2]};
    ScriptingExceptionPtr exception = nullptr;
    if (ScriptingMethod* begin = Scripting::GetCommonMethod(kCommonBeginGUI))
        Scripting::InvokeStaticMethod(begin->method, beginPointers, &exception);
    if (exception == nullptr)
    {
        MonoObject* thrown = nullptr;
        if (Scripting::CheckCurrentThreadAttached())
            mono_runtime_invoke(onGUI->method, GetInstance(), nullptr, &thrown);
        exception = reinterpret_cast<ScriptingExceptionPtr>(thrown);
    }
    if (exception == nullptr)
    {
        void* endPointers[1] = {&layoutMode};
        if (ScriptingMethod* end = Scripting::GetCommonMethod(kCommonEndGUI))
            Scripting::InvokeStaticMethod(end->method, endPointers, &exception);
    }
    if (exception == nullptr)
    {
        EndBehaviourGUI(state);
        return event.type == InputEvent::kUsed;
    }
    // Asked for every exception, accepted or not, before the native GUI state is closed below.
    const bool accepted = IsAcceptedGUIExit(exception);
    // EndBehaviourGUI expects a regular end. After an exception the script may have left clip
    // groups open, so the clip stack and the state are closed separately, and for accepted exits
    // too.
    state.m_ClipStack.EndThroughException();
    state.EndOnGUI();
    if (accepted)
        return event.type == InputEvent::kUsed;
    Scripting::LogException(exception, id, std::string());
    return false;
}

void MonoBehaviour::CallMethodInactive(ScriptingMethod* method)
{
    // Does not test whether the behaviour is active or enabled; callers do so where it matters.
    // The ID is passed by value, so it stays usable if the call destroys the behaviour.
    Scripting::CallVoidMethodFast(method, GetInstance(), GetInstanceID());
}

// Calls a method with at most one argument, converting a number where the parameter needs it. Null
// with no exception can mean a void method, a null result, a wrong argument count that was logged,
// or a thread without the runtime, so it does not prove that the method ran.
ScriptingObjectPtr MonoBehaviour::InvokeMethodChecked(ScriptingMethod* method, ScriptingObjectPtr argument,
                                                      ScriptingExceptionPtr* exception)
{
    *exception = nullptr;
    ScriptingObjectPtr instance = method->instance ? GetInstance() : nullptr;
    MonoObject* thrown = nullptr;
    const int parameters = Scripting::GetParameterCount(method);
    // An argument passed to a method without parameters is ignored.
    if (parameters == 0)
    {
        if (!Scripting::CheckCurrentThreadAttached())
            return nullptr;
        MonoObject* result = mono_runtime_invoke(method->method, instance, nullptr, &thrown);
        *exception = reinterpret_cast<ScriptingExceptionPtr>(thrown);
        return thrown != nullptr ? nullptr : result;
    }
    // One argument is all this path can supply: a method with two or more parameters fails even
    // when an argument is given, and a method with one fails without it.
    if (parameters >= 2 || argument == nullptr)
    {
        const char* name = Scripting::GetMethodName(method);
        std::string message = Format("Failed to call function %s of class %s\n", name, GetScriptClassName().c_str());
        message +=
            argument == nullptr
                ? Format("Calling function %s with no parameters but the function requires %d.", name, parameters)
                : Format("Calling function %s with 1 parameter but the function requires %d.", name, parameters);
        ErrorAtLine(message, __LINE__, GetInstanceID());
        return nullptr;
    }

    ScriptingClassPtr parameter = Scripting::GetFirstParameterClass(method);
    ScriptingClassPtr argumentClass = mono_object_get_class(argument);
    const int parameterCode = TypeCodeOfClass(parameter);
    const int argumentCode = TypeCodeOfClass(argumentClass);
    void* value = nullptr;
    // Declared out here because value may point at one of them until the call is made.
    int32_t intValue = 0;
    float floatValue = 0.0f;
    double doubleValue = 0.0;
    const bool numericArgument =
        argumentCode == MONO_TYPE_I4 || argumentCode == MONO_TYPE_R4 || argumentCode == MONO_TYPE_R8;
    // The runtime takes a pointer to the data for a value type and the object itself for a
    // reference type, hence the unboxing in some branches. Numbers convert among int, float and
    // double only: a boxed 2.7f for an int parameter gives 2, and a boxed 3 for a float parameter
    // gives 3.0f.
    if (IsPrimitiveTypeCode(parameterCode) && parameterCode == argumentCode)
        value = mono_object_unbox(argument);
    else if (parameterCode == MONO_TYPE_I4 && (argumentCode == MONO_TYPE_R4 || argumentCode == MONO_TYPE_R8))
    {
        intValue = TruncateToInt(BoxedNumber(argument, argumentCode));
        value = &intValue;
    }
    else if (parameterCode == MONO_TYPE_R4 && numericArgument)
    {
        floatValue = static_cast<float>(BoxedNumber(argument, argumentCode));
        value = &floatValue;
    }
    else if (parameterCode == MONO_TYPE_R8 && numericArgument)
    {
        doubleValue = BoxedNumber(argument, argumentCode);
        value = &doubleValue;
    }
    else if (parameterCode == MONO_TYPE_STRING && argumentCode == MONO_TYPE_STRING)
        value = argument;
    else if (parameterCode == MONO_TYPE_VALUETYPE && argumentClass == parameter)
        value = mono_object_unbox(argument);
    else if (parameterCode == MONO_TYPE_CLASS && mono_class_is_subclass_of(argumentClass, parameter, false))
        value = argument;
    else if (parameterCode == MONO_TYPE_OBJECT)
        value = argument;

    if (!Scripting::CheckCurrentThreadAttached())
        return nullptr;
    if (value != nullptr)
    {
        void* arguments[] = {value};
        MonoObject* result = mono_runtime_invoke(method->method, instance, arguments, &thrown);
        *exception = reinterpret_cast<ScriptingExceptionPtr>(thrown);
        return thrown != nullptr ? nullptr : result;
    }
    // No direct conversion: the runtime's reflection applies its own.
    ScriptingMethod* invokeMember = Scripting::GetCommonMethod(kCommonInvokeMember);
    if (invokeMember == nullptr)
        return nullptr;
    // Goes by the method's name, so the runtime picks the match for the argument itself.
    void* arguments[] = {GetInstance(), MonoStringNew(Scripting::GetMethodName(method)), argument};
    MonoObject* result = mono_runtime_invoke(invokeMember->method, nullptr, arguments, &thrown);
    *exception = reinterpret_cast<ScriptingExceptionPtr>(thrown);
    return thrown != nullptr ? nullptr : result;
}

// Gives the coroutine the call started, or null if it started none: the method threw, returned
// nothing, is not a coroutine, or ended the behaviour that would own it. Null is therefore not an
// error by itself.
CoroutineRecord* MonoBehaviour::InvokeMethodOrCoroutineChecked(ScriptingMethod* method, ScriptingObjectPtr argument)
{
    const int id = GetInstanceID();
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = InvokeMethodChecked(method, argument, &exception);
    if (exception != nullptr)
    {
        Scripting::LogException(exception, id, std::string());
        return nullptr;
    }
    if (result == nullptr || FindAliveMonoBehaviour(id) != this)
        return nullptr;
    return TryCreateAndRunCoroutine(method, result);
}

CoroutineRecord* MonoBehaviour::TryCreateAndRunCoroutine(ScriptingMethod* method, ScriptingObjectPtr result)
{
    ScriptingClassPtr enumerator = Common(kCommonIEnumerator);
    // The declared return type must be exactly IEnumerator. A method declared to return object or
    // a generic enumerator starts nothing, even if the object it returns could be run.
    if (enumerator == nullptr || Scripting::GetReturnClass(method) != enumerator)
        return nullptr;
    return CreateCoroutine(*this, result, method);
}

bool MonoBehaviour::CanHandleMessage(Object* receiver, int messageID)
{
    auto* behaviour = static_cast<MonoBehaviour*>(receiver);
    // Message methods sit after the well-known ones in the cache: message 3 is at
    // kWellKnownMethodCount + 3.
    return behaviour->GetMethod(kWellKnownMethodCount + messageID) != nullptr;
}

void MonoBehaviour::HandleMessage(Object* receiver, int messageID, MessageData& data)
{
    auto* behaviour = static_cast<MonoBehaviour*>(receiver);
    ScriptingMethod* method = behaviour->GetMethod(kWellKnownMethodCount + messageID);
    if (method == nullptr)
        return;
    // Messages reach disabled behaviours as well, unless the message's options exclude them.
    if (!behaviour->GetEnabled() &&
        (GetMessageHandler().GetMessage(messageID).options & MessageIdentifier::kDontSendToDisabled))
        return;
    const int id = behaviour->GetInstanceID();
    ScriptingInvocation invocation(method);
    invocation.object = behaviour->GetInstance();
    invocation.logContextInstanceID = id;
    ScriptingArguments& arguments = invocation.Arguments();
    switch (data.type)
    {
    case kMessageNoData:
        break;
    case kMessageInt:
        arguments.AddInt(data.GetInt());
        break;
    case kMessageBool:
        arguments.AddBoolean(data.data != 0);
        break;
    case kMessageFloat: {
        // The float travels as its bit pattern in the low 32 bits, so it is copied, not converted:
        // 0x3F800000 arrives as 1.0f.
        const uint32_t bits = static_cast<uint32_t>(data.data);
        float value;
        std::memcpy(&value, &bits, sizeof(value));
        arguments.AddFloat(value);
        break;
    }
    case kMessageControllerColliderHit: {
        auto* object = static_cast<ScriptingObjectPtr>(data.scriptParameter);
        ScriptingClassPtr parameter = Scripting::GetFirstParameterClass(method);
        // The parameter type is the script's choice, so the object is checked before the call. The
        // last argument also accepts an interface that the object's class implements. A null
        // object skips the check.
        if (object != nullptr && parameter != nullptr &&
            !mono_class_is_subclass_of(mono_object_get_class(object), parameter, true))
        {
            ErrorAtLine(Format("%s couldn't be called because the expected parameter %s doesn't match %s.",
                               Scripting::GetMethodName(method), Scripting::GetClassName(parameter),
                               Scripting::GetClassName(mono_object_get_class(object))),
                        __LINE__, id);
            return;
        }
        arguments.AddObject(object);
        break;
    }
    case kMessageCollision:
        // The data is the address of a native report here, and a managed collision is built from
        // it for this call.
        arguments.AddObject(ConvertContactReportToCollision(*reinterpret_cast<const ContactReport*>(data.data)));
        break;
    default:
        arguments.AddObject(Scripting::GetOrCreateManagedObject(data.GetObject()));
        break;
    }
    // Scripts may declare a message method without its parameter; the argument added above is then
    // dropped so that the counts agree.
    if (Scripting::GetParameterCount(method) == 0)
        arguments.TruncateTo(0);
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = invocation.Invoke(&exception);
    // A message method may itself be a coroutine, and it is started only if the behaviour survived
    // the call.
    if (exception == nullptr && result != nullptr && FindAliveMonoBehaviour(id) == behaviour)
        behaviour->TryCreateAndRunCoroutine(method, result);
}

ScriptingObjectPtr MonoBehaviour::StartCoroutineFromEnumerator(ScriptingObjectPtr enumerator)
{
    if (!IsActive())
    {
        ErrorAtLine(Format("Coroutine couldn't be started because the the game object '%s' is inactive!", GetName()),
                    __LINE__, GetInstanceID());
        return nullptr;
    }
    // No method is known here, only the enumerator, so the record is made without one.
    return CreateManagedCoroutine(CreateCoroutine(*this, enumerator, nullptr));
}

ScriptingObjectPtr MonoBehaviour::StartCoroutineManaged(const char* name, ScriptingObjectPtr argument)
{
    // The inner call gives null when nothing was started, and that null is passed on.
    return CreateManagedCoroutine(StartCoroutineByName(name, argument));
}

CoroutineRecord* MonoBehaviour::StartCoroutineByName(const char* name, ScriptingObjectPtr argument)
{
    if (!IsActive())
    {
        ErrorAtLine(
            Format("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!", name, GetName()),
            __LINE__, GetInstanceID());
        return nullptr;
    }
    ScriptingMethod* method = FindMethod(name);
    if (method == nullptr)
    {
        ErrorAtLine(Format("Coroutine '%s' couldn't be started!", name), __LINE__, GetInstanceID());
        return nullptr;
    }
    // A method that is not a coroutine is still run, but gives null.
    return InvokeMethodOrCoroutineChecked(method, argument);
}

void MonoBehaviour::StopCoroutine(const char* name)
{
    DelayedCallManager* calls = GetDelayedCallManager();
    if (calls == nullptr || name == nullptr)
        return;
    // Works on this behaviour's pending continuations: each one's call data is its coroutine
    // record, and the name travels as the cancel data. The const cast only satisfies the untyped
    // parameter; the comparison does not write to the name.
    calls->CancelCallDelayed(
        this, &ContinueCoroutine,
        [](void* callData, void* cancelData) {
            return static_cast<CoroutineRecord*>(callData)->MatchesMethodName(static_cast<const char*>(cancelData));
        },
        const_cast<char*>(name));
}

void MonoBehaviour::StopAllCoroutines()
{
    if (m_ActiveCoroutines.next == &m_ActiveCoroutines)
        return;
    // Pending continuations and downloads are cancelled first; the loop below then handles what is
    // still linked, such as coroutines waiting for another coroutine or for an operation.
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->CancelCallDelayed(this, &ContinueCoroutine, nullptr, nullptr);
    if (const DownloadWaitHooks* downloads = GetDownloadWaitHooks())
        downloads->cancel(*this);
    // Starts from the head each time instead of stepping on, because a record may be freed within
    // the loop body.
    while (m_ActiveCoroutines.next != &m_ActiveCoroutines)
    {
        auto* record = static_cast<CoroutineRecord*>(m_ActiveCoroutines.next);
        // Unlinked before anything else, so each turn shortens the list and the loop ends.
        record->Unlink();
        record->owner = nullptr;
        if (CoroutineRecord* awaited = record->waitingFor)
        {
            // The link is cut on both sides, so the awaited coroutine, which may go on running,
            // does not resume this one when it finishes.
            awaited->waiter = nullptr;
            record->waitingFor = nullptr;
            // Gives back the reference the wait held. The record may be gone after this, so it is
            // not used again.
            CoroutineRecord::Release(record);
        }
        else if (record->operation != nullptr)
            record->operation->CleanupCoroutine(); // its clean-up gives back the wait's reference
    }
}
} // namespace Tarne
