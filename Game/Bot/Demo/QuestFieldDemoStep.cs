using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's errand in a field level (setting demo.npc 1): while a quest is under way the hero
    // walks into the level's ambush over the navigation mesh, wherever she came in, and once its
    // objective is done back to the level's portal to the World hub to hand it in, by way of the
    // level's "ReturnWay" marker where it has one (so that she passes the level's own NPC by
    // rather than talking to it). In the fight her view turns as the player's drags would; the held
    // attack zone is the demo's, as is the portal's question. With the quest handed in and its
    // point spent on a summon, she comes back to stand just inside the level's spawn area
    // facing its spawn sites, so that the demo's tap on the HUD's summon button places the summon
    // between her and the enemies that come out.
    public class QuestFieldDemoStep : HubDemoWalk
    {
        const string kHub = "World";
        const string kAmbush = "AmbushZone";
        internal const string WayBackName = "ReturnWay";
        const string kSpot = "SummonSpot";
        const string kSpawnArea = "SpawnZone";
        // Metres from the marker at which the walk goes on to the portal.
        internal const float WayReached = 2f;

        // The fight's look: degrees a second the view turns at most, as a quick drag turns it.
        const float kTurnRate = 150f;
        // Metres from the ambush within which the view looks out for its troopers.
        const float kLookOutRange = 12f;
        // Metres within which an enemy in play is looked at.
        const float kSightRange = 30f;
        // Metres from the summon's spot at which she counts as standing there: her agent stops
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
        bool showingSummon;
        bool facedSpawns;
        GameObject ambush;

        protected override bool On { get { return NpcDemoStep.Enabled; } }

        protected override GameObject Target()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            back = false;
            showingSummon = SummonToShow();
            if (showingSummon)
                return GameObject.Find(kSpot);
            if (log.active.Count == 0)
                return null;
            foreach (QuestState state in log.active)
                back |= log.IsActiveAndMet(state.questId);
            return back ? WayBack() : Ambush();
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

        // The errand's quest handed in and its point spent on a summon the HUD's button calls,
        // once the skill tree is closed again.
        public static bool SummonToShow()
        {
            GameApp app = GameApp.Instance;
            LocalHero hero = app.worldState == null ? null : app.worldState.LocalPlayer;
            QuestLog log = app.playerData.questLog;
            return SkillTreePanel.instance == null && hero != null && log.active.Count == 0 && log.completed.Count > 0
                && hero.skillBar.FindByEffectCode(PlayerUi.kSummonEffectCode) != null;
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

        // While the errand's enemies are still to be fought, the view turns towards the nearest
        // enemy in play, else towards the ambush's spawn markers, as the player's drags would: the
        // held attack's aim assist does the rest.
        void LateUpdate()
        {
            if (showingSummon)
            {
                FaceSpawns();
                return;
            }
            if (back || !WorldSceneController.IsReady || GameApp.Instance.playerData.questLog.active.Count == 0)
                return;
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            LevelContext level = GameApp.Instance.levelContext;
            FirstPersonCamera view = level == null ? null : level.cameraController;
            GameObject ambush = Ambush();
            if (hero == null || hero.gameObject == null || view == null || view.cameraTransform == null || ambush == null)
                return;
            Vector3 eye = view.cameraTransform.position;
            Vector3 goal;
            Enemy enemy = NearestEnemy(level, hero.Position);
            if (enemy != null)
                goal = AimTarget.AimPoint(enemy);
            else if (Flat(ambush.transform.position - hero.Position).magnitude < kLookOutRange && SpawnCentre(ambush, out goal))
                goal.y = eye.y;
            else
                return;
            Turn(view, goal - eye);
        }

        // At the spot she turns once towards the spawn area's sites, and the view
        // turns after her as a drag would.
        void FaceSpawns()
        {
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            LevelContext level = GameApp.Instance.levelContext;
            FirstPersonCamera view = level == null ? null : level.cameraController;
            GameObject spot = GameObject.Find(kSpot);
            GameObject area = GameObject.Find(kSpawnArea);
            BundleZone zone = area == null ? null : area.GetComponent<BundleZone>();
            if (hero == null || hero.gameObject == null || view == null || view.cameraTransform == null || spot == null || zone == null)
                return;
            if (!facedSpawns)
            {
                Vector3 centre;
                if (Flat(spot.transform.position - hero.Position).magnitude > kSpotReached || !Centre(zone.spawnGroups, out centre))
                    return;
                Vector3 heading = Flat(centre - hero.Position);
                if (heading.sqrMagnitude < 0.01f)
                    return;
                hero.StopMoving();
                hero.transform.rotation = Quaternion.AngleAxis(kSpotTurn, Vector3.up) * Quaternion.LookRotation(heading);
                facedSpawns = true;
                FlowLog.Write("level: at the spawn area, facing its sites");
            }
            Vector3 to = hero.Position + kSpotLook * hero.transform.forward - view.cameraTransform.position;
            Turn(view, to);
        }

        // The view turned towards a direction by at most the turn rate's step.
        static void Turn(FirstPersonCamera view, Vector3 to)
        {
            float flat = Flat(to).magnitude;
            if (flat < 0.01f)
                return;
            float yaw = Mathf.Atan2(to.x, to.z) * Mathf.Rad2Deg;
            float pitch = Mathf.Atan2(to.y, flat) * Mathf.Rad2Deg;
            float step = kTurnRate * Time.deltaTime;
            view.yaw += Mathf.Clamp(Mathf.DeltaAngle(view.yaw, yaw), -step, step);
            view.pitch = Mathf.Clamp(view.pitch + Mathf.Clamp(pitch - view.pitch, -step, step), view.pitchMin, view.pitchMax);
        }

        static Enemy NearestEnemy(LevelContext level, Vector3 from)
        {
            Enemy nearest = null;
            float best = kSightRange * kSightRange;
            foreach (Enemy e in level.enemies.Values)
            {
                if (e == null || !e.IsInPlay() || e.transform == null)
                    continue;
                float d = (e.transform.position - from).sqrMagnitude;
                if (d < best)
                {
                    best = d;
                    nearest = e;
                }
            }
            return nearest;
        }

        // The middle of the spawn markers of the roster the ambush's trigger starts.
        static bool SpawnCentre(GameObject ambush, out Vector3 centre)
        {
            centre = Vector3.zero;
            EnemyRosterTrigger trigger = ambush.GetComponent<EnemyRosterTrigger>();
            return trigger != null && trigger.roster != null && Centre(trigger.roster.spawnMarkers, out centre);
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

        static Vector3 Flat(Vector3 v)
        {
            v.y = 0f;
            return v;
        }

        protected override string Line
        {
            get
            {
                if (showingSummon)
                    return "level: walking to the spawn area to summon";
                return back ? "level: walking to the portal to the World hub" : "level: walking into the ambush";
            }
        }
    }
}
