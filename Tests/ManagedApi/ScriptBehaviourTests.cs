using System;
using System.Collections;
using System.Runtime.InteropServices;
using GameScripts;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Script components and script objects made from scripts, and the records scripts read.
    public static class ScriptBehaviourTests
    {
        public static void AddedScriptsWakeAndAnswerMessagesByName()
        {
            Recorder.Take();
            GameObject owner = new GameObject("Scripted");
            LifeCycleRecorder recorder = owner.AddComponent<LifeCycleRecorder>();
            Assert.True(recorder != null && recorder.gameObject == owner, "added");
            Assert.Equal("Scripted.Awake Scripted.OnEnable", Recorder.Take(), "woken when added");
            owner.AddComponent<MessageReceiver>();
            owner.SendMessage("TakeInt", 4);
            owner.SendMessage("NoSuchMethod", SendMessageOptions.DontRequireReceiver);
            recorder.SendMessage("TakeNothing", SendMessageOptions.RequireReceiver);
            Assert.Equal("int 4 Scripted.nothing", Recorder.Take(), "component and game-object sends");
            GameObject copy = (GameObject)Object.Instantiate(owner);
            Assert.True(copy.GetComponent<LifeCycleRecorder>() != recorder, "the copy has its own script instance");
            Assert.Equal("Scripted(Clone).Awake Scripted(Clone).OnEnable", Recorder.Take(), "the copy wakes");
            Object.DestroyImmediate(copy);
            Recorder.Take();
            recorder.enabled = false;
            Object.DestroyImmediate(owner);
            Assert.Equal("Scripted.OnDisable Scripted.OnDestroy", Recorder.Take(), "disabled, then destroyed");
        }

        public static void CoroutinesStartFromEnumeratorsAndNamesOrRaise()
        {
            Recorder.Take();
            GameObject owner = new GameObject("Coroutines");
            CoroutineScript script = owner.AddComponent<CoroutineScript>();
            script.StartNeverYields();
            Assert.Equal("ran through null handle", Recorder.Take(), "a coroutine that never yields ends inside the start");
            Assert.True(script.StartCoroutine("Forever", "x") != null, "a waiting coroutine has a handle");
            Assert.Equal("x", Recorder.Take(), "first step at once");
            Assert.Throws<NullReferenceException>(() => script.StartCoroutine((IEnumerator)null), "(null)", "null routine");
            Assert.Throws<NullReferenceException>(() => script.StartCoroutine((string)null), "(null)", "null name");
            owner.SetActive(false);
            Assert.True(script.StartCoroutine("Forever", "y") == null, "an inactive game object starts none");
            Object.DestroyImmediate(owner);
        }

        public static void ScriptObjectsComeFromCreateInstance()
        {
            Recorder.Take();
            Journal journal = ScriptableObject.CreateInstance<Journal>();
            Assert.True(journal != null, "made");
            Assert.Equal("Awake OnEnable", Recorder.Take(), "woken without a game object");
            journal.name = "Notes";
            Assert.Equal("Notes", journal.name, "keeps its own name");
            Journal direct = new Journal();
            Assert.True(direct != null, "constructing directly still makes the object");
            Recorder.Take();
            Object.DestroyImmediate(journal);
            Assert.Equal("OnDisable OnDestroy", Recorder.Take(), "unloaded");
            Object.DestroyImmediate(direct);
        }

        public static void TouchRecordsKeepTheirLayout()
        {
            Assert.Equal(32, Marshal.SizeOf(typeof(Touch)), "32 bytes");
            Assert.Equal(2, (int)TouchPhase.Stationary, "phase values");
            Assert.Equal(4, (int)TouchPhase.Canceled, "phase values");
            Touch untouched = new Touch();
            Assert.Equal(TouchPhase.Began, untouched.phase, "zeroed record");
        }
    }
}
