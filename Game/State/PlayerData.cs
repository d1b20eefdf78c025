using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // The player's progress: the character, open areas and levels, the quest log, the item bag and
    // equipment, the statistic records and the spendable points. One instance, held by GameApp.
    // Steps that reach the player unit are skipped outside a level, where screens and rewards
    // still grant (carried counts are then 0).
    public class PlayerData
    {
        public const int kFirstLevelId = 32;
        public const int kNewGamePoints = 5000;
        const string kLog = "player data: ";
        const int kLevelUpAchievement = 41;
        const string kLevelUpSound = "level_up";
        const string kStartingCarrier = "StartingItem";
        // Drop kinds of the three starting items, and every kind's starting stock and capacity.
        static readonly int[] s_StartingItems = { 1, 3, 9 };
        static readonly short[] s_StartingStock = { 216, 180, 180, 72, 54, 36, 18, 3 };

        public CharacterRecord record = new CharacterRecord();
        // The player's versus entries, its own first: empty until the server's 27 replaces it.
        public INetRecord[] netRecords = { new VersusEntry() };
        public byte[] areaUnlocked = new byte[GameLimits.areaCount];
        // By level id - 32: 1 open; SetLevelResult stores other results.
        public byte[] levelStates = new byte[GameLimits.levelCount];
        public IPlayerSubRecord[] subRecords = new IPlayerSubRecord[3];
        public QuestLog questLog = new QuestLog();
        public NpcStateTable npcStates = new NpcStateTable();
        public PanelState[] panelStates = { new PanelState() };
        public FlagArray statList = new FlagArray();
        // The match statistics by ModeStats.EntryFor of the play mode.
        public readonly ModeStats[] ModeStats = { new ModeStats(), new ModeStats() };
        public readonly HitTally hitTally = new HitTally();
        public ItemBag itemBag = new ItemBag();
        public EquipmentSet equipmentSet = new EquipmentSet();
        public readonly SkillTree skillTree;
        // Null until the first wave.
        public object pendingWaveDrop;
        public byte currentArea;
        // Kept within 0..maxPoints by SpendPoints.
        public int points;
        public int snapshotValue;

        public PlayerData()
        {
            skillTree = new SkillTree(this);
            for (int i = 0; i < subRecords.Length; ++i)
                subRecords[i] = RecordKindFactory.Instance.Create(i);
        }

        // The world state's player unit; null outside a level.
        static LocalHero PlayerUnit
        {
            get
            {
                WorldState world = GameApp.Instance.worldState;
                return world == null ? null : world.LocalPlayer;
            }
        }

        public void CreateCharacter(string name, int job, int bodyType)
        {
            StartNewGame();
            record.SetIdentity(name, job, bodyType);
        }

        public void StartNewGame()
        {
            record.ResetForNewGame();
            points = kNewGamePoints;
            areaUnlocked = new byte[GameLimits.areaCount];
            areaUnlocked[0] = 1;
            currentArea = 0;
            levelStates = new byte[GameLimits.levelCount];
            levelStates[0] = levelStates[1] = 1;
            itemBag.Clear();
            GiveStartingItems();
            TakeWornWeapon();
            ResetSubRecords();
            ResetPanelStates();
            // A new character has no standing of the last one's.
            foreach (INetRecord entry in netRecords)
                entry.Reset();
            statList.Reset();
            npcStates.Reload();
            questLog.Clear();
            equipmentSet.Reset();
            skillTree.Reset();
            GiveStartingSkillPoint();
            ElementRegistry.Instance.RefreshAll();
        }

        // A new character's one point to spend: the first lessons' Skills step waits for one, and
        // the character would earn its first only levels later.
        public void GiveStartingSkillPoint()
        {
            skillTree.AvailablePoints = 1;
        }

        // The first two worn in equipment places 0 and 1, the third at the front of the backpack;
        // then every kind's reserve full.
        public void GiveStartingItems()
        {
            var entries = new SlotEntry[s_StartingItems.Length];
            // A character is made on the menus, before any level has made the drop generator.
            GameApp app = GameApp.Instance;
            if (app.dropGenerator == null)
                app.CreateDropGenerator();
            DropGenerator drops = app.dropGenerator;
            for (int i = 0; i < s_StartingItems.Length; ++i)
            {
                int number = s_StartingItems[i];
                var carrier = new GameObject(kStartingCarrier);
                ItemPickup pickup = drops.SpawnDropObject(carrier, 1, number, 1, 1, 0);
                if (pickup != null)
                {
                    entries[i] = new SlotEntry(0, pickup.data);
                    entries[i].data.kind = number;
                }
                else
                    Debug.LogError(kLog + "starting item " + number + " could not be made");
                TarneEngine.Object.Destroy(carrier);
            }
            if (entries[0] != null)
                itemBag.Wear(0, entries[0]);
            if (entries[1] != null)
                itemBag.Wear(1, entries[1]);
            // Into the emptied backpack's first slot: a list grown past the slot count would lose
            // its last entry on the next save.
            if (entries[2] != null && !itemBag.PutInBackpack(entries[2]))
                Debug.LogError(kLog + "no backpack slot for starting item " + s_StartingItems[2]);
            for (int k = 0; k < CharacterRecord.kKinds; ++k)
            {
                record.stock[k] = s_StartingStock[k];
                record.capacity[k] = s_StartingStock[k];
                record.upgradeCount[k] = 0;
            }
        }

        // The equipped weapon from the item worn in place 0: its code's last two digits and its kind.
        void TakeWornWeapon()
        {
            SlotEntry worn = itemBag.places[0];
            string code = worn == null || worn.data == null ? null : worn.data.modelName;
            int id;
            if (code == null || code.Length < 2 || !char.IsDigit(code[code.Length - 2]) || !char.IsDigit(code[code.Length - 1])
                || !int.TryParse(code.Substring(code.Length - 2), System.Globalization.NumberStyles.None, System.Globalization.CultureInfo.InvariantCulture, out id))
            {
                Debug.LogError(kLog + "the worn weapon \"" + code + "\" has no item id; the reset's weapon kept");
                return;
            }
            record.weaponItemId = id;
            record.weaponKind = worn.data.kind;
        }

        // Storage per kind 1..8.
        public short GetStock(int kind) { return record.stock[kind - 1]; }
        public short GetCapacity(int kind) { return record.capacity[kind - 1]; }
        public byte GetUpgradeCount(int kind) { return record.upgradeCount[kind - 1]; }
        public byte GetUpgradeLimit(int kind) { return record.upgradeLimit[kind - 1]; }
        public byte GetUnitPrice(int kind) { return record.unitPrice[kind - 1]; }
        public byte GetPackSize(int kind) { return record.packSize[kind - 1]; }

        // Capped at the capacity less what the player carries; no lower bound.
        public void AddItemStock(int kind, short delta)
        {
            // The weapon kinds past 8 have no stock: their reserve is unlimited.
            if (kind < 1 || kind > CharacterRecord.kKinds)
                return;
            short[] stock = record.stock;
            stock[kind - 1] = unchecked((short)(stock[kind - 1] + delta));
            LocalHero player = PlayerUnit;
            int carried = player == null ? 0 : player.SumListedOfKind(kind);
            int room = record.capacity[kind - 1] - carried;
            if (stock[kind - 1] > room)
                stock[kind - 1] = unchecked((short)room);
        }

        public void AddCapacity(int kind, short delta)
        {
            record.capacity[kind - 1] = unchecked((short)(record.capacity[kind - 1] + delta));
        }

        public void UpgradeKind(int kind, short delta)
        {
            record.upgradeCount[kind - 1] = unchecked((byte)(record.upgradeCount[kind - 1] + 1));
            AddCapacity(kind, delta);
        }

        public void ReturnCarriedItems()
        {
            LocalHero player = PlayerUnit;
            if (player == null)
                return;
            foreach (Weapon weapon in player.items)
            {
                if (weapon == null)
                    continue;
                int n = weapon.Clip;
                weapon.Clip = 0;
                AddItemStock(weapon.WeaponType, (short)n);
            }
        }

        public int GetGold() { return record.GetGold(); }

        // The protected counter the status bar and the HUD's badge show: the skill points not yet
        // spent, kept scrambled by the skill tree.
        public int ProtectedCounter { get { return skillTree.AvailablePoints; } }
        public void SetGold(int value) { record.SetGold(value); }
        public void AddGold(int delta) { record.AddGold(delta); }
        // The record's balance, the gold.
        public void AddRecordValue(int amount) { AddGold(amount); }

        public bool TrySpendGold(int amount)
        {
            if (GetGold() < amount)
                return false;
            AddGold(-amount);
            return true;
        }

        // The offer's Mithril price buys price x rate x level gold.
        public void ExchangeMithril(int offerId)
        {
            ExchangeOffer offer = ExchangeOffer.Find(offerId);
            if (offer == null)
            {
                Debug.LogError(kLog + "no exchange offer " + offerId);
                return;
            }
            if (!GameApp.Instance.profile.TrySpend(offer.price))
                return;
            AddGold(offer.Amount(record.level));
            GameApp.Instance.SaveAll();
        }

        public int GetExperience() { return record.GetExperience(); }
        public void SetExperience(int value) { record.SetExperience(value); }

        public void GainExperience(int amount)
        {
            int total = record.AddExperience(amount);
            if (total < ExperienceTable.entries[record.level] || record.level >= GameLimits.maxLevel)
                return;
            int oldLevel = record.level;
            RecalculateLevel();
            LocalHero player = PlayerUnit;
            if (Time.timeScale == 0f && player != null)
                player.RequestCueSound();
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.Play(kLevelUpSound);
            UIEffectLibrary.Instance.PlaceEffectZero();
            if (TutorialGates.IsSecondGroupDone())
                UserStateHUD.Instance.MessageQueue.PostText(LocalizationManager.Instance.GetText(GameLiterals.TextKeys.LevelUp));
            for (int i = oldLevel; i < record.level; ++i)
            {
                equipmentSet.OnLevelGained();
                skillTree.AddPoint();
            }
            itemBag.RefreshShop();
            Debug.Log(kLog + "level " + record.level);
            AchievementManager.AddProgress(kLevelUpAchievement, record.level, 0);
            if (GameApp.Instance.netSession.IsOnline())
                GameApp.Instance.netClient.Send(new ProgressValueRequest(record.level));
        }

        public void RecalculateLevel()
        {
            short level = LevelForExperience(GetExperience());
            LocalHero player = PlayerUnit;
            if (player == null)
                return;
            player.ApplyLevelBase(level);
            player.Heal(10000, false);
            player.AddValuePool(10000);
        }

        // The first level whose entry exceeds xp, written to the record: 0-449 gives 1, 493500 on 20.
        public short LevelForExperience(int xp)
        {
            record.Level = GameLimits.maxLevel;
            for (int i = 1; i <= GameLimits.maxLevel; ++i)
            {
                if (ExperienceTable.entries[i] > xp)
                {
                    record.Level = (short)i;
                    break;
                }
            }
            return record.Level;
        }

        public int ExperienceForLevel(int level)
        {
            return ExperienceTable.entries[level];
        }

        public byte HighestUnlockedArea()
        {
            for (int i = areaUnlocked.Length - 1; i >= 0; --i)
            {
                if (areaUnlocked[i] == 1)
                    return (byte)i;
            }
            return 0;
        }

        // The last of the four weapon places that holds a weapon, 0 when none does: the room list
        // request's slot byte.
        public byte GetActiveSlot()
        {
            byte slot = 0;
            for (int place = 0; place < Player.WeaponSlots; ++place)
                if (itemBag.occupied[place] && itemBag.places[place] != null)
                    slot = (byte)place;
            return slot;
        }

        public void CopyAreaFlags(byte[] source)
        {
            Array.Copy(source, areaUnlocked, source.Length);
        }

        public byte GetAreaFlag(int index) { return areaUnlocked[index]; }
        public void SetAreaFlag(int index, byte value) { areaUnlocked[index] = value; }

        public void CopyLevelStates(byte[] source)
        {
            Array.Copy(source, levelStates, source.Length);
        }

        public byte GetLevelState(int index) { return levelStates[index]; }

        public void OpenAllLevels()
        {
            var open = new byte[GameLimits.levelCount];
            for (int i = 0; i < open.Length; ++i)
                open[i] = 1;
            CopyLevelStates(open);
        }

        // Result 1 opens the level's area and every level that follows it.
        public void SetLevelResult(string levelName, byte result)
        {
            Dictionary<string, LevelConfig> levels = GameConfig.Instance.levels;
            LevelConfig cfg = levels[levelName];
            levelStates[cfg.levelId - kFirstLevelId] = result;
            if (result != 1)
                return;
            areaUnlocked[cfg.areaId] = 1;
            foreach (LevelConfig lc in levels.Values)
            {
                if (cfg.nextLevelId == lc.levelId || cfg.nextLevelId == lc.altLevelId)
                    levelStates[lc.levelId - kFirstLevelId] = 1;
            }
        }

        public byte LevelIdForName(string levelName)
        {
            foreach (LevelConfig lc in GameConfig.Instance.levels.Values)
            {
                if (lc.sceneName == levelName)
                    return lc.levelId;
            }
            Debug.LogError(kLog + "no level " + levelName);
            return 0;
        }

        public void SpendPoints(int n)
        {
            points = (int)Math.Max(0, Math.Min((long)points - n, GameLimits.maxPoints));
        }

        public void SetWeapon(int kind, int itemId)
        {
            record.weaponKind = kind;
            record.weaponItemId = itemId;
        }

        public int GetWeaponItemId() { return record.weaponItemId; }
        public int GetWeaponKind() { return record.weaponKind; }

        public string GetNpcState(string name) { return npcStates.GetState(name); }
        public void SetNpcState(string name, string state) { npcStates.SetState(name, state); }

        public void ResetSubRecords()
        {
            foreach (IPlayerSubRecord sub in subRecords)
                sub.Reset();
        }

        public void ResetPanelStates()
        {
            foreach (PanelState panel in panelStates)
                panel.Reset();
        }

        public void CopySubRecords(IPlayerSubRecord[] others)
        {
            for (int i = 0; i < subRecords.Length; ++i)
                subRecords[i].CopyFrom(others[i]);
        }

        public CounterRecord GetSecondSubRecord()
        {
            return (CounterRecord)subRecords[1];
        }

        public void ResetForReplay()
        {
            GameApp.Instance.netSession.matchState = 0;
            ResetSubRecords();
            ResetPanelStates();
        }

        // A start of play from the character menu: nothing of the last play's session (its
        // counter, its match, its statistic records) carries into the loaded character's.
        public void PrepareForPlay()
        {
            GameApp.Instance.netSession.counter = 0;
            ResetForReplay();
        }

        // The login step: the network client made anew towards the login server, the login sent
        // on it with the save format the game writes, and the session's silence counted from now.
        public void SendLogin()
        {
            GameApp app = GameApp.Instance;
            GameFlags.Instance.characterName = record.name;
            app.ConnectDefaultServer();
            app.netClient.Send(LoginRequest());
            NetworkSession.Instance.Heard();
        }

        // The user, the login text and the key of the save format this game writes.
        public static LoginMessage LoginRequest()
        {
            return new LoginMessage(LoginUser(), NetSettings.LoginText, PlayerProfile.currentFormatTag);
        }

        // The device's id on the phone; elsewhere the settings' prefix and the device's identifier.
        public static string LoginUser()
        {
            string id = GameApp.Instance.deviceId;
            if (Application.platform == RuntimePlatform.IPhonePlayer && !string.IsNullOrEmpty(id))
                return id;
            if (string.IsNullOrEmpty(id))
                id = SystemInfo.deviceUniqueIdentifier;
            return NetSettings.LoginUserPrefix + id;
        }

        // The scene of the area's first level (the lowest level id of the area's in the level
        // table), the hub for an area without a level. The saves keep the area a character was
        // last in, not the level within it: one who left a side level of the area (the Arena, the
        // boss yard) comes back to the area's field.
        public static string AreaLevelName(int area)
        {
            LevelConfig first = null;
            foreach (LevelConfig level in GameConfig.Instance.levels.Values)
            {
                if (level.areaId == area && (first == null || level.levelId < first.levelId))
                    first = level;
            }
            return first != null ? first.sceneName : GameLiterals.LevelKinds.FirstLevel;
        }

        // Play goes on where the character was: the level of the saved area (the hub for a new
        // character), unless the "start.level" setting sends the run's first start elsewhere.
        public void LoadCurrentLevel()
        {
            string own = AreaLevelName(currentArea);
            GameApp app = GameApp.Instance;
            string level = app.StartLevelName(own);
            app.startedLevel = level;
            FlowLog.Write("starting in " + level + (level == own ? " (the saved area " + currentArea + ")" : " (start.level; the saved area's is " + own + ")"));
            Application.LoadLevel(level);
        }

        // Releases the running level's units first.
        public void LoadLevelByName(int number)
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null)
                context.SetupUnits();
            Application.LoadLevelAsync(AreaLevelName(number));
        }

        public void LoadLevelByName()
        {
            Application.LoadLevelAsync(AreaLevelName(currentArea));
        }

        public void GrantTestBoost()
        {
            GameApp.Instance.profile.SetValue(100000000);
            SetGold(100000000);
            GainExperience(183750);
            OpenAllLevels();
        }

        // Network writers: big-endian, as the messages carry them.
        public void WriteJob(ByteBuffer b) { b.WriteByte((byte)record.job); }
        public void WriteBodyType(ByteBuffer b) { b.WriteByte((byte)record.bodyType); }
        public void WriteGold(ByteBuffer b) { b.WriteInt32(GetGold()); }
        public void WriteLevel(ByteBuffer b) { b.WriteInt16(record.level); }
        public void WriteExperience(ByteBuffer b) { b.WriteInt32(GetExperience()); }
        public void WritePoints(ByteBuffer b) { b.WriteInt32(points); }
        public void WriteTier(ByteBuffer b) { b.WriteByte(record.tier); }

        // Always three bytes: a record loaded with fewer appearance values sends 0 for the missing.
        public void WriteAppearance(ByteBuffer b)
        {
            byte[] appearance = record.appearance;
            for (int i = 0; i < GameLimits.recordByteCount; ++i)
                b.WriteByte(appearance != null && i < appearance.Length ? appearance[i] : (byte)0);
        }

        public void WriteItemStorage(ByteBuffer b)
        {
            for (int kind = 1; kind <= CharacterRecord.kKinds; ++kind)
            {
                b.WriteInt16(GetStock(kind));
                b.WriteInt16(GetCapacity(kind));
                b.WriteByte(GetUpgradeCount(kind));
            }
        }

        public void WriteAreaFlags(ByteBuffer b)
        {
            for (int i = 0; i < GameLimits.areaCount; ++i)
                b.WriteByte(areaUnlocked[i]);
        }

        public void WriteSubRecords(ByteBuffer b)
        {
            foreach (IPlayerSubRecord sub in subRecords)
                sub.WriteTo(b);
        }

        // The nine sections of the player record (15) in their order: job, body, gold, level,
        // experience, points, tier, then the two fixed-size blocks, the appearance and the areas.
        public const int RecordSectionsSize = 17 + GameLimits.recordByteCount + GameLimits.areaCount;

        public void WriteRecordSections(ByteBuffer b)
        {
            WriteJob(b);
            WriteBodyType(b);
            // A record never started nor loaded holds no gold or experience code: it sends 0.
            b.WriteInt32(record.balanceCode == null ? 0 : GetGold());
            WriteLevel(b);
            b.WriteInt32(record.experienceCode == null ? 0 : GetExperience());
            WritePoints(b);
            WriteTier(b);
            WriteAppearance(b);
            WriteAreaFlags(b);
        }

        // The saved game's player-data stream in the current format.
        public void SavePlayerData(BinaryWriter writer)
        {
            Debug.Log(kLog + "saving " + record.name);
            PlayerProfile.GetFormat(PlayerProfile.currentFormatTag).WritePlayerData(writer);
            Debug.Log(kLog + "saved " + record.name);
        }

        // A tag that names no format reads nothing.
        public void LoadPlayerData(BinaryReader reader, string formatTag)
        {
            ISaveFormat format = PlayerProfile.GetFormat(formatTag);
            if (format == null)
            {
                Debug.LogError(kLog + "no save format \"" + formatTag + "\"");
                return;
            }
            format.ReadPlayerData(reader, format.ReadCharacterRecord(reader));
        }

        // The record alone, applied to nothing.
        public CharacterRecord PeekCharacterRecord(BinaryReader reader)
        {
            ISaveFormat format = PlayerProfile.GetFormat(PlayerProfile.currentFormatTag);
            return format == null ? null : format.ReadCharacterRecord(reader);
        }

        // Carried items are saved as stored ones.
        public void WriteItemTables(BinaryWriter writer)
        {
            LocalHero player = PlayerUnit;
            for (int kind = 1; kind <= CharacterRecord.kKinds; ++kind)
            {
                int carried = player == null ? 0 : player.SumListedOfKind(kind);
                writer.Write(unchecked((short)(record.stock[kind - 1] + carried)));
                writer.Write(record.capacity[kind - 1]);
                writer.Write(record.upgradeCount[kind - 1]);
            }
        }

        // Into the record being read, which the format applies with the rest of the stream.
        public static void ReadItemTables(BinaryReader reader, CharacterRecord record)
        {
            for (int kind = 1; kind <= CharacterRecord.kKinds; ++kind)
            {
                record.stock[kind - 1] = reader.ReadInt16();
                record.capacity[kind - 1] = reader.ReadInt16();
                record.upgradeCount[kind - 1] = reader.ReadByte();
            }
        }

        public void WriteSlotBytes(BinaryWriter writer)
        {
            foreach (byte[] bytes in new[] { record.slotBytesA, record.slotBytesB, record.slotBytesC })
            {
                writer.Write(bytes.Length);
                writer.Write(bytes);
            }
        }

        public static void ReadSlotBytes(BinaryReader reader, CharacterRecord record)
        {
            SaveStream.ReadBytesInto(reader, record.slotBytesA, "slot bytes A");
            SaveStream.ReadBytesInto(reader, record.slotBytesB, "slot bytes B");
            SaveStream.ReadBytesInto(reader, record.slotBytesC, "slot bytes C");
        }

        public void WriteMarkers(BinaryWriter writer)
        {
            writer.Write(record.markers.Length);
            writer.Write(record.markers);
        }

        public static void ReadMarkers(BinaryReader reader, CharacterRecord record)
        {
            SaveStream.ReadBytesInto(reader, record.markers, "tier markers");
        }

    }
}
