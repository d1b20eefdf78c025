using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // The co-op leg's chest (after the ambush): the hero walks from the ambush's corner round the
    // spawn area's crates to Area1's chest, its quest marker told, turns her view onto it (Shot:
    // the chest under its marker) and taps it as a player does. Online its opening is told to the
    // server (185), which tells the room, her client too: the chest is then shown open by the
    // room's word. She walks back the same way, so that the leg's next stop starts where it did.
    static class CoopChestVisit
    {
        const float TimeoutSeconds = 30f;
        const string ChestName = "Chest_1";
        const float WayReach = 1f;
        const int TapSettleFrames = 20;
        public const string Shot = "Coop-Chest.png";
        // Clear of the pillars, the crates and the boss's trigger south of the chest.
        static readonly Vector3[] Way = { new Vector3(10f, 0f, 2f), new Vector3(-12f, 0f, 4f), new Vector3(-21f, 0f, 17f) };

        static void Tell(string line)
        {
            FlowLog.Write("co-op: " + line);
        }

        static string Progress(int questId)
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            QuestState state = log == null ? null : log.FindActive(questId);
            if (state == null)
                return log != null && log.IsCompleted(questId) ? "done" : "not under way";
            string counts = "";
            foreach (QuestState.Conter counter in state.counters.Values)
                counts += (counts.Length == 0 ? "" : ", ") + counter.current + "/" + counter.required;
            return "under way at " + counts;
        }

        static bool Opens(ExploreItemActivateResponse opened, short chestId)
        {
            return opened != null && opened.itemId == chestId;
        }

        // done is told null, or why the visit failed.
        internal static IEnumerator Open(WorldState world, StickWalk thumbs, System.Action<string> done)
        {
            GameObject go = GameObject.Find(ChestName);
            TreasureChest chest = go == null ? null : go.GetComponent<TreasureChest>();
            Collider body = go == null ? null : go.GetComponent<Collider>();
            if (chest == null || body == null || !chest.IsConfigured)
            {
                done("no chest " + ChestName + " in " + Application.loadedLevelName);
                yield break;
            }
            if (chest.opened)
            {
                Tell(ChestName + " was opened before the visit");
                done(null);
                yield break;
            }
            System.Action<NetReply> previous = NetworkLink.DispatchTrace;
            bool heard = false;
            // The room's word that the chest is open: every reply still goes to the trace before.
            NetworkLink.DispatchTrace = reply =>
            {
                if (previous != null)
                    previous(reply);
                heard |= Opens(reply as ExploreItemActivateResponse, chest.ChestId);
            };
            float since = Time.realtimeSinceStartup;
            thumbs.WalkAlong(Way, WayReach);
            while (thumbs.Walking && Time.realtimeSinceStartup - since <= TimeoutSeconds)
                yield return null;
            if (!thumbs.Arrived)
            {
                thumbs.Stop();
                NetworkLink.DispatchTrace = previous;
                done("the way to " + ChestName + " was " + (thumbs.Stuck ? "blocked" : "not walked in time"));
                yield break;
            }
            GameObject marker = chest.marker;
            Tell(ChestName + "'s quest marker " + (marker != null && marker.activeSelf ? "shows" : "is hidden")
                 + " for quest " + chest.questId + ", " + Progress(chest.questId));
            while (!Fighter.AimAt(thumbs, body.bounds.center) && Time.realtimeSinceStartup - since <= TimeoutSeconds)
                yield return null;
            thumbs.LetGo();
            for (int i = 0; i < TapSettleFrames; ++i)
                yield return null;
            Application.CaptureScreenshot(Shot);
            WidgetCamera view = WidgetCamera.FindCameraForLayer(go.layer);
            Vector3 p = view == null ? Vector3.zero : view.cachedCamera.WorldToScreenPoint(body.bounds.center);
            if (view == null || p.z <= 0f)
            {
                NetworkLink.DispatchTrace = previous;
                done(ChestName + " is not in view to tap");
                yield break;
            }
            IEnumerator tap = BotGestures.Tap(new Vector2(p.x, p.y));
            while (tap.MoveNext())
                yield return tap.Current;
            while ((!chest.opened || !heard) && Time.realtimeSinceStartup - since <= TimeoutSeconds)
                yield return null;
            NetworkLink.DispatchTrace = previous;
            if (!chest.opened)
            {
                done("the tap on " + ChestName + " did not open it");
                yield break;
            }
            Tell(ChestName + " opened by a tap online, its drops thrown" + (heard ? "; the room's word (185) shows it open" : "; no word from the room"));
            if (marker != null)
                Tell(ChestName + "'s quest marker " + (marker.activeSelf ? "still shows" : "hidden as it opens"));
            thumbs.WalkAlong(new[] { Way[1], Way[0], new Vector3(18f, 0f, 5f) }, WayReach);
            while (thumbs.Walking && Time.realtimeSinceStartup - since <= 2f * TimeoutSeconds)
                yield return null;
            thumbs.Stop();
            done(heard ? null : "the room's word on " + ChestName + " did not come");
        }
    }
}
