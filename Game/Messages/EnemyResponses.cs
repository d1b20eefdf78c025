using TarneEngine;
using static TarneGame.UnitLookup;

namespace TarneGame
{
    // What another client's authority decided for an enemy, and the server's hit results.
    static class EnemyLookup
    {
        // The enemy placed under (group, slot) in the current scene, while it can be hit.
        public static Enemy Targetable(byte group, byte slot)
        {
            WorldState world = World;
            Enemy enemy = world == null ? null : world.GetCurrentSceneEntry(group, slot);
            return enemy != null && enemy.IsTargetable() ? enemy : null;
        }
    }

    // 105: the authority's target: a player (kind 1) or a player's companion (kind 4).
    public sealed class EnemyTargetResponse : NetReply
    {
        public byte groupKey;
        public byte slotKey;
        public byte targetKind;
        public int targetId;
        public byte ownerKind;
        public byte unitKey;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            groupKey = reader.ReadByte();
            slotKey = reader.ReadByte();
            targetKind = reader.ReadByte();
            if (targetKind == 1)
                targetId = reader.ReadInt32();
            else if (targetKind == 4)
            {
                ownerKind = reader.ReadByte();
                unitKey = reader.ReadByte();
            }
        }

        public override void Handle()
        {
            Enemy enemy = EnemyLookup.Targetable(groupKey, slotKey);
            if (enemy == null)
                return;
            GameUnit target = null;
            if (targetKind == 1)
                target = Resolve(targetId);
            else if (targetKind == 4 && ownerKind == 0 && App.levelContext != null)
                target = App.levelContext.FindControlledUnit(unitKey);
            enemy.SetTarget(target);
        }
    }

    // 106: an action of an enemy on its authority; the code decides whether a vector and an
    // extra byte follow, as for the action this client sends.
    public sealed class EnemyActionResponse : NetReply
    {
        public byte actionCode;
        public byte groupKey;
        public byte slotKey;
        public short value;
        public Vector3 position;
        public Vector3 vector;
        public byte extra;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            actionCode = reader.ReadByte();
            groupKey = reader.ReadByte();
            slotKey = reader.ReadByte();
            value = reader.ReadInt16();
            position = TenthsVector(reader);
            if (UnitActionMessage.HasDirection(actionCode))
                vector = TenthsVector(reader);
            if (UnitActionMessage.HasExtra(actionCode))
                extra = reader.ReadByte();
        }

        public override void Handle()
        {
            LevelContext context = App.levelContext;
            if (context == null)
                return;
            Enemy enemy = context.GetOrNull(EnemyLiterals.UnitNamePrefix + groupKey + EnemyLiterals.UnitNameSeparator + slotKey);
            if (enemy == null || !enemy.IsTargetable())
                return;
            if (actionCode != 82 && actionCode != 83)
                enemy.ExitState();
            enemy.ApplyRemotePose(actionCode, position);
            enemy.ApplyRemoteAction(actionCode, extra, vector);
        }
    }

    // 108: the server's result of a hit dealt on any client.
    public sealed class EnemyHitResponse : NetReply
    {
        public byte groupKey;
        public byte slotKey;
        public int damage;
        public int health;
        public int shield;
        public int attackerId;
        public bool critical;
        public byte element;
        public byte kind;
        public byte damageType;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            groupKey = reader.ReadByte();
            slotKey = reader.ReadByte();
            damage = reader.ReadInt32();
            health = reader.ReadInt32();
            shield = reader.ReadInt32();
            attackerId = reader.ReadInt32();
            critical = reader.ReadBool();
            element = reader.ReadByte();
            kind = reader.ReadByte();
            damageType = reader.ReadByte();
        }

        public override void Handle()
        {
            Enemy enemy = EnemyLookup.Targetable(groupKey, slotKey);
            if (enemy != null)
                enemy.ApplyNetworkHit(attackerId, damage, shield, health, critical, element, kind, damageType);
        }
    }
}
