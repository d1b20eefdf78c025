using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's triggered skills (setting demo.skills 1, scripts/play's skills leg), played by the
    // veteran in Area1. She learns a round of skills in the skill tree by taps (the HUD's Skills,
    // each place, its option once to choose it and once per point, Confirm, Close; a locked third
    // slot is bought with a tap first), walks into the level's places on the thumbs and fires at
    // their foes (Fighter) until one hits her, then stands and lets them wear her armour down while
    // the skills that answer it have yet to fire, and at last fights them down, so that her hits,
    // her kills and her falling armour and health each fire their skills. A round ends once all its
    // skills have fired, or when its time is up; the next starts with the tree's Refund (nine
    // points fill only four places and a third slot). The third round buys four points with the
    // tree's Buy and adds tier 2 to the second round's tree: an always-on skill, a skill that
    // raises it once, and a passive whose effect (her maximum health) shows at once. The fourth
    // round refunds again and learns the summons' tree with tier 2's other options (Drone Link,
    // Mender Ward, Mender Frost); at Area1's south end the HUD's Summon and A place the drone and
    // the mender, whose kept skills go on her bar, and she walks out of their reach. Every
    // activation's flow line is the game's; the step photographs the first of each kind a frame
    // later (Skills-<name>.png). It only reads state and acts by taps and thumbs.
    public sealed class SkillsDemoStep : MonoBehaviour
    {
        const string kLog = "skills demo: ";
        const int kTapFinger = 0;
        // Frames a control may take to show before the step gives up on it.
        const int kShowFrames = 180;
        // Seconds a round's fight may take, and that she stands still in it at most.
        const float kRoundSeconds = 200f;
        const float kStandSeconds = 120f;
        // Metres from a foe at which she stops firing and lets the foes hit her, if a hit has not
        // stopped her first; seconds between her vitals' lines while she stands.
        const float kNear = 6f;
        const float kVitalsEvery = 10f;
        // Her health's share below which she fights back whatever is left to fire.
        const float kHealthLow = 0.3f;

        // One skill of a round: the tree's place and option nodes (paths under the panel), the
        // points it takes and the skill the table puts there.
        // A third slot is bought (a tap on its locked place) before it is chosen. The round waits
        // for an awaited skill to fire; tier 0's skills are learned in both rounds and awaited in one.
        struct Learning
        {
            public string place, option;
            public int points;
            public short skill;
            public bool buy;
            public bool awaited;

            public Learning(string place, string option, int points, short skill, bool buy = false, bool awaited = true)
            {
                this.place = place;
                this.option = option;
                this.points = points;
                this.skill = skill;
                this.buy = buy;
                this.awaited = awaited;
            }
        }

        // Her nine points a round: five in tier 0 open tier 1. The first round starts with her armour
        // whole: its skills answer the armour falling.
        static readonly Learning[][] kRounds = {
            new[] {
                new Learning("Tree/T0C0", "First/Option2", 3, 1101, false, false),
                new Learning("Tree/T0C1", "Second/Option2", 2, 1103),
                new Learning("Tree/T1C0", "First/Option2", 1, 1104),
                new Learning("Tree/T1C1", "Second/Option2", 1, 1106),
                new Learning("Tree/T1C2", "First/Option2", 1, 1107, true),
            },
            // After the refund: tier 0 again with its third slot bought, and tier 1's third slot,
            // bought in the first round, in its other option: skills a fight fires whatever her
            // armour, a hit and a kill. Regeneration waits for her health to fall,
            // which the raised floor's foes bring about sooner than the first round's shields allow.
            new[] {
                new Learning("Tree/T0C0", "First/Option2", 3, 1101),
                new Learning("Tree/T0C1", "Second/Option2", 2, 1103, false, false),
                new Learning("Tree/T0C2", "First/Option2", 2, 1102, true),
                new Learning("Tree/T1C2", "First/Option1", 2, 1105),
            },
            // On top of the second round's tree, with three bought points and the one a new character
            // starts with, which the second round leaves: a point in tier 1 (Piercing
            // Rounds, whose shots go through every foe in their line) opens tier 2, where she learns
            // Focus (an always-on skill that lends her an effect), Keen Focus (which raises Focus's
            // amount once, when learned) and, in the bought third slot, Hardiness, a passive that
            // raises her maximum health at once.
            new[] {
                new Learning("Tree/T1C1", "Second/Option0", 1, kPiercing, false, false),
                new Learning("Tree/T2C0", "First/Option0", 1, 1108),
                new Learning("Tree/T2C1", "Second/Option0", 1, 1109, false, false),
                new Learning("Tree/T2C2", "First/Option0", 1, 1110, true, false),
            },
            // After a second refund, the summons' tree: the Sentry Drone and Deep Mend in tier 0,
            // the Field Mender and Drone Guns in tier 1, which open tier 2's other options: Drone
            // Link, Mender Ward and Mender Frost, which the summons read when placed.
            new[] {
                new Learning("Tree/T0C0", "First/Option0", 4, 1020, false, false),
                new Learning("Tree/T0C2", "First/Option0", 1, 1055, false, false),
                new Learning("Tree/T1C1", "Second/Option1", 3, 1023, false, false),
                new Learning("Tree/T1C0", "First/Option0", 2, 1042, false, false),
                new Learning("Tree/T2C0", "First/Option1", 1, 1043, false, false),
                new Learning("Tree/T2C1", "Second/Option1", 1, 1061, false, false),
                new Learning("Tree/T2C2", "First/Option1", 1, 1063, false, false),
            },
        };
        // Which rounds start with the tree's Refund, and the points each buys before planning
        // (a bought point drops the plan, so they come first).
        static readonly bool[] kRefunds = { false, true, false, true };
        static readonly int[] kPointsBought = { 0, 0, 3, 0 };
        // The round whose summons are placed by the HUD's buttons instead of a fight.
        const int kSummonsRound = 3;
        // The third round's passive, whose effect shows once it is learned.
        const short kPassive = 1110;
        // The passive that marks every target: her hitscan shots pierce while she holds it.
        const short kPiercing = 1112;
        const string kPiercingShot = "Skills-PiercingRounds.png";

        public bool carrier;
        Fighter fighter;
        StickWalk thumbs;
        bool failed;
        // Each skill's last activation seen, and the kinds photographed.
        readonly Dictionary<TriggeredSkill, float> seen = new Dictionary<TriggeredSkill, float>();
        readonly HashSet<int> shown = new HashSet<int>();
        // Photographs to take, one a frame: two skills may fire at one kill.
        readonly Queue<string> shots = new Queue<string>();
        readonly BuffListWatch buffs = new BuffListWatch(kLog, "Skills-Buffs.png");
        // The piercing shots seen: the weapon and the time its piercing was first seen set (a shot
        // fired before that, in the frame of the learning or earlier, went through the nearest-hit
        // test), the last shot's time, the foes they struck, and whether one shot struck two or more.
        Weapon piercingWeapon;
        float piercingFrom = -1f;
        float piercedAt = -1f;
        int piercedFoes;
        bool throughTwo;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoSkills, "0") == "1"; }
        }

        // The setting is read once: with the step off it costs nothing.
        void Start()
        {
            if (carrier)
                return;
            if (Enabled)
            {
                var go = new GameObject("SkillsDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<StickWalk>();
                go.AddComponent<SkillsDemoStep>().carrier = true;
            }
            enabled = false;
        }

        static LocalHero Hero
        {
            get
            {
                WorldState world = GameApp.Instance.worldState;
                return world == null ? null : world.LocalPlayer;
            }
        }

        void Update()
        {
            if (!carrier)
                return;
            if (shots.Count > 0)
                Application.CaptureScreenshot(shots.Dequeue());
            LocalHero hero = Hero;
            if (hero == null || hero.skillSet == null)
                return;
            Watch(hero.skillSet.passiveSkills);
            Watch(hero.skillSet.triggeredSkills);
            string buffFailure;
            string buffShot = buffs.Watch(hero, out buffFailure);
            if (buffShot != null)
                shots.Enqueue(buffShot);
            if (buffFailure != null && !failed)
                Fail(buffFailure);
            if (fighter == null && WorldSceneController.IsReady && hero.gameObject != null &&
                Application.loadedLevelName == GameLiterals.LevelKinds.Kind1)
            {
                thumbs = GetComponent<StickWalk>();
                fighter = new Fighter(thumbs, kLog, true);
                StartCoroutine(Play());
            }
        }

        // A skill whose last use moved has fired: the first of each kind is photographed a frame
        // later, once its effect is on the screen.
        void Watch(List<TriggeredSkill> skills)
        {
            foreach (TriggeredSkill skill in skills)
            {
                float last;
                if (seen.TryGetValue(skill, out last) && last == skill.lastUseTime)
                    continue;
                seen[skill] = skill.lastUseTime;
                if (skill.lastUseTime < 0f || shown.Contains(skill.effectKind))
                    continue;
                shown.Add(skill.effectKind);
                string name = LocalizationManager.Instance.GetText(skill.name);
                string shot = "Skills-" + name.Replace(" ", "") + ".png";
                shots.Enqueue(shot);
                FlowLog.Write(kLog + shot + " shows " + name + " (kind " + skill.effectKind + ")");
            }
        }

        IEnumerator Play()
        {
            FlowLog.Write(kLog + Hero.data.record.name + " at level " + Hero.data.record.level + " with " +
                          GameApp.Instance.playerData.skillTree.AvailablePoints + " skill points and " + GameApp.Instance.profile.GetValue() + " Mithril");
            for (int r = 0; r < kRounds.Length && !failed; ++r)
            {
                if (kRefunds[r] && GameApp.Instance.profile.GetValue() < SkillTreePanel.kRefundPrice)
                {
                    FlowLog.Write(kLog + "round " + (r + 1) + " left out: its refund wants " + SkillTreePanel.kRefundPrice + " Mithril, she has " +
                                  GameApp.Instance.profile.GetValue());
                    break;
                }
                int maxHealth = Hero.maxHealth;
                yield return StartCoroutine(Learn(kRounds[r], kRefunds[r], kPointsBought[r]));
                if (failed)
                    break;
                yield return StartCoroutine(ShowPassive(kRounds[r], maxHealth));
                if (failed)
                    break;
                if (r == kSummonsRound)
                    yield return StartCoroutine(PlaceSummons());
                else
                    yield return StartCoroutine(Fight(kRounds[r]));
            }
            thumbs.LetGo();
            FlowLog.Write(kLog + shown.Count + " skill kinds shown by frame " + Time.frameCount);
            if (buffs.Shown == 0)
                Fail("the HUD's buff list showed no icon");
        }

        void Fail(string why)
        {
            failed = true;
            FlowLog.Write(kLog + "failed: " + why);
        }

        // --- The skill tree, by taps

        IEnumerator Learn(Learning[] round, bool refund, int bought)
        {
            fighter.Stop();
            thumbs.LetGo();
            yield return StartCoroutine(TapControl(FindOpenButton(), "the HUD's Skills"));
            int frames = 0;
            while (SkillTreePanel.instance == null && !failed)
            {
                if (++frames > kShowFrames)
                    Fail("the skill tree did not open");
                yield return null;
            }
            if (failed)
                yield break;
            Transform panel = SkillTreePanel.instance.transform;
            if (refund)
            {
                yield return StartCoroutine(TapControl(Child(panel, "Refund"), "the tree's Refund"));
                yield return StartCoroutine(TapControl(BoxYes(), "the refund box's Yes"));
                FlowLog.Write(kLog + "the tree refunded: " + GameApp.Instance.playerData.skillTree.AvailablePoints + " points");
            }
            for (int n = 0; n < bought && !failed; ++n)
            {
                int before = GameApp.Instance.profile.GetValue();
                yield return StartCoroutine(TapControl(Child(panel, "Buy"), "the tree's Buy"));
                yield return StartCoroutine(TapControl(BoxYes(), "the buy box's Yes"));
                SkillTree tree = GameApp.Instance.playerData.skillTree;
                FlowLog.Write(kLog + "a point bought for " + (before - GameApp.Instance.profile.GetValue()) + " Mithril: " + tree.AvailablePoints +
                              " points, " + tree.PointsBought + " bought");
            }
            foreach (Learning l in round)
            {
                if (l.buy)
                {
                    int before = GameApp.Instance.profile.GetValue();
                    yield return StartCoroutine(TapControl(Child(panel, l.place), l.place));
                    FlowLog.Write(kLog + l.place + " bought for " + (before - GameApp.Instance.profile.GetValue()) + " Mithril");
                }
                yield return StartCoroutine(TapControl(Child(panel, l.place), l.place));
                GameObject option = Child(panel, l.option);
                // The first tap chooses the option, each further one plans a point.
                for (int p = 0; p <= l.points && !failed; ++p)
                    yield return StartCoroutine(TapControl(option, l.option));
                SkillTree tree = GameApp.Instance.playerData.skillTree;
                if (!failed && !tree.PendingContains(TierOf(l.place), l.skill))
                    Fail("skill " + l.skill + " not planned at " + l.place);
            }
            if (failed)
                yield break;
            yield return StartCoroutine(NoPointsLeft(panel, round));
            yield return StartCoroutine(TapControl(Child(panel, "Confirm"), "the tree's Confirm"));
            yield return StartCoroutine(TapControl(Child(panel, "Close"), "the tree's Close"));
            LocalHero hero = Hero;
            FlowLog.Write(kLog + "learned " + round.Length + " skills; the hero holds " + hero.skillSet.passiveSkills.Count + " always-on and " +
                          hero.skillSet.triggeredSkills.Count + " triggered skills");
        }

        // Every point planned: one more tap on the round's last option asks for a point she has
        // not got, and the no-points box's OK closes it, the plan as it was.
        IEnumerator NoPointsLeft(Transform panel, Learning[] round)
        {
            SkillTree tree = GameApp.Instance.playerData.skillTree;
            if (round.Length == 0 || tree.TotalPending() < tree.AvailablePoints)
                yield break;
            int planned = tree.TotalPending();
            Learning last = round[round.Length - 1];
            yield return StartCoroutine(TapControl(Child(panel, last.option), last.option));
            MessageBox boxes = MessageBox.Instance;
            MessageBoxPanel box = boxes == null ? null : boxes.Current;
            if (box == null || !box.gameObject.activeInHierarchy)
            {
                FlowLog.Write(kLog + "no box for a point past the " + planned + " planned");
                yield break;
            }
            Transform ok = box.transform.Find("OK");
            yield return StartCoroutine(TapControl(ok == null ? null : ok.gameObject, "the no-points box's OK"));
            if (failed)
                yield break;
            if (boxes.Current != null || tree.TotalPending() != planned)
                Fail("the no-points box's OK left " + (boxes.Current != null ? "the box open" : "the plan changed"));
            else
                FlowLog.Write(kLog + "a point past the " + planned + " planned: the no-points box, closed by its OK");
        }

        static int TierOf(string place)
        {
            return place[place.Length - 3] - '0';
        }

        static GameObject FindOpenButton()
        {
            var button = Object.FindObjectOfType(typeof(SkillTreeOpenButton)) as SkillTreeOpenButton;
            return button == null ? null : button.gameObject;
        }

        static GameObject Child(Transform root, string path)
        {
            Transform t = root.Find(path);
            return t == null ? null : t.gameObject;
        }

        static GameObject BoxYes()
        {
            MessageBox box = MessageBox.Instance;
            Transform yes = box == null || box.Current == null ? null : box.Current.transform.Find("Yes");
            return yes == null ? null : yes.gameObject;
        }

        // A tap on the control's centre once it shows; the step fails when it does not.
        IEnumerator TapControl(GameObject control, string what)
        {
            Vector2 at = Vector2.zero;
            int frames = 0;
            while (!failed && !BotScreen.CentreOf(control, out at))
            {
                if (++frames > kShowFrames)
                    Fail(what + " is not on the screen");
                yield return null;
            }
            if (failed)
                yield break;
            yield return StartCoroutine(BotGestures.Tap(kTapFinger, at));
            // A frame for the tap's answer before the next.
            yield return null;
        }

        // A passive acts from the hero's next stat recomputation: her maximum health before the
        // round and after it is learned, photographed with the HUD's health bar.
        IEnumerator ShowPassive(Learning[] round, int maxHealthBefore)
        {
            bool learns = false;
            foreach (Learning l in round)
                learns |= l.skill == kPassive;
            if (!learns)
                yield break;
            yield return null;
            yield return null;
            LocalHero hero = Hero;
            string name = LocalizationManager.Instance.GetText(GameConfig.Instance.skills[SkillConfig.Key(kPassive, 1)].name);
            FlowLog.Write(kLog + name + " took effect: maximum health " + maxHealthBefore + " to " + hero.maxHealth + ", health " + hero.Health);
            string shot = "Skills-" + name.Replace(" ", "") + ".png";
            shots.Enqueue(shot);
            FlowLog.Write(kLog + shot + " shows " + name + " (passive)");
        }

        // --- The summons, by the HUD's buttons

        // Area1's south end, open ground out of the foes' way: she walks there past the low cover,
        // her last steps facing south so that the summons go down ahead of her, then back north
        // beyond the kept skills' reach (8 m) while both summons last.
        static readonly Vector3[] kSummonWay = { new Vector3(4f, 0f, -2f), new Vector3(3f, 0f, -9f), new Vector3(3f, 0f, -12f) };
        static readonly Vector3 kAwayFromSummons = new Vector3(4f, 0f, 4f);
        const float kSummonWait = 12f;
        const int kPlaceTries = 4;

        IEnumerator PlaceSummons()
        {
            LocalHero hero = Hero;
            Vector3[] way = new Vector3[kSummonWay.Length];
            for (int i = 0; i < way.Length; ++i)
                way[i] = new Vector3(kSummonWay[i].x, hero.Position.y, kSummonWay[i].z);
            thumbs.WalkAlong(way, 1f);
            float since = Time.time;
            while (thumbs.Walking && Time.time - since < kSummonWait * 2f)
                yield return null;
            thumbs.Stop();
            yield return StartCoroutine(Place(Hud<SummonHudButton>(), "summon 0 placed", "the drone"));
            var drone = Placed(Hero.skillBar.FindByEffectCode(PlayerUi.kSummonEffectCode)) as RangedSummon;
            if (!failed)
                yield return StartCoroutine(Await(() => drone == null || drone.supportSkillAdded, "the drone's link"));
            GameObject menderButton = SkillHudButtonA.instance == null ? null : SkillHudButtonA.instance.gameObject;
            if (!failed)
                yield return StartCoroutine(Place(menderButton, "summon 1 placed", "the mender"));
            var mender = Placed(Hero.skillBar.FindButtonSkill(0)) as SupportSummon;
            if (!failed)
                yield return StartCoroutine(Await(() => mender == null || mender.ability3Added, "the mender's ward"));
            if (failed || drone == null || mender == null)
                yield break;
            shots.Enqueue("Skills-Summons.png");
            FlowLog.Write(kLog + "Skills-Summons.png shows the drone and the mender by her, " + Hero.skillBar.activeSkills.Count + " skills on her bar");
            thumbs.WalkTo(new Vector3(kAwayFromSummons.x, Hero.Position.y, kAwayFromSummons.z), 1f);
            yield return StartCoroutine(Await(() => !drone.supportSkillAdded && !mender.ability3Added, "the kept skills ending"));
            thumbs.Stop();
            FlowLog.Write(kLog + "away from the summons: " + Hero.skillBar.activeSkills.Count + " skills on her bar");
        }

        // A tap on the summon's HUD button; when the place ahead has no room she steps aside and
        // tries again.
        IEnumerator Place(GameObject button, string placed, string what)
        {
            for (int attempt = 0; attempt < kPlaceTries && !failed; ++attempt)
            {
                int mark = FlowLog.Written;
                yield return StartCoroutine(TapControl(button, "the HUD's button for " + what));
                if (FlowLog.ContainsSince(mark, placed))
                {
                    FlowLog.Write(kLog + what + " placed by its HUD button");
                    yield break;
                }
                FlowLog.Write(kLog + "no room ahead for " + what + ": a step aside");
                Vector3 p = Hero.Position;
                thumbs.WalkTo(p + new Vector3(attempt % 2 == 0 ? 2f : -2f, 0f, -1f), 0.5f);
                float since = Time.time;
                while (thumbs.Walking && Time.time - since < 3f)
                    yield return null;
                thumbs.Stop();
            }
            if (!failed)
                Fail(what + " not placed by its HUD button");
        }

        static SummonAlly Placed(ActiveSkill skill)
        {
            var summon = skill as SummonSkill;
            return summon == null ? null : summon.lastSummon;
        }

        // What the summons show, or a line saying it did not come in time (the round goes on).
        IEnumerator Await(System.Func<bool> shown, string what)
        {
            float since = Time.time;
            while (!shown())
            {
                if (Time.time - since > kSummonWait)
                {
                    FlowLog.Write(kLog + "no sign of " + what + " after " + kSummonWait + " s");
                    yield break;
                }
                yield return null;
            }
        }

        static GameObject Hud<T>() where T : Component
        {
            var c = (Component)Object.FindObjectOfType(typeof(T));
            return c == null ? null : c.gameObject;
        }

        // --- The fight

        // Each shot fired after her weapon's piercing came on: the first that strikes a foe, and
        // the first that strikes two or more (foes in one line), are flow lines. A shot's hits are
        // counted by the time the frame after it.
        void WatchPiercing(LocalHero hero)
        {
            Weapon w = hero.currentWeapon;
            if (w == null || !w.Piercing)
                return;
            if (!ReferenceEquals(w, piercingWeapon))
            {
                piercingWeapon = w;
                piercingFrom = Time.time;
                piercedAt = w.LastFireTime;
                FlowLog.Write(kLog + "her " + w.GetType().Name + " pierces from " + piercingFrom.ToString("0.00", System.Globalization.CultureInfo.InvariantCulture) + " s");
            }
            if (w.LastFireTime <= piercingFrom || w.LastFireTime == piercedAt)
                return;
            piercedAt = w.LastFireTime;
            if (w.HitCount <= 0)
                return;
            string name = LocalizationManager.Instance.GetText(GameConfig.Instance.skills[SkillConfig.Key(kPiercing, 1)].name);
            if (piercedFoes == 0)
            {
                FlowLog.Write(kLog + name + ": her " + w.GetType().Name + "'s shot at " + piercedAt.ToString("0.00", System.Globalization.CultureInfo.InvariantCulture) +
                              " s pierces, " + w.HitCount + " foe(s) struck; " + kPiercingShot + " is the frame after it");
                shots.Enqueue(kPiercingShot);
            }
            piercedFoes += w.HitCount;
            if (w.HitCount >= 2 && !throughTwo)
            {
                throughTwo = true;
                FlowLog.Write(kLog + name + ": one shot through " + w.HitCount + " foes in its line");
            }
        }

        bool RoundShown(Learning[] round)
        {
            LocalHero hero = Hero;
            foreach (Learning l in round)
            {
                TriggeredSkill skill = Held(hero, l.skill);
                if (l.awaited && (skill == null || !shown.Contains(skill.effectKind)))
                    return false;
            }
            return true;
        }

        static TriggeredSkill Held(LocalHero hero, short id)
        {
            foreach (TriggeredSkill s in hero.skillSet.passiveSkills)
                if (s.id == id)
                    return s;
            foreach (TriggeredSkill s in hero.skillSet.triggeredSkills)
                if (s.id == id)
                    return s;
            return null;
        }

        // Area1's places whose foes come out as she walks in, in turn: the next once one has been
        // quiet for a while with her in it.
        static readonly string[] kZones = { "SpawnZone", "KindsZone", "BossZone" };
        const float kQuietSeconds = 8f;
        const float kZoneReach = 2f;
        const float kSideStep = 3f;
        int zone;
        float quietSince;
        bool stepLeft;

        void Seek(LocalHero hero)
        {
            if (zone >= kZones.Length || thumbs.Walking)
                return;
            GameObject go = GameObject.Find(kZones[zone]);
            if (go == null)
            {
                ++zone;
                return;
            }
            Vector3 p = hero.Position;
            Vector3 goal = new Vector3(go.transform.position.x, p.y, go.transform.position.z);
            if (StickWalk.Flat(goal - p).magnitude <= kZoneReach + 1f)
            {
                if (Time.time - quietSince > kQuietSeconds)
                {
                    FlowLog.Write(kLog + kZones[zone] + " is quiet");
                    ++zone;
                    quietSince = Time.time;
                }
                return;
            }
            quietSince = Time.time;
            if (thumbs.Stuck)
            {
                // A body or a prop in the way: a step to one side first, the other side next time.
                Vector3 way = StickWalk.Flat(goal - p).normalized;
                Vector3 side = new Vector3(way.z, 0f, -way.x) * (stepLeft ? -kSideStep : kSideStep);
                stepLeft = !stepLeft;
                thumbs.WalkAlong(new[] { p + side, goal }, kZoneReach);
            }
            else
                thumbs.WalkTo(goal, kZoneReach);
        }

        // Whether the round's awaited skills that answer her armour or health falling (trigger
        // kinds 0 to 4) have all fired.
        bool HurtShown(Learning[] round)
        {
            LocalHero hero = Hero;
            foreach (Learning l in round)
            {
                TriggeredSkill skill = Held(hero, l.skill);
                if (l.awaited && skill != null && skill.triggerKind <= 4 && !shown.Contains(skill.effectKind))
                    return false;
            }
            return true;
        }

        // Into the spawn area on the thumbs, firing; once a foe has hit her or is near she stands
        // and lets the foes hit her while the skills that answer her falling armour and health have
        // yet to fire (or her health is low, or the stand has lasted long enough); then she fights
        // them down, into the next places, until the round's skills have all fired.
        IEnumerator Fight(Learning[] round)
        {
            float start = Time.time;
            float stoodAt = -1f, toldAt = -1f;
            // The foe she last stood before: after its fall she may stand again.
            Enemy stoodBefore = null;
            quietSince = Time.time;
            bool piercing = System.Array.Exists(round, l => l.skill == kPiercing);
            while ((!RoundShown(round) || piercing && piercedFoes == 0) && Time.time - start < kRoundSeconds)
            {
                LocalHero hero = Hero;
                if (hero == null || hero.gameObject == null)
                {
                    yield return null;
                    continue;
                }
                if (piercing)
                    WatchPiercing(hero);
                float health = hero.Health / (float)hero.maxHealth;
                Enemy foe = fighter.Foe;
                if (stoodAt < 0f && foe != null && foe != stoodBefore && foe.transform != null && !HurtShown(round) &&
                    (hero.ValuePool < hero.maxValue || StickWalk.Flat(foe.transform.position - hero.Position).magnitude < kNear))
                {
                    stoodBefore = foe;
                    stoodAt = Time.time;
                    FlowLog.Write(kLog + "the " + foe.unitName + " on her: she stands and takes the hits, armour " + hero.ValuePool + " of " +
                                  hero.maxValue + ", health " + hero.Health + " of " + hero.maxHealth);
                }
                bool standing = stoodAt >= 0f;
                if (standing && (HurtShown(round) || health <= kHealthLow || Time.time - stoodAt > kStandSeconds))
                {
                    stoodAt = -1f;
                    FlowLog.Write(kLog + "she fights back at armour " + hero.ValuePool + " of " + hero.maxValue + ", health " + hero.Health + " of " +
                                  hero.maxHealth);
                    standing = false;
                }
                if (standing)
                {
                    if (Time.time - toldAt > kVitalsEvery)
                    {
                        toldAt = Time.time;
                        FlowLog.Write(kLog + "standing: armour " + hero.ValuePool + " of " + hero.maxValue + ", health " + hero.Health + " of " + hero.maxHealth);
                    }
                    thumbs.LetGo();
                    yield return null;
                    continue;
                }
                if (fighter.Fight(float.MaxValue, -1))
                    quietSince = Time.time;
                else
                    Seek(hero);
                yield return null;
            }
            fighter.Stop();
            if (piercing)
                FlowLog.Write(kLog + (piercedFoes > 0 ? "" : "failed: ") + "the piercing shots struck " + piercedFoes + " foe(s)" + (throughTwo ? "" : ", none two in one line"));
            FlowLog.Write(kLog + "the round " + (RoundShown(round) ? "showed each of its skills" : "ran out of time") + " after " +
                          Mathf.RoundToInt(Time.time - start) + " s");
        }
    }
}
