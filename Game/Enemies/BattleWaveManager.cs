using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A wave battle in an arena: the stage's wave table read into waves, the enemies' bundles
    // preloaded, each wave counted down and spawned one enemy at a time at the arena's markers under
    // a cap, and at the end the rewards, one drop and the reward pop-up, whose closing leaves or
    // offers the battle again. Enemies of a battle are group 0; their member indexes count up within
    // a wave. Main thread only.
    public class BattleWaveManager : MonoBehaviour, IPopupClosedListener, ITransitionListener
    {
        const string kLog = "BattleWaveManager: ";
        const int kWorldScene = 6;
        const byte kGroup = 0;
        // Wave tables 53-72: 73 and 74 hold other data.
        public const int kFirstWaveTable = 53;
        public const int kStageCount = 20;
        // Member indexes are bytes.
        public const int kMostPerWave = 255;
        const float kBundleTimeout = 30f;

        public List<Enemy> waveEnemies = new List<Enemy>();
        public Player player;
        public WorldState worldState;
        public WaveSchedule schedule;
        public GameObject[] spawnMarkers = new GameObject[0];
        public GameObject[] specialSpawnMarkers = new GameObject[0];
        public float spawnInterval = 1f;
        public int maxAliveEnemies = 7;
        public int markerCursor;
        public int specialMarkerCursor;
        public bool spawningAllowed;
        public int stageId;
        public bool battleOver;
        public int remainingEnemies;
        public int waveNumber = 1;
        public int highestLevel = 1;
        public int pendingCount;
        public int firstWaveNumber;
        public int markerCount;
        public int specialMarkerCount;
        public bool quitRequested;
        // From the routine's start until the battle ends: the world scene's connection watch asks.
        public bool battleOngoing;
        // Metres from the hero a wave spawned again at her starts at.
        public const float kHeroRing = 5f;
        bool m_WaveAgain;
        bool m_NextWave;
        // The wave spawns around the hero, not at the arena's markers.
        bool m_AtHero;

        // The sorted marker lists the routine spawns at.
        public List<GameObject> markers = new List<GameObject>();
        public List<GameObject> specialMarkers = new List<GameObject>();
        // Kinds whose bundles failed or timed out: their enemies are skipped as if killed.
        readonly HashSet<int> m_SkippedKinds = new HashSet<int>();
        // The kinds whose first spawn was told: the entry's line gives the count of the rest.
        readonly HashSet<int> m_SpawnsTold = new HashSet<int>();

        static BattleWaveManager s_Instance;
        public static BattleWaveManager Instance { get { return s_Instance; } set { s_Instance = value; } }
        // The stage the player travelled with: the world gate's, from the travel point chosen on the
        // world map, or a portal's. Kept when the battle is played again.
        public static int SelectedStage;
        // The position an accepted map invitation named.
        public static int InvitedPosition;

        public int PendingCount { get { return pendingCount; } set { pendingCount = value; } }
        public int StageId { set { stageId = value; } }

        static GameApp App { get { return GameApp.Instance; } }

        void Start()
        {
            StartCoroutine(RunWaves());
        }

        void OnDestroy()
        {
            if (s_Instance == this)
                s_Instance = null;
        }

        // The routine's waits: null is one frame, a WaitForSeconds is game time.
        public IEnumerator RunWaves()
        {
            quitRequested = false;
            markerCursor = specialMarkerCursor = 0;
            GameObject holder = GameObject.Find(GameLiterals.Waves.ManagerName);
            BattleWaveManager found = holder != null ? holder.GetComponent<BattleWaveManager>() : null;
            s_Instance = found != null ? found : this;
            waveEnemies = new List<Enemy>();
            m_SkippedKinds.Clear();
            while (!WorldSceneController.IsReady)
                yield return null;
            battleOngoing = !battleOver;

            firstWaveNumber = 0;
            pendingCount = 0;
            spawnMarkers = GameObject.FindGameObjectsWithTag(TagNames.battleSpawnA);
            specialSpawnMarkers = GameObject.FindGameObjectsWithTag(TagNames.battleSpawnB);
            markers = SortedMarkers(spawnMarkers, GameLiterals.Waves.DuplicateMarker);
            specialMarkers = SortedMarkers(specialSpawnMarkers, GameLiterals.Waves.DuplicateSpecialMarker);
            markerCount = markers.Count;
            specialMarkerCount = specialMarkers.Count;
            for (int i = 0; i < 10; ++i)
                yield return null;

            worldState = App.GetWorldState();
            stageId = SelectedStage;
            string refusal;
            schedule = BuildSchedule(stageId, out firstWaveNumber, out refusal);
            if (schedule == null)
            {
                Debug.LogError(kLog + refusal);
                EndWithoutRewards();
                yield break;
            }

            foreach (WaveDefinition wave in schedule.Waves)
                foreach (WaveEntry entry in wave.Entries)
                {
                    IEnumerator load = EnemyBundles.Preload(entry.kind, m_SkippedKinds, kBundleTimeout);
                    while (load.MoveNext())
                        yield return load.Current;
                }

            byte member = 0;
            waveNumber = 1;
            highestLevel = 1;
            int levelBonus = 0;
            NetSessionState session = App.netSession;
            for (int w = 0; w < schedule.Waves.Count; ++w)
            {
                WaveDefinition wave = schedule.Waves[w];
                if (wave.Entries.Count == 0)
                    continue;
                LogWaveStart(waveNumber);
                m_AtHero = false;
                remainingEnemies = WaveSize(wave);
                for (int i = 0; i < 10 && !Interrupted(); ++i)
                {
                    Post(GameLiterals.Waves.CountdownKey, 10 - i);
                    yield return new WaitForSeconds(1f);
                }
                m_NextWave = false;
                PostText(Text(GameLiterals.Waves.BannerKey).Replace(GameLiterals.Waves.Marker, (w + 1 + levelBonus).ToString()));
                FlowLog.Write("waves: wave " + (w + 1 + levelBonus) + " of " + schedule.Waves.Count);
                ShowWaveText();
                PrepareWave(w);
                // A retry spawns the wave again from its first enemy, at the hero; a begun next
                // wave leaves this one.
                do
                {
                    if (m_WaveAgain)
                    {
                        m_WaveAgain = false;
                        m_AtHero = true;
                        remainingEnemies = WaveSize(wave);
                        ShowWaveText();
                        FlowLog.Write("waves: wave " + (w + 1 + levelBonus) + " again at the hero");
                    }
                    member = 0;
                    foreach (WaveEntry entry in wave.Entries)
                    {
                        Debug.Log(kLog + "entry kind " + entry.kind + " x " + entry.count);
                        for (int n = 0; n < entry.count && !Interrupted(); ++n)
                        {
                            yield return new WaitForSeconds(spawnInterval);
                            if (m_SpawnsTold.Add(entry.kind))
                                Debug.Log(kLog + "spawning kind " + entry.kind);
                            while (worldState.CountActiveGroupEnemies(kGroup) + pendingCount >= maxAliveEnemies && !Interrupted())
                                yield return new WaitForSeconds(2f);
                            while (!spawningAllowed && !Interrupted())
                                yield return new WaitForSeconds(1f);
                            if (Interrupted())
                                break;
                            byte m = member;
                            member = unchecked((byte)(member + 1));
                            Vector3 position;
                            if (m_SkippedKinds.Contains(entry.kind) || !NextPosition(entry.kind, m, out position))
                            {
                                CountAsKilled();
                                continue;
                            }
                            int level = entry.DrawLevel() + levelBonus;
                            if (level > highestLevel)
                                highestLevel = level;
                            worldState.CreateSceneEnemy(kGroup, m, entry.kind, 0, (byte)level, entry.configKey, position);
                            ++pendingCount;
                            if (session.IsOnline())
                                Send(new SceneQueryRequest(kGroup, m));
                            else
                                ActivateWaveEnemy(m);
                        }
                    }

                    while (worldState.CountActiveGroupEnemies(kGroup) + pendingCount > 0 && !Interrupted())
                        yield return new WaitForSeconds(1f);
                    if (m_WaveAgain)
                        ClearWaveEnemies();
                } while (m_WaveAgain);
                // Left for the next: the flag stays up and cuts the next countdown short.
                if (m_NextWave)
                    FlowLog.Write("waves: wave " + (w + 1 + levelBonus) + " left for the next");

                member = 0;
                ClearWaveEnemies();
                if (session.IsOnline())
                    Send(new BattleFlagRequest(kGroup, true));
                if (session.matchState == 3 && w == schedule.Waves.Count - 1)
                {
                    --w;
                    ++levelBonus;
                }
                ++waveNumber;
            }
            EndBattle(LocalHero(), true);
        }

        // The stage's waves, or null with the reason: a stage without a wave table, or a wave of
        // more enemies than member indexes.
        public static WaveSchedule BuildSchedule(int stage, out int firstWave, out string refusal)
        {
            refusal = null;
            firstWave = 0;
            PackedRecordTable[] tables = RecordTableStore.Instance.tables;
            int index = kFirstWaveTable + stage;
            if (stage < 0 || stage >= kStageCount || tables == null || index >= tables.Length || tables[index] == null)
            {
                refusal = "stage " + stage + " has no wave table";
                return null;
            }
            return BuildSchedule(tables[index], out firstWave, out refusal);
        }

        public static WaveSchedule BuildSchedule(PackedRecordTable table, out int firstWave, out string refusal)
        {
            refusal = null;
            firstWave = 0;
            var schedule = new WaveSchedule { Waves = new List<WaveDefinition>() };
            schedule.Waves.Add(NewWave());
            int current = 1;
            for (int row = 0; row < table.rowCount; ++row)
            {
                int number = table.AccessInt(row, 0, 0, false);
                if (row == 0)
                    firstWave = number;
                while (number > current)
                {
                    schedule.Waves.Add(NewWave());
                    ++current;
                }
                string name = table.AccessString(row, 1, "", false);
                EnemyConfig config;
                int kind = -1;
                if (name != null && GameConfig.Instance.enemiesByName.TryGetValue(name, out config))
                    kind = GameConfig.TypeNamed(config.typeName);
                else
                    config = null;
                if (kind < 0)
                {
                    Debug.LogError(kLog + "row " + row + ": no enemy named " + name);
                    continue;
                }
                var entry = new WaveEntry {
                    kind = kind, configKey = config.id, count = table.AccessInt(row, 2, 0, false),
                    minLevel = table.AccessInt(row, 4, 0, false), maxLevel = table.AccessInt(row, 3, 0, false),
                };
                Debug.Log(kLog + "entry kind " + kind + " x " + entry.count + " in wave " + current);
                schedule.Waves[schedule.Waves.Count - 1].Entries.Add(entry);
            }
            for (int w = 0; w < schedule.Waves.Count; ++w)
            {
                int sum = 0;
                foreach (WaveEntry entry in schedule.Waves[w].Entries)
                    sum += entry.count;
                if (sum > kMostPerWave)
                {
                    refusal = "wave " + (w + 1) + " holds " + sum + " enemies, at most " + kMostPerWave;
                    return null;
                }
            }
            return schedule;
        }

        static WaveDefinition NewWave()
        {
            return new WaveDefinition { Entries = new List<WaveEntry>() };
        }

        // Sorted by name, a missing object first; a name equal to the one before is an error, kept.
        static List<GameObject> SortedMarkers(GameObject[] found, string what)
        {
            var list = new List<GameObject>(found);
            list.Sort((a, b) => a == null ? (b == null ? 0 : -1) : b == null ? 1 : string.CompareOrdinal(a.name, b.name));
            for (int i = 1; i < list.Count; ++i)
                if (list[i] != null && list[i - 1] != null && list[i].name == list[i - 1].name)
                    Debug.LogError(kLog + what + list[i].name);
            return list;
        }

        // The next marker of the kind's list; false, logged, when the list is empty.
        bool NextPosition(int kind, byte member, out Vector3 position)
        {
            LocalHero hero = m_AtHero ? LocalHero() : null;
            if (hero != null && hero.transform != null)
            {
                position = AroundHero(hero.transform.position, member);
                return true;
            }
            bool special = SpawnMarkers.IsSpecialKind(kind);
            if (special ? SpawnMarkers.Next(specialMarkers, specialMarkerCount, ref specialMarkerCursor, out position)
                        : SpawnMarkers.Next(markers, markerCount, ref markerCursor, out position))
                return true;
            Debug.LogError(kLog + "no marker tagged " + (special ? TagNames.battleSpawnB : TagNames.battleSpawnA) + " for kind " + kind);
            return false;
        }

        // An enemy that cannot be spawned still leaves the wave.
        void CountAsKilled()
        {
            --remainingEnemies;
            ShowWaveText();
        }

        public void ActivateWaveEnemy(byte m)
        {
            Enemy e = App.GetWorldState().GetCurrentSceneEntry(kGroup, m);
            if (e != null)
            {
                if (App.netSession.IsOffline())
                    e.isAuthority = true;
                e.spawnMode = 2;
                e.Spawn();
                App.GetWorldState().AddSceneUnit(e);
                if (!waveEnemies.Contains(e))
                    waveEnemies.Add(e);
            }
            --pendingCount;
        }

        public void OnWaveEnemyDied()
        {
            --remainingEnemies;
            ShowWaveText();
        }

        public void ShowWaveText()
        {
            Post(GameLiterals.Waves.RemainingKey, remainingEnemies);
        }

        void ClearWaveEnemies()
        {
            LevelContext context = App.levelContext;
            foreach (Enemy e in waveEnemies)
            {
                e.Despawn();
                if (context != null)
                    context.UnregisterEnemy(e.unitName);
            }
            waveEnemies.Clear();
            App.GetWorldState().GetCurrentSpawnPoint(kGroup);
        }

        public void PrepareWave(int w)
        {
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(GameLiterals.Waves.LeftoverTag))
                Object.Destroy(go);
            if (!WaveRewards.RefillsBefore(w, firstWaveNumber))
                return;
            PlayerData data = App.playerData;
            for (int k = 1; k <= CharacterRecord.kKinds; ++k)
                data.AddItemStock(k, WaveRewards.RefillAmount(data.record.capacity[k - 1]));
            PostText(Text(GameLiterals.Waves.RefillKey).Replace(GameLiterals.Waves.Marker, 20 + GameLiterals.Waves.PercentSuffix));
        }

        // A battle that cannot run ends at once, paying nothing.
        void EndWithoutRewards()
        {
            battleOver = true;
            battleOngoing = false;
            spawningAllowed = false;
            FlowLog.Write("waves: battle ended without rewards");
        }

        public void EndBattle(Player who, bool victory)
        {
            if (battleOver)
                return;
            Debug.Log(kLog + "battle ends: first wave " + firstWaveNumber + ", wave " + waveNumber);
            if (UserStateHUD.Instance != null)
                UserStateHUD.Instance.MessageQueue.PostDefault();
            battleOver = true;
            battleOngoing = false;
            spawningAllowed = false;
            player = who;
            PlayerData data = App.playerData;
            if (who != null)
            {
                who.ApplyLevelStats(data.record.level);
                who.ChangeState(victory ? (PlayerState)Player.WaveEntryState : Player.WaveHoldState);
            }
            data.pendingWaveDrop = null;
            NetSessionState session = App.netSession;
            int p = session.IsOnline() && session.IsCoopMode() ? App.GetWorldState().players.Count : 0;
            p = Mathf.Clamp(p, 0, GameLiterals.Waves.GoldRewards.Length - 1);
            float f = WaveRewards.Factor(firstWaveNumber, waveNumber);
            Debug.Log(kLog + "reward factor " + f);
            int gold = WaveRewards.Amount(f, GameLiterals.Waves.GoldRewards[p]);
            int experience = WaveRewards.Amount(f, GameLiterals.Waves.ExperienceRewards[p]);
            int premium = session.IsOnline() ? WaveRewards.Amount(f, GameLiterals.Waves.MithrilRewards[p]) : 0;
            if (gold != 0)
                data.AddRecordValue(gold);
            if (experience != 0 && who != null)
                who.AddExperience(experience);
            else if (experience != 0)
                data.GainExperience(experience);
            if (premium != 0 && App.profile != null)
                App.profile.AddCapped(premium);
            GameObject icon = f != 0f ? RollDrop(f, data) : null;
            FlowLog.Write("battle " + (victory ? "won" : "lost") + ": +" + experience + " exp, +" + gold + " gold, +" + premium + " Mithril");
            App.SaveAll();
            WaveRewardPopup.Show(experience, gold, premium, icon, this);
        }

        // The drop of a battle: quality, level and kind drawn, made into a pickup only for its item,
        // which goes into the bag's first free slot; the icon for the pop-up, or null.
        GameObject RollDrop(float f, PlayerData data)
        {
            int quality = WaveRewards.DropQuality(Random.Range(0f, 100f), f);
            if (quality == 1)
                return null;
            byte level = (byte)data.record.level;
            int d = WaveRewards.LevelReduction(Random.Range(0, 100), level);
            int kind = WaveRewards.DropKinds[Random.Range(0, 8)];
            DropGenerator drops = App.DropGenerator;
            if (drops == null)
                return null;
            // The kind's variant is the item's tier, as in a world drop's model name: the category
            // the mapping also gives would name tier 0, which no item has.
            string model = "";
            int variant = 1;
            byte category = 0;
            drops.MapItemKind(kind, ref model, ref variant, ref category);
            var go = new GameObject(GameLiterals.Waves.DropObjectName);
            ItemPickup pickup = drops.SpawnDropObject(go, (byte)(level - d), kind, (byte)variant, quality, 0);
            GameObject icon = null;
            if (pickup != null && pickup.data != null)
            {
                FlowLog.Write("waves: drop kind " + kind + " quality " + quality + " level " + (level - d));
                icon = drops.CreatePickupIcon(pickup);
                // A full bag keeps the drop waiting to be put down beside the hero.
                if (data.itemBag.AllSlotsFilled() || !data.itemBag.PutInBackpack(new SlotEntry(pickup.itemId, pickup.data)))
                    data.pendingWaveDrop = pickup.data;
            }
            Object.Destroy(go);
            return icon;
        }

        public void AbandonBattle()
        {
            quitRequested = true;
            EndBattle(LocalHero(), false);
        }

        public virtual void RestartBattle()
        {
            if (player != null)
            {
                if (player.Health <= 0)
                    player.StopActions();
                else
                    player.ChangeState(Player.IdleState);
            }
            NetSessionState session = App.netSession;
            session.matchState = 0;
            if (session.IsOnline())
            {
                Send(new EnterEventMessage(0));
                Send(new WaveStateRequest(kGroup));
            }
            battleOver = false;
            if (App.levelContext != null)
                App.levelContext.SetupUnits();
            Application.LoadLevel(Application.loadedLevelName);
        }

        public virtual void LeaveBattle()
        {
            Debug.Log(kLog + "leaving the battle");
            if (IsQuitPending())
            {
                Time.timeScale = 1f;
                App.EndNetworkSession();
                // A request for the world scene already made had its screen data loaded with it.
                SceneChangeRequest flow = App.MainController;
                bool reload = flow == null || flow.Next != kWorldScene;
                if (reload)
                    GameScreenManager.Instance.LoadScreenDataDefault();
                if (flow != null)
                    flow.Set(kWorldScene, true, false, false);
                FlowLog.Write("battle: given up, leaving for the world scene" + (reload ? ", screen data reloaded" : ""));
                App.GetWorldState().EnterScene();
            }
            else
            {
                // The battle screens' first panel is the exit transition: the Arena fades out and is
                // left once it is black. Without one nothing would ever leave: leave at once.
                PanelSwitcher switcher = PanelSwitcher.Live;
                if (switcher != null && switcher.exit != null)
                    switcher.ShowWithData(PanelSwitcher.ExitPanel, (ITransitionListener)this);
                else
                    OnTransitionDone(false);
            }
            quitRequested = false;
        }

        public void OnTransitionDone(bool entered)
        {
            PanelSwitcher.Instance.ClearData();
            Time.timeScale = 1f;
            WorldState world = App.GetWorldState();
            if (world != null)
                world.EnterScene();
        }

        public void OnPopupClosed()
        {
            LeaveBattle();
        }

        public bool IsQuitPending()
        {
            return quitRequested && battleOver;
        }

        public bool IsBattleOngoing()
        {
            return battleOngoing;
        }

        public void AllowSpawning()
        {
            spawningAllowed = true;
        }

        // The current wave spawned again, from its first enemy and around the hero: its living
        // enemies leave first. Before the wave's enemies come, its countdown is cut short.
        public void SpawnWaveAgain()
        {
            m_WaveAgain = true;
            AllowSpawning();
        }

        // The next wave begins: a countdown is cut short, a running wave's enemies leave.
        public void BeginWave()
        {
            m_NextWave = true;
            AllowSpawning();
        }

        public bool WaveAgainAsked { get { return m_WaveAgain; } }
        public bool NextWaveAsked { get { return m_NextWave; } }

        static int WaveSize(WaveDefinition wave)
        {
            int n = 0;
            foreach (WaveEntry entry in wave.Entries)
                n += entry.count;
            return n;
        }

        bool Interrupted()
        {
            return m_WaveAgain || m_NextWave;
        }

        // The member's place on a ring around the hero, a step further out each full ring.
        public static Vector3 AroundHero(Vector3 hero, byte member)
        {
            const int kPerRing = 8;
            float angle = (member % kPerRing) * (360f / kPerRing) * Mathf.Deg2Rad;
            float radius = kHeroRing + (member / kPerRing) * 1.5f;
            return hero + new Vector3(Mathf.Sin(angle) * radius, 0f, Mathf.Cos(angle) * radius);
        }

        public void HoldSpawning()
        {
            spawningAllowed = false;
        }

        public void LogWaveStart(int number)
        {
            Debug.Log(kLog + "wave " + number + " starts");
        }

        // Called by a dying enemy: a battle's enemy leaves the wave count.
        public static void NotifyEnemyDied(Enemy e)
        {
            BattleWaveManager waves = s_Instance;
            if (waves != null && !waves.battleOver && e.spawnIndex == kGroup && waves.waveEnemies.Contains(e))
                waves.OnWaveEnemyDied();
        }

        static LocalHero LocalHero()
        {
            WorldState world = App.GetWorldState();
            return world != null ? world.LocalPlayer : null;
        }

        static void Send(NetMessage message)
        {
            if (App.netClient != null)
                App.netClient.Send(message);
        }

        static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        static void Post(string key, int number)
        {
            if (UserStateHUD.Instance != null)
                UserStateHUD.Instance.MessageQueue.Post(Text(key), number);
        }

        static void PostText(string text)
        {
            if (UserStateHUD.Instance != null)
                UserStateHUD.Instance.MessageQueue.PostText(text);
        }
    }
}
