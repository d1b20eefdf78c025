using TarneEngine;
using static TarneGame.UnitLookup;

namespace TarneGame
{
    // One player as the server describes it, in a join (132) and in the rosters.
    public sealed class PlayerProfileRecord
    {
        public const int AppearanceSlotCount = GameLimits.recordByteCount;

        public int PlayerId;
        public string Name;
        public byte Grade;
        public byte CityKey;
        public byte SceneKey;
        public byte WeaponSlot;
        public int Health, MaxHealth, Energy, MaxEnergy, Emblem;
        // Job, body type, level and tier.
        public byte LookValueA, LookValueB;
        public short LookValueC;
        public byte LookValueD;
        public readonly WeaponInfo[] Weapons = new WeaponInfo[WeaponInfo.SlotCount];
        public readonly byte[] Appearance = new byte[AppearanceSlotCount];

        // Weapon kind and level for each slot.
        public static void ReadWeapons(ByteBuffer reader, WeaponInfo[] weapons)
        {
            for (int i = 0; i < weapons.Length; ++i)
            {
                byte kind = reader.ReadByte();
                weapons[i] = new WeaponInfo(kind, reader.ReadByte());
            }
        }

        public void Read(ByteBuffer reader)
        {
            PlayerId = reader.ReadInt32();
            Name = reader.ReadString8();
            Grade = reader.ReadByte();
            CityKey = reader.ReadByte();
            SceneKey = reader.ReadByte();
            WeaponSlot = reader.ReadByte();
            Health = reader.ReadInt32();
            MaxHealth = reader.ReadInt32();
            Energy = reader.ReadInt32();
            MaxEnergy = reader.ReadInt32();
            Emblem = reader.ReadInt32();
            LookValueA = reader.ReadByte();
            LookValueB = reader.ReadByte();
            LookValueC = reader.ReadInt16();
            ReadWeapons(reader, Weapons);
            for (int i = 0; i < Appearance.Length; ++i)
                Appearance[i] = reader.ReadByte();
            LookValueD = reader.ReadByte();
        }
    }

    // 101: the players already in the session, sent when the local player enters, and the
    // session's settings.
    public sealed class RoomRosterResponse : NetReply
    {
        public readonly System.Collections.Generic.List<PlayerProfileRecord> players =
            new System.Collections.Generic.List<PlayerProfileRecord>();
        public float rateA, rateD;
        public byte settingB, settingC;
        public short limitA, limitB;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            int count = reader.ReadByte();
            for (int i = 0; i < count; ++i)
            {
                var record = new PlayerProfileRecord();
                record.Read(reader);
                players.Add(record);
            }
            rateA = reader.ReadByte() / 100f;
            settingB = reader.ReadByte();
            settingC = reader.ReadByte();
            rateD = reader.ReadByte() / 100f;
            limitA = reader.ReadInt16();
            limitB = reader.ReadInt16();
        }

        public override void Handle()
        {
            WorldState.levelEntryAdmitted = false;
            Log("roster of " + players.Count);
            WorldState world = World;
            if (world == null)
                return;
            int own = GameFlags.Instance.playerId;
            foreach (PlayerProfileRecord p in players)
                if (p.PlayerId != own && !world.HasUnitWithId(p.PlayerId))
                    world.AddPlayer(PlayerJoinResponse.Create(p, world));
            if (world.LocalPlayer != null)
                world.LocalPlayer.playerId = own;
            world.RefreshTeams();
            StoreSessionSettings();
            if (GameFlags.Instance.IsHost)
                world.SendCityState();
            else
                world.ClearWorldTable();
            // Versus starts once every member has said it is ready; co-op asks for the world.
            if (App.netClient != null && App.netSession.IsVersusMode())
                App.netClient.Send(new VersusReadyRequest());
            else if (App.netSession.IsCoopMode() && App.netClient != null)
                App.netClient.Send(new Message151());
            AchievementManager.Instance.AddProgress(AchievementProgress.CreateDefault(PlayerJoinResponse.kUnitCountAchievement).SetAmount(world.players.Count));
        }

        // The settings go on the level being entered, where they take effect.
        void StoreSessionSettings()
        {
            LevelContext context = App.levelContext;
            if (context == null)
            {
                Log("session settings outside a level: not kept");
                return;
            }
            context.sessionSettings = new SessionSettings(rateA, settingB, settingC, rateD);
            context.sessionLimits.LimitA = limitA;
            context.sessionLimits.LimitB = limitB;
            Log("session settings " + context.sessionSettings + ", limits " + context.sessionLimits);
            context.ApplySessionSettings();
        }
    }

    // 135: where a remote player is and what it carries there.
    public sealed class PlayerLoadoutResponse : NetReply
    {
        public int playerId;
        public byte city;
        public byte scene;
        public byte selected;
        public readonly WeaponInfo[] weapons = new WeaponInfo[WeaponInfo.SlotCount];

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            city = reader.ReadByte();
            scene = reader.ReadByte();
            selected = reader.ReadByte();
            PlayerProfileRecord.ReadWeapons(reader, weapons);
        }

        public override void Handle()
        {
            WorldState world = World;
            if (!InLevel || world == null || world.LocalPlayer == null)
                return;
            Place(Find(playerId) as RemotePlayer, city, scene, weapons, selected, false);
        }

        // Where the remote player is and what it carries; it shows only in the local scene, with
        // its loadout, and a roster (134) only readies it for the level in a versus mode. Answers
        // whether it shows here.
        public static bool Place(RemotePlayer unit, byte city, byte scene, WeaponInfo[] weapons, byte selected, bool versusReady)
        {
            if (unit == null)
                return false;
            unit.SetLocationAndRegister(city, scene);
            bool shown = unit.SetLoadout(weapons, selected);
            if (versusReady && App.netSession.IsVersusMode())
            {
                unit.InitForLevel();
                return false;
            }
            if (unit.gameObject == null)
                return false;
            bool here = unit.IsInLocalScene() && shown;
            unit.gameObject.SetActive(here);
            if (!here)
                return false;
            unit.ShowWeaponModel(true);
            unit.AttachToScene();
            if (unit.state == Player.DeadState)
                unit.State = Player.IdleState;
            return true;
        }
    }

    // 134: where the other players are, what they carry and the units they summoned.
    public sealed class PartyStateResponse : NetReply
    {
        public sealed class Entry
        {
            public int playerId;
            public byte city;
            public byte scene;
            public byte selected;
            public readonly WeaponInfo[] weapons = new WeaponInfo[WeaponInfo.SlotCount];
            public readonly System.Collections.Generic.List<SummonRecord> summons = new System.Collections.Generic.List<SummonRecord>();
        }

        public readonly System.Collections.Generic.List<Entry> entries = new System.Collections.Generic.List<Entry>();

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            int count = reader.ReadByte();
            for (int i = 0; i < count; ++i)
            {
                var entry = new Entry();
                entry.playerId = reader.ReadInt32();
                entry.city = reader.ReadByte();
                entry.scene = reader.ReadByte();
                entry.selected = reader.ReadByte();
                PlayerProfileRecord.ReadWeapons(reader, entry.weapons);
                int summons = reader.ReadByte();
                for (int k = 0; k < summons; ++k)
                {
                    var record = new SummonRecord();
                    record.Read(reader);
                    entry.summons.Add(record);
                }
                entries.Add(entry);
            }
        }

        public override void Handle()
        {
            WorldState world = World;
            if (world == null)
                return;
            foreach (Entry entry in entries)
            {
                if (entry.playerId == GameFlags.Instance.playerId)
                    continue;
                var unit = world.FindUnitById(entry.playerId) as RemotePlayer;
                if (!PlayerLoadoutResponse.Place(unit, entry.city, entry.scene, entry.weapons, entry.selected, true))
                    continue;
                foreach (SummonRecord record in entry.summons)
                    unit.SpawnControlledUnit(record, 0);
            }
            NetworkSession.Instance.Init();
        }
    }

    // 143: a remote player's weapons changed.
    public sealed class UnitWeaponsResponse : NetReply
    {
        public int playerId;
        public readonly WeaponInfo[] weapons = new WeaponInfo[WeaponInfo.SlotCount];
        public byte selected;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            PlayerProfileRecord.ReadWeapons(reader, weapons);
            selected = reader.ReadByte();
        }

        public override void Handle()
        {
            var unit = Find(playerId) as RemotePlayer;
            if (unit != null)
                unit.SetLoadout(weapons, selected);
        }
    }

    // 200: a player goes down.
    public sealed class UnitDownedResponse : NetReply
    {
        public int playerId;

        public override void Deserialize(byte[] payload)
        {
            playerId = Reader(payload).ReadInt32();
        }

        // A player already going down is left to its knock-out: the server tells the downed
        // client too, right after the vitals that put it down.
        public override void Handle()
        {
            Player unit = Find(playerId);
            if (unit != null && unit.CanAct() && unit.state != Player.DeadState && unit.state != Player.ProtectedState && !unit.IsDown)
                unit.GoDown();
        }
    }

    // 132: another player enters the session: its figure is made, placed where it is and listed.
    public sealed class PlayerJoinResponse : NetReply
    {
        public const int kUnitCountAchievement = 17;

        public readonly PlayerProfileRecord profile = new PlayerProfileRecord();

        public override void Deserialize(byte[] payload)
        {
            profile.Read(Reader(payload));
        }

        public override void Handle()
        {
            PlayerProfileRecord p = profile;
            Log("player " + p.PlayerId + " joins");
            WorldState world = World;
            if (!InLevel || world == null || world.LocalPlayer == null)
                return;
            if (!world.HasUnitWithId(p.PlayerId))
            {
                world.AddPlayer(Create(p, world));
                world.RefreshTeams();
                App.levelContext.ApplySessionSettings();
            }
            AchievementManager.Instance.AddProgress(AchievementProgress.CreateDefault(kUnitCountAchievement).SetAmount(world.players.Count));
        }

        public static RemotePlayer Create(PlayerProfileRecord p, WorldState world)
        {
            var unit = new RemotePlayer { playerId = p.PlayerId };
            unit.data.record.name = p.Name ?? "";
            // The HUD names a unit by its display name: the target and party frames, the compass
            // and the versus boards.
            unit.displayName = unit.data.record.name;
            unit.SetGrade(p.Grade);
            unit.SetAppearance(p.Appearance, p.LookValueA, p.LookValueB, p.LookValueC, p.LookValueD);
            unit.CreateModel();
            unit.Health = p.Health;
            unit.MaxHealth = p.MaxHealth;
            unit.ValuePool = p.Energy;
            unit.MaxValue = p.MaxEnergy;
            unit.GrantShield(p.Emblem);
            unit.SetLocationAndRegister(p.CityKey, p.SceneKey);
            bool shown = unit.SetLoadout(p.Weapons, p.WeaponSlot);
            if (App.netSession.IsVersusMode())
            {
                unit.InitForLevel();
                unit.AttachGradeModel();
            }
            else if (unit.gameObject != null)
            {
                bool here = unit.IsInLocalScene() && shown;
                unit.gameObject.SetActive(here);
                if (here)
                    unit.AttachToScene();
            }
            Log("player " + p.PlayerId + " made in " + p.CityKey + "/" + p.SceneKey);
            return unit;
        }
    }
}
