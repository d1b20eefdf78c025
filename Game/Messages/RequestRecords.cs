using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // One weapon slot of the requests that carry a loadout: the id's low byte and the level.
    public struct WeaponInfo
    {
        public const int SlotCount = 4;
        public int WeaponId;
        public byte Level;

        public WeaponInfo(int weaponId, byte level)
        {
            WeaponId = weaponId;
            Level = level;
        }

        // Slot i from list element i when it exists; empty slots {0, 0}; elements past the slots
        // are ignored.
        public static void Write(ByteBuffer buffer, IList<WeaponInfo> weapons)
        {
            for (int i = 0; i < SlotCount; ++i)
            {
                WeaponInfo weapon = weapons != null && i < weapons.Count ? weapons[i] : default(WeaponInfo);
                buffer.WriteByte((byte)weapon.WeaponId);
                buffer.WriteByte(weapon.Level);
            }
        }
    }

    // One enemy of the world table, as messages 136 and 137 carry it.
    public sealed class UnitSnapshot
    {
        public byte Slot;
        public int ConfigValue;
        public int EnemyType;
        public byte Level;
        public bool Flag;
        public int Kind;
        public int Value;
        public Vector3 SpawnPosition;

        // The enemy placed under the slot, as 136 and 137 describe it: health is its kind, the
        // shield its value.
        public static UnitSnapshot Of(byte slot, Enemy e)
        {
            return new UnitSnapshot
            {
                Slot = slot, ConfigValue = e.configId, EnemyType = e.enemyType, Level = e.level, Flag = e.variantFlag != 0,
                Kind = e.Health, Value = e.ValuePool, SpawnPosition = e.spawnPosition,
            };
        }

        // 136's 16 bytes.
        public const int SnapshotSize = 16;
        // 137's 14 bytes.
        public const int RecordSize = 14;

        internal void WriteSnapshot(ByteBuffer buffer)
        {
            buffer.WriteByte(Slot);
            buffer.WriteInt32(ConfigValue);
            buffer.WriteByte((byte)EnemyType);
            buffer.WriteByte(Level);
            buffer.WriteBool(Flag);
            buffer.WriteInt32(Kind);
            buffer.WriteInt32(Value);
        }

        internal void WriteRecord(ByteBuffer buffer)
        {
            buffer.WriteByte(Slot);
            buffer.WriteInt32(ConfigValue);
            buffer.WriteByte((byte)EnemyType);
            buffer.WriteByte(Level);
            buffer.WriteBool(Flag);
            buffer.WriteInt16(NetMessage.Tenths(SpawnPosition.x));
            buffer.WriteInt16(NetMessage.Tenths(SpawnPosition.y));
            buffer.WriteInt16(NetMessage.Tenths(SpawnPosition.z));
        }
    }

    // An enemy group of a scene and its enemies (message 136).
    public sealed class GroupSnapshot
    {
        public byte GroupKey;
        public readonly List<UnitSnapshot> Units = new List<UnitSnapshot>();
    }

    // A scene of the current city and its enemy groups (message 136).
    public sealed class SceneSnapshot
    {
        public byte SceneKey;
        public readonly List<GroupSnapshot> Groups = new List<GroupSnapshot>();
    }
}
