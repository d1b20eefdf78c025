using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Offline play: shows the sticks, the control panel and the sections; every 0.2 s of game time
    // casts the aim ray to tell the HUD state what the player aims at and what it could use; hides
    // the controls while the player is defeated or recovering; turns control events into the
    // player's actions and screen requests.
    public class SoloModeController : PlayModeController, IHudControlHandler
    {
        const float kProbeInterval = 0.2f;
        const float kAimRange = 1000f;
        const float kUseRange = 4f;
        // Metres over the ground from the hero within which a lying item is near: past the reach of
        // its touch, which takes it at once.
        public const float kPickupReach = 2.5f;
        const float kRayStart = 1.8f;
        const float kAimDepth = 0.1f;
        const int kMaxParents = 20;
        // The key that leaves the level.
        const int kLeaveKey = 113;
        const byte kLeaveAction = 3;
        const int kDefaultScreenState = 6;
        // The item bag's quick use.
        const int kBagControl = 22;
        const string kLog = "hud mode: ";

        // Objects of the effect and auxiliary sections by position.
        const int kEffectMarker = 9;

        static readonly int[] kBlockingLayers = { LayerNumbers.obstacleLayer, LayerNumbers.wallLayer, LayerNumbers.groundLayer };
        static readonly int[] kNamedLayers = { LayerNumbers.enemyBodyLayer, LayerNumbers.weakPointLayer };
        protected const int UnitLayer = LayerNumbers.unitLayer;
        const int kUseLayer = LayerNumbers.worldObjectLayer;

        // Game time of the last probe.
        float probeTime;
        // The controls are hidden because the player is defeated or recovering.
        bool restricted;

        public bool Restricted { get { return restricted; } }

        // Offline play's target frame is the enemy frame; online play's shows users too.
        protected virtual bool ShowsEnemyFrame { get { return true; } }

        protected static int MaskOf(int[] layers, int extra)
        {
            int mask = 1 << extra;
            foreach (int layer in layers)
                mask |= 1 << layer;
            return mask;
        }

        protected static int BlockingMaskWith(int layer)
        {
            return MaskOf(kBlockingLayers, layer);
        }

        protected static GameHudRoot Root { get { return GameHudRoot.Instance; } }
        protected static HudControlPanel Panel { get { return Root != null ? Root.ControlPanel : null; } }
        protected static UserStateHUD State { get { return UserStateHUD.Instance; } }

        protected static Player LocalPlayer()
        {
            WorldState world = GameApp.Instance.worldState;
            return world != null ? world.LocalPlayer : null;
        }

        protected static void SetActive(GameObject go, bool active)
        {
            if (go != null)
                go.SetActive(active);
        }

        protected static void SetTree(GameObject go, bool active)
        {
            WidgetTools.SetActiveState(go, active);
        }

        protected override void OnModeDestroy()
        {
            State.HideLocalUser();
        }

        protected override void OnModeAwake()
        {
            State.ShowLocalUser();
        }

        protected override void OnModeUpdate()
        {
            UpdateMode();
        }

        protected override void OnModeActivated()
        {
            State.MessageQueue.PostDefault();
            GameHudRoot root = Root;
            if (root == null)
                return;
            if (root.StickPanel != null)
                root.StickPanel.Show(true);
            if (root.ControlPanel != null)
                root.ControlPanel.Show(true);
            if (root.EffectSection != null)
            {
                root.EffectSection.Show(true);
                SetActive(root.EffectSection.Get(kEffectMarker), false);
            }
            Player player = LocalPlayer();
            if (player != null && player.viewMode)
                player.ResetState(true);
            if (root.ChatToggle != null)
                root.ChatToggle.SetVisible(false);
            if (root.AuxSection != null)
            {
                root.AuxSection.Show(true);
                SetActive(root.AuxSection.Get(1), false);
                SetActive(root.AuxSection.Get(2), false);
            }
            HudControlPanel panel = root.ControlPanel;
            if (panel != null)
                SetActive(panel.OnlineObject, false);
            if (root.PairSection != null)
            {
                root.PairSection.Show(true);
                SetActive(root.PairSection.First, false);
            }
            if (panel != null)
            {
                SetActive(panel.Button1, State.IsPlayerActive());
                SetActive(panel.HiddenObject, false);
            }
            root.ShowTargetFrame(ShowsEnemyFrame);
        }

        protected override void OnModeDeactivated()
        {
            CloseSubPanel();
            GameHudRoot root = Root;
            if (root == null)
                return;
            if (root.StickPanel != null)
                root.StickPanel.Show(false);
            if (root.ControlPanel != null)
                root.ControlPanel.Show(false);
            if (root.EffectSection != null)
                root.EffectSection.Show(false);
            if (root.ChatToggle != null)
                root.ChatToggle.SetVisible(false);
            if (root.AuxSection != null)
                root.AuxSection.Show(false);
            if (root.PairSection != null)
                root.PairSection.Show(false);
        }

        public void UpdateMode()
        {
            if (Time.time - probeTime > kProbeInterval)
            {
                probeTime = Time.time;
                ProbeTargets(BuildAimRay());
                UpdateRestriction();
            }
            if (Input.GetKeyDown((KeyCode)kLeaveKey) && !UiInput.KeyboardTaken && GameApp.IsReachable())
                LeaveLevel();
        }

        // Hidden once on entering the restricted state and shown once on leaving it, not on every
        // probe.
        public void UpdateRestriction()
        {
            UserStateHUD state = State;
            if (state.IsPlayerDefeated() || state.IsPlayerRecovering())
            {
                if (!restricted)
                {
                    restricted = true;
                    EnterRestricted();
                }
                return;
            }
            if (restricted)
            {
                restricted = false;
                LeaveRestricted();
            }
            HudControlPanel panel = Panel;
            if (panel == null)
                return;
            Player player = LocalPlayer();
            bool kind7 = player != null && player.currentWeapon != null && player.currentWeapon.WeaponType == 7;
            if (panel.Button3 != null && panel.Button3.activeSelf == kind7)
                panel.Button3.SetActive(!kind7);
            bool active = state.IsPlayerActive();
            if (panel.Button1 != null && panel.Button1.activeSelf != active)
                panel.Button1.SetActive(active);
        }

        // Without a connection object the previous scene comes back; with one the server hears
        // that the player leaves.
        public void LeaveLevel()
        {
            GameApp app = GameApp.Instance;
            NetworkConnection link = app.netClient;
            if (link == null)
            {
                SceneChangeRequest flow = app.mainController;
                if (flow != null)
                    flow.Request(flow.Previous);
                Debug.Log(kLog + "leave to the previous scene");
                return;
            }
            Player player = LocalPlayer();
            byte level = app.worldState != null ? app.worldState.levelId : (byte)0;
            link.Send(new SceneStatusRequest(player != null ? player.playerId : 0, kLeaveAction, 0, level, 0));
            Debug.Log(kLog + "leave sent");
        }

        // From the camera through the aim point (origin top left), starting 1.8 units out.
        public Ray BuildAimRay()
        {
            Camera main = Camera.main;
            if (main == null)
                return new Ray(Vector3.zero, Vector3.forward);
            Vector2 aim = AimPoint();
            Vector3 world = main.ScreenToWorldPoint(new Vector3(aim.x, Screen.height - aim.y, kAimDepth));
            Vector3 origin = main.transform.position;
            Vector3 direction = (world - origin).normalized;
            return new Ray(origin + kRayStart * direction, direction);
        }

        // The centre of the screen, where the reticle sits.
        protected virtual Vector2 AimPoint()
        {
            return new Vector2(Screen.width * 0.5f, Screen.height * 0.5f);
        }

        // The topmost ancestor's name, climbing at most 20 parents.
        public static string RootName(GameObject go)
        {
            Transform t = go.transform;
            for (int i = 0; i < kMaxParents && t.parent != null; ++i)
                t = t.parent;
            return t.name;
        }

        // A name that is not a unit id gives null.
        protected static Player UnitByRootName(GameObject go)
        {
            int id;
            WorldState world = GameApp.Instance.worldState;
            if (world == null || !int.TryParse(RootName(go), out id))
                return null;
            return world.FindUnitById(id);
        }

        public virtual void ProbeTargets(Ray ray)
        {
            UserStateHUD state = State;
            RaycastHit hit;
            int aimMask = MaskOf(kBlockingLayers, UnitLayer) | MaskOf(kNamedLayers, UnitLayer);
            if (Physics.Raycast(ray, out hit, kAimRange, aimMask))
            {
                GameObject go = hit.collider.gameObject;
                int layer = go.layer;
                if (System.Array.IndexOf(kNamedLayers, layer) >= 0)
                {
                    LevelContext level = GameApp.Instance.levelContext;
                    state.SetCurrentTarget(level != null ? level.GetOrNull(RootName(go)) : null);
                }
                else if (layer == UnitLayer)
                    state.SetCurrentTarget(UnitByRootName(go));
                else
                    state.ClearCurrentTarget();
            }
            if (Physics.Raycast(ray, out hit, kUseRange, BlockingMaskWith(kUseLayer)) && hit.collider.gameObject.layer == kUseLayer)
            {
                Object first = Find<AreaTrigger>(hit);
                state.SetNearbyObject(first, first == null ? Find<WorldInteraction>(hit) : null);
            }
            else
            {
                // An item lies at the hero's feet, below any aim: the one she is at is the nearest.
                LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
                ItemPickup lying = hero == null ? null : ItemPickup.NearestLying(hero.Position, kPickupReach);
                if (lying != null)
                    state.SetNearbyObject(lying, null);
                else
                    state.ClearNearbyObject();
            }
        }

        static Object Find<T>(RaycastHit hit) where T : Component
        {
            T found = hit.collider.GetComponent<T>();
            return found != null ? (Object)found : hit.collider.gameObject.GetComponent<T>();
        }

        public virtual void HandleControl(HudControlEvent e)
        {
            UserStateHUD state = State;
            int phase = e.Phase;
            bool free = !state.IsPlayerRecovering() && !state.IsPlayerDefeated();
            switch (e.Control)
            {
                case 0:
                    if (phase == 0)
                        FirstAction();
                    break;
                case 1:
                    if (phase == 0)
                        RetryPrompt.Instance.Ask();
                    break;
                case 2:
                    if (phase == 0)
                        SwitchStance();
                    break;
                case 3:
                    if (phase == 0)
                    {
                        SecondAction();
                        CloseSubPanel();
                    }
                    else if (phase == 3)
                        CloseSubPanel();
                    else if (phase == 1 && free)
                        OpenSubPanel();
                    break;
                case 4:
                    if (phase == 0)
                        state.QuickSlotA.Use();
                    break;
                case 5:
                    if (phase == 0)
                        state.QuickSlotB.Use();
                    break;
                case 6:
                    if (phase == 0)
                        OpenDefaultScreen();
                    break;
                case 8:
                    if (phase == 0)
                        ThirdAction();
                    break;
                case 9: case 10: case 11:
                    if (phase == 0 || phase == 4)
                    {
                        if (free)
                            state.SelectWeaponSlot(e.Control - 9);
                        CloseSubPanel();
                    }
                    break;
                // As the screen keys: the gear and the skill tree open over the play, a screen
                // without a panel stays shut.
                case 16: case 17: case 18:
                    if (phase == 0)
                        GameScreenManager.RequestFromControl(e.Control - 15);
                    break;
                case 19:
                    if (phase == 0)
                    {
                        state.SetQuestTimer(0f);
                        // Its answer is not wanted: the query refreshes the log's current entry.
                        QuestHudSource.GetQuestSummary();
                        state.MarkQuestChanged();
                    }
                    break;
                case kBagControl:
                    if (phase == 0)
                        ItemBagQuickUse();
                    break;
            }
        }

        // The player's three actions: the weapon's reload, its special and the marker.
        void FirstAction()
        {
            Player player = LocalPlayer();
            if (player != null)
                player.Reload();
        }

        void SecondAction()
        {
            Player player = LocalPlayer();
            if (player != null)
                player.UseSpecialWeapon();
        }

        void ThirdAction()
        {
            Player player = LocalPlayer();
            if (player != null)
                player.UseMarker();
        }

        // The bag's quick use drinks the backpack's first usable item, as the bag's Use does; with
        // none held it says so on the refusal line rather than doing nothing unseen.
        void ItemBagQuickUse()
        {
            Player player = LocalPlayer();
            ItemBag bag = player != null && player.data != null ? player.data.itemBag : null;
            if (bag != null && bag.UsePotion())
            {
                FlowLog.Write("hud bag: used the backpack's first usable item");
                return;
            }
            HudControlPanel panel = Panel;
            ControlDimmer.TellWhy(panel != null ? panel.GetControlObject(kBagControl) : null, GameLiterals.TextKeys.HudBagNothing);
        }

        // The controller's second action, the view's turn.
        protected static void SetLook(bool enabled)
        {
            Player player = LocalPlayer();
            if (player != null && player.controller != null)
                player.controller.LookEnabled = enabled;
        }

        public void SwitchStance()
        {
            Player player = LocalPlayer();
            if (player != null && player.CanControl())
                player.ResetState(!player.viewMode);
        }

        // Only while the world scene's flow stands in its play state: the screen opens over it.
        public void OpenDefaultScreen()
        {
            SceneChangeRequest flow = GameApp.Instance.mainController;
            if (flow == null || flow.Current != kDefaultScreenState)
                return;
            FlowLog.Write("hud screen 0");
            GameScreenManager.Instance.RequestDefaultScreen();
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayFor(GameLiterals.Hud.ScreenSound, gameObject);
        }

        public void OpenSubPanel()
        {
            UserStateHUD state = State;
            if (state.SharedFlag)
                return;
            if (Panel != null)
                Panel.OpenSubPanel();
            SetLook(false);
            state.SharedFlag = true;
        }

        public void CloseSubPanel()
        {
            UserStateHUD state = State;
            if (!state.SharedFlag)
                return;
            if (Panel != null)
                Panel.CloseSubPanel();
            SetLook(true);
            state.SharedFlag = false;
        }

        static GameObject EffectObject(int position)
        {
            GameHudRoot root = Root;
            return root != null && root.EffectSection != null ? root.EffectSection.Get(position) : null;
        }

        // The order in which the controls go and come back.
        GameObject[] RestrictedObjects()
        {
            HudControlPanel p = Panel;
            if (p == null)
                return new GameObject[0];
            return new[] { EffectObject(1), p.Button7, p.Button1, p.Button3, p.Button2, p.PlainObject1, p.Button5, p.Button6,
                           p.PlainObject2, p.ExtraButton2, EffectObject(8), EffectObject(11) };
        }

        public virtual void EnterRestricted()
        {
            foreach (GameObject go in RestrictedObjects())
                SetTree(go, false);
            if (Panel != null)
                SetTree(Panel.HiddenObject, false);
        }

        // Button 3 is left to the probe.
        public virtual void LeaveRestricted()
        {
            HudControlPanel p = Panel;
            foreach (GameObject go in RestrictedObjects())
                if (p == null || go != p.Button3)
                    SetTree(go, true);
            if (p != null)
                SetTree(p.HiddenObject, false);
        }
    }
}
