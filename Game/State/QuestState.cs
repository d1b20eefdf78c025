using System;
using System.Collections.Generic;

namespace TarneGame
{
    // A quest under way: its objective counters by key and its status (1 accepted, 2 objectives
    // met). The operations forward to the definition.
    public class QuestState
    {
        // One objective: counted from 0 up to required; kind 4 is a report.
        public class Conter
        {
            public const int kReportKind = 4;

            public string name = "";
            public int key;
            public int kind;
            public int current;
            public int required;

            public Conter()
            {
            }

            public Conter(string name, int key, int kind, int current, int required)
            {
                this.name = name ?? "";
                this.key = key;
                this.kind = kind;
                this.current = current;
                this.required = required;
            }

            public bool IsFull
            {
                get { return current >= required; }
            }
        }

        public const int kAccepted = 1;
        public const int kMet = 2;

        public Quest quest;
        public Dictionary<int, Conter> counters = new Dictionary<int, Conter>();
        public int questId;
        public int status;
        public bool noticeShown;

        public void ReleaseCounters() { quest.Release(counters); }
        public string GetMetText() { return quest.GetDoneObjectiveText(); }
        public string GetObjectiveText() { return quest.GetObjectiveText(counters); }
        public string GetProgressText() { return quest.GetProgressText(counters); }
        public bool IsMet() { return quest.IsComplete(this); }
        public Dictionary<string, PointList> GetTargets() { return quest.GetMarkerPoints(this); }
    }

    // A quest done; completedAt (local time) drives the repeat rule.
    public class QuestCompleted
    {
        public Quest quest;
        public int questId;
        public int groupId;
        public DateTime completedAt;
    }
}
