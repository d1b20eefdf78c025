using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Tests
{
    // The world a pickup test needs: a hero in the world state, a fresh bag, the player's touch
    // collider, a ground slab, and configuration rows put in for the test and taken out after it.
    public sealed class PickupStage : IDisposable
    {
        readonly WorldState world = GameApp.Instance.GetWorldState();
        readonly LocalHero savedHero;
        readonly ItemBag savedBag;
        readonly int savedLevel;
        readonly List<Action> undo = new List<Action>();
        public readonly LocalHero hero;
        public readonly ItemBag bag = new ItemBag();

        public PickupStage()
        {
            if (GameApp.Instance.DropGenerator == null)
                GameApp.Instance.CreateDropGenerator();
            savedHero = world.LocalPlayer;
            hero = SkillFixture.Hero();
            hero.data = GameApp.Instance.playerData;
            world.LocalPlayer = hero;
            PlayerData data = GameApp.Instance.playerData;
            savedBag = data.itemBag;
            savedLevel = data.record.level;
            data.itemBag = bag;
            data.record.level = 10;
        }

        public int PlayerLevel { set { GameApp.Instance.playerData.record.level = (short)value; } }

        public void Dispose()
        {
            for (int i = undo.Count - 1; i >= 0; --i)
                undo[i]();
            PlayerData data = GameApp.Instance.playerData;
            data.itemBag = savedBag;
            data.record.level = (short)savedLevel;
            world.LocalPlayer = savedHero;
        }

        // A row kept only for the test; an existing row of the key is restored after it.
        public void Put<TKey, TValue>(Dictionary<TKey, TValue> table, TKey key, TValue row)
        {
            TValue old;
            bool had = table.TryGetValue(key, out old);
            table[key] = row;
            undo.Add(() => { if (had) table[key] = old; else table.Remove(key); });
        }

        public EquipPrefixConfig EquipPrefix(short id, byte level)
        {
            var prefix = new EquipPrefixConfig { id = id, name = "prefix" + id, value3 = level };
            Put(GameConfig.Instance.equipPrefixes, id, prefix);
            return prefix;
        }

        // Every key a roll of levels 1-7 and candidates 1-99 can ask for.
        public void AllEquipPrefixes()
        {
            for (int level = 1; level <= 14; ++level)
                for (int candidate = 1; candidate <= 99; ++candidate)
                    EquipPrefix((short)(level * 100 + candidate), (byte)level);
        }

        public void Undo(Action action)
        {
            undo.Add(action);
        }

        public static Collider Toucher(int layer = LayerNumbers.playerBodyLayer)
        {
            GameObject body = SceneObjects.Make("Toucher");
            body.layer = layer;
            return body.AddComponent<BoxCollider>();
        }

        public static GameObject Ground(float top)
        {
            GameObject ground = SceneObjects.Make("Ground", new Vector3(0f, top - 0.05f, 0f));
            ground.layer = LayerNumbers.groundLayer;
            ground.AddComponent<BoxCollider>().size = new Vector3(40f, 0.1f, 40f);
            return ground;
        }

        public static T Lying<T>(Vector3 at) where T : Component
        {
            return SceneObjects.Make("Pickup_" + typeof(T).Name, at).AddComponent<T>();
        }

        public void FillBackpack()
        {
            for (int i = 0; i < bag.slots.Count; ++i)
                bag.slots[i] = new SlotEntry(900 + i, new ItemData());
        }

        public static List<string> Logged(LogType kind, Action action)
        {
            var lines = new List<string>();
            Application.RegisterLogCallback((text, stack, type) =>
            {
                if (type == kind)
                    lines.Add(text);
            });
            try
            {
                action();
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
            return lines;
        }
    }
}
