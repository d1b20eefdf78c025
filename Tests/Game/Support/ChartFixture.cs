using System;
using System.Collections.Generic;
using System.Reflection;
using TarneEngine;
using TarneKits;

namespace TarneGame.Tests
{
    // Writes what each of its hooks does into Log as "tag.Hook" (Late and Fixed only with
    // phases=true); sends, consumes, finishes, throws or starts running again as its fields say.
    public class RecordAction : StateAction
    {
        public static readonly List<string> Log = new List<string>();

        public string tag;
        public string sendOnEnter;
        public string consume;
        public int finishAfterUpdates;
        public string throwIn;
        public string sendOnUpdate;
        public int actAtUpdate; // the update (from 1) that sends sendOnUpdate or throws in Update; 0: each
        public string resumeOn; // the event that makes it unfinished again
        public bool phases;
        public int count;
        public string resetNote;

        int m_Updates;

        public override void Reset()
        {
            // The text's fields are not set yet.
            resetNote = "reset saw tag " + (tag ?? "null");
            count = 5;
            finishAfterUpdates = -1;
        }

        void Note(string hook, bool acting = true)
        {
            Log.Add(tag + "." + hook);
            if (acting && throwIn == hook)
                throw new InvalidOperationException("thrown in " + hook);
        }

        public override void OnEnter()
        {
            m_Updates = 0;
            Note("Enter");
            if (finishAfterUpdates == 0)
                Finished = true;
            if (!string.IsNullOrEmpty(sendOnEnter))
                Machine.SendEvent(sendOnEnter);
        }

        public override void OnUpdate()
        {
            ++m_Updates;
            bool acting = actAtUpdate == 0 || m_Updates == actAtUpdate;
            Note("Update", acting);
            if (acting && !string.IsNullOrEmpty(sendOnUpdate))
                Machine.SendEvent(sendOnUpdate);
            if (m_Updates == finishAfterUpdates)
                Finished = true;
        }

        public override void OnLateUpdate()
        {
            if (phases)
                Note("Late");
        }

        public override void OnFixedUpdate()
        {
            if (phases)
                Note("Fixed");
        }

        public override void OnExit()
        {
            Note("Exit");
        }

        public override bool OnEvent(string name)
        {
            Note("Event:" + name);
            if (name == resumeOn)
                Finished = false;
            return name == consume;
        }
    }

    // Counts the machine's finished message.
    public class ChartOwnerProbe : MonoBehaviour
    {
        public int finishedMessages;

        void OnStatechartFinished()
        {
            finishedMessages++;
        }
    }

    public static class ChartFixture
    {
        static readonly Assembly[] Assemblies = { typeof(StateAction).Assembly, typeof(RecordAction).Assembly, typeof(GameApp).Assembly };

        // A machine on a new object, defined from text; the component starts enabled unless told.
        public static StatechartFSM Make(string text, bool enabled = true)
        {
            HostClock.WarmUp();
            RecordAction.Log.Clear();
            var owner = new GameObject("chart owner");
            owner.SetActive(false);
            owner.AddComponent<ChartOwnerProbe>();
            var fsm = owner.AddComponent<StatechartFSM>();
            fsm.Define(ChartParser.Parse("test.chart", text, Assemblies));
            fsm.enabled = enabled;
            owner.SetActive(true);
            return fsm;
        }

        // The log since the last call, joined by spaces.
        public static string Take()
        {
            string text = string.Join(" ", RecordAction.Log.ToArray());
            RecordAction.Log.Clear();
            return text;
        }

        public static void Destroy(StatechartFSM fsm)
        {
            TarneEngine.Object.DestroyImmediate(fsm.gameObject);
        }
    }
}
