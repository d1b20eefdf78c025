using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's fighter (setting demo.battle 1, scripts/play's kinds, gunners and waves legs): where
    // enemies stand, the hero fights the nearest as a player's thumbs do (Fighter): up to it by the
    // move stick, then the attack zone held and the look area dragged onto it. Each new foe and each
    // kill is a flow line, and so is what the gunners among them do (GunnerWatch), and how the HUD's
    // enemy frame grades each foe the aim finds (EnemyFrameWatch). A wave battle's
    // reward pop-up is photographed (PopupShot) and left to the leg's touch on its button; its
    // closing and the return to the World are told. On the demo's tour it fights in the Arena only,
    // and closes the pop-up itself (Tour); so it does in the longwaves leg, after telling its drop (Drop).
    // It outlives the level loads, as the launch's other demo steps do.
    public sealed partial class BattleDemoStep : MonoBehaviour
    {
        public const string PopupShot = "ArenaWaves-popup.png";
        const string kHub = "World";

        public bool carrier;
        Fighter fighter;
        // The kinds' showing (setting demo.battle.show); null when off.
        KindShow show;
        readonly GunnerWatch gunners = new GunnerWatch();
        readonly SightWatch sights = new SightWatch();
        readonly EnemyFrameWatch frames = new EnemyFrameWatch("battle: ");
        bool popupShot;
        bool popupSeen;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoBattle, "0") == "1"; }
        }

        // The setting is read once: with the fighter off the step costs nothing.
        void Start()
        {
            if (carrier)
                return;
            if (Enabled)
            {
                string listed = GameSettings.Get(kZonesSetting, "");
                var go = new GameObject("BattleDemoStep");
                DontDestroyOnLoad(go);
                var step = go.AddComponent<BattleDemoStep>();
                step.carrier = true;
                if (listed.Length != 0)
                    step.zones = listed.Split(',');
                if (KindShow.Enabled)
                    step.show = new KindShow();
                step.sparring = Sparring.FromSetting();
                string cover = GameSettings.Get(kCoverSetting, "0");
                if (cover == "1" || cover == "2" || cover == "4")
                    step.drill = new CoverDrill(cover == "2", cover == "4");
                else if (cover == "3")
                    step.drill = new PeekDrill();
                go.AddComponent<StickWalk>();
                if (KindStates.Enabled)
                    go.AddComponent<KindStates>();
                if (DueStates.Setting.Length != 0)
                    go.AddComponent<DueStates>().Read(DueStates.Setting);
            }
            enabled = false;
        }

        void Update()
        {
            if (!carrier || !WorldSceneController.IsReady)
                return;
            sights.Look();
            frames.Look();
            if (fighter == null)
                fighter = new Fighter(GetComponent<StickWalk>(), "battle: ", true, drill != null ? CoverDrill.StandOff : Fighter.FightRange);
            // The second visit's battle is given up, not fought; its pop-up is not the shot's.
            if (GiveUpDemoStep.Playing)
            {
                fighter.Stop();
                return;
            }
            if (popupSeen && popupShot && WaveRewardPopup.Shown == null)
            {
                FlowLog.Write("battle: the reward pop-up closed");
                popupShot = false;
                DemoTour.BattleDone = true;
            }
            if (popupSeen && WaveRewardPopup.Shown == null && Application.loadedLevelName == kHub)
            {
                FlowLog.Write("battle: back in the " + kHub);
                popupSeen = false;
            }
            if (WaveRewardPopup.Shown != null)
            {
                fighter.Stop();
                Popup();
                return;
            }
            if (!DemoTour.BattleTurn || AnswerThePromptNo())
            {
                fighter.Stop();
                return;
            }
            bool fighting;
            bool waiting = false;
            if (drill != null && drill.Steer(fighter, GetComponent<StickWalk>()))
                fighting = true;
            else
            {
                if (drill == null)
                    fighter.HoldingFire = false;
                // Waiting for a zone's kinds to show themselves, she walks on to the zone's place
                // with her fire let go; sparring, she keeps her distance from the kinds it names.
                waiting = show != null && show.Steer(fighter, zone < zones.Length && zoneEntered ? zones[zone] : null, zoneEnteredAt);
                if (waiting)
                    GetComponent<StickWalk>().ReleaseAttack();
                else if (sparring != null)
                    sparring.Steer(fighter, Arena());
                fighting = !waiting && (fighter.Fight(float.MaxValue, -1) || sparring != null && sparring.Watching);
            }
            gunners.Look();
            if (zones.Length != 0)
            {
                if (fighting)
                    DrinkWhenLow();
                WalkIntoZones(fighting, waiting);
            }
        }

        // Low in a zone's fight, she drinks a potion by the HUD's Item A while its quick slot shows
        // one and is not cooling, as a player keeps herself standing. The demo's own battle, whose
        // save the legs start from, keeps its potions.
        const float kLowHealth = 0.35f;
        // Frames the potion is given before her health is told.
        const int kDrinkFrames = 30;
        bool drinking;

        void DrinkWhenLow()
        {
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            if (drinking || hero == null || hero.Health <= 0 || hero.Health > kLowHealth * hero.maxHealth)
                return;
            QuickUseButton quick = BagDemoStep.QuickButton();
            GameHudRoot hud = GameHudRoot.Instance;
            GameObject itemA = hud == null || hud.ControlPanel == null ? null : hud.ControlPanel.Button5;
            Vector2 at;
            if (quick == null || quick.buttonRoot == null || !quick.buttonRoot.activeSelf || quick.cooling || itemA == null || !BotScreen.CentreOf(itemA, out at))
                return;
            StartCoroutine(Drink(hero, at));
        }

        System.Collections.IEnumerator Drink(LocalHero hero, Vector2 at)
        {
            drinking = true;
            int before = hero.Health;
            yield return StartCoroutine(BotGestures.Tap(at));
            for (int i = 0; i < kDrinkFrames; ++i)
                yield return null;
            FlowLog.Write("battle: her health " + before + " of " + hero.maxHealth + ": Item A's potion, " + hero.Health + " since");
            drinking = false;
        }

        // Zones of the level the fighter walks into in turn once no foe is left (setting
        // demo.battle.zones: object names with a trigger box, comma-separated; the kinds leg's
        // fights): to the zone object's place, until a foe comes out; a zone is done once its fight is
        // over, or kZoneWait seconds after she came in when none came. The first fight of each is
        // photographed a second in.
        const string kZonesSetting = "demo.battle.zones";
        const float kZoneWait = 10f;
        string[] zones = new string[0];
        int zone;
        bool zoneWalking, zoneEntered, zoneFought;
        float zoneEnteredAt, zoneShotAt = -1f;
        string zoneShot;

        void WalkIntoZones(bool fighting, bool waiting)
        {
            if (zoneShotAt >= 0f && Time.time >= zoneShotAt)
            {
                zoneShotAt = -1f;
                Application.CaptureScreenshot(zoneShot);
                FlowLog.Write("battle: " + zoneShot + " shows the fight");
            }
            if (zone >= zones.Length)
                return;
            if (fighting)
            {
                // A foe that came out as she stepped onto the trigger's edge is fought from within
                // too: the zone is hers once she stands in it.
                if (!zoneEntered)
                    NoteEntry();
                if (zoneEntered && !zoneFought)
                {
                    zoneFought = true;
                    zoneShotAt = Time.time + 1f;
                    zoneShot = Application.loadedLevelName + "-" + zones[zone] + ".png";
                }
                return;
            }
            if (zoneEntered && !waiting && (zoneFought || Time.time - zoneEnteredAt > kZoneWait))
            {
                // Her health as the zone ends. A leg whose fighter holds fire through the cover drill risks her
                // for its foes' routines and must still leave her standing; elsewhere a fall only
                // ends the fight, and the flow says so.
                LocalHero fighterHero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
                string health = fighterHero == null ? "" : ", her health " + fighterHero.Health + " of " + fighterHero.maxHealth;
                FlowLog.Write("battle: " + zones[zone] + (zoneFought ? " fought out" : " left: no foe came out") + health);
                if (fighterHero != null && fighterHero.Health <= 0)
                    FlowLog.Write("battle: " + (drill != null ? "failed: " : "") + "the hero fell in " + zones[zone]);
                ++zone;
                zoneWalking = zoneEntered = zoneFought = false;
                return;
            }
            GameObject go = GameObject.Find(zones[zone]);
            Collider box = go == null ? null : go.GetComponent<Collider>();
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            if (box == null || hero == null)
            {
                if (box == null)
                    ++zone;
                return;
            }
            Bounds b = box.bounds;
            Vector3 p = hero.Position;
            if (!zoneEntered)
                NoteEntry();
            // The zone object's own place is the walk's goal: its box may reach over ground she
            // cannot stand on. A box narrower than the walk's reach is walked into to within its
            // middle, or she would stop short of it.
            Vector3 goal = new Vector3(go.transform.position.x, p.y, go.transform.position.z);
            float reach = Mathf.Min(2f, 0.8f * Mathf.Min(b.extents.x, b.extents.z));
            StickWalk thumbs = GetComponent<StickWalk>();
            if (thumbs.Walking || StickWalk.Flat(goal - p).magnitude <= reach)
                return;
            if (!zoneWalking)
                FlowLog.Write("battle: walking into " + zones[zone]);
            zoneWalking = true;
            if (thumbs.Stuck)
            {
                // Round what holds her: a few metres to one side, then on; the other side next time.
                Vector3 way = StickWalk.Flat(goal - p).normalized;
                Vector3 side = new Vector3(way.z, 0f, -way.x) * (detourLeft ? -kDetour : kDetour);
                detourLeft = !detourLeft;
                thumbs.WalkAlong(new[] { p + side - way, goal }, 2f);
            }
            else
                thumbs.WalkTo(goal, reach);
        }

        // Whether she stands within the zone's box, over the ground; its first time is told.
        void NoteEntry()
        {
            GameObject go = GameObject.Find(zones[zone]);
            Collider box = go == null ? null : go.GetComponent<Collider>();
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            if (box == null || hero == null)
                return;
            Bounds b = box.bounds;
            Vector3 p = hero.Position;
            if (p.x < b.min.x || p.x > b.max.x || p.z < b.min.z || p.z > b.max.z)
                return;
            zoneEntered = true;
            zoneEnteredAt = Time.time;
            FlowLog.Write("battle: in " + zones[zone]);
        }

        // The melee kinds' sparring (Sparring), null when the setting names none.
        Sparring sparring;
        int arenaZone = -1;
        Bounds arena;

        // The ground of the zone she fights in, else a square round her.
        Bounds Arena()
        {
            if (arenaZone != zone)
            {
                arenaZone = zone;
                GameObject go = zone < zones.Length ? GameObject.Find(zones[zone]) : null;
                Collider box = go == null ? null : go.GetComponent<Collider>();
                LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
                if (box != null)
                    arena = box.bounds;
                else if (hero != null)
                    arena = new Bounds(hero.Position, new Vector3(16f, 4f, 16f));
            }
            return arena;
        }

        // The gunners leg's fire discipline through the cover routines (setting demo.battle.cover 1,
        // 2 for the ambush leg's, 3 for the peek leg's, 4 for the pillar leg's); it takes the place of
        // the volleys.
        const string kCoverSetting = "demo.battle.cover";
        IYardDrill drill;

        const float kDetour = 3f;
        bool detourLeft;

        void Popup()
        {
            if (!popupSeen)
            {
                popupSeen = true;
                popupShot = false;
                FlowLog.Write("battle: the reward pop-up shows " + WaveRewardPopup.AmountA + " exp, " + WaveRewardPopup.AmountB + " gold, " + WaveRewardPopup.AmountC + " Mithril");
                return;
            }
            // A frame after its start its labels carry the amounts. It stays until a touch on its
            // button closes it.
            if (!popupShot)
            {
                popupShot = true;
                Application.CaptureScreenshot(DropLeg ? DropShot : PopupShot);
                if (DemoTour.Enabled)
                    StartCoroutine(Tour());
                else if (DropLeg)
                {
                    TellTheDrop();
                    StartCoroutine(LeaveWithTheDrop());
                }
            }
        }
    }
}
