using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's keys leg (setting demo.keys 1, scripts/play's keys leg, the desktop player): the
    // leg's script presses every shortcut of the keyboard and the mouse at fixed frames; this step
    // presses nothing. It watches each press and tells what it did ("keys: ..."), photographs the
    // skill tree and the game menu the keys opened, and says "keys: failed: ..." where a key that
    // has something to act on did nothing.
    public sealed class KeysDemoStep : MonoBehaviour
    {
        public const string MenuShot = "Keys-menu.png";
        public const string SkillsShot = "Keys-skills.png";
        // Frames a press is given to show its effect: a state changes the next frame, a screen
        // is made and laid out within half a second.
        const int kStateFrames = 6;
        const int kScreenFrames = 30;
        // A walk key held half a second moves her well over this (metres), a turn of the mouse
        // turns the view well over this (degrees).
        const float kLeastWalk = 0.5f;
        const float kLeastTurn = 10f;
        // Frames without the mouse's motion that end a turn.
        const int kTurnEndFrames = 20;
        // The bag section of equipment place 4, whose item is the hero's grenade.
        const int kGrenadeSection = 2;
        const int kPotionSection = ItemBag.kPotionSection;

        static readonly KeyCode[] s_WalkKeys = { KeyCode.W, KeyCode.A, KeyCode.S, KeyCode.D };
        // Along the view: forward, left, back, right.
        static readonly Vector2[] s_WalkDirections = { new Vector2(0f, 1f), new Vector2(-1f, 0f), new Vector2(0f, -1f), new Vector2(1f, 0f) };
        static readonly string[] s_WalkNames = { "forward", "left", "back", "right" };
        static readonly KeyCode[] s_SlotKeys = { KeyCode.Alpha1, KeyCode.Alpha2, KeyCode.Alpha3, KeyCode.Alpha4 };
        // The screen keys in the order the controls read them (GameLiterals.Buttons.Screens).
        static readonly KeyCode[] s_ScreenKeys = { KeyCode.C, KeyCode.J, KeyCode.I, KeyCode.N, KeyCode.M, KeyCode.T };

        bool started;
        bool firstKey;
        // The turn under way: the yaw it started from and the frames since the mouse last moved.
        bool turning;
        float turnFrom;
        int stillFrames;
        bool menuShot;
        // The stance and the skill tree's skills as the last frame left them: the controls read
        // their keys before this step does, in the same frame.
        bool lastStance;
        bool lastSkills;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoKeys, "0") == "1"; }
        }

        void Start()
        {
            if (!Enabled)
                enabled = false;
        }

        static LocalHero Hero
        {
            get { return GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer; }
        }

        static FirstPersonCamera View
        {
            get { return GameApp.Instance.levelContext == null ? null : GameApp.Instance.levelContext.cameraController; }
        }

        static void Failed(string why)
        {
            FlowLog.Write("keys: failed: " + why);
        }

        void Update()
        {
            LocalHero hero = Hero;
            FirstPersonCamera view = View;
            if (hero == null || hero.gameObject == null || view == null || !WorldSceneController.IsReady)
                return;
            if (!started)
            {
                started = true;
                FlowLog.Write("keys: Aria in Area1 on the " + (BotGestures.Desktop ? "desktop" : "handheld") + " player, holding " + hero.HeldModel);
            }
            // The script's frames assume Area1 ready before its first key, W.
            if (!firstKey && Input.anyKeyDown)
            {
                firstKey = true;
                if (!Input.GetKeyDown(s_WalkKeys[0]))
                    Failed("the first key after Aria was ready is not w: the script's frames are too early for the level");
            }
            for (int i = 0; i < s_WalkKeys.Length; ++i)
                if (Input.GetKeyDown(s_WalkKeys[i]))
                    StartCoroutine(Walk(hero, view, i));
            WatchTurn(view);
            if (Input.GetMouseButtonDown(0))
                StartCoroutine(Fire(hero));
            if (Input.GetMouseButtonDown(1))
                StartCoroutine(Stance(hero, lastStance));
            if (Input.GetKeyDown(KeyCode.R))
                StartCoroutine(Reload(hero));
            for (int i = 0; i < s_SlotKeys.Length; ++i)
                if (Input.GetKeyDown(s_SlotKeys[i]))
                    StartCoroutine(Slot(hero, i));
            if (Input.GetKeyDown(KeyCode.G))
                StartCoroutine(Grenade(hero));
            if (Input.GetKeyDown(KeyCode.V))
                StartCoroutine(Sweep(hero));
            if (Input.GetKeyDown(KeyCode.X))
                QuickSlot(hero, "x", 0);
            if (Input.GetKeyDown(KeyCode.F))
                QuickSlot(hero, "f", 1);
            for (int i = 0; i < s_ScreenKeys.Length; ++i)
                if (Input.GetKeyDown(s_ScreenKeys[i]))
                    StartCoroutine(ScreenKey(s_ScreenKeys[i], GameLiterals.Buttons.ScreenNumbers[i]));
            if (Input.GetKeyDown(KeyCode.K))
                StartCoroutine(SkillsKey(lastSkills));
            if (Input.GetKeyDown(KeyCode.B))
                StartCoroutine(ItemScreenKey("b", "the bag"));
            if (Input.GetKeyDown(KeyCode.O))
                StartCoroutine(ItemScreenKey("o", "the item shop"));
            if (Input.GetKeyDown(KeyCode.Escape))
                StartCoroutine(Escape());
            if (Input.GetKeyDown(KeyCode.Q))
                StartCoroutine(LeaveKey());
            lastStance = hero.viewMode;
            lastSkills = SkillTreePanel.instance != null && SkillTreePanel.instance.contentOpen;
        }

        // A press's state: whether the hero entered it within a few frames, then its end.
        sealed class StateWatch
        {
            public bool entered;

            public IEnumerator Through(LocalHero hero, PlayerState state)
            {
                for (int i = 0; i < kStateFrames && !entered; ++i)
                {
                    yield return null;
                    entered = hero.state == state;
                }
                while (entered && hero.state == state)
                    yield return null;
            }
        }

        static IEnumerator Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                yield return null;
        }

        static string Name(KeyCode key)
        {
            return key.ToString().ToLowerInvariant().Replace("alpha", "");
        }

        // Where the key moved her along the view it started with, once she stands again.
        IEnumerator Walk(LocalHero hero, FirstPersonCamera view, int which)
        {
            KeyCode key = s_WalkKeys[which];
            Vector3 from = hero.Position;
            Vector3 forward = Flat(view.CameraTransform.forward);
            Vector3 right = Flat(view.CameraTransform.right);
            while (Input.GetKey(key))
                yield return null;
            yield return StartCoroutine(Frames(kStateFrames));
            Vector3 moved = hero.Position - from;
            Vector2 along = new Vector2(Vector3.Dot(moved, right), Vector3.Dot(moved, forward));
            Vector2 direction = s_WalkDirections[which];
            float wanted = along.x * direction.x + along.y * direction.y;
            FlowLog.Write("keys: " + Name(key) + " walked Aria " + wanted.ToString("0.0") + " m " + s_WalkNames[which] +
                          " (" + along.magnitude.ToString("0.0") + " m in all)");
            if (wanted < kLeastWalk)
                Failed(Name(key) + " walked Aria " + wanted.ToString("0.00") + " m " + s_WalkNames[which]);
        }

        static Vector3 Flat(Vector3 v)
        {
            return Vector3.Scale(v, new Vector3(1f, 0f, 1f)).normalized;
        }

        // The mouse's motion over the play view: the turn it gave, once it has stopped.
        void WatchTurn(FirstPersonCamera view)
        {
            bool moving = Input.GetAxis(GameLiterals.Axes.MouseHorizontal) != 0f;
            if (moving && !turning)
            {
                turning = true;
                turnFrom = view.yaw;
            }
            if (!turning)
                return;
            stillFrames = moving ? 0 : stillFrames + 1;
            if (stillFrames < kTurnEndFrames)
                return;
            turning = false;
            float turned = Mathf.DeltaAngle(turnFrom, view.yaw);
            FlowLog.Write("keys: the mouse turned the view " + turned.ToString("0") + " degrees");
            if (Mathf.Abs(turned) < kLeastTurn)
                Failed("the mouse turned the view " + turned.ToString("0.0") + " degrees");
        }

        // The shots the held button fired, counted by the weapon's firing time (a shot costs the
        // magazine no round).
        IEnumerator Fire(LocalHero hero)
        {
            int shots = 0, frames = 0;
            bool held = false;
            Weapon weapon = hero.currentWeapon;
            float last = weapon == null ? 0f : weapon.LastFireTime;
            while (Input.GetMouseButton(0))
            {
                yield return null;
                ++frames;
                held |= hero.controller.command.attackHeld;
                if (weapon != hero.currentWeapon || weapon == null)
                    break;
                if (weapon.LastFireTime != last)
                    ++shots;
                last = weapon.LastFireTime;
            }
            FlowLog.Write("keys: mouse 0 held " + (frames / 60f).ToString("0.0") + " s: " + (held ? "the attack held, " : "no attack, ") +
                          shots + " shots fired with " + hero.HeldModel);
            if (shots == 0)
                Failed("mouse 0 fired nothing");
        }

        IEnumerator Stance(LocalHero hero, bool before)
        {
            bool reloading = hero.state == Player.ReloadState;
            yield return StartCoroutine(Frames(kStateFrames));
            if (hero.viewMode == before)
            {
                FlowLog.Write("keys: mouse 1 left the stance as it was" + (reloading ? ", Aria reloading" : ""));
                if (!reloading)
                    Failed("mouse 1 changed no stance");
                yield break;
            }
            FlowLog.Write("keys: mouse 1 " + (hero.viewMode ? "entered" : "left") + " the aiming stance");
        }

        IEnumerator Reload(LocalHero hero)
        {
            Weapon weapon = hero.currentWeapon;
            int clip = weapon == null ? 0 : weapon.Clip;
            bool due = weapon != null && clip < weapon.ClipSize;
            var reload = new StateWatch();
            yield return StartCoroutine(reload.Through(hero, Player.ReloadState));
            if (reload.entered)
            {
                FlowLog.Write("keys: r reloaded " + hero.HeldModel + " from " + clip + " to " + weapon.Clip + " of " + weapon.ClipSize);
            }
            else
            {
                FlowLog.Write("keys: r started no reload" + (due ? "" : ": the magazine is full, a shot costs it no round"));
                if (due)
                    Failed("r did not reload a magazine of " + clip + " of " + weapon.ClipSize);
            }
        }

        // The key of a weapon place takes the weapon there; an empty place or the weapon in hand
        // leaves her as she is.
        IEnumerator Slot(LocalHero hero, int place)
        {
            string key = (place + 1).ToString();
            Weapon before = hero.currentWeapon;
            Weapon wanted = place < hero.items.Count ? hero.items[place] : null;
            if (wanted == null || wanted == before)
            {
                yield return StartCoroutine(Frames(kStateFrames));
                FlowLog.Write("keys: " + key + ": weapon place " + place + (wanted == null ? " is empty" : " is in hand") +
                              ", Aria keeps " + hero.HeldModel);
                if (hero.currentWeapon != before)
                    Failed(key + " changed the weapon for an empty place");
                yield break;
            }
            for (int i = 0; i < kScreenFrames * 4 && (hero.currentWeapon != wanted || hero.state == Player.WeaponSwapState); ++i)
                yield return null;
            FlowLog.Write("keys: " + key + " took weapon place " + place + ": " + hero.HeldModel);
            if (hero.currentWeapon != wanted)
                Failed(key + " did not take the weapon of place " + place);
        }

        IEnumerator Grenade(LocalHero hero)
        {
            int stock = hero.data.record.stock[7];
            var grenade = new StateWatch();
            yield return StartCoroutine(grenade.Through(hero, Player.SpecialWeaponState));
            if (grenade.entered)
            {
                FlowLog.Write("keys: g threw a grenade, " + hero.data.record.stock[7] + " of " + stock + " left");
            }
            else if (hero.specialWeapon == null)
                FlowLog.Write("keys: g threw nothing: Aria wears no grenade (equipment place 4 is empty), " + stock + " in stock, " +
                              InBag(hero.data.itemBag, kGrenadeSection) + " in the backpack");
            else
                Failed("g threw no grenade with " + stock + " in stock");
        }

        // The items of a bag section the backpack holds (the grenades: equipment place 4's).
        public static int InBag(ItemBag bag, int section)
        {
            int count = 0;
            foreach (SlotEntry e in bag.slots)
                if (e != null && e.data != null && e.data.bagSection == section)
                    ++count;
            return count;
        }

        IEnumerator Sweep(LocalHero hero)
        {
            var sweep = new StateWatch();
            yield return StartCoroutine(sweep.Through(hero, Player.MarkerState));
            if (!sweep.entered)
            {
                Failed("v started no sweep");
                yield break;
            }
            FlowLog.Write("keys: v swept the marker ahead of Aria");
        }

        // A quick slot holds the entry of its place in the hero's quick-use list; the potion's
        // entry drinks one from the backpack (the key's frame has used it when this one reads).
        static void QuickSlot(LocalHero hero, string key, int index)
        {
            if (index >= hero.quickUseEntries.Count)
                FlowLog.Write("keys: " + key + ": quick slot " + (index + 1) + " holds nothing");
            else
            {
                int left = InBag(hero.data.itemBag, kPotionSection);
                FlowLog.Write("keys: " + key + " used quick slot " + (index + 1) + ": " + hero.quickUseEntries[index].iconName + ", "
                              + left + (left == 1 ? " potion" : " potions") + " left in the backpack");
            }
        }

        // What stands over the play view.
        static string Showing()
        {
            if (GameMenuLayout.Current != null)
                return "the game menu";
            if (SkillTreePanel.instance != null)
                return "the skill tree";
            if (ItemShopScreen.Instance != null)
                return "the item shop";
            if (EquipmentScreen.current != null && EquipmentScreen.current.IsOpen)
                return "the bag";
            if (Object.FindObjectOfType(typeof(QuestsScreen)) != null)
                return "the quests screen";
            int open = GameScreenManager.Instance.Elements.Count;
            return open > 0 ? open + " screens" : "the play view";
        }

        static int FlowState
        {
            get
            {
                SceneChangeRequest flow = GameApp.Instance.MainController;
                return flow == null ? -1 : flow.Current;
            }
        }

        static string CursorState
        {
            get { return Screen.lockCursor ? "the cursor locked" : "the cursor free"; }
        }

        // A screen the world's flow has a panel for is asked of it, the skill tree opens as the
        // HUD's Skills opens it, the gear as the HUD's Gear opens the bag, and a screen without a
        // panel leaves the flow where it was.
        IEnumerator ScreenKey(KeyCode key, int screen)
        {
            int before = FlowState;
            yield return StartCoroutine(Frames(kScreenFrames));
            string shown = Showing();
            FlowLog.Write("keys: " + Name(key) + " asked for screen " + screen + ": " + shown + " shows, " + CursorState +
                          ", the flow in state " + FlowState + (FlowState == before ? "" : " (was " + before + ")"));
            if (screen == GameLiterals.Buttons.SkillTreeScreen)
            {
                if (SkillTreePanel.instance == null)
                    Failed(Name(key) + " opened no skill tree");
            }
            else if (screen == GameLiterals.Buttons.GearScreen || screen == GameScreenManager.DefaultScreen)
            {
                if (shown != "the bag")
                    Failed(Name(key) + " opened " + shown + ", not the bag");
            }
            else if (!GameScreenManager.HasPanel(screen) && FlowState != before)
                Failed(Name(key) + " took the flow to state " + FlowState + " for screen " + screen + ", which has no panel");
        }

        // The skills key acts as it is let go.
        IEnumerator SkillsKey(bool before)
        {
            SkillTreePanel panel = SkillTreePanel.instance;
            if (panel == null)
            {
                FlowLog.Write("keys: k: no skill tree is open");
                yield break;
            }
            yield return StartCoroutine(Frames(kStateFrames));
            if (panel.contentOpen == before)
            {
                Failed("k left the skill tree's skills " + (before ? "shown" : "hidden"));
                yield break;
            }
            FlowLog.Write("keys: k " + (panel.contentOpen ? "showed" : "hid") + " the skill tree's skills");
            if (panel.contentOpen)
            {
                yield return StartCoroutine(Frames(kScreenFrames));
                Application.CaptureScreenshot(SkillsShot);
                FlowLog.Write("keys: " + SkillsShot + " shows the skill tree's skills");
            }
        }

        IEnumerator ItemScreenKey(string key, string screen)
        {
            string before = Showing();
            yield return StartCoroutine(Frames(kScreenFrames));
            string shown = Showing();
            FlowLog.Write("keys: " + key + " opened " + shown + ", " + CursorState);
            if (before == "the play view" && shown != screen)
                Failed(key + " opened " + shown + ", not " + screen);
        }

        // Q, the return key: offline the level's flow is asked for the screen before its own;
        // from the play screen of a level entered at start that is its start screen, whose entry
        // leads straight back to play.
        IEnumerator LeaveKey()
        {
            SceneChangeRequest flow = GameApp.Instance.mainController;
            int from = flow == null ? -1 : flow.Current, back = flow == null ? -1 : flow.Previous;
            yield return StartCoroutine(Frames(kScreenFrames));
            flow = GameApp.Instance.mainController;
            FlowLog.Write("keys: q asked the level's flow for screen " + back + ", the one before screen " + from + "; screen "
                          + (flow == null ? -1 : flow.Current) + " shows, " + (GameApp.Instance.netClient == null ? "offline" : "online"));
        }

        IEnumerator Escape()
        {
            string before = Showing();
            yield return StartCoroutine(Frames(kScreenFrames));
            string after = Showing();
            FlowLog.Write("keys: escape " + (before == "the play view" ? "opened " + after : "closed " + before + ", " + after + " shows") + ", " + CursorState);
            if (after == before)
                Failed("escape left " + before + " open");
            else if (GameMenuLayout.Current != null && !menuShot)
            {
                menuShot = true;
                Application.CaptureScreenshot(MenuShot);
                FlowLog.Write("keys: " + MenuShot + " shows the game menu");
            }
        }
    }
}
