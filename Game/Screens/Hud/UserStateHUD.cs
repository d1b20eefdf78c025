using System.Collections;
using System.Collections.Generic;
using System.Threading;
using TarneEngine;

namespace TarneGame
{
    // The one model behind the heads-up display: game code writes targets, floating entries, hit
    // sources, messages and small shared flags into it; the HUD's panels read it every frame or on
    // a short timer. Created on first use and kept for the run. Only the floating-entry queue is
    // locked: entries may come from any thread; everything else is the frame loop's.
    public class UserStateHUD
    {
        // One player's line on the versus scoreboard.
        public class VSUserState
        {
            public string Name { get; set; }
            public string ClassSprite { get; set; }
            public bool IsCompanion { get; set; }
            // 1-based place after sorting.
            public int Rank { get; set; }
            public int Stat4 { get; set; }
            // The sort key.
            public int Score { get; set; }
            public int Stat1 { get; set; }
            public int Stat2 { get; set; }
            public int Stat3 { get; set; }
            public int Extra1 { get; set; }
            public int Extra2 { get; set; }
            public int Extra3 { get; set; }
            public bool Shown { get; set; }
        }

        const string kLog = "hud state: ";
        const float kRefreshSeconds = 300f;
        // Entries waiting while nothing pumps them (the HUD hidden, no pump in the level) are
        // bounded: past this the oldest go.
        public const int MaxPendingEntries = 256;
        const int kWeaponSlots = 4;
        const int kPartySlots = 5;
        const float kRecoveringRemaining = 9f;
        const int kStatusStockIndex = 7;

        static UserStateHUD s_Instance;

        HudTarget currentTarget;
        readonly ArrayList pendingEntries = new ArrayList();
        readonly Dictionary<string, HudTarget> enemyTargets = new Dictionary<string, HudTarget>();
        readonly Dictionary<string, HudTarget> partyTargets = new Dictionary<string, HudTarget>();
        readonly Dictionary<string, HudTarget> shownUsers = new Dictionary<string, HudTarget>();
        readonly List<HudTarget> hitSources = new List<HudTarget>();
        readonly QuickUseSlot quickSlotA = new QuickUseSlot(0);
        readonly QuickUseSlot quickSlotB = new QuickUseSlot(1);
        Object nearbyObject;
        Object nearbyComponent;
        readonly HudMessageLog messageLog = new HudMessageLog();
        Object pendingObject;
        readonly TouchStickState stickState = new TouchStickState();
        readonly HudMessageQueue messageQueue = new HudMessageQueue();
        readonly CooldownTimer refreshTimer = new CooldownTimer();
        readonly VersusState versusState = new VersusState();
        readonly HudTarget noTarget = new HudTarget();
        readonly object[] entryLock = new object[1];
        readonly List<int> weaponSlotOrder = new List<int>(kWeaponSlots);
        ControlledUnit escortUnit;
        Object storedObject;
        bool hasPendingObject;
        bool questChanged;
        float questTimer;
        bool sharedFlag;
        int touchedTriggerId = -1;
        int dialogState;
        // Entries dropped from a full queue since the last reset; the first drop of a level logs.
        int droppedEntries;
        // The side of the last hit on the local player: 0 front, 1 and 2 the sides; -1 none yet.
        int lastHitSide = -1;
        string questProgress;

        public static UserStateHUD Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new UserStateHUD();
                return s_Instance;
            }
        }

        UserStateHUD()
        {
            currentTarget = noTarget;
            refreshTimer.Start(kRefreshSeconds, true);
            for (int i = 0; i < kWeaponSlots; ++i)
                weaponSlotOrder.Add(0);
        }

        // The per-level state back to its start values; the tables keep their identity.
        public void Reset()
        {
            Debug.Log(kLog + "reset");
            currentTarget = noTarget;
            Monitor.Enter(entryLock);
            try
            {
                pendingEntries.Clear();
                droppedEntries = 0;
            }
            finally
            {
                Monitor.Exit(entryLock);
            }
            enemyTargets.Clear();
            partyTargets.Clear();
            shownUsers.Clear();
            hitSources.Clear();
            quickSlotA.Clear();
            quickSlotB.Clear();
            questChanged = false;
            sharedFlag = false;
            touchedTriggerId = -1;
            versusState.Reset();
            Debug.Log(kLog + "reset done");
        }

        public void ResetForward()
        {
            Reset();
        }

        // ---- floating entries

        public void AddFloatingEntry(int value, bool flag, int kind, Vector3 position)
        {
            bool firstDrop = false;
            Monitor.Enter(entryLock);
            try
            {
                if (pendingEntries.Count >= MaxPendingEntries)
                {
                    pendingEntries.RemoveAt(0);
                    firstDrop = droppedEntries++ == 0;
                }
                pendingEntries.Add(new FloatingEntry { Flag = flag, Value = value, Kind = kind, Position = position });
            }
            finally
            {
                Monitor.Exit(entryLock);
            }
            if (firstDrop)
                Debug.LogWarning(kLog + "floating entries are not shown; the oldest beyond " + MaxPendingEntries + " are dropped");
        }

        // The oldest entry, or null.
        public FloatingEntry UpdateEntries()
        {
            Monitor.Enter(entryLock);
            try
            {
                if (pendingEntries.Count == 0)
                    return null;
                var first = (FloatingEntry)pendingEntries[0];
                pendingEntries.RemoveAt(0);
                return first;
            }
            finally
            {
                Monitor.Exit(entryLock);
            }
        }

        public int PendingEntryCount
        {
            get
            {
                Monitor.Enter(entryLock);
                try { return pendingEntries.Count; }
                finally { Monitor.Exit(entryLock); }
            }
        }

        public int DroppedEntryCount { get { return droppedEntries; } }

        // ---- targets

        public HudTarget CurrentTarget { get { return currentTarget; } set { currentTarget = value ?? noTarget; } }
        public HudTarget NoTarget { get { return noTarget; } }

        // An enemy or a remote player becomes the focus; null clears it; anything else leaves it.
        public void SetCurrentTarget(object o)
        {
            if (o == null)
                currentTarget = noTarget;
            else if (o is Enemy)
                currentTarget = CreateEnemyTarget((Enemy)o);
            else if (o is Player && !((Player)o).IsLocalPlayer())
                currentTarget = CreateUserTarget((Player)o);
        }

        public void ClearCurrentTarget()
        {
            currentTarget = noTarget;
        }

        public HudTarget CreateEnemyTarget(Enemy enemy)
        {
            return new HudTarget(enemy, HudTarget.KindEnemy);
        }

        public HudTarget CreateUserTarget(Player player)
        {
            return new HudTarget(player, HudTarget.KindUser);
        }

        public HudTarget CreateLocalPlayerTarget()
        {
            return new HudTarget(LocalPlayer(), HudTarget.KindLocal);
        }

        // The enemy is keyed by the id text it is registered under.
        public void EnsureUnitEntry(string id, Enemy enemy)
        {
            if (!enemyTargets.ContainsKey(id))
                enemyTargets.Add(id, CreateEnemyTarget(enemy));
        }

        public void RemoveUnitEntry(string id)
        {
            enemyTargets.Remove(id);
        }

        public void ClearUnitEntries()
        {
            enemyTargets.Clear();
        }

        public Dictionary<string, HudTarget> GetEnemyTargets() { return enemyTargets; }
        public Dictionary<string, HudTarget> GetPartyTargets() { return partyTargets; }
        public Dictionary<string, HudTarget> GetShownUsers() { return shownUsers; }

        // Outside versus play every user is an ally; in versus play only those of the local team.
        public void AddVersusUser(Player player)
        {
            Debug.Log(kLog + "user " + player.playerId);
            string key = player.playerId.ToString();
            if (partyTargets.ContainsKey(key))
                return;
            NetSessionState session = GameApp.Instance.netSession;
            bool versus = session != null && session.IsVersusMode();
            if (versus && player.team != GetLocalTeam())
                return;
            HudTarget target = CreateUserTarget(player);
            partyTargets.Add(key, target);
            shownUsers[key] = target;
            RosterChanged();
        }

        // The open matchmaking panel lists the users this table holds.
        static void RosterChanged()
        {
            if (MatchQueuePanel.Instance != null)
                MatchQueuePanel.Instance.OnRosterChanged();
        }

        public void RemoveVersusUser(string key)
        {
            Debug.Log(kLog + "user gone " + key);
            if (!partyTargets.ContainsKey(key))
                return;
            partyTargets.Remove(key);
            shownUsers.Remove(key);
            RosterChanged();
        }

        public void RemovePartyFromShownUsers()
        {
            foreach (string key in partyTargets.Keys)
                shownUsers.Remove(key);
        }

        public void ShowLocalUser()
        {
            Player local = LocalPlayer();
            string key = local != null ? local.playerId.ToString() : GameFlags.Instance.playerId.ToString();
            Debug.Log(kLog + "local user " + key);
            if (!shownUsers.ContainsKey(key))
                shownUsers.Add(key, CreateLocalPlayerTarget());
        }

        public void HideLocalUser()
        {
            Player local = LocalPlayer();
            if (local != null)
                shownUsers.Remove(local.playerId.ToString());
        }

        // ---- damage direction

        public int LastHitSide { get { return lastHitSide; } }

        // Side 1 for 45 < a <= 180, side 2 for 180 < a <= 315, side 0 otherwise, with a the angle
        // brought into 0..360.
        public static int HitSideOfAngle(float angle)
        {
            float a = ((angle + 360f) % 360f + 360f) % 360f;
            if (a > 45f && a <= 180f)
                return 1;
            if (a > 180f && a <= 315f)
                return 2;
            return 0;
        }

        public void AddHitSource(object attacker)
        {
            var enemy = attacker as Enemy;
            if (enemy == null)
                return;
            HudTarget target = CreateEnemyTarget(enemy);
            hitSources.Add(target);
            Player player = LocalPlayer();
            if (player == null || player.gameObject == null)
                return;
            lastHitSide = HitSideOfAngle(AngleFromFacing(player.transform, target.GetPosition()));
            // The side is also the view kick's kind: a pitch from ahead, a turn towards either side.
            if (player.viewKick != null)
                player.viewKick.Play(lastHitSide);
        }

        // The signed horizontal angle in degrees from the facing to the point, clockwise seen from
        // above.
        public static float AngleFromFacing(Transform facing, Vector3 point)
        {
            Vector3 forward = facing.forward;
            Vector3 to = point - facing.position;
            float a = Mathf.Atan2(forward.x, forward.z) * Mathf.Rad2Deg;
            float b = Mathf.Atan2(to.x, to.z) * Mathf.Rad2Deg;
            return Mathf.DeltaAngle(a, b);
        }

        public int HitSourceCount
        {
            get { return hitSources.Count; }
        }

        public List<HudTarget> TakeHitSources()
        {
            var taken = new List<HudTarget>(hitSources);
            hitSources.Clear();
            return taken;
        }

        // ---- buffs and weapons

        public HudBuffIcon[] BuildBuffIcons()
        {
            Player player = LocalPlayer();
            return BuildBuffIcons(player != null ? player.activeItems : null);
        }

        public static HudBuffIcon[] BuildBuffIcons(List<ActiveItem> items)
        {
            var icons = new List<HudBuffIcon>();
            if (items != null)
            {
                foreach (ActiveItem item in items)
                {
                    if (item.expired)
                        continue;
                    int seconds = item.GetRemainingSeconds();
                    icons.Add(new HudBuffIcon {
                        source = item.id,
                        seconds = seconds,
                        label = GameLiterals.Hud.BuffPrefix + seconds,
                        slot = item.typeNumber == ActiveItem.SpecialBuffType ? 1 : -1,
                    });
                }
            }
            return icons.ToArray();
        }

        public List<int> WeaponSlotOrder { get { return weaponSlotOrder; } }

        // Position 0 the current weapon, then the other usable weapons, then the unusable ones,
        // each in index order.
        public void OrderWeaponSlots(IList<bool> usable, int current)
        {
            var order = new List<int>(kWeaponSlots);
            for (int i = 0; i < kWeaponSlots; ++i)
                if (i < usable.Count && usable[i] && i != current)
                    order.Add(i);
            for (int i = 0; i < kWeaponSlots; ++i)
                if (i >= usable.Count || !usable[i])
                    order.Add(i);
            weaponSlotOrder[0] = current;
            for (int k = 1; k < kWeaponSlots; ++k)
                weaponSlotOrder[k] = k - 1 < order.Count ? order[k - 1] : 0;
        }

        // The player's four weapon places: a weapon in a place is usable and shows its icon; an
        // empty place shows the empty sprite, a locked one the lock.
        public string[] BuildWeaponSlotSprites()
        {
            Player player = LocalPlayer();
            var weapons = new Weapon[kWeaponSlots];
            var usable = new bool[kWeaponSlots];
            int current = 0;
            if (player != null)
            {
                for (int i = 0; i < kWeaponSlots && i < player.items.Count; ++i)
                {
                    weapons[i] = player.items[i];
                    usable[i] = weapons[i] != null;
                    if (weapons[i] != null && weapons[i] == player.currentWeapon)
                        current = i;
                }
            }
            OrderWeaponSlots(usable, current);
            // Weapon i is worn on the bag's place i: a place still locked shows the lock.
            ItemBag bag = player != null && player.data != null ? player.data.itemBag : null;
            var names = new string[kWeaponSlots];
            for (int k = 0; k < kWeaponSlots; ++k)
            {
                int index = weaponSlotOrder[k];
                Weapon w = weapons[index];
                if (bag != null && !bag.IsPlaceOpen(index))
                    names[k] = GameLiterals.Hud.LockedSlot;
                else
                    names[k] = w != null ? WeaponIcon(w) : GameLiterals.Hud.EmptySlot;
            }
            return names;
        }

        // The weapon item's own icon (the items' atlas); a weapon made without an item record
        // shows its kind's mark from the HUD's atlas.
        public static string WeaponIcon(Weapon weapon)
        {
            if (!string.IsNullOrEmpty(weapon.ItemCode))
                return GameLiterals.Hud.ItemIconPrefix + weapon.ItemCode;
            return GameLiterals.Hud.KindMarkPrefix + weapon.WeaponType;
        }

        // Switches to the weapon on button i + 1 (position 0 is the current weapon).
        public void SelectWeaponSlot(int i)
        {
            Player player = LocalPlayer();
            if (player == null || i < 0 || i + 1 >= kWeaponSlots)
                return;
            int index = weaponSlotOrder[i + 1];
            player.selectedIndex = index;
            // The hero's own switch: its draw and, online, the room told (111); equipping the
            // weapon here would leave the others' copies holding the old one.
            player.SelectWeapon(index);
        }

        // ---- refresh timer

        public bool IsRefreshReady() { return refreshTimer.IsReady(); }

        public float GetRefreshRatio()
        {
            float ratio = refreshTimer.GetProgress() / kRefreshSeconds;
            return ratio > 1f ? 1f : ratio;
        }

        public void RestartRefresh() { refreshTimer.Restart(); }

        // ---- escort

        public bool FindEscortUnit()
        {
            LevelContext level = GameApp.Instance.levelContext;
            escortUnit = level != null ? level.CollectFlaggedUnits() : null;
            return escortUnit != null && escortUnit.lifeState != ControlledUnit.FinishedState;
        }

        public float GetEscortHealthRatio()
        {
            return escortUnit == null || escortUnit.maxHealth == 0 ? 0f : (float)escortUnit.Health / escortUnit.maxHealth;
        }

        public float GetEscortEnergyRatio()
        {
            return escortUnit == null || escortUnit.maxValue == 0 ? 0f : (float)escortUnit.ValuePool / escortUnit.maxValue;
        }

        // ---- small state slots

        public bool SharedFlag { get { return sharedFlag; } set { sharedFlag = value; } }
        public int TouchedTriggerId { get { return touchedTriggerId; } set { touchedTriggerId = value; } }
        public void ClearTouchedTrigger() { touchedTriggerId = -1; }
        public void SetDialogState(int value) { dialogState = value; }
        // The team the versus round's start countdown recorded for the local player.
        public int CurrentTeam { get; set; }
        // The revive on offer after a death: its price (below 0: none can be paid) and whether the
        // button shows at all.
        public int ReviveCost { get; set; }
        public bool CanRevive { get; set; }

        public void ClearDeathState()
        {
            CanRevive = false;
        }

        public int TakeDialogState()
        {
            int old = dialogState;
            dialogState = 2;
            return old;
        }

        public Object NearbyObject { get { return nearbyObject; } }
        public Object NearbyComponent { get { return nearbyComponent; } }

        public void SetNearbyObject(Object a, Object b)
        {
            nearbyObject = a;
            nearbyComponent = b;
        }

        public void ClearNearbyObject()
        {
            nearbyObject = null;
            nearbyComponent = null;
        }

        public Object StoredObject { get { return storedObject; } set { storedObject = value; } }
        public Object PendingObject { get { return pendingObject; } }
        public bool HasPendingObject { get { return hasPendingObject; } }

        public void SetPendingObject(Object o)
        {
            pendingObject = o;
            hasPendingObject = o != null;
        }

        public void StorePendingObject()
        {
            storedObject = pendingObject;
        }

        // True once for a live stored object, which it consumes.
        public bool TakeStoredObject()
        {
            if (storedObject == null)
                return false;
            storedObject = null;
            return true;
        }

        public TouchStickState StickState { get { return stickState; } }
        public HudMessageQueue MessageQueue { get { return messageQueue; } }

        // The prompt over the play view, a text key; null while none is shown.
        public string ActivePrompt;
        public const string RescuePrompt = GameLiterals.TextKeys.RescuePrompt;

        public void ClearActivePrompt()
        {
            ActivePrompt = null;
        }
        public HudMessageLog MessageLog { get { return messageLog; } }
        public QuickUseSlot QuickSlotA { get { return quickSlotA; } }
        public QuickUseSlot QuickSlotB { get { return quickSlotB; } }
        public VersusState VersusState { get { return versusState; } }

        public void MarkQuestChanged() { questChanged = true; }

        public bool TakeQuestChanged()
        {
            bool old = questChanged;
            questChanged = false;
            return old;
        }

        public bool QuestChanged { get { return questChanged; } }

        // Never negative.
        public void SetQuestTimer(float seconds)
        {
            questTimer = seconds < 0f ? 0f : seconds;
        }

        public float GetQuestTimer() { return questTimer; }

        // The quest tracker's last progress line.
        public void ShowQuestProgress(string name, int current, int required)
        {
            questProgress = name + " " + current + "/" + required;
        }

        public string QuestProgress { get { return questProgress; } }

        public void RefreshVersusState()
        {
            versusState.Rebuild();
        }

        public static int TeamIndexOfSide(byte side)
        {
            return side == 1 ? 0 : side == 2 ? 1 : 2;
        }

        public int GetPartySlotCount() { return kPartySlots; }
        public bool HasTargetLock() { return false; }

        // ---- read-only queries of the local player and the player data

        static Player LocalPlayer()
        {
            WorldState world = GameApp.Instance.worldState;
            return world != null ? world.LocalPlayer : null;
        }

        static CharacterRecord Record()
        {
            PlayerData data = GameApp.Instance.playerData;
            return data != null ? data.record : null;
        }

        public int GetCharacterClass()
        {
            CharacterRecord record = Record();
            return record != null ? record.Job : 0;
        }

        // Empty for a class outside 1-4.
        public static string GetPortraitSpriteOfClass(int characterClass)
        {
            string[] portraits = GameLiterals.Portraits;
            return characterClass >= 1 && characterClass <= portraits.Length ? portraits[characterClass - 1] : "";
        }

        public string GetPortraitSprite()
        {
            return GetPortraitSpriteOfClass(GetCharacterClass());
        }

        public int GetCharacterLevel()
        {
            CharacterRecord record = Record();
            return record != null ? record.Level : 0;
        }

        public string GetLevelText()
        {
            return GameLiterals.Hud.LevelPrefix + GetCharacterLevel() + GameLiterals.Hud.LevelSuffix;
        }

        // Offline false; online the player's network flag.
        public bool GetOnlinePlayerFlag()
        {
            NetSessionState session = GameApp.Instance.netSession;
            Player p = LocalPlayer();
            return session != null && session.IsOnline() && p != null && p.teamA != 0;
        }

        public int GetBalanceValue()
        {
            PlayerData data = GameApp.Instance.playerData;
            return data != null ? data.GetGold() : 0;
        }

        public int GetPlayerHealth() { Player p = LocalPlayer(); return p != null ? p.Health : 0; }
        public int GetPlayerMaxHealth() { Player p = LocalPlayer(); return p != null ? p.maxHealth : 0; }
        public int GetPlayerEnergy() { Player p = LocalPlayer(); return p != null ? p.ValuePool : 0; }
        public int GetPlayerMaxEnergy() { Player p = LocalPlayer(); return p != null ? p.maxValue : 0; }

        public int GetExperience()
        {
            PlayerData data = GameApp.Instance.playerData;
            return data != null ? data.GetExperience() : 0;
        }

        // 0 for a level outside the table.
        public int GetExperienceForLevel()
        {
            return ExperienceFor(GetCharacterLevel(), ExperienceTable.entries);
        }

        public static int ExperienceFor(int level, int[] table)
        {
            return level >= 0 && level < table.Length ? table[level] : 0;
        }

        public Transform GetPlayerTransform()
        {
            Player p = LocalPlayer();
            return p != null ? p.transform : null;
        }

        public bool IsPlayerDefeated()
        {
            Player p = LocalPlayer();
            return p != null && p.State == Player.DeadState;
        }

        public bool IsPlayerRecovering()
        {
            Player p = LocalPlayer();
            if (p == null)
                return false;
            return p.State == Player.DownState || p.IsDown;
        }

        public bool IsPlayerActive()
        {
            Player p = LocalPlayer();
            return p != null && p.gameObject != null && p.gameObject.activeInHierarchy;
        }

        public float GetSkillCooldownRatio()
        {
            Player p = LocalPlayer();
            CooldownTimer timer = p != null ? p.actionTimer : null;
            if (timer == null || !timer.IsRunning || timer.Duration <= 0f || timer.IsReady())
                return 0f;
            return timer.GetProgress() / timer.Duration;
        }

        public float GetRecoveryRatio()
        {
            Player p = LocalPlayer();
            CooldownTimer timer = p != null ? p.downTimer : null;
            return timer == null || timer.Duration <= 0f ? 0f : timer.GetProgress() / timer.Duration;
        }

        public float GetRecoveryRemaining()
        {
            Player p = LocalPlayer();
            if (p == null)
                return 0f;
            if (p.State == Player.DownState)
                return kRecoveringRemaining;
            CooldownTimer timer = p.downTimer;
            return timer == null ? 0f : timer.Duration - timer.GetProgress();
        }

        public float GetBuffRatio()
        {
            Player p = LocalPlayer();
            CooldownTimer timer = p != null ? p.statusTimerA : null;
            return timer == null || timer.Duration == 0f ? 0f : timer.GetProgress() / timer.Duration;
        }

        // The current weapon's count and the stock of its type, 0 for a type outside the table.
        public string GetEquipmentLevelText()
        {
            Player p = LocalPlayer();
            CharacterRecord record = Record();
            Weapon weapon = p != null ? p.currentWeapon : null;
            int count = weapon != null ? weapon.Clip : 0;
            int stock = weapon != null && record != null ? StockAt(record.stock, weapon.WeaponType - 1) : 0;
            return GameLiterals.Hud.EquipmentPrefix + count + GameLiterals.Hud.EquipmentSeparator + stock + GameLiterals.Hud.EquipmentSuffix;
        }

        public static int StockAt(short[] table, int index)
        {
            return index >= 0 && index < table.Length ? table[index] : 0;
        }

        public string GetStatusText()
        {
            CharacterRecord record = Record();
            string middle = IsPlayerActive() ? GameLiterals.Hud.StatusActive : (record != null ? StockAt(record.stock, kStatusStockIndex).ToString() : "0");
            return GameLiterals.Hud.StatusPrefix + middle + GameLiterals.Hud.StatusSuffix;
        }

        public int GetLocalTeam()
        {
            Player p = LocalPlayer();
            return p != null ? p.team : 0;
        }
    }
}
