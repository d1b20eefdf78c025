using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine;
using TarneEngine.TestSupport;
using Step = TarneGame.TutorialManager.TutorialType;

namespace TarneGame.Tests
{
    // The tutorial's done flags: the five groups, the save block and its damaged counts, the
    // level's own tutorial, the one prefab instance.
    public static class TutorialFlagsTests
    {
        static string Groups(TutorialManager t)
        {
            return t.IsFirstGroupDone() + " " + t.IsSecondGroupDone() + " " + t.IsThirdGroupDone() + " " + t.IsFourthGroupDone() + " " + t.IsFifthGroupDone();
        }

        static string Flags(TutorialManager t)
        {
            var s = new char[TutorialManager.kStepCount];
            for (int i = 0; i < s.Length; ++i)
                s[i] = t.IsStepDone((Step)i) ? '1' : '0';
            return new string(s);
        }

        static TutorialManager With(params int[] steps)
        {
            var t = new TutorialManager();
            foreach (int step in steps)
                t.MarkStepDone((Step)step);
            return t;
        }

        static TutorialManager RoundTrip(TutorialManager t)
        {
            var back = new TutorialManager();
            Assert.True(back.ReadState(SaveFixture.Reader(SaveFixture.Bytes(t.WriteState))), "the block reads");
            return back;
        }

        public static void GroupsAndSteps()
        {
            var fresh = new TutorialManager();
            Assert.Equal("False False False False False", Groups(fresh), "a fresh instance: no group done");
            Assert.True(fresh.IsGroupDone(new List<Step>()), "an empty group is done");
            Assert.Equal("False False False False False", Groups(With(8)), "step 8 alone changes no group");
            Assert.Equal("True False False False False", Groups(With(0, 1, 2, 3, 4, 5, 6)), "steps 0-6 are the first group");
            Assert.Equal("False True True True True", Groups(With(7, 9, 10, 11, 12, 13, 14, 15, 16)), "7, 9, 10, 11-16");

            int wide = 3 + 256;
            TutorialManager t = With(17, 255, wide);
            Assert.Equal("00010000000000000", Flags(t), "a step's low byte counts; 17 and above are ignored");
            Assert.True(!t.IsStepDone((Step)17) && !t.IsStepDone((Step)255) && t.IsStepDone((Step)wide), "and read as not done");
        }

        public static void TheSaveRoundTripRestartsAPartFirstGroup()
        {
            Assert.Equal("00000000011000000", Flags(RoundTrip(With(0, 1, 2, 3, 4, 5, 9, 10))), "0-5 start again, 9 and 10 are kept");
            Assert.Equal("11111110000000000", Flags(RoundTrip(With(0, 1, 2, 3, 4, 5, 6))), "a whole first group is kept");
            Assert.Equal("00000000100010000", Flags(RoundTrip(With(8, 12))), "step 8 and a part fifth group are kept");
            byte[] bytes = SaveFixture.Bytes(With(16).WriteState);
            Assert.Equal(4 + 17, bytes.Length, "a count and a byte a step");
            Assert.Equal(17, BitConverter.ToInt32(bytes, 0), "the count");
        }

        static byte[] Block(int count, int flags, byte after)
        {
            return SaveFixture.Bytes(w =>
            {
                w.Write(count);
                for (int i = 0; i < flags; ++i)
                    w.Write(i % 2 == 0);
                w.Write(after);
            });
        }

        // Whole blocks leave the reader past them, damaged counts past the count alone.
        public static void SavedCountsAreBounded()
        {
            var cases = new[] {
                new { count = 17, flags = 17, read = true, expect = "00000000101010101" },
                new { count = 5, flags = 5, read = true, expect = "00000000010000000" },
                new { count = 40, flags = 40, read = true, expect = "00000000101010101" },
                new { count = -1, flags = 0, read = false, expect = "00000000010000000" },
                new { count = 300, flags = 0, read = false, expect = "00000000010000000" },
                new { count = 30, flags = 3, read = false, expect = "00000000010000000" },
            };
            foreach (var c in cases)
            {
                TutorialManager t = With(9);
                BinaryReader reader = SaveFixture.Reader(Block(c.count, c.flags, 0x5a));
                bool read = true;
                List<string> errors = SaveFixture.Errors(() => read = t.ReadState(reader));
                string what = "a count of " + c.count;
                Assert.Equal(c.read, read, what + ": read");
                Assert.Equal(c.read ? 0 : 1, errors.Count, what + ": logged errors");
                // Flags of every other step: the first group is part-done and restarts.
                Assert.Equal(c.expect, Flags(t), what + ": the flags");
                if (c.flags == c.count || c.count < 0 || c.count > TutorialManager.kMaxSavedCount)
                    Assert.Equal(0x5a, (int)reader.ReadByte(), what + ": the next block reads on");
            }
        }

        public static void TheLevelsOwnTutorial()
        {
            var tutorialLevel = new LevelConfig { levelId = 4, nextLevelId = 4 };
            var other = new LevelConfig { levelId = 4, nextLevelId = 5 };
            var cases = new[] {
                new { steps = new[] { 0, 1, 2, 3, 4, 5, 6 }, own = true, other = false },
                new { steps = new[] { 9, 10 }, own = false, other = true },
                new { steps = new[] { 9 }, own = false, other = false },
                new { steps = new[] { 10 }, own = false, other = false },
            };
            foreach (var c in cases)
            {
                TutorialManager t = With(c.steps);
                string what = "steps " + string.Join(",", Array.ConvertAll(c.steps, s => s.ToString()));
                Assert.Equal(c.own, t.IsLevelTutorialDone(tutorialLevel), what + ": on the tutorial level");
                Assert.Equal(c.other, t.IsLevelTutorialDone(other), what + ": elsewhere");
            }
            Assert.True(!new TutorialManager().IsLevelTutorialDone(null) && With(9, 10).IsLevelTutorialDone(null), "no level: as elsewhere");
        }

        public static void OneRootAtATime()
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            var t = new TutorialManager();
            Assert.True(!t.DestroyTutorialRoot(), "no root: nothing to destroy");
            Assert.True(t.CreateTutorialRoot() && t.tutorialRoot != null, "made from the content's prefab");
            GameObject root = t.tutorialRoot;
            Assert.True(root.GetComponentInChildren<MoveTutorialHint>() != null && root.GetComponentInChildren<TabStripTutorialHint>() != null, "with its hints");
            RewardPagesTutorialHint pages = root.GetComponentInChildren<RewardPagesTutorialHint>();
            Assert.True(pages != null && pages.pageOne != null && pages.pageTwo != null && pages.pageThree != null && pages.pageLabel != null
                        && pages.pageOne != pages.pageTwo && pages.pageTwo != pages.pageThree, "the reward pages' step with its three pages and label");
            Assert.True(!t.CreateTutorialRoot() && t.tutorialRoot == root, "a second root is not made, the first kept");
            Assert.True(t.DestroyTutorialRoot() && t.tutorialRoot == null, "destroyed");
            Assert.True(!t.DestroyTutorialRoot(), "and once only");
        }

        // A damaged block costs the steps alone: the profile's values after it read on.
        public static void ADamagedBlockInTheProfileLosesNothingElse()
        {
            SaveFixture.LoadTables(AchievementManager.kTable);
            AchievementManager.Instance.LoadTable();
            TutorialManager shared = TutorialManager.Instance;
            bool[] before = (bool[])shared.stepDone.Clone();
            try
            {
                PlayerProfile p = SaveFixture.NewProfile();
                p.SetValue(321);
                p.saveName = "Ann";
                Array.Clear(shared.stepDone, 0, shared.stepDone.Length);
                shared.MarkStepDone(Step.OpenScreen);
                shared.MarkStepDone(Step.RewardPages);
                byte[] bytes = SaveFixture.Bytes(p.WriteProfile);
                byte[] head = SaveFixture.Bytes(w => { w.Write(PlayerProfile.currentFormatTag); AdsManager.Instance.Save(w, true); });
                Assert.Equal(17, BitConverter.ToInt32(bytes, head.Length), "the steps follow the ads block");

                Array.Clear(shared.stepDone, 0, shared.stepDone.Length);
                Assert.Equal("00000000011000000", Flags(RoundTripProfile(bytes)), "saved and loaded: 9 and 10 done");

                var damaged = new List<byte>(head);
                damaged.AddRange(BitConverter.GetBytes(-1));
                for (int i = head.Length + 4 + 17; i < bytes.Length; ++i)
                    damaged.Add(bytes[i]);
                Array.Clear(shared.stepDone, 0, shared.stepDone.Length);
                shared.MarkStepDone(Step.Move);
                PlayerProfile back = null;
                List<string> errors = SaveFixture.Errors(() => back = ReadProfile(damaged.ToArray()));
                Assert.Equal(1, errors.Count, "one logged error: " + string.Join(" | ", errors.ToArray()));
                Assert.Equal("10000000000000000", Flags(shared), "the flags as they were");
                Assert.Equal("321 Ann", back.GetValue() + " " + back.saveName, "the rest of the profile");
            }
            finally
            {
                Array.Copy(before, shared.stepDone, before.Length);
            }
        }

        static string Gates()
        {
            return TutorialGates.IsFirstGroupDone() + " " + TutorialGates.IsSecondGroupDone() + " " + TutorialGates.IsThirdGroupDone() + " " +
                   TutorialGates.IsFifthGroupDone() + " " + TutorialGates.IsLevelTutorialDone();
        }

        // The gates' taught steps in place of the prefab's; null reads the prefab again.
        static void SetTaught(bool[] taught)
        {
            typeof(TutorialGates).GetField("sTaught", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static)
                .SetValue(null, taught);
        }

        static void CheckGates(bool loaded, GameObject root, int[] steps, string gates, string why)
        {
            TutorialManager shared = TutorialManager.Instance;
            SaveFixture.NewProfile().loaded = loaded;
            shared.tutorialRoot = root;
            Array.Clear(shared.stepDone, 0, shared.stepDone.Length);
            foreach (int step in steps)
                shared.MarkStepDone((Step)step);
            Assert.Equal(gates, Gates(), "first, second, third, fifth, level with steps " +
                         string.Join(",", Array.ConvertAll(steps, x => x.ToString())) + why);
        }

        // The gates answer from the player's flags once the profile is read, but a step that no hint
        // of the tutorial prefab teaches holds nothing: it could never be finished.
        public static void TheGatesHoldTheTaughtStepsOnly()
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            TutorialManager shared = TutorialManager.Instance;
            bool[] before = (bool[])shared.stepDone.Clone();
            PlayerProfile profile = GameApp.Instance.profile;
            GameObject root = shared.tutorialRoot;
            try
            {
                var taught = new char[TutorialManager.kStepCount];
                for (int i = 0; i < taught.Length; ++i)
                    taught[i] = TutorialGates.IsTaught((Step)i) ? '1' : '0';
                Assert.Equal("11111111111111111", new string(taught), "the prefab teaches every step, the reward pages' 10 and the shop's 11-16 too");

                var cases = new[] {
                    new { loaded = false, steps = new int[0], gates = "True False True True True" },
                    new { loaded = true, steps = new int[0], gates = "False False True True True" },
                    new { loaded = true, steps = new[] { 0, 1, 2, 3, 4, 5 }, gates = "False False True True True" },
                    new { loaded = true, steps = new[] { 0, 1, 2, 3, 4, 5, 6 }, gates = "True False True True True" },
                    new { loaded = true, steps = new[] { 7 }, gates = "False True True True True" },
                };
                foreach (var c in cases)
                    CheckGates(c.loaded, null, c.steps, c.gates, c.loaded ? "" : " before the profile is read");
            }
            finally
            {
                shared.tutorialRoot = root;
                Array.Copy(before, shared.stepDone, before.Length);
                GameApp.Instance.profile = profile;
            }
        }

        // Every step taught: past the first group a step holds only while the tutorial's root is
        // up, so a save made past the first group before a later lesson existed keeps its features;
        // the shop's lesson holds nothing and is taught while the tutorial is up, after the first
        // steps and until it is done.
        public static void TheLaterGatesHoldOnlyWhileTheTutorialIsUp()
        {
            TutorialManager shared = TutorialManager.Instance;
            bool[] before = (bool[])shared.stepDone.Clone();
            PlayerProfile profile = GameApp.Instance.profile;
            GameObject root = shared.tutorialRoot;
            var everyStep = new bool[TutorialManager.kStepCount];
            for (int i = 0; i < everyStep.Length; ++i)
                everyStep[i] = true;
            SetTaught(everyStep);
            var up = new GameObject("TutorialRootFixture");
            try
            {
                var cases = new[] {
                    new { root = false, steps = new int[0], gates = "False False True True True", shop = false },
                    new { root = true, steps = new int[0], gates = "False False False True False", shop = false },
                    new { root = false, steps = new[] { 0, 1, 2, 3, 4, 5, 6 }, gates = "True False True True True", shop = false },
                    new { root = true, steps = new[] { 0, 1, 2, 3, 4, 5, 6 }, gates = "True False False True False", shop = true },
                    new { root = true, steps = new[] { 0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15 }, gates = "True False True True True", shop = true },
                    new { root = true, steps = new[] { 0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16 }, gates = "True False False True False", shop = false },
                };
                foreach (var c in cases)
                {
                    string why = c.root ? ", the tutorial up" : ", no tutorial";
                    CheckGates(true, c.root ? up : null, c.steps, c.gates, why);
                    Assert.Equal(c.shop, TutorialGates.IsShopLessonPending(), "the shop's lesson to teach" + why);
                }
            }
            finally
            {
                SetTaught(null);
                shared.tutorialRoot = root;
                TarneEngine.Object.DestroyImmediate(up);
                Array.Copy(before, shared.stepDone, before.Length);
                GameApp.Instance.profile = profile;
            }
        }

        static PlayerProfile ReadProfile(byte[] bytes)
        {
            PlayerProfile back = SaveFixture.NewProfile();
            back.ReadProfile(SaveFixture.Reader(bytes));
            return back;
        }

        static TutorialManager RoundTripProfile(byte[] bytes)
        {
            ReadProfile(bytes);
            return TutorialManager.Instance;
        }
    }
}
