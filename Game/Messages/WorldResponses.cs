using System.Collections.Generic;
using TarneEngine;
using static TarneGame.UnitLookup;

namespace TarneGame
{
    // The server's messages about the current scene's explore groups, its area and the items the
    // local player gains.

    // 164 and 165: a group's explore records are made when the scene lacks them; the player id
    // that follows is not used.
    public sealed class SceneNoticeResponse : GroupPlayerResponse
    {
        public override void Handle()
        {
            WorldState world = World;
            if (world != null)
                world.EnsureCurrentSceneInfo(groupKey);
        }
    }

    // 166: the group's recorded states are shown on its objects.
    public sealed class ExploreGroupApplyResponse : NetReply
    {
        public byte groupKey;

        public override void Deserialize(byte[] payload)
        {
            groupKey = Reader(payload).ReadByte();
        }

        public override void Handle()
        {
            WorldState world = World;
            if (world != null)
                world.ApplyExploreGroup(groupKey);
        }
    }

    // 167 and 191: every item state of one explore group, slot by slot.
    public sealed class ExploreGroupStatesResponse : NetReply
    {
        public byte groupKey;
        public readonly List<byte> slots = new List<byte>();
        public readonly List<ExploreItemStatesInfo> records = new List<ExploreItemStatesInfo>();

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            groupKey = reader.ReadByte();
            int n = reader.ReadByte();
            for (int i = 0; i < n; ++i)
            {
                slots.Add(reader.ReadByte());
                short value = reader.ReadInt16();
                records.Add(new ExploreItemStatesInfo(value, (ExploreItemStates)reader.ReadByte()));
            }
        }

        public override void Handle()
        {
            WorldState world = World;
            if (world == null)
                return;
            Log("explore group " + groupKey + ": " + slots.Count + " states");
            world.ApplyExploreBlockSnapshot(groupKey, slots, records);
        }
    }

    // 178: one explore item's new state.
    public sealed class ExploreItemStateResponse : NetReply
    {
        public byte groupKey;
        public byte slot;
        public short value;
        public byte flag;

        public override void Deserialize(byte[] payload)
        {
            ByteBuffer reader = Reader(payload);
            groupKey = reader.ReadByte();
            slot = reader.ReadByte();
            value = reader.ReadInt16();
            flag = reader.ReadByte();
        }

        public override void Handle()
        {
            WorldState world = World;
            if (world == null)
                return;
            world.SetExploreItemState(groupKey, slot, (ExploreItemStates)flag, value);
            world.ApplyExploreGroup(groupKey);
        }
    }

    // 179: the area's state, as the encounter's phase: 3 opens it, 2 shows its markers, 1 begins the
    // encounter a member asked for; other states change nothing.
    public sealed class AreaStateResponse : NetReply
    {
        public byte state;

        public override void Deserialize(byte[] payload)
        {
            state = Reader(payload).ReadByte();
        }

        public override void Handle()
        {
            WorldState world = World;
            if (world == null)
                return;
            if (state == 3)
                world.ActivateArea();
            else if (state == 2)
                world.ShowAreaMarkers();
            else if (state == 1)
                EncounterDirector.BeginOnline();
        }
    }

    // 169: an item the local player gains, counted by his quests.
    public sealed class ItemGainResponse : NetReply
    {
        public short itemId;

        public override void Deserialize(byte[] payload)
        {
            itemId = Reader(payload).ReadInt16();
        }

        public override void Handle()
        {
            PlayerData data = App.playerData;
            if (data == null)
                return;
            data.itemBag.AddItem(itemId);
            data.questLog.OnItemsChanged(itemId);
        }
    }

    // 168: the server asks this client to lay out an explore group: the scene's group first shows
    // the states of its own last roll, then rolls its spots and shows them, and the recorded states
    // go back (165), with or without the group.
    public sealed class ExploreGroupSyncResponse : NetReply
    {
        public byte groupKey;

        public override void Deserialize(byte[] payload)
        {
            groupKey = Reader(payload).ReadByte();
        }

        public override void Handle()
        {
            WorldState world = World;
            if (world == null)
                return;
            Log("explore group " + groupKey + " laid out for the session");
            ExploreItemGroup group = WorldState.FindExploreGroup(groupKey);
            if (group != null)
            {
                Log("explore group " + group.name + " shows its kept states, then rolls");
                group.ApplySavedStates();
                group.RandomizeStates();
                group.ApplyStates();
            }
            var slots = new List<byte>();
            var values = new List<short>();
            var flags = new List<int>();
            foreach (KeyValuePair<byte, ExploreItemStatesInfo> item in world.EnsureCurrentSceneInfo(groupKey).items)
            {
                slots.Add(item.Key);
                values.Add(item.Value.itemCode);
                flags.Add((int)item.Value.state);
            }
            if (App.netClient != null)
                App.netClient.Send(new ExploreGroupStatesRequest(groupKey, slots, values, flags));
        }
    }
}
