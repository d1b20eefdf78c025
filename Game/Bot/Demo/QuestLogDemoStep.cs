using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's errands for the World hub's scout (setting demo.questlog 1): the hero walks up to
    // the scout until her four quests are all under way, then to the warden, whose talk does the
    // errands. Her zone takes no talk at the next visit after one (it lost the hero's leaving while
    // the talk was up), so the hero steps back to the portal's sign and comes again until the
    // warden talks, to hand them in. The dialog's taps (Accept, the log's tabs, rows and
    // Abandon, the box's yes, Complete) and the talks' ends are the demo's own.
    public class QuestLogDemoStep : HubDemoWalk
    {
        const string kScout = "WorldScout";
        const string kWarden = "WorldNpc";
        const string kAside = "SignPortal";
        // Metres from the sign (out of the warden's zone) or the warden (in it) at which a walk
        // between them turns.
        const float kAsideReach = 3f;
        // The scout's quests, in the quest table: a visit, a delivery and a report for the warden,
        // and a search in Greenfold.
        static readonly int[] kScoutQuests = { 5, 6, 7, 8 };
        static readonly int[] kWardenQuests = { 5, 6, 7 };

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoQuestLog, "0") == "1"; }
        }

        bool toWarden;
        bool toAside;
        // Between the sign and the warden until her talk opens; each talk of hers sends the next
        // walk to the sign first.
        bool asideLeg = true;

        protected override bool On { get { return Enabled; } }

        static bool Any(int[] ids, System.Func<int, bool> test)
        {
            foreach (int id in ids)
                if (test(id))
                    return true;
            return false;
        }

        protected override GameObject Target()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            toWarden = toAside = false;
            if (Any(kScoutQuests, log.IsCompleted))
                return Any(kWardenQuests, log.IsActive) ? Warden(log) : null;
            if (Any(kScoutQuests, id => !log.IsActive(id)))
                return GameObject.Find(kScout);
            return Warden(log);
        }

        GameObject Warden(QuestLog log)
        {
            GameObject warden = GameObject.Find(kWarden);
            TriggerZone zone = warden == null ? null : warden.GetComponent<TriggerZone>();
            GameObject aside = GameObject.Find(kAside);
            if (zone != null && aside != null && !ErrandOpen(log, zone.npcId))
            {
                if (NpcTalkScreen.Current != null && NpcTalkScreen.NpcId == zone.npcId)
                    asideLeg = true;
                else
                {
                    GameObject reached = asideLeg ? aside : warden;
                    LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
                    if (hero != null && hero.gameObject != null
                        && StickWalk.Flat(hero.Position - reached.transform.position).magnitude < kAsideReach)
                        asideLeg = !asideLeg;
                    if (asideLeg)
                    {
                        toAside = true;
                        return aside;
                    }
                }
            }
            toWarden = true;
            return warden;
        }

        // A talk task of the scout's quests with the warden still to do.
        static bool ErrandOpen(QuestLog log, short npcId)
        {
            foreach (QuestState state in log.active)
            {
                if (System.Array.IndexOf(kWardenQuests, state.questId) < 0)
                    continue;
                foreach (QuestState.Conter counter in state.counters.Values)
                    if (counter.kind == 2 && counter.key == npcId && counter.current < counter.required)
                        return true;
            }
            return false;
        }

        // The scout's talk that opens again as her last answer ends is not the warden's: left as
        // a player leaves it, once the walk is for the warden.
        protected override bool TalksWith(GameObject target)
        {
            TriggerZone zone = target.GetComponent<TriggerZone>();
            return zone != null && zone.npcId == NpcTalkScreen.NpcId;
        }

        protected override string Line
        {
            get
            {
                return toAside ? "world: stepping back from the warden" : toWarden ? "world: walking to the warden with the scout's errands"
                    : "world: walking to the scout";
            }
        }
    }
}
