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
            for (int i = 0; i < Weapons.Length; ++i)
            {
                byte kind = reader.ReadByte();
                Weapons[i] = new WeaponInfo(kind, reader.ReadByte());
            }
            for (int i = 0; i < Appearance.Length; ++i)
                Appearance[i] = reader.ReadByte();
            LookValueD = reader.ReadByte();
        }
    }

    // 132: another player enters the session: its figure is made, placed where it is and listed.
    public sealed class PlayerJoinResponse : NetReply
    {
        const int kUnitCountAchievement = 17;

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
                world.AddPlayer(Create(p, world));
            AchievementManager.Instance.AddProgress(AchievementProgress.CreateDefault(kUnitCountAchievement).SetAmount(world.players.Count));
        }

        static RemotePlayer Create(PlayerProfileRecord p, WorldState world)
        {
            var unit = new RemotePlayer { playerId = p.PlayerId };
            unit.data.record.name = p.Name ?? "";
            unit.SetGrade(p.Grade);
            unit.SetAppearance(p.Appearance, p.LookValueA, p.LookValueB, p.LookValueC, p.LookValueD);
            unit.CreateModel();
            unit.Health = p.Health;
            unit.MaxHealth = p.MaxHealth;
            unit.ValuePool = p.Energy;
            unit.MaxValue = p.MaxEnergy;
            unit.SetLocationAndRegister(p.CityKey, p.SceneKey);
            bool shown = unit.SetLoadout(p.Weapons, p.WeaponSlot);
            if (App.netSession.IsVersusMode())
                unit.InitForLevel();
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
