#pragma once
// The engine component that carries a managed script object. It binds to a MonoScript, owns the
// script instance (its managed wrapper) and a counted reference to the script's method cache,
// joins the behaviour managers for the methods the script has while it is enabled on an active
// game object, and calls the well-known script methods at the points of its life cycle. Scripts
// derived from ScriptableObject live in the same class without a game object.
//
// "Alive" below means: the behaviour still exists and its wrapper still points at it. A script
// call may destroy the behaviour, so every sequence of calls re-checks by instance id after each
// call and never touches `this` once it is gone. Main thread only.
#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Utilities/IntrusiveList.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/PendingScriptReferences.h"
#include "Runtime/Mono/ScriptUpdateDispatch.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <memory>
#include <string>

namespace AudioKit
{
class DSP;
}

namespace Tarne
{
class Camera;
class RenderTexture;
struct CoroutineRecord;
struct ImageFilter;
struct ScriptingMethod;
class MonoBehaviour;

// The audio side's filter of a behaviour whose script reads audio blocks. The audio classes
// install the factory (scripts come before audio); without one no behaviour gets a filter.
class MonoBehaviourAudioFilter
{
public:
    virtual ~MonoBehaviourAudioFilter() = default;
    // The filter's kit unit, made when missing; null when the kit refused it.
    virtual AudioKit::DSP* GetUnit() = 0;
    virtual AudioKit::DSP* PeekUnit() const = 0;
    virtual void SetBypass(bool bypass) = 0;
    // The behaviour was enabled: the unit runs, and joins the chain of its object's audio
    // component when that component looked for filters before this one existed.
    virtual void OnOwnerEnabled() = 0;
};
using MonoBehaviourAudioFilterFactory = std::unique_ptr<MonoBehaviourAudioFilter> (*)(MonoBehaviour& owner);
void SetMonoBehaviourAudioFilterFactory(MonoBehaviourAudioFilterFactory factory);

// Links of a record in its owner's list of active coroutines; unlinked while both are null. The
// owner's head is a sentinel linked to itself when the list is empty.
struct CoroutineListNode
{
    CoroutineListNode* previous = nullptr;
    CoroutineListNode* next = nullptr;

    bool IsInList() const { return previous != nullptr; }
    void Unlink()
    {
        if (previous == nullptr)
            return;
        previous->next = next;
        next->previous = previous;
        previous = next = nullptr;
    }
};

class MonoBehaviour : public Behaviour, public GUIBehaviour
{
public:
    static constexpr std::string_view kClassName = "MonoBehaviour";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Behaviour;

    MonoBehaviour(MemLabelId memLabel, ObjectCreationMode mode);
    ~MonoBehaviour() override;
    int GetClassIDVirtual() const override { return kClassID; }
    bool IsScriptBacked() const override { return true; }

    // Registers the engine-message handler pair for the class.
    static void InitializeClass();
    static void CleanupClass() {}

    // The Behaviour's fields, the script reference, the own name, then the script instance's
    // fields.
    TARNE_DECLARE_TRANSFERS();

    void AwakeFromLoad(int awakeMode) override;
    void Reset() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    uint32_t GetSupportedMessages() override;
    void WillDestroyComponent() override;
    // Before the unused-asset collection deletes it: a ScriptableObject's OnDisable and
    // OnDisableINTERNAL. Answers whether the instance is still alive (true without instance or
    // script); `this` may be gone when it answers false.
    bool WillUnloadScriptableObject();
    void Deactivate(int deactivateMode) override;
    void Update() override { CallUpdateMethod(kUpdateMethod); }
    void FixedUpdate() override { CallUpdateMethod(kFixedUpdateMethod); }
    void LateUpdate() override { CallUpdateMethod(kLateUpdateMethod); }
    void AddToManager() override;
    void RemoveFromManager() override;

    // Binding to a script. Setting the script it has already changes nothing.
    void SetScript(const PPtr<MonoScript>& script, ScriptingObjectPtr instance = nullptr);
    PPtr<MonoScript> GetScriptPPtr() const { return m_Script; }
    // Stores the reference without binding, for writers of stored files.
    void SetScriptReference(const PPtr<MonoScript>& script) { m_Script = script; }
    MonoScript* GetScript() const { return m_Script.Deref(); }
    void RebuildMonoInstance(ScriptingObjectPtr instance);
    // The script a read on the main thread found: rebuilds the instance when the script changed
    // or there is none.
    void SetScriptFromRead(const PPtr<MonoScript>& script);
    void ReleaseMonoInstance();
    // Binds the instance a read filled for the main thread ahead of AwakeFromLoad, when its script
    // is ready: a behaviour of the same load that wakes earlier may refer to it.
    void BindPendingInstance();

    // The script instance, null when there is none.
    ScriptingObjectPtr GetInstance() const { return GetCachedScriptingObject(); }
    bool IsInstanceAlive() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    ScriptingMethod* GetMethod(int index) const;
    ScriptingClassPtr GetScriptClass() const;
    std::string GetScriptClassName() const;
    std::string GetScriptFullClassName() const;
    int GetScriptKind() const;
    bool GetDidAwake() const { return m_DidAwake; }
    bool GetDidStart() const { return m_DidStart; }
    bool IsDestroying() const { return m_IsDestroying; }
    bool GetUseGUILayout() const override { return m_UseGUILayout; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }

    // One OnGUI call for the GUI manager's current event; true when the event is used afterwards.
    bool DoGUI(int layoutMode, int skinMode) override;
    ControlIDList& GetControlIDList() override { return GetBehaviourGUIState(); }
    ControlIDList& GetBehaviourGUIState();

    void CallUpdateMethod(int methodIndex);
    ScriptUpdateSlots& GetUpdateSlots() { return m_UpdateSlots; }
    static void DelayedStartCall(Object* object, void* userData);

    // Script calls beyond the life cycle.
    ScriptingMethod* FindMethod(const char* name) const;
    bool CallMethodByName(const char* name);
    void CallMethodInactive(ScriptingMethod* method);
    ScriptingObjectPtr InvokeMethodChecked(ScriptingMethod* method, ScriptingObjectPtr argument,
                                           ScriptingExceptionPtr* exception);
    // Starts a coroutine when the method returns an enumerator; answers the coroutine, or null.
    CoroutineRecord* InvokeMethodOrCoroutineChecked(ScriptingMethod* method, ScriptingObjectPtr argument);
    CoroutineRecord* TryCreateAndRunCoroutine(ScriptingMethod* method, ScriptingObjectPtr result);
    static void HandleMessage(Object* receiver, int messageID, MessageData& data);
    // The image-filter callback given to the camera: "OnRenderImage" (source, destination).
    static void RenderImageFilter(Component* component, RenderTexture* source, RenderTexture* destination);
    static bool CanHandleMessage(Object* receiver, int messageID);

    // Coroutines.
    ScriptingObjectPtr StartCoroutineFromEnumerator(ScriptingObjectPtr enumerator);
    ScriptingObjectPtr StartCoroutineManaged(const char* name, ScriptingObjectPtr argument);
    CoroutineRecord* StartCoroutineByName(const char* name, ScriptingObjectPtr argument);
    void StopCoroutine(const char* name);
    void StopAllCoroutines();
    CoroutineListNode& ActiveCoroutines() { return m_ActiveCoroutines; }

    // Audio filter: the unit of the behaviour's filter, made first when the script has
    // OnAudioFilterRead and the game object is active in the hierarchy; null otherwise.
    AudioKit::DSP* GetOrCreateAudioFilter();
    // The unit of an existing filter; null without one.
    AudioKit::DSP* GetAudioFilterDSP() const;
    MonoBehaviourAudioFilter* GetAudioFilter() const { return m_AudioFilter.get(); }

private:
    // Calls a well-known method without arguments; answers whether the behaviour is still alive.
    bool CallWellKnown(int methodIndex);
    // The first Start (or Main) call; a Start that returns an enumerator runs as a coroutine.
    // Answers whether the behaviour is still alive.
    bool StartCheck();
    void AddToUpdateLists();
    // The camera of the game object (exact class) when the script has "OnRenderImage"; else null.
    Camera* GetImageFilterCamera();
    // This behaviour's filter: its attributes choose after-opaque and transforms-to-LDR.
    ImageFilter MakeImageFilter() const;
    // Joins the camera's image filters; audio filters join here once they exist.
    void EnableImageEffectAndAudioFilter();
    void LogIfMissingWhilePlaying(bool missing);
    // A read on a loading thread fills an instance that is not bound yet; AwakeFromLoad binds it
    // on the main thread. Null when the script's class is not known.
    ScriptingObjectPtr MakePendingInstance();
    ScriptingObjectPtr TakePendingInstance();

    PPtr<MonoScript> m_Script;
    // Collector handle of the instance a loading thread read; 0 for none.
    uint32_t m_PendingInstance = 0;
    // References the last read could not resolve yet; filled when the behaviour wakes.
    PendingScriptReferences m_PendingReferences;
    std::string m_Name;
    MonoScriptCache* m_ScriptCache = nullptr; // one counted reference while bound
    CoroutineListNode m_ActiveCoroutines;
    // Beside the update node: the frame's update walk reads them together.
    ScriptUpdateSlots m_UpdateSlots; // the managed dispatcher's delegates of this instance
    bool m_DidAwake = false;
    bool m_DidStart = false;
    bool m_UseGUILayout = true;
    bool m_IsDestroying = false;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_LateUpdateNode;
    // In the render manager's "OnRenderObject" list while added and the script has the method.
    ListNode<Behaviour> m_RenderObjectNode{this};
    // Destroyed with the behaviour, before the script instance goes.
    std::unique_ptr<MonoBehaviourAudioFilter> m_AudioFilter;
    // Control ids of this behaviour's OnGUI, made at its first GUI call.
    std::unique_ptr<ControlIDList> m_GUIState;
};

// Whether a read is running this instance's constructor before the instance is bound to its
// behaviour: a ScriptableObject constructed so must not make an engine object of its own.
bool IsConstructingPendingInstance(ScriptingObjectPtr instance);

// The behaviour with this instance id when it is alive; null otherwise.
MonoBehaviour* FindAliveMonoBehaviour(int instanceID);

// Lets the GUI make the scripts' master event current before each dispatched event (installed with
// the GUI manager; false removes it).
void InstallScriptGUIEventHook(bool install);

// Whether an exception out of GUI code is the GUI's own way out (GUIUtility.ExitGUI, also wrapped),
// which is not reported; asks the engine assembly's GUIUtility.EndGUIFromException.
bool IsAcceptedGUIExit(ScriptingExceptionPtr exception);

// The project's script of a ScriptableObject class; null after logging why no instance can be
// made (no class, no script of the project names it, not a ScriptableObject, not compiled). A class
// the project has no script for gets none made up.
MonoScript* FindScriptableObjectScript(ScriptingClassPtr klass);

// A new script object without game object for a ScriptableObject class, woken (Awake, OnEnable);
// the given managed object becomes its instance, else a new one is made. Answers the instance,
// null when FindScriptableObjectScript refuses the class.
ScriptingObjectPtr CreateScriptableObjectInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance);
} // namespace Tarne
