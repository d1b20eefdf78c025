using System;
using System.Collections;
using System.Text;
using TarneEngine;

// Scripts driven frame by frame by the native life-cycle tests; each records what happened to it
// as "object.Event" entries, read back (and cleared) by Recorder.Take.
namespace GameScripts
{
    public static class Recorder
    {
        static StringBuilder s_Log = new StringBuilder();

        public static void Add(string entry)
        {
            if (s_Log.Length > 0)
                s_Log.Append(' ');
            s_Log.Append(entry);
        }

        public static string Take()
        {
            string text = s_Log.ToString();
            s_Log.Length = 0;
            return text;
        }
    }

    public class LifeCycleRecorder : MonoBehaviour
    {
        protected void Note(string what) { Recorder.Add(name + "." + what); }

        void Awake() { Note("Awake"); }
        void OnEnable() { Note("OnEnable"); }
        void Start() { Note("Start"); }
        void FixedUpdate() { Note("FixedUpdate"); }
        void Update() { Note("Update"); }
        void LateUpdate() { Note("LateUpdate"); }
        void OnDisable() { Note("OnDisable"); }
        void OnDestroy() { Note("OnDestroy"); }
    }

    // Same methods, other scripts: their execution orders are set by the tests.
    public class EarlyRecorder : LifeCycleRecorder { }
    public class LateRecorder : LifeCycleRecorder { }

    public class DisablesInAwake : MonoBehaviour
    {
        void Awake() { Recorder.Add("Awake"); enabled = false; }
        void OnEnable() { Recorder.Add("OnEnable"); }
        void Start() { Recorder.Add("Start"); }
        void Update() { Recorder.Add("Update"); }
        void OnDisable() { Recorder.Add("OnDisable"); }
    }

    public class DestroysInAwake : MonoBehaviour
    {
        void Awake() { Recorder.Add("Awake"); DestroyImmediate(this); }
        void OnEnable() { Recorder.Add("OnEnable"); }
        void Start() { Recorder.Add("Start"); }
        void Update() { Recorder.Add("Update"); }
        void OnDestroy() { Recorder.Add("OnDestroy"); }
    }

    public class StartOnly : MonoBehaviour
    {
        void Start() { Recorder.Add("Start"); }
    }

    public class MessageReceiver : MonoBehaviour
    {
        void TakeFloat(float value) { Recorder.Add("float " + value.ToString(System.Globalization.CultureInfo.InvariantCulture)); }
        void TakeInt(int value) { Recorder.Add("int " + value); }
        void TakeLong(long value) { Recorder.Add("long " + value); }
        void TakeString(string value) { Recorder.Add("string " + value); }
        void TakeNothing() { Recorder.Add(name + ".nothing"); }
        void TwoParameters(int a, int b) { Recorder.Add("two"); }
        void DestroyOwner() { Recorder.Add(name + ".destroy"); DestroyImmediate(gameObject); }
        IEnumerator Spawned() { Recorder.Add("spawned"); yield return null; Recorder.Add("spawned resumed"); }
        object NotAsCoroutine() { return Spawned(); }
        void Receive(string text) { Recorder.Add("got " + text); }
        void Forward(string text)
        {
            Recorder.Add("forward " + text);
            GameObject.Find("Target").SendMessage("Receive", "forwarded");
        }
    }

    // One step whose Current destroys the behaviour running it, then yields the given value.
    public class OwnerDestroyingStep : IEnumerator
    {
        public MonoBehaviour owner;
        public object yielded;
        bool moved;

        public bool MoveNext()
        {
            bool first = !moved;
            moved = true;
            return first;
        }

        public void Reset() { }

        public object Current
        {
            get
            {
                TarneEngine.Object.DestroyImmediate(owner);
                return yielded;
            }
        }
    }

    public class CoroutineScript : MonoBehaviour
    {
        public static Coroutine s_Shared;
        public static bool s_Started;
        public static Coroutine s_Last;

        void FixedUpdate() { if (s_Started) Recorder.Add("F"); }
        void Update() { if (s_Started) Recorder.Add("U"); }
        void LateUpdate() { if (s_Started) Recorder.Add("L"); }

        public IEnumerator Phases()
        {
            s_Started = true;
            Recorder.Add("begin");
            yield return null;
            Recorder.Add("null");
            yield return new WaitForFixedUpdate();
            Recorder.Add("fixed");
            yield return new WaitForEndOfFrame();
            Recorder.Add("end-of-frame");
            yield return new WaitForSeconds(0.05f);
            Recorder.Add("seconds");
            s_Started = false;
        }

        IEnumerator Inner()
        {
            Recorder.Add("inner");
            yield return null;
            Recorder.Add("inner done");
        }

        IEnumerator Outer()
        {
            Recorder.Add("outer");
            yield return StartCoroutine("Inner");
            Recorder.Add("outer done");
        }

        IEnumerator WaitOn(Coroutine other, string label)
        {
            Recorder.Add(label + " waits");
            yield return other;
            Recorder.Add(label + " resumed");
        }

        IEnumerator Forever(string label)
        {
            while (true)
            {
                Recorder.Add(label);
                yield return null;
            }
        }

        IEnumerator NeverYields() { Recorder.Add("ran through"); yield break; }

        IEnumerator WaitSeconds(float seconds)
        {
            yield return new WaitForSeconds(seconds);
            Recorder.Add("waited " + seconds.ToString(System.Globalization.CultureInfo.InvariantCulture));
        }

        IEnumerator WaitOperation(AsyncOperation operation, string label)
        {
            yield return operation;
            Recorder.Add(label + " done " + operation.isDone);
        }

        IEnumerator WaitOperations(AsyncOperation first, AsyncOperation second)
        {
            yield return first;
            yield return second;
            Recorder.Add("both done");
        }

        public void StartOperationsInTurn(AsyncOperation first, AsyncOperation second)
        {
            StartCoroutine(WaitOperations(first, second));
        }

        public void StartOwnerDestroyingStep(object yielded)
        {
            StartCoroutine(new OwnerDestroyingStep { owner = this, yielded = yielded });
        }

        public void StartPhases() { StartCoroutine(Phases()); }
        public void StartChain() { StartCoroutine("Outer"); }

        public void StartTwoWaiters()
        {
            Coroutine inner = StartCoroutine("Inner");
            StartCoroutine(WaitOn(inner, "first"));
            StartCoroutine(WaitOn(inner, "second"));
        }

        public void StartForever(string label) { s_Last = StartCoroutine("Forever", label); }
        public void StopNamed(string name) { StopCoroutine(name); }
        public void StartForeverFromEnumerator(string label) { StartCoroutine(Forever(label)); }
        public void StartNeverYields() { Recorder.Add(StartCoroutine(NeverYields()) == null ? "null handle" : "handle"); }

        IEnumerator ThrowsAfterOneFrame()
        {
            Recorder.Add("thrower");
            yield return null;
            throw new System.InvalidOperationException("thrower broke");
        }

        // An enumerator whose second Current throws.
        class CurrentThrows : IEnumerator
        {
            int m_Steps;
            public bool MoveNext() { return ++m_Steps <= 3; }
            public object Current
            {
                get
                {
                    if (m_Steps == 2)
                        throw new System.InvalidOperationException("current broke");
                    return null;
                }
            }
            public void Reset() {}
        }

        public void StartWaiterOfThrower(bool inCurrent)
        {
            Coroutine thrower = inCurrent ? StartCoroutine(new CurrentThrows()) : StartCoroutine(ThrowsAfterOneFrame());
            StartCoroutine(WaitOn(thrower, "waiter"));
        }

        public void StartManyWaiting(int count)
        {
            for (int i = 0; i < count; i++)
                StartCoroutine(WaitSeconds(0.05f));
        }

        IEnumerator WaitFor(object yielded, string label)
        {
            yield return yielded;
            Recorder.Add(label + " resumed");
        }

        public void StartWaitFor(object yielded, string label) { StartCoroutine(WaitFor(yielded, label)); }

        public void StartOperationWaiters(AsyncOperation operation)
        {
            StartCoroutine(WaitOperation(operation, "first"));
            StartCoroutine(WaitOperation(operation, "second"));
        }

        public static void CollectEverything()
        {
            s_Last = null;
            GC.Collect();
            GC.WaitForPendingFinalizers();
            GC.Collect();
        }
    }

    public class Invoker : MonoBehaviour
    {
        void Ping() { Recorder.Add("ping"); }
        void Tick() { Recorder.Add("tick"); }

        public void Schedule()
        {
            Invoke("Ping", 0.05f);
            InvokeRepeating("Tick", 0f, 0.04f);
        }

        public void StopTicks() { CancelInvoke("Tick"); }

        public void TryRates()
        {
            foreach (float rate in new float[] { 0f, -1f, 0.00001f, float.NaN })
            {
                try
                {
                    InvokeRepeating("Ping", 100f, rate);
                    Recorder.Add("accepted");
                }
                catch (TarneException e)
                {
                    Recorder.Add(e.Message);
                }
            }
            CancelInvoke("Ping");
        }
    }

    // Neighbours in one update list, each acting by its game object's name on the one that joined
    // after it, at its second update: "disabler" disables it, "destroyer" destroys it,
    // "deactivator" deactivates its game object, "toggler" disables and enables it again. At every
    // update "thrower" throws and "logger" logs its stack.
    public class UpdateNeighbour : MonoBehaviour
    {
        static UpdateNeighbour s_Last;
        static int s_ActingUpdate = 2;
        UpdateNeighbour m_Next;
        int m_Updates;

        void Awake()
        {
            if (s_Last != null)
                s_Last.m_Next = this;
            s_Last = this;
        }

        void Update()
        {
            Recorder.Add(gameObject.name);
            string name = gameObject.name;
            if (name == "thrower")
                throw new InvalidOperationException("update failed");
            if (name == "logger")
                Debug.Log(StackTraceUtility.ExtractStackTrace());
            if (++m_Updates != s_ActingUpdate)
                return;
            switch (name)
            {
                case "disabler":
                    m_Next.enabled = false;
                    break;
                case "destroyer":
                    DestroyImmediate(m_Next);
                    break;
                case "deactivator":
                    m_Next.gameObject.SetActive(false);
                    break;
                case "toggler":
                    m_Next.enabled = false;
                    m_Next.enabled = true;
                    break;
            }
        }

        public static void Forget()
        {
            s_Last = null;
            s_ActingUpdate = 2;
        }

        // Later acts come in frames whose lists have settled since the behaviours joined.
        public static void ActLater() { s_ActingUpdate = 4; }
    }

    // Empty per-frame work, for the benchmark of the crossing into managed code.
    public class EmptyUpdate : MonoBehaviour
    {
        void Update() { }
    }

    public class NullYielder : MonoBehaviour
    {
        IEnumerator Start()
        {
            while (true)
                yield return null;
        }
    }
}

namespace GameScripts
{
    public class Journal : ScriptableObject
    {
        void Awake() { Recorder.Add("Awake"); }
        void OnEnable() { Recorder.Add("OnEnable"); }
        void OnDisable() { Recorder.Add("OnDisable"); }
        void OnDestroy() { Recorder.Add("OnDestroy"); }
    }
}

namespace GameScripts
{
    // Engine messages with their converted arguments.
    public class EngineMessages : MonoBehaviour
    {
        void OnLevelWasLoaded(int level) { Recorder.Add("level " + level); }
        void OnApplicationPause(bool paused) { Recorder.Add("paused " + paused); }
        void OnJointBreak(float force) { Recorder.Add("force " + force.ToString(System.Globalization.CultureInfo.InvariantCulture)); }
        void OnParticleCollision(GameObject other) { Recorder.Add("hit " + other.name); }
        void OnWillRenderObject() { Recorder.Add("render"); }
        IEnumerator OnBecameVisible() { Recorder.Add("visible"); yield return null; Recorder.Add("visible resumed"); }
    }
}
