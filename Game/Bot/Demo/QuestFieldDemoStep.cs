using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's errand in a field level (setting demo.npc 1): while a quest is under way the hero
    // walks into the level's ambush over the navigation mesh, wherever she came in, and once its
    // objective is done back to the level's portal to the World hub to hand it in, by way of the
    // level's "ReturnWay" marker where it has one (so that she passes the level's own NPC by
    // rather than talking to it). In the ambush she stands and fights its troopers on the thumbs
    // (Fighter: the attack zone held, the look area dragged onto the nearest). With the quest handed in and its point spent on a
    // summon, she comes back, talks to the level's character while it offers quests (its quests
    // topic, Accept on each, a chain's first: the bot's taps), then stands just inside the level's
    // spawn area and drags her view round to face its spawn sites, so that the demo's tap on the
    // HUD's summon button places the summon between her and the enemies that come out: the
    // trooper it fells is the chain's first quest. Then she walks into an explore spot showing
    // what a quest taken looks for: the relic is the chain's second quest and the character's own.
    public class QuestFieldDemoStep : HubDemoWalk
    {
        const string kHub = "World";
        const string kAmbush = "AmbushZone";
        internal const string WayBackName = "ReturnWay";
        const string kSpot = "SummonSpot";
        const string kSpawnArea = "SpawnZone";
        // Metres from the marker at which the walk goes on to the portal.
        internal const float WayReached = 2f;

        // Metres within which an enemy in play is fought, and from the ambush's middle within which
        // she stands and fights: its walk ends 2 m short.
        const float kSightRange = 30f;
        const float kAmbushReached = 3f;
        // Metres from the summon's spot at which she counts as standing there: the walk stops
        // 2 m short of a target.
        const float kSpotReached = 2.5f;
        // Metres ahead of her, on the ground, the view looks at while she waits at the spot: the
        // summon's place (3 m ahead) and the spawn sites behind it in one picture.
        const float kSpotLook = 12f;
        // Degrees right of the sites' middle she faces there: the enemies come at the summon from
        // its left, so that it turns its weapon and muzzles across the view rather than away.
        const float kSpotTurn = 20f;

        bool back;
        bool pastWay;
        // The character walked to for its offer; null while she walks elsewhere.
        GameObject talkingTo;
        bool searching;
        bool showingSummon;
        bool facedSpawns;
        GameObject ambush;
        Fighter fighter;

        protected override bool On { get { return NpcDemoStep.Enabled; } }

        protected override GameObject Target()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            back = false;
            showingSummon = false;
            talkingTo = null;
            searching = false;
            if (SummonLearned())
            {
                // With the summon learned she first takes what the level's character offers, shows
                // the summon while a kill quest is under way, then picks up what a quest under
                // way looks for.
                talkingTo = OfferTalk.CharacterWithAnOffer();
                if (talkingTo != null)
                    return talkingTo;
                GameObject spot = KillQuestUnderWay(log) ? null : SpotToSearch();
                searching = spot != null;
                if (searching)
                    return spot;
            }
            showingSummon = SummonToShow();
            if (showingSummon)
                return GameObject.Find(kSpot);
            if (log.active.Count == 0)
                return null;
            foreach (QuestState state in log.active)
                back |= log.IsActiveAndMet(state.questId);
            return back ? WayBack() : Ambush();
        }

        // An explore spot showing what a quest under way and not yet met looks for.
        static GameObject SpotToSearch()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            foreach (Object o in Object.FindObjectsOfType(typeof(ExploreItem)))
            {
                var item = (ExploreItem)o;
                if (item.content != null && item.content.activeInHierarchy && log.IsActive(item.questId) && !log.IsActiveAndMet(item.questId))
                    return item.gameObject;
            }
            return null;
        }

        // The talk with the character walked to (OfferTalk).
        protected override void UnderAScreen()
        {
            Vector2 at;
            if (talkingTo != null && OfferTalk.NextTap(out at))
                TapOnce(OfferTalk.NextTap);
        }

        GameObject Ambush()
        {
            if (ambush == null)
                ambush = GameObject.Find(kAmbush);
            return ambush;
        }

        GameObject WayBack()
        {
            GameObject way = pastWay ? null : GameObject.Find(WayBackName);
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            if (way == null || hero == null)
                return HubPortal();
            Vector3 d = way.transform.position - hero.transform.position;
            d.y = 0f;
            pastWay = d.magnitude < WayReached;
            return pastWay ? HubPortal() : way;
        }

        // An explore spot is walked to by way of the level's way back, round its character and
        // the cart's round (a straight walk from the spawn area sticks on them).
        protected override Vector3[] Way(Vector3 from, Vector3 to)
        {
            GameObject way = searching ? GameObject.Find(WayBackName) : null;
            if (way == null)
                return base.Way(from, to);
            var points = new System.Collections.Generic.List<Vector3>(base.Way(from, way.transform.position));
            points.AddRange(base.Way(way.transform.position, to));
            return points.ToArray();
        }

        // The errand's quest handed in and its point spent on a summon the HUD's button calls,
        // once the skill tree is closed again.
        public static bool SummonToShow()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            return SummonLearned() && log.completed.Count > 0 && !ErrandUnderWay(log);
        }

        static bool SummonLearned()
        {
            GameApp app = GameApp.Instance;
            LocalHero hero = app.worldState == null ? null : app.worldState.LocalPlayer;
            return SkillTreePanel.instance == null && hero != null && hero.skillBar.FindByEffectCode(PlayerUi.kSummonEffectCode) != null;
        }

        static bool KillQuestUnderWay(QuestLog log)
        {
            foreach (QuestState state in log.active)
                if (state.quest.kind == 1 && !log.IsActiveAndMet(state.questId))
                    return true;
            return false;
        }

        // A kill quest to hand in at a character: the ambush's errand.
        static bool ErrandUnderWay(QuestLog log)
        {
            foreach (QuestState state in log.active)
                if (state.quest.kind == 1 && state.quest.reporter != 0)
                    return true;
            return false;
        }

        internal static GameObject HubPortal()
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(ScenePortalZone)))
            {
                var portal = (ScenePortalZone)o;
                if (portal.TargetLevelName == kHub)
                    return portal.gameObject;
            }
            return null;
        }

        // While the errand's enemies are still to be fought, one in sight is fought; at the summon's
        // spot the view is turned onto the spawn sites.
        protected override bool Busy()
        {
            // The errand moves on while she faces the spawns (the kill quest done): asked again.
            if (showingSummon)
                Target();
            if (showingSummon)
                return FaceSpawns();
            if (fighter == null)
                fighter = new Fighter(Thumbs, null, false);
            // She fights where the walk into the ambush took her (or stuck): walking after its
            // troopers would take her into the level's other groups.
            if (ErrandMet() || Thumbs.Walking || !(AtTheAmbush() || Thumbs.Stuck))
            {
                if (fighter.Foe != null)
                    fighter.Stop();
                return false;
            }
            // The errand's enemies only: the level's others are not the quest's, and left alone
            // they stay for the level's later visitors.
            GameObject ambush = Ambush();
            EnemyRosterTrigger trigger = ambush == null ? null : ambush.GetComponent<EnemyRosterTrigger>();
            return trigger != null && trigger.roster != null && fighter.Fight(kSightRange, trigger.roster.GroupId);
        }

        bool AtTheAmbush()
        {
            GameObject ambush = Ambush();
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            return ambush != null && hero != null && hero.gameObject != null &&
                   StickWalk.Flat(ambush.transform.position - hero.Position).magnitude < kAmbushReached;
        }

        // A quest under way whose objective is done, or none under way: nothing left to fight for.
        static bool ErrandMet()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            if (log.active.Count == 0)
                return true;
            foreach (QuestState state in log.active)
                if (log.IsActiveAndMet(state.questId))
                    return true;
            return false;
        }

        // At the spot, with the walk there ended, the look finger drags the view round to
        // kSpotTurn degrees right of the spawn sites' middle, down onto the ground kSpotLook metres
        // ahead; told once it is there. False while she is not yet at the spot.
        bool FaceSpawns()
        {
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            LevelContext level = GameApp.Instance.levelContext;
            FirstPersonCamera view = level == null ? null : level.cameraController;
            GameObject spot = GameObject.Find(kSpot);
            GameObject area = GameObject.Find(kSpawnArea);
            BundleZone zone = area == null ? null : area.GetComponent<BundleZone>();
            Vector3 centre;
            if (hero == null || hero.gameObject == null || view == null || view.cameraTransform == null || spot == null || zone == null ||
                Thumbs.Walking || StickWalk.Flat(spot.transform.position - hero.Position).magnitude > kSpotReached || !Centre(zone.spawnGroups, out centre))
                return false;
            Vector3 heading = StickWalk.Flat(centre - hero.Position);
            if (heading.sqrMagnitude < 0.01f)
                return false;
            float yaw = Mathf.Atan2(heading.x, heading.z) * Mathf.Rad2Deg + kSpotTurn;
            Vector3 ahead = new Vector3(Mathf.Sin(yaw * Mathf.Deg2Rad), 0f, Mathf.Cos(yaw * Mathf.Deg2Rad));
            Vector3 to = hero.Position + kSpotLook * ahead - view.cameraTransform.position;
            float pitch = Mathf.Atan2(to.y, StickWalk.Flat(to).magnitude) * Mathf.Rad2Deg;
            bool aimed = Thumbs.Aim(Mathf.DeltaAngle(view.yaw, yaw), Mathf.Clamp(pitch, view.pitchMin, view.pitchMax) - view.pitch);
            if (aimed && !facedSpawns)
            {
                facedSpawns = true;
                FlowLog.Write("level: at the spawn area, facing its sites");
            }
            return true;
        }

        static bool Centre(System.Collections.Generic.IEnumerable<GameObject> markers, out Vector3 centre)
        {
            centre = Vector3.zero;
            int n = 0;
            foreach (GameObject marker in markers)
                if (marker != null)
                {
                    centre += marker.transform.position;
                    ++n;
                }
            if (n == 0)
                return false;
            centre /= n;
            return true;
        }


        protected override string Line
        {
            get
            {
                if (talkingTo != null)
                    return "level: walking to " + talkingTo.name + " for its quests";
                if (searching)
                    return "level: walking into an explore spot";
                if (showingSummon)
                    return "level: walking to the spawn area to summon";
                return back ? "level: walking to the portal to the World hub" : "level: walking into the ambush";
            }
        }
    }
}
