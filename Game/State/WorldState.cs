using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // What outlives a single level: the local hero and the other players' figures, the level id, the
    // scene records per area and level (WorldState.Scenes), the boss area's encounter phase and the
    // two countdowns that run across levels. Made once, on first use, and kept for the process.
    public partial class WorldState
    {
        const string kLog = "world: ";
        const float kDropSeconds = 600f;
        const float kRewardSeconds = 180f;
        const int kPlayTimeCounter = 23;

        // Set by the server's join replies and cleared by a later server message.
        public static bool levelEntryAdmitted;
        // The current level was entered by a game start or resume of the server.
        public bool enteredByNetwork;
        // Two values of the last game start.
        public byte matchValueC;
        public short matchValueD;

        LocalHero localPlayer;
        public readonly List<Player> players = new List<Player>();
        public readonly Dictionary<byte, CityInfo> cities = new Dictionary<byte, CityInfo>();
        public readonly CooldownTimer dropTimer = new CooldownTimer();
        public readonly CooldownTimer rewardTimer = new CooldownTimer();
        public GameObject holder;
        public float lastRealtime;
        public bool rewardNoticeShown;
        // 0 not started, 1 running, 2 may start again, 3 area opened.
        public int encounterPhase;
        public byte levelId;
        // The stage of the chosen level the world gate leads to; sent with the move request.
        public int currentStage;
        public int spawnRootNumber;
        // The position of the latest level invitation, and 1 once a shared panel was entered.
        public int InvitePosition;
        public int InviteEntered;
        // The remaining seconds of the drop and reward countdowns, as the saves write them.
        public float firstTimerRemaining = kDropSeconds;
        public float secondTimerRemaining = kRewardSeconds;

        // The player data of the party's other players: the remote players of the world, whose
        // quest logs the party's quest rules read.
        public IEnumerable<PlayerData> PartyData()
        {
            foreach (Player player in players)
            {
                var remote = player as RemotePlayer;
                if (remote != null && remote.data != null)
                    yield return remote.data;
            }
        }

        public WorldState()
        {
            holder = new GameObject(GameLiterals.LevelKinds.WorldHolder);
            Object.DontDestroyOnLoad(holder);
        }

        // The field, without creating the hero.
        public LocalHero LocalPlayer { get { return localPlayer; } set { localPlayer = value; } }
        public byte LevelId { get { return levelId; } set { levelId = value; } }
        public int CurrentStage { get { return currentStage; } set { currentStage = value; } }
        public int SpawnRootNumber { get { return spawnRootNumber; } set { spawnRootNumber = value; } }
        public int EncounterPhase { get { return encounterPhase; } set { encounterPhase = value; } }
        public List<Player> Units { get { return players; } }

        static GameApp App { get { return GameApp.Instance; } }

        static void Send(NetMessage message)
        {
            if (App.netClient != null)
                App.netClient.Send(message);
        }

        public void SetCurrentLevel(int area, int id)
        {
            App.playerData.currentArea = (byte)area;
            levelId = (byte)id;
        }

        public LocalHero GetPlayer()
        {
            if (localPlayer == null)
            {
                localPlayer = new LocalHero();
                localPlayer.CreateModel();
            }
            return localPlayer;
        }

        public void DestroyPlayer()
        {
            if (localPlayer == null)
                return;
            if (localPlayer.gameObject != null)
                Object.Destroy(localPlayer.gameObject);
            localPlayer = null;
        }

        public Player FindUnitById(int id)
        {
            foreach (Player player in players)
                if (player.playerId == id)
                    return player;
            return null;
        }

        public bool HasUnitWithId(int id)
        {
            return FindUnitById(id) != null;
        }

        public bool IsLocalPlayerId(int id)
        {
            return localPlayer != null && localPlayer.playerId == id;
        }

        public int CountPlayers()
        {
            return players.Count + 1;
        }

        public int CountPlayersInPlay()
        {
            int n = 1;
            foreach (Player player in players)
                if (player.state != Player.WaveHoldState)
                    ++n;
            return n;
        }

        public int CountActivePlayers()
        {
            int n = localPlayer != null && localPlayer.CanAct() ? 1 : 0;
            foreach (Player player in players)
                if (player.CanAct())
                    ++n;
            return n;
        }

        public void AddPlayer(Player player)
        {
            Debug.Log(kLog + "player " + player.playerId + " joins");
            if (player.playerId == GameFlags.Instance.leaderId)
                player.partyLeader = true;
            UserStateHUD.Instance.AddVersusUser(player);
            players.Add(player);
        }

        // In a team match every player's figure wears its team's badge; called as players come
        // and go. Other modes show no badge.
        public void RefreshTeams()
        {
            if (!App.netSession.IsTeamMode())
                return;
            if (localPlayer != null)
                localPlayer.RefreshTeamBadge();
            foreach (Player player in players)
                if (player != null)
                    player.RefreshTeamBadge();
        }

        public void RemovePlayer(int id)
        {
            for (int i = 0; i < players.Count; ++i)
            {
                Player player = players[i];
                if (player == null || player.playerId != id)
                    continue;
                UserStateHUD.Instance.RemoveVersusUser(id.ToString());
                ReleasePlayer(player);
                players.RemoveAt(i);
                return;
            }
        }

        public void ReleasePlayer(Player player)
        {
            player.ReleaseTrackedUnits();
            player.ClearLoadout();
            LevelContext context = App.levelContext;
            if (context != null)
                foreach (Enemy enemy in context.enemies.Values)
                    enemy.RemoveTrackedEntry(player.playerId);
            if (player.gameObject != null)
                Object.Destroy(player.gameObject);
        }

        public void ClearRemotePlayers()
        {
            foreach (Player player in players)
            {
                UserStateHUD.Instance.RemoveVersusUser(player.playerId.ToString());
                ReleasePlayer(player);
            }
            players.Clear();
            RescaleSceneEnemies();
        }

        // The world's holder object goes with the scene it was made for; a later scene works without one.
        public void ReleaseSceneObject()
        {
            if (holder != null)
                Object.Destroy(holder);
            holder = null;
        }

        public void LeaveRoom()
        {
            if (GameFlags.Instance.IsInRoom())
                Send(new EnterSceneMessage());
            foreach (Player player in players)
                ReleasePlayer(player);
            players.Clear();
        }

        public LevelConfig ListFlaggedLevels(byte id)
        {
            foreach (LevelConfig level in GameConfig.Instance.levels.Values)
                if (level.levelId == id)
                    return level;
            return null;
        }

        // The level's configuration row by id; null with a logged error for an unknown id.
        public LevelConfig GetLevelConfig(int id)
        {
            LevelConfig level = id >= 0 && id <= byte.MaxValue ? ListFlaggedLevels((byte)id) : null;
            if (level == null)
                Debug.LogError(kLog + "no level configuration " + id);
            return level;
        }

        // Leaves the level for its follow-on level. Without a configuration of the current or the
        // next level the player stays where he is and the error is logged: nothing is changed first.
        public void EnterScene()
        {
            LevelConfig current = ListFlaggedLevels(levelId);
            LevelConfig next = current == null ? null : ListFlaggedLevels(current.nextLevelId);
            if (current == null || next == null)
            {
                Debug.LogError(kLog + "cannot leave level " + levelId + ": no configuration of " +
                               (current == null ? "it" : "its next level " + current.nextLevelId));
                return;
            }
            if (GameFlags.Instance.IsInRoom())
                Send(new EnterSceneMessage());
            App.EndNetworkSession();
            levelId = current.nextLevelId;
            var scenes = App.mainController as SceneController;
            if (scenes != null)
                scenes.Set(6, true, false, false);
            if (localPlayer != null)
            {
                localPlayer.ChangeState(Player.IdleState);
                localPlayer.Health = localPlayer.maxHealth;
                localPlayer.ValuePool = localPlayer.maxValue;
                localPlayer.skillSet.ClearTransientEffects();
                localPlayer.DetachStatusEffect();
                localPlayer.EndHealEffect();
                localPlayer.EndShieldBuff();
            }
            // A dialog of the level left goes now, not with the scene: nothing of the next level
            // may talk to it while the load runs.
            NpcDialogScreen dialog = NpcDialogScreen.Instance;
            if (dialog != null)
                Object.DestroyImmediate(dialog.gameObject);
            if (App.levelContext != null)
                App.levelContext.SetupUnits();
            encounterPhase = 0;
            spawnRootNumber = 0;
            Application.LoadLevelAsync(next.sceneName);
        }

        // The scene's spawn root: the first object of the tag without a spawn-root component or with
        // the preferred number; else the tag's first object; null when the tag has none.
        public GameObject CollectTaggedComponents()
        {
            GameObject[] roots = GameObject.FindGameObjectsWithTag(TagNames.spawnRoot);
            foreach (GameObject root in roots)
            {
                var component = root.GetComponent<SpawnRoot>();
                if (component == null || component.number == spawnRootNumber)
                    return root;
            }
            return roots.Length != 0 ? roots[0] : null;
        }

        public void EmptyHook()
        {
        }

        public int GetUnitCount()
        {
            return cities.Count;
        }

        public void SendEnterEvent()
        {
            App.netSession.matchState = 0;
            if (App.netSession.IsOnline())
                Send(new EnterEventMessage(0));
        }

        // The hero fell in the boss encounter: the way back to the area is shown and the encounter
        // may start again.
        public void ShowAreaMarkers()
        {
            ShowMarkers();
            encounterPhase = 2;
        }

        // The scene's spawn-point set's area markers, when the scene has both.
        static void ShowMarkers()
        {
            SpawnPointSet set = SpawnPointSet.Instance;
            if (set != null && set.extra != null)
                set.extra.shown = true;
        }

        // The boss area has been cleared: the encounter is over and the area's objects come alive.
        public void ActivateArea()
        {
            encounterPhase = 3;
            App.GetWorldState().SendEnterEvent();
            ShowMarkers();
            OpenAreaObjects();
        }

        // The open area's scene: its area components enabled, its area objects' children alive.
        // Also run when a level whose area was opened before is loaded again.
        public static void OpenAreaObjects()
        {
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.areaComponent))
            {
                AreaComponent area = go.GetComponent<AreaComponent>();
                if (area != null)
                    area.enabled = true;
            }
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.areaObject))
            {
                Transform t = go.transform;
                for (int i = 0; i < t.childCount; ++i)
                    t.GetChild(i).gameObject.SetActive(true);
            }
        }

        public static bool IsChain53Quest(Quest quest)
        {
            return quest != null && quest.chainId == 53;
        }

        public void UpdateDropTimer()
        {
            if (dropTimer.IsReady())
            {
                App.playerData.itemBag.RefreshShop();
                return;
            }
            if (Time.timeScale == 0f)
                dropTimer.Start(dropTimer.GetRemaining() - (Time.realtimeSinceStartup - lastRealtime), false);
            firstTimerRemaining = dropTimer.GetRemaining();
            App.playerData.itemBag.restockRemaining = firstTimerRemaining;
        }

        // A loaded bag's restock goes on from its saved seconds (a save is untrusted: 0..600), so a
        // reload neither re-rolls the saved shop nor starts the wait anew; a bag whose shop was never
        // stocked is stocked now.
        public void ResumeRestock(ItemBag bag)
        {
            bag.restockLoaded = false;
            if (!bag.HasShopItems())
            {
                bag.RefreshShop();
                return;
            }
            float remaining = bag.restockRemaining > 0f ? Mathf.Min(bag.restockRemaining, ItemBag.kRestockSeconds) : 0f;
            dropTimer.Start(remaining, false);
            firstTimerRemaining = bag.restockRemaining = remaining;
        }

        // The reward countdown is the shop's offers cooldown: while the shop is open it tells its
        // end itself, and on its offers page (whose wait is the countdown) a pause holds the
        // countdown as the game time does.
        public void UpdateRewardTimer()
        {
            float now = Time.realtimeSinceStartup;
            ItemShopScreen shop = ItemShopScreen.Instance;
            if (rewardTimer.IsReady())
            {
                if (!rewardNoticeShown && shop == null)
                {
                    UserStateHUD.Instance.MessageQueue.PostText(LocalizationManager.Instance.GetText(GameLiterals.TextKeys.RewardReady));
                    rewardNoticeShown = true;
                }
            }
            else
            {
                if (Time.timeScale == 0f && (shop == null || shop.state != ItemShopScreen.kOffersPage))
                    rewardTimer.Start(rewardTimer.GetRemaining() - (now - lastRealtime), false);
                secondTimerRemaining = rewardTimer.GetRemaining();
                OffersCooldownBadge.RemainingTime = secondTimerRemaining;
            }
            lastRealtime = now;
        }

        public void AddPlayTime()
        {
            PlayerData data = App.playerData;
            if (data != null)
                data.statList.AddTo(kPlayTimeCounter, (int)(Time.deltaTime * 1000.0));
        }

        public static bool IsSpecialSceneId(int id)
        {
            return id == 1190 || id == 1191;
        }

        public bool InLevelSetA()
        {
            return levelId == 44 || levelId == 45 || levelId == 47 || levelId == 48;
        }

        public bool InLevelSetB()
        {
            return levelId == 47 || levelId == 48;
        }

        // Registers a unit of the scene in the level context's tables: an enemy by its unit name, a
        // controlled unit by its key.
        public void AddSceneUnit(GameUnit unit)
        {
            LevelContext context = App.levelContext;
            if (context == null || unit == null)
                return;
            var enemy = unit as Enemy;
            if (enemy != null)
                context.RegisterEnemy(enemy.unitName, enemy);
            var controlled = unit as ControlledUnit;
            if (controlled != null)
                context.RegisterControlledUnit(controlled.key, controlled);
        }
    }
}
