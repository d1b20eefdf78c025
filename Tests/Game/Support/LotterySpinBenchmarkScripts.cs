using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/LotterySpinBenchmark.cpp: the lottery screen spinning
    // (its ring of twelve slots with their prizes' frames and two lights each, two rows of twelve
    // lights, four tier widgets and three labels) on one panel with the screen's scripts, or the same
    // widgets with no game script whose lights are switched by plain code at the spin's pace: the
    // ring's light at the steps of a spin sequencer (started again when it stops, as the game's
    // screen is), each row's chase a light at the game's chase step on the same clock. A frame where
    // no light moves redraws nothing on either side.
    public static class LotterySpinBenchmarkScripts
    {
        const int kSlots = 12;
        static readonly TarneGame.Benchmarks.WidgetBenchKit s_Kit = new TarneGame.Benchmarks.WidgetBenchKit();
        static UiPanel s_Panel;
        static UiAtlas s_Atlas;
        static UiFont s_Font;
        static LotteryScreen s_Screen;
        static readonly List<UiSprite> s_RingA = new List<UiSprite>();
        static readonly List<UiSprite> s_RingB = new List<UiSprite>();
        static readonly List<UiSprite>[] s_Rows = { new List<UiSprite>(), new List<UiSprite>() };
        static int s_Frame;
        static LotterySpinSequencer s_Spin;
        static int s_Spins, s_RingAt;
        static System.DateTime s_ChaseStepTime;

        static T Keep<T>(T made) where T : Object
        {
            return s_Kit.Keep(made);
        }

        static void MakeKit()
        {
            s_Atlas = Keep(new GameObject("lottery atlas")).AddComponent<UiAtlas>();
            s_Atlas.material = s_Kit.MakeMaterial("atlas", 64);
            var sprites = new List<UiAtlas.Sprite>();
            foreach (string name in new[] { "panel", "frame_green", "bar_back", "bar_fill", GameLiterals.Lottery.LightOn,
                                            GameLiterals.Lottery.LightOff, GameLiterals.Lottery.TierIconOn, GameLiterals.Lottery.TierIconOff })
                sprites.Add(new UiAtlas.Sprite { name = name, outer = new Rect(0, 0, 24, 24), inner = new Rect(6, 6, 12, 12) });
            s_Atlas.spriteList = sprites;
            s_Font = Keep(new GameObject("lottery font")).AddComponent<UiFont>();
            s_Font.material = s_Kit.MakeMaterial("font", 128);
            s_Font.SetTextureSize(128, 96);
            s_Font.size = KitFixtures.LineHeight;
            s_Font.lineHeight = KitFixtures.LineHeight;
            s_Font.glyphs = KitFixtures.Glyphs();
        }

        static GameObject Child(Transform parent, string name, float x, float y)
        {
            var go = new GameObject(name);
            go.transform.parent = parent;
            go.transform.localPosition = new Vector3(x, y, 0f);
            return go;
        }

        static UiSprite Sprite(Transform parent, string name, string sprite, float x, float y, float size, int depth)
        {
            UiSprite s = Child(parent, name, x, y).AddComponent<UiSprite>();
            s.atlas = s_Atlas;
            s.spriteName = sprite;
            s.type = UiSprite.Type.Simple;
            s.depth = depth;
            s.transform.localScale = new Vector3(size, size, 1f);
            return s;
        }

        static UiLabel Label(Transform parent, string name, string text, float x, float y)
        {
            UiLabel l = Child(parent, name, x, y).AddComponent<UiLabel>();
            l.font = s_Font;
            l.text = text;
            l.depth = 5;
            l.transform.localScale = new Vector3(16f, 16f, 1f);
            return l;
        }

        // A light at its place: a slot of a ring or a bulb of a row, with its highlight under scripts.
        static UiSprite Light(Transform parent, string name, float x, float y, bool scripts)
        {
            GameObject holder = Child(parent, name, x, y);
            UiSprite light = Sprite(holder.transform, "Light", GameLiterals.Lottery.LightOff, 0, 0, 24, 2);
            if (scripts)
                holder.AddComponent<LotterySlotHighlight>().sprite = light;
            return light;
        }

        static void Make(bool scripts)
        {
            MakeKit();
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            app.playerData.record.level = 3;
            app.profile.SetValue(1000);
            s_Frame = 0;
            s_Spins = 0;
            s_Spin = null;
            s_RingAt = -1;
            s_ChaseStepTime = System.DateTime.MinValue;
            s_Panel = Keep(new GameObject("lottery screen")).AddComponent<UiPanel>();
            GameObject root = s_Panel.gameObject;
            root.SetActive(false);
            Transform t = root.transform;
            Sprite(t, "Back", "panel", 0, 0, 600, 0);
            GameObject ringA = Child(t, "SlotsA", 0, 0), ringB = Child(t, "SlotsB", 0, 0);
            for (int i = 0; i < kSlots; ++i)
            {
                float a = Mathf.PI / 2f - i * 2f * Mathf.PI / kSlots;
                float x = 170f * Mathf.Cos(a), y = 170f * Mathf.Sin(a);
                Sprite(ringA.transform, "Prize" + i, "frame_green", x, y, 58, 1);
                s_RingA.Add(Light(ringA.transform, "SlotA" + i, x * 1.3f, y * 1.3f, scripts));
                s_RingB.Add(Light(ringB.transform, "SlotB" + i, x * 0.7f, y * 0.7f, scripts));
            }
            GameObject lights = Child(t, "Lights", 0, 0);
            for (int r = 0; r < 2; ++r)
            {
                GameObject row = Child(lights.transform, "Row" + r, 0, r == 0 ? 280f : -280f);
                for (int i = 0; i < kSlots; ++i)
                    s_Rows[r].Add(Light(row.transform, "Bulb" + i, -330f + 60f * i, 0, scripts));
                if (scripts)
                    row.AddComponent<LotteryLightPattern>();
            }
            GameObject tiers = Child(t, "Tiers", -390, 0);
            for (int i = 0; i < 4; ++i)
            {
                GameObject tier = Child(tiers.transform, "Tier" + i, 0, 150f - 100f * i);
                Sprite(tier.transform, "Back", "panel", 0, 0, 80, 1);
                Sprite(tier.transform, "Badge", GameLiterals.Lottery.MithrilBadge, -50, 14, 32, 2);
                UiSprite icon = Sprite(tier.transform, "Icon", GameLiterals.Lottery.TierIconOff, 50, 14, 32, 2);
                UiLabel level = Label(tier.transform, "Level", "0/3", 0, 14);
                Sprite(tier.transform, "BarBack", "bar_back", 0, -22, 100, 2);
                UiSprite bar = Sprite(tier.transform, "Bar", "bar_fill", 0, -22, 100, 3);
                bar.type = UiSprite.Type.Filled;
                // The tap area the screen's layout gives each tier, on both sides: without it the
                // widget would look for it every frame, which the game never does.
                ((BoxCollider)tier.AddComponent(typeof(BoxCollider))).size = new Vector3(80f, 80f, 1f);
                if (!scripts)
                    continue;
                LotteryTierWidget widget = tier.AddComponent<LotteryTierWidget>();
                widget.icon = icon;
                widget.levelLabel = level;
                widget.progressBar = bar;
                widget.tier = i + 2;
            }
            UiLabel price = Label(t, "PlayPrice", "44", 300, -100);
            UiLabel mithril = Label(t, "Mithril", "1000", 200, 260);
            UiLabel balance = Label(t, "Balance", "0", 320, 260);
            if (scripts)
            {
                s_Screen = root.AddComponent<LotteryScreen>();
                s_Screen.SpinLight = lights.AddComponent<LotterySpinLight>();
                s_Screen.TierWidgetRoot = tiers;
                s_Screen.SlotRootA = ringA;
                s_Screen.SlotRootB = ringB;
                s_Screen.PlayPriceLabel = price;
                s_Screen.MithrilAmountLabel = mithril;
                s_Screen.BalanceAmountLabel = balance;
                LotteryScreen.RequestedMachine = 0;
            }
            root.SetActive(true);
        }

        public static void MakeGame() { Make(true); }
        public static void MakeWidgetsOnly() { Make(false); }

        // Once the screen has started: a play spins it; one that has come to its stop spins again.
        public static void StepGame()
        {
            if (s_Screen.State != LotteryScreen.SpinState)
                s_Screen.ChangeState(LotteryScreen.SpinState);
        }

        static void Switch(UiSprite light, bool on)
        {
            Vector3 at = light.transform.localPosition;
            light.SetSpriteName(on ? GameLiterals.Lottery.LightOn : GameLiterals.Lottery.LightOff);
            light.MakePixelPerfect();
            light.transform.localPosition = at;
        }

        public static void StepWidgetsOnly()
        {
            if (s_Spin == null || !s_Spin.IsRunning)
            {
                s_Spin = new LotterySpinSequencer(kSlots);
                s_Spin.Start(kSlots - 1, s_Spins++ % kSlots);
            }
            int at = s_Spin.CurrentPosition();
            if (at != s_RingAt)
            {
                if (s_RingAt >= 0)
                {
                    Switch(s_RingA[s_RingAt], false);
                    Switch(s_RingB[s_RingAt], false);
                }
                Switch(s_RingA[at], true);
                Switch(s_RingB[at], true);
                s_RingAt = at;
            }
            System.DateTime now = LotteryClock.Now();
            if ((now - s_ChaseStepTime).TotalMilliseconds <= LotteryLightPattern.kChaseStepMs)
                return;
            s_ChaseStepTime = now;
            int chase = s_Frame++;
            foreach (List<UiSprite> row in s_Rows)
                Switch(row[chase % kSlots], chase / kSlots % 2 == 0);
        }

        public static int UploadCount()
        {
            return s_Panel.uploadCount;
        }

        public static void DestroyAll()
        {
            Transform page = s_Panel.transform;
            for (int i = page.childCount - 1; i >= 0; --i)
                if (page.GetChild(i).GetComponent<UiDrawCall>() == null)
                    Object.DestroyImmediate(page.GetChild(i).gameObject);
            if (s_Screen != null)
                Object.DestroyImmediate(s_Screen);
            s_Screen = null;
            Object.DestroyImmediate(s_Panel);
            for (int i = s_Kit.made.Count - 1; i >= 0; --i)
                if (s_Kit.made[i] != null)
                    Object.DestroyImmediate(s_Kit.made[i]);
            s_Kit.made.Clear();
            s_RingA.Clear();
            s_RingB.Clear();
            foreach (List<UiSprite> row in s_Rows)
                row.Clear();
        }
    }
}
