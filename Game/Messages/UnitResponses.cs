using TarneEngine;
using static TarneGame.UnitLookup;

namespace TarneGame
{
    // The server's messages that act on one unit: remote poses, vitals and the like. Each keeps
    // its parsed fields; Handle applies them on the main thread.
    static class UnitLookup
    {
        const string kLog = "unit messages: ";

        public static GameApp App { get { return GameApp.Instance; } }

        public static bool InLevel { get { return App.levelContext != null; } }

        public static WorldState World { get { return App.GetWorldState(); } }

        public static Player Find(int id)
        {
            WorldState world = World;
            return world == null ? null : world.FindUnitById(id);
        }

        // The local player for its own id, else the unit of that id.
        public static Player Resolve(int id)
        {
            WorldState world = World;
            if (world == null)
                return null;
            if (id == GameFlags.Instance.playerId)
                return world.LocalPlayer;
            return world.FindUnitById(id);
        }

        public static float Tenths(short value)
        {
            return value / 10f;
        }

        public static Vector3 TenthsVector(ByteBuffer reader)
        {
            float x = Tenths(reader.ReadInt16());
            float y = Tenths(reader.ReadInt16());
            float z = Tenths(reader.ReadInt16());
            return new Vector3(x, y, z);
        }

        public static void Log(string line)
        {
            Debug.Log(kLog + line);
        }
    }

    // 102: a remote unit's pose; the stamp is the server time it was taken at.
    public sealed class UnitMoveResponse : NetReply
    {
        public int unitId;
        public Vector3 position;
        public float heading;
        public int stamp;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            unitId = reader.ReadInt32();
            position = TenthsVector(reader);
            heading = Tenths(reader.ReadInt16());
            stamp = reader.ReadInt32();
        }

        public override void Handle()
        {
            if (!InLevel)
                return;
            var unit = Find(unitId) as RemotePlayer;
            if (unit == null)
            {
                Log("a pose for unit " + unitId + ", which is not here");
                return;
            }
            unit.QueueMove(position, heading, stamp, 0);
        }
    }

    // 103: the unit's flags as its device sent them: the first its attack held (a remote figure
    // fires while it is set); the second is unused.
    public sealed class UnitFlagsResponse : NetReply
    {
        public int unitId;
        public bool flagA;
        public bool flagB;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            unitId = reader.ReadInt32();
            flagA = reader.ReadBool();
            flagB = reader.ReadBool();
        }

        public override void Handle()
        {
            if (!InLevel)
                return;
            Player unit = Find(unitId);
            if (unit != null)
                unit.MotionLocked = flagA;
        }
    }

    // 110: the server's vitals of a unit, the local player's too.
    public sealed class UnitVitalsResponse : NetReply
    {
        public int unitId;
        public int health;
        public int energy;
        public int shield;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            unitId = reader.ReadInt32();
            health = reader.ReadInt32();
            energy = reader.ReadInt32();
            shield = reader.ReadInt32();
        }

        public override void Handle()
        {
            Player unit = Resolve(unitId);
            if (unit == null)
                return;
            unit.SetShieldPoints(shield);
            unit.SetValuePool(energy);
            unit.SetHealth(health);
        }
    }

    // 113: a remote player left the session.
    public sealed class PlayerLeaveResponse : NetReply
    {
        public int playerId;

        public override void Deserialize(byte[] payload)
        {
            playerId = Reader(payload).ReadInt32();
        }

        public override void Handle()
        {
            WorldState world = World;
            // Online there is always a level context: the game menu's Quit, the one place that
            // clears it, ends the session first.
            if (world == null || !InLevel)
                return;
            world.RemovePlayer(playerId);
            world.RefreshTeams();
            world.RescaleSceneEnemies();
        }
    }

    // 117 and 123: notices that change nothing.
    public sealed class UnitNoticeResponse : NetReply
    {
        public int unitId;
        public byte valueA;
        public byte valueB;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            unitId = reader.ReadInt32();
            valueA = reader.ReadByte();
            valueB = reader.ReadByte();
        }
    }

    public sealed class SilentNoticeResponse : NetReply
    {
        public byte value;
        public int number;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            value = reader.ReadByte();
            number = reader.ReadInt32();
        }
    }

    // 122: the six combat attributes, in the server's order.
    public sealed class UnitAttributesResponse : NetReply
    {
        // The attribute (0-based) each wire value goes to.
        static readonly int[] Slots = { 0, 2, 5, 1, 3, 4 };

        public int unitId;
        public int[] values = new int[6];

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            unitId = reader.ReadInt32();
            for (int i = 0; i < values.Length; ++i)
                values[i] = reader.ReadInt32();
        }

        public override void Handle()
        {
            if (!InLevel)
                return;
            Player unit = Find(unitId);
            if (unit == null)
                return;
            for (int i = 0; i < values.Length; ++i)
                unit.Attributes[Slots[i]] = values[i];
        }
    }

    // 124: the unit's network value, its aim pitch.
    public sealed class UnitFloatValueResponse : NetReply
    {
        public int unitId;
        public short value;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            unitId = reader.ReadInt32();
            value = reader.ReadInt16();
        }

        public override void Handle()
        {
            if (!InLevel)
                return;
            Player unit = Find(unitId);
            if (unit == null)
                return;
            unit.NetScale = value;
            // The sender's aim pitch in degrees: the figure's aiming pose eases towards it.
            unit.aimAngleB = value;
        }
    }

    // 129: a unit's grade; the tier is a quarter of it. Another player's figure shows the new
    // grade's emblem above it.
    public sealed class UnitGradeResponse : NetReply
    {
        public int unitId;
        public byte grade;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            unitId = reader.ReadInt32();
            grade = reader.ReadByte();
        }

        public override void Handle()
        {
            WorldState world = World;
            if (!InLevel || world == null || world.LocalPlayer == null)
                return;
            if (unitId == GameFlags.Instance.playerId)
            {
                if (world.LocalPlayer.Grade != grade)
                    world.LocalPlayer.SetGrade(grade);
                return;
            }
            Player unit = Find(unitId);
            if (unit == null)
                return;
            unit.SetGrade(grade);
            unit.UpdateGradeEmblem();
        }
    }

    // 176 and 187: a unit's health or value pool with its maximum; the maximum first, so that
    // the value is held to the new one.
    public abstract class UnitPoolResponse : NetReply
    {
        public int unitId;
        public int value;
        public int maximum;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            unitId = reader.ReadInt32();
            value = reader.ReadInt32();
            maximum = reader.ReadInt32();
        }

        public override void Handle()
        {
            Player unit = Find(unitId);
            if (unit != null)
                Apply(unit);
        }

        protected abstract void Apply(Player unit);
    }

    public sealed class UnitHealthResponse : UnitPoolResponse
    {
        protected override void Apply(Player unit)
        {
            unit.MaxHealth = maximum;
            unit.SetHealth(value);
        }
    }

    public sealed class UnitEnergyResponse : UnitPoolResponse
    {
        protected override void Apply(Player unit)
        {
            unit.MaxValue = maximum;
            unit.SetValuePool(value);
        }
    }
}

namespace TarneGame
{
    // 133: the server's rate, in hundredths.
    public sealed class ServerRateResponse : NetReply
    {
        public int rate;

        public override void Deserialize(byte[] payload)
        {
            rate = Reader(payload).ReadInt32();
        }

        public override void Handle()
        {
            GameFlags.Instance.netRate = rate / 100f;
        }
    }

    // 157: a downed player is revived with the health and energy given, each within its maximum.
    public sealed class UnitRevivedResponse : NetReply
    {
        public int playerId;
        public int health;
        public int energy;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            health = reader.ReadInt32();
            energy = reader.ReadInt32();
        }

        public override void Handle()
        {
            UnitLookup.Log("player " + playerId + " revived with " + health + " " + energy);
            WorldState world = UnitLookup.World;
            if (world == null || world.LocalPlayer == null)
                return;
            Player unit = UnitLookup.Resolve(playerId);
            if (unit != null && unit.IsDown)
                unit.actionGuard.ReviveWith(health, energy);
        }
    }

    // 170: another player's new appearance.
    public sealed class UnitAppearanceResponse : NetReply
    {
        public int playerId;
        public readonly byte[] appearance = new byte[GameLimits.recordByteCount];

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            for (int i = 0; i < appearance.Length; ++i)
                appearance[i] = reader.ReadByte();
        }

        public override void Handle()
        {
            Player unit = UnitLookup.Find(playerId);
            if (unit == null || unit.data == null)
                return;
            System.Array.Copy(appearance, unit.data.record.appearance, appearance.Length);
            unit.RefreshAccessories();
        }
    }

    // 188: another player's level (look value C).
    public sealed class UnitLookValueResponse : NetReply
    {
        public int playerId;
        public short level;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            level = reader.ReadInt16();
        }

        public override void Handle()
        {
            Player unit = UnitLookup.Find(playerId);
            if (unit != null && unit.data != null)
                unit.data.record.level = level;
        }
    }
}

namespace TarneGame
{
    // 195 and 196: a player's head marker shown or taken away; only marker kind 8 is one.
    public sealed class UnitMarkerResponse : NetReply
    {
        public const byte HeadMarkerKind = 8;

        public int playerId;
        public byte markerKind;
        // 195 shows the marker, 196 takes it away.
        public readonly bool show;

        public UnitMarkerResponse(bool show)
        {
            this.show = show;
        }

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            markerKind = reader.ReadByte();
        }

        public override void Handle()
        {
            Player unit = UnitLookup.Resolve(playerId);
            if (unit == null || markerKind != HeadMarkerKind)
                return;
            if (show)
                unit.ShowHeadMarker();
            else
                unit.HideHeadMarker();
        }
    }
}

namespace TarneGame
{
    // 180 and 181: a player's emblem (its shield) granted with a value of 1 or more, or broken.
    public sealed class EmblemResponse : NetReply
    {
        public int playerId;
        public int emblem;
        // 180 grants, 181 (no value) breaks.
        public readonly bool grant;

        public EmblemResponse(bool grant)
        {
            this.grant = grant;
        }

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            playerId = reader.ReadInt32();
            if (grant)
                emblem = reader.ReadInt32();
        }

        public override void Handle()
        {
            Player unit = UnitLookup.Resolve(playerId);
            if (unit == null)
                return;
            if (grant)
                unit.GrantShield(emblem);
            else
                unit.BreakShield();
        }
    }
}
