using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The two lottery machines: dealing, payments, tiers, the winner's position and the save block
    // with its bounds.
    public static class ElementRegistryTests
    {
        const int kSentinel = 0x5EC7104;

        static PlayerData Setup(string test, short level)
        {
            HostClock.WarmUp();
            SaveFixture.LoadTables();
            SaveFixture.UseFolder("ElementRegistry." + test);
            SaveFixture.NewProfile();
            PlayerData data = SaveFixture.NewCharacter("Lottery");
            data.record.level = level;
            if (GameApp.Instance.DropGenerator == null)
                GameApp.Instance.CreateDropGenerator();
            return data;
        }

        // A save block of no machines leaves both fresh: reset, boards empty.
        static ElementRegistry Fresh()
        {
            ElementRegistry registry = ElementRegistry.Instance;
            registry.Load(SaveFixture.Reader(SaveFixture.Bytes(w => w.Write(0))));
            return registry;
        }

        // A reset deals at the tick of the next frame.
        static void Deal(ElementRegistry registry)
        {
            HostClock.Frames(1, 0.1f);
            registry.TickAll();
        }

        static byte[] Block(int sentinel, params LotteryMachine[] machines)
        {
            return SaveFixture.Bytes(w =>
            {
                w.Write(machines.Length);
                foreach (LotteryMachine m in machines)
                    m.Save(w);
                w.Write(sentinel);
            });
        }

        public static void AFreshRegistryDealsTwelveCardsOnItsFirstTick()
        {
            Setup("Deal", 10);
            ElementRegistry registry = Fresh();
            Assert.Equal(0, registry.GetElement(0).Prizes.Count, "machine 0 empty before a tick");
            Assert.Equal(0, registry.GetElement(1).Prizes.Count, "machine 1 empty before a tick");
            Assert.True(registry.GetElement(0).CreatePrizeItem(3) == null, "no card of a board not dealt");
            Deal(registry);
            int[][] grades = { new[] { 2, 2, 2, 2, 2, 2, 3, 3, 4, 4, 5, 5 }, new[] { 1, 1, 1, -1, 2, 2, 2, 2, 2, 3, 3, 4 } };
            for (int i = 0; i < 2; ++i)
            {
                LotteryMachine m = registry.GetElement(i);
                Assert.Equal(12, m.Prizes.Count, i + ": twelve cards");
                var seen = new bool[12];
                int bonus = -1;
                for (int p = 0; p < 12; ++p)
                {
                    LotteryPrize prize = m.Prizes[p];
                    Assert.Equal(prize.Index, m.GeneratedIndex[p], i + ": the card's generated position");
                    seen[prize.Index] = true;
                    int expected = grades[i][prize.Index];
                    Assert.True(expected < 0 ? prize.Grade == 1 || prize.Grade == 2 : prize.Grade == expected, i + ": grade at " + prize.Index);
                    Assert.Equal(1, prize.Kinds.Count, i + ": one kind");
                    Assert.True(prize.Kinds[0] >= 1 && prize.Kinds[0] <= 9, i + ": kind 1-9");
                    if (prize.IsBonus)
                    {
                        Assert.Equal(-1, bonus, i + ": one bonus card");
                        bonus = prize.Index;
                    }
                }
                Assert.True(Array.TrueForAll(seen, s => s), i + ": every generated position once");
                Assert.True(bonus == 9 || bonus == 10, i + ": the bonus at 9 or 10");
                Assert.Near(600f, m.ReshuffleTimer.GetRemaining(), 0.01f, i + ": ten minutes to the next deal");
                ItemPickup item = m.CreatePrizeItem(0);
                Assert.True(item != null && (item.level == 10 || item.level == 9), i + ": the prize at the level or one below");
                Assert.Equal(m.Prizes[0].Grade, item.quality, i + ": the prize's grade");
                DestroyItem(item);
            }
        }

        static void DestroyItem(ItemPickup item)
        {
            TarneEngine.Object.DestroyImmediate(item.gameObject);
        }

        public static void PaymentsAndFreePlays()
        {
            PlayerData data = Setup("Pay", 3);
            ElementRegistry registry = Fresh();
            Deal(registry);
            var mithril = (MithrilLotteryMachine)registry.GetElement(0);
            var balance = (BalanceLotteryMachine)registry.GetElement(1);

            LotteryResult other = mithril.Reroll(2);
            Assert.True(!other.Success && other.Message == null, "reroll mode 2 refused without a message");

            Assert.Equal(1, balance.FreePlays, "a reset leaves one free play");
            balance.FreePlays = 2;
            data.SetGold(400);
            int price = 3 * 3 * 40;
            for (int play = 1; play <= 3; ++play)
            {
                Assert.True(balance.Play().Success, "play " + play);
                Assert.Equal(price * play, data.statList.counters[BalanceLotteryMachine.kSpentCounter], "spent after play " + play);
            }
            Assert.Equal(400 - price, data.GetGold(), "only the third play paid");
            Assert.Equal(3, balance.PlaysOnBoard, "plays counted");
            LotteryResult broke = balance.Play();
            Assert.True(!broke.Success && !string.IsNullOrEmpty(broke.Message), "a play without the balance fails with a text");
            Assert.Equal(400 - price, data.GetGold(), "and takes nothing");
            int points = 0;
            foreach (int tier in new[] { 1, 2, 3, 4, 5 })
                points += balance.TierPoints[tier] + balance.TierLevel[tier] * 3;
            Assert.Equal(3, points, "a tier point per play");
            Assert.True(balance.TierPoints[1] == 0 && balance.TierPoints[4] == 0 && balance.TierPoints[5] == 0, "machine 1 draws tiers 2 and 3 only");

            Assert.True(balance.Reroll(0).Success, "a free reshuffle");
            Assert.Equal(1, balance.FreePlays, "leaves exactly one free play");

            GameApp.Instance.profile.SetValue(3 * 8 + 20);
            Assert.True(mithril.Play().Success, "a Mithril play at its price");
            Assert.Equal(0, GameApp.Instance.profile.GetValue(), "the profile paid level x 8 + 20");
            Assert.True(!mithril.Play().Success, "and no second");
            Assert.True(!mithril.Reroll(1).Success, "nor a paid reshuffle");
        }

        public static void TiersFillToTheirMaximumAndGiveAReward()
        {
            Setup("Tiers", 10);
            var m = new MithrilLotteryMachine();
            for (int i = 0; i < 3; ++i)
                m.AddTierPoints(5, 1);
            Assert.Equal(1, m.TierLevel[5], "three points make level 1");
            Assert.Equal(0, m.TierPoints[5], "with 0 points");
            Assert.Near(0f, m.LevelProgress(5), 0f, "no progress");
            m.AddTierPoints(5, 1);
            Assert.Near(1f / 3f, m.LevelProgress(5), 1e-6f, "a third");
            for (int i = 0; i < 200; ++i)
                m.AddTierPoints(5, 1);
            Assert.Equal(20, m.TierLevel[5], "capped at 20");
            Assert.Equal(0, m.TierPoints[5], "no points at the top");
            Assert.True(m.IsTierFull(5), "full");
            Assert.Equal("20/20", m.LevelText(5), "level text");
            Assert.True(m.ClaimTierReward(4) == null, "a tier not full gives nothing");
            ItemPickup reward = m.ClaimTierReward(5);
            Assert.True(reward != null, "a reward");
            Assert.Equal(5, reward.quality, "of the tier's grade");
            Assert.Equal(0, m.TierLevel[5], "the tier starts again");
            DestroyItem(reward);

            var zero = new Dictionary<int, int> { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 } };
            m.SetTierTables(zero, m.MaxTierLevel);
            m.TierPoints[1] = 2;
            Assert.Near(0f, m.LevelProgress(1), 0f, "no points per level: no progress");
        }

        public static void TheWinnerIsTheBoardPositionOfThePickedCard()
        {
            PlayerData data = Setup("Winner", 3);
            var m = new BalanceLotteryMachine();
            m.Shuffle();
            // A first play at a low level wins generated position 4.
            int position = m.PickWinningPosition();
            Assert.Equal(4, m.GeneratedIndex[position], "board position of generated 4");
            Assert.Equal(1, (int)data.record.firstLotteryDone, "the first play is spent");
            m.GeneratedIndex.Clear();
            for (int i = 0; i < 12; ++i)
                m.GeneratedIndex.Add(100 + i);
            int picked = m.PickWinningPosition();
            Assert.True(picked >= 0 && picked < 12, "a pick no card carries is returned as it is");
            for (int i = 0; i < 200; ++i)
            {
                int p = new WeightedPicker(GameLiterals.Lottery.BalanceTierWeights).PickRandom();
                Assert.True(p == 1 || p == 2, "zero weights are never drawn");
            }
        }

        public static void ASavedRegistryLoadsBackTheSameState()
        {
            Setup("RoundTrip", 10);
            ElementRegistry registry = Fresh();
            Deal(registry);
            var balance = (BalanceLotteryMachine)registry.GetElement(1);
            balance.FreePlays = 4;
            balance.PlaysOnBoard = 7;
            balance.AddTierPoints(3, 4);
            balance.ReshuffleTimer.Start(7f, false);
            HostClock.Frames(20, 0.25f);
            byte[] bytes = SaveFixture.Bytes(w => { registry.Save(w); w.Write(kSentinel); });
            List<LotteryPrize> before = balance.Prizes;
            List<int> generated = new List<int>(balance.GeneratedIndex);
            ElementRegistry.Instance.RefreshAll();
            BinaryReader reader = SaveFixture.Reader(bytes);
            registry.Load(reader);
            Assert.Equal(kSentinel, reader.ReadInt32(), "the next section reads");
            var loaded = (BalanceLotteryMachine)registry.GetElement(1);
            Assert.Equal(12, loaded.Prizes.Count, "twelve cards");
            for (int i = 0; i < 12; ++i)
            {
                Assert.Equal(before[i].Index, loaded.Prizes[i].Index, "card " + i);
                Assert.Equal(before[i].Grade, loaded.Prizes[i].Grade, "grade " + i);
                Assert.Equal(before[i].Kinds[0], loaded.Prizes[i].Kinds[0], "kind " + i);
                Assert.Equal(before[i].Counts[0], loaded.Prizes[i].Counts[0], "count " + i);
                Assert.Equal(before[i].IsBonus, loaded.Prizes[i].IsBonus, "bonus " + i);
                Assert.Equal(generated[i], loaded.GeneratedIndex[i], "position " + i);
            }
            Assert.Equal(4, loaded.FreePlays, "free plays");
            Assert.Equal(7, loaded.PlaysOnBoard, "plays");
            Assert.Equal(1, loaded.TierLevel[3], "tier level");
            Assert.Equal(1, loaded.TierPoints[3], "tier points");
            Assert.Near(2f, loaded.ReshuffleTimer.GetRemaining(), 0.01f, "the remaining time");
            LotteryPrize first = loaded.Prizes[0];
            HostClock.Frames(8, 0.25f);
            registry.TickAll();
            Assert.True(loaded.Prizes[0] == first, "no deal at the stored time");
            HostClock.Frames(1, 0.25f);
            registry.TickAll();
            Assert.True(loaded.Prizes[0] != first, "a new deal past it");
        }

        // A reset board waits for the first tick of a level; saved meanwhile, minutes later, it is
        // saved as due, and a board paused on the lottery screen as of its pause: both read back
        // without a damaged line.
        public static void ADueOrPausedBoardSavesATimeItReadsBack()
        {
            Setup("Due", 10);
            ElementRegistry registry = ElementRegistry.Instance;
            registry.RefreshAll();
            HostClock.Frames(40, 0.25f);
            Assert.Equal(0f, registry.GetElement(0).RemainingToSave(), "a reset board 10 s on is due");
            SavesAndReadsBack(registry, 0f, "due");
            Deal(registry);
            Assert.Equal(12, registry.GetElement(0).Prizes.Count, "a due board read back deals on the next tick");

            float dealt = Time.time;
            HostClock.Frames(40, 0.25f);
            registry.PauseTimers();
            float left = LotteryMachine.kReshuffleSeconds - (Time.time - dealt);
            HostClock.Frames(40, 0.25f);
            LotteryMachine m = registry.GetElement(0);
            Assert.True(Mathf.Abs(m.RemainingToSave() - left) < 0.01f && m.ReshuffleTimer.GetRemaining() < left - 9f,
                "paused 10 s after its deal, 10 s ago: " + left + " left, not " + m.ReshuffleTimer.GetRemaining());
            SavesAndReadsBack(registry, left, "paused");
        }

        static void SavesAndReadsBack(ElementRegistry registry, float time, string what)
        {
            byte[] bytes = SaveFixture.Bytes(w => { registry.Save(w); w.Write(kSentinel); });
            BinaryReader reader = SaveFixture.Reader(bytes);
            Assert.Equal(0, SaveFixture.Errors(() => registry.Load(reader)).Count, what + ": read without an error");
            Assert.Equal(kSentinel, reader.ReadInt32(), what + ": the next section reads");
            Assert.Near(time, registry.GetElement(1).ReshuffleTimer.Duration, 0.2f, what + ": the time read back");
        }

        public static void DamagedBlocksAreRefusedAndTheNextSectionReads()
        {
            Setup("Damaged", 10);
            var cases = new List<KeyValuePair<string, Func<LotteryMachine[]>>>();
            Func<MithrilLotteryMachine> dealt = () => { var m = new MithrilLotteryMachine(); m.Shuffle(); m.StartReshuffleTimer(); return m; };
            cases.Add(new KeyValuePair<string, Func<LotteryMachine[]>>("3 machines", () => new LotteryMachine[] { dealt(), new BalanceLotteryMachine(), dealt() }));
            cases.Add(new KeyValuePair<string, Func<LotteryMachine[]>>("13 prizes", () =>
            {
                MithrilLotteryMachine m = dealt();
                m.Prizes.Add(m.Prizes[0]);
                m.GeneratedIndex.Add(0);
                return new LotteryMachine[] { m };
            }));
            cases.Add(new KeyValuePair<string, Func<LotteryMachine[]>>("a prize of no kinds", () =>
            {
                MithrilLotteryMachine m = dealt();
                m.Prizes[2] = new LotteryPrize { Grade = 2 };
                return new LotteryMachine[] { m };
            }));
            cases.Add(new KeyValuePair<string, Func<LotteryMachine[]>>("tier key 9", () =>
            {
                MithrilLotteryMachine m = dealt();
                m.TierLevel[9] = 1;
                return new LotteryMachine[] { m };
            }));
            var blocks = new List<KeyValuePair<string, Func<byte[]>>>();
            foreach (KeyValuePair<string, Func<LotteryMachine[]>> c in cases)
            {
                Func<LotteryMachine[]> machines = c.Value;
                blocks.Add(new KeyValuePair<string, Func<byte[]>>(c.Key, () => Block(kSentinel, machines())));
            }
            // The game writes no time outside 0..600: the block's bytes changed by hand. Twelve
            // cards of one kind are 16 bytes each after the two counts.
            foreach (float time in new[] { -5f, 600.5f, float.NaN })
            {
                float t = time;
                blocks.Add(new KeyValuePair<string, Func<byte[]>>("time " + t, () =>
                {
                    byte[] bytes = Block(kSentinel, dealt());
                    BitConverter.GetBytes(t).CopyTo(bytes, 8 + 12 * 16);
                    return bytes;
                }));
            }
            foreach (KeyValuePair<string, Func<byte[]>> c in blocks)
            {
                ElementRegistry registry = ElementRegistry.Instance;
                registry.TickAll();
                BinaryReader reader = SaveFixture.Reader(c.Value());
                List<string> errors = SaveFixture.Errors(() => registry.Load(reader));
                Assert.True(errors.Count == 1 && errors[0].StartsWith("ElementRegistry: damaged save: "), c.Key + ": refused with one line");
                Assert.Equal(kSentinel, reader.ReadInt32(), c.Key + ": the next section reads");
                Assert.Equal(0, registry.GetElement(0).Prizes.Count, c.Key + ": machine 0 fresh");
                Assert.Equal(1, ((BalanceLotteryMachine)registry.GetElement(1)).FreePlays, c.Key + ": machine 1 reset");
                Deal(registry);
                Assert.Equal(12, registry.GetElement(0).Prizes.Count, c.Key + ": and dealt on the next tick");
            }

            BinaryReader past = SaveFixture.Reader(SaveFixture.Bytes(w => { w.Write(1); w.Write(1000); }));
            bool threw = false;
            try
            {
                ElementRegistry.Instance.Load(past);
            }
            catch (SaveReadException)
            {
                threw = true;
            }
            Assert.True(threw, "a count past the stream's end fails the load as any damaged count");
        }
    }
}
