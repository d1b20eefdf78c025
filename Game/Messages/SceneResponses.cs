using System.Collections.Generic;
using TarneEngine;
using static TarneGame.UnitLookup;

namespace TarneGame
{
    // The server's messages about the enemy groups of the current scene: their state, who is
    // engaged with them, and the server's questions to the group's authority.

    // A group's key, then, in the single form, one enemy's number: 137 and 139 read the same.
    public abstract class EnemyGroupReply : NetReply
    {
        public byte groupKey;
        public bool single;
        public byte slotKey;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            groupKey = reader.ReadByte();
            single = reader.ReadBool();
            if (single)
                slotKey = reader.ReadByte();
        }
    }

    // 137: the enemies of a group, or one of them, start anew; one enemy's number comes only in
    // the single form.
    public sealed class EnemyGroupResetResponse : EnemyGroupReply
    {
        public override void Handle()
        {
            WorldState world = World;
            if (world == null)
                return;
            if (single)
            {
                Enemy e = world.GetCurrentSceneEntry(groupKey, slotKey);
                if (e != null)
                    e.ResetEngagement();
                world.NotifyGroupMember(groupKey, slotKey);
                return;
            }
            foreach (Enemy e in world.GetCurrentSceneList(groupKey).Values)
                if (e != null)
                    e.ResetEngagement();
            world.RefreshSpawnPoint(groupKey);
        }
    }

    // 138: the server's state of a group (or of one enemy of it) and the players engaged with it,
    // the authority first. A list record is 17 bytes when only states come, 24 with the placing
    // fields; the single record is 18.
    public sealed class SceneStateResponse : NetReply
    {
        public bool single;
        public byte groupKey;
        public byte slotKey;
        public bool stateOnly;
        public readonly List<EnemySnapshotRecord> records = new List<EnemySnapshotRecord>();
        public readonly List<int> ids = new List<int>();

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            single = reader.ReadBool();
            groupKey = reader.ReadByte();
            if (single)
                slotKey = reader.ReadByte();
            stateOnly = reader.ReadBool();
            if (single)
            {
                var record = new EnemySnapshotRecord { memberIndex = slotKey };
                ReadVitals(reader, record);
                record.level = reader.ReadByte();
                record.variantFlag = reader.ReadBool() ? (byte)1 : (byte)0;
                record.position = TenthsVector(reader);
                records.Add(record);
            }
            else
            {
                int n = reader.ReadByte();
                for (int i = 0; i < n; ++i)
                {
                    var record = new EnemySnapshotRecord { memberIndex = reader.ReadByte() };
                    ReadVitals(reader, record);
                    if (!stateOnly)
                    {
                        record.enemyType = reader.ReadByte();
                        record.configId = reader.ReadInt32();
                        record.level = reader.ReadByte();
                        record.variantFlag = reader.ReadBool() ? (byte)1 : (byte)0;
                    }
                    record.position = TenthsVector(reader);
                    records.Add(record);
                }
            }
            int m = reader.ReadByte();
            for (int i = 0; i < m; ++i)
                ids.Add(reader.ReadInt32());
        }

        static void ReadVitals(ByteBuffer reader, EnemySnapshotRecord record)
        {
            record.health = reader.ReadInt32();
            record.valuePool = reader.ReadInt32();
            record.speed = reader.ReadInt16();
        }

        public override void Handle()
        {
            WorldState world = World;
            if (world == null)
                return;
            if (single)
                world.ApplyEnemySnapshot(ids, groupKey, slotKey, records[0]);
            else
                world.ApplySpawnPointSnapshot(ids, stateOnly, groupKey, records);
        }
    }

    // 139: the server asks this client, the group's authority, for the group's state (137): a
    // spawn point's list, or the enemies the world tables hold of a roster or a wave.
    public sealed class EnemyGroupQueryResponse : EnemyGroupReply
    {
        public override void Handle()
        {
            WorldState world = World;
            NetworkConnection client = App.netClient;
            if (world == null || client == null)
                return;
            EnemySpawnPointScript point = single ? null : EnemySpawnPointScript.Find(groupKey);
            if (point != null)
                point.SendSpawnList(client);
            else
                client.Send(StateOf(world, groupKey, single, slotKey));
        }

        public override void HandleFor(NetDriver driver)
        {
            driver.OnGroupQuery(groupKey);
        }

        // The answer: one enemy's record (zeros when there is none), or every enemy of the group,
        // flagged when one of them is of a high type.
        public static SceneStateRequest StateOf(WorldState world, byte groupKey, bool single, byte slotKey)
        {
            if (single)
            {
                Enemy e = world.GetCurrentSceneEntry(groupKey, slotKey);
                return new SceneStateRequest(groupKey, slotKey, e == null ? null : UnitSnapshot.Of(slotKey, e));
            }
            var units = new List<UnitSnapshot>();
            bool flagged = false;
            foreach (KeyValuePair<byte, Enemy> entry in world.GetCurrentSceneList(groupKey))
                if (entry.Value != null)
                {
                    units.Add(UnitSnapshot.Of(entry.Key, entry.Value));
                    flagged |= entry.Value.enemyType > 26;
                }
            return new SceneStateRequest(groupKey, units, flagged);
        }
    }

    // 140: a player joins the fight of a group, or of one enemy of it.
    public sealed class EnemyTrackAddResponse : NetReply
    {
        public bool single;
        public byte groupKey;
        public byte slotKey;
        public int playerId;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            single = reader.ReadBool();
            groupKey = reader.ReadByte();
            if (single)
                slotKey = reader.ReadByte();
            playerId = reader.ReadInt32();
        }

        public override void Handle()
        {
            WorldState world = World;
            if (world == null)
                return;
            Dictionary<byte, Enemy> group = world.GetCurrentSceneList(groupKey);
            Enemy one;
            if (single)
            {
                if (group.TryGetValue(slotKey, out one) && one != null)
                    one.AddTrackedEntry(playerId);
                return;
            }
            foreach (Enemy e in group.Values)
                if (e != null)
                    e.AddTrackedEntry(playerId);
        }
    }

    // A group key and a player id: the form of 141, 164 and 165.
    public abstract class GroupPlayerResponse : NetReply
    {
        public byte groupKey;
        public int playerId;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            groupKey = reader.ReadByte();
            playerId = reader.ReadInt32();
        }
    }

    // 141: a player left a group's fight; the next engaged player may now decide for it.
    public sealed class EnemyTrackRemoveResponse : GroupPlayerResponse
    {
        public override void Handle()
        {
            WorldState world = World;
            if (world == null)
                return;
            foreach (Enemy e in world.GetCurrentSceneList(groupKey).Values)
                if (e != null)
                    e.RemoveTrackedEntry(playerId);
        }
    }
}
