using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The co-op leg's look at the server's word on the room's company: the leg's ear, begun at the
    // room's start, hears the replies of that kind as they are dispatched (the server's rate and
    // notices at the hero's entry, the peer joining the party, its shot's effect, its emblem won and
    // broken, the pop-up for it, its quest's progress and counter, its completed quests, its energy,
    // its mender's heal on the hero), and after the peer's standing the watch tells them in one flow
    // line with what each left here. The peer's steps run on the server's clock, which a headless
    // run's frames may outpace: the watch waits for the last until its seconds have passed on both.
    public sealed class CoopCompanyWatch
    {
        const float WaitSeconds = 10f;
        // The kinds told, in the order the server sends them.
        static readonly short[] kKinds = { 133, 189, 116, 180, 199, 154, 190, 155, 187, 181, 177 };

        readonly RepliesHeard seen;

        CoopCompanyWatch(RepliesHeard heard)
        {
            seen = heard;
        }

        public static CoopCompanyWatch Begin(RepliesHeard heard)
        {
            return new CoopCompanyWatch(heard);
        }

        int HeardKinds()
        {
            int count = 0;
            foreach (short kind in kKinds)
                if (seen.Heard(kind))
                    ++count;
            return count;
        }

        public IEnumerator Tell(RemotePlayer figure, string name)
        {
            float since = Time.realtimeSinceStartup;
            System.Diagnostics.Stopwatch wall = System.Diagnostics.Stopwatch.StartNew();
            while (HeardKinds() < kKinds.Length && (Time.realtimeSinceStartup - since < WaitSeconds || wall.Elapsed.TotalSeconds < WaitSeconds))
                yield return null;
            var heal = seen.Last(177) as CompanionResetResponse;
            var counter = seen.Last(190) as QuestCounterResponse;
            int healed = heal == null ? 0 : heal.value;
            short counted = counter == null ? (short)-1 : counter.questId;
            var told = new List<string>();
            if (seen.Heard(133))
                told.Add("the server's rate " + GameFlags.Instance.netRate.ToString("0.00") + " (133)");
            if (seen.Heard(189))
                told.Add(name + " joined the party on the HUD's feed (189)");
            if (seen.Heard(116))
                told.Add("its shot's effect here (116)");
            if (seen.Heard(180) && seen.Heard(181))
                told.Add("its emblem shown and broken, " + figure.shieldPoints + " left (180, 181)");
            if (seen.Heard(199))
                told.Add("a pop-up over it (199)");
            QuestState quest = figure.data == null || figure.data.questLog == null ? null : figure.data.questLog.FindActive(counted);
            if (seen.Heard(154) && seen.Heard(190))
                told.Add("its quest " + counted + " " + (quest != null ? "at " + quest.status : "not under way here") + " (154, 190)");
            if (seen.Heard(155))
                told.Add("its completed quests (155)");
            if (seen.Heard(187))
                told.Add("its energy " + figure.ValuePool + " of " + figure.MaxValue + " (187)");
            if (seen.Heard(177))
                told.Add("its mender's heal of " + healed + " on the hero (177)");
            var missing = new List<string>();
            foreach (short kind in kKinds)
                if (!seen.Heard(kind))
                    missing.Add(kind.ToString());
            FlowLog.Write("co-op: the room's company: " + string.Join(", ", told.ToArray())
                          + (missing.Count == 0 ? "" : "; not heard: " + string.Join(", ", missing.ToArray())));
        }
    }
}
