using System.Collections.Generic;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // Which steps of the guided tutorial the player has finished, the five step groups the rest of
    // the game asks about, their save block, and the one tutorial prefab instance. It shows nothing:
    // each step's hint reads the flags and marks its own step.
    public class TutorialManager
    {
        // The step numbers; compared as one byte.
        public enum TutorialType : byte
        {
            Move = 0,
            Look = 1,
            PressControl = 2,
            CloseScreen = 3,
            HoldButton = 4,
            WeaponSlot = 5,
            WeaponSwitch = 6,
            AttentionLoop = 7,
            ScreenThree = 8,
            OpenScreen = 9,
            RewardPages = 10,
            ItemShop11 = 11,
            ItemShop12 = 12,
            ItemShop13 = 13,
            ItemShop14 = 14,
            ItemShop15 = 15,
            ItemShop16 = 16,
        }

        public const int kStepCount = 17;
        // A saved count up to this reads its extra flags and drops them; above it, or negative,
        // the block is damaged.
        public const int kMaxSavedCount = 256;
        const string kLog = "tutorial: ";

        static TutorialManager sInstance;

        public GameObject tutorialRoot;
        public readonly bool[] stepDone = new bool[kStepCount];
        public readonly List<TutorialType> firstGroup = new List<TutorialType>
        {
            TutorialType.Move, TutorialType.Look, TutorialType.PressControl, TutorialType.CloseScreen,
            TutorialType.HoldButton, TutorialType.WeaponSlot, TutorialType.WeaponSwitch,
        };
        public readonly List<TutorialType> secondGroup = new List<TutorialType> { TutorialType.AttentionLoop };
        public readonly List<TutorialType> thirdGroup = new List<TutorialType> { TutorialType.OpenScreen };
        public readonly List<TutorialType> fourthGroup = new List<TutorialType> { TutorialType.RewardPages };
        public readonly List<TutorialType> fifthGroup = new List<TutorialType>
        {
            TutorialType.ItemShop11, TutorialType.ItemShop12, TutorialType.ItemShop13,
            TutorialType.ItemShop14, TutorialType.ItemShop15, TutorialType.ItemShop16,
        };

        public static TutorialManager Instance
        {
            get
            {
                if (sInstance == null)
                    sInstance = new TutorialManager();
                return sInstance;
            }
        }

        public void MarkStepDone(TutorialType step)
        {
            int i = (byte)step;
            if (i < kStepCount)
                stepDone[i] = true;
        }

        public bool IsStepDone(TutorialType step)
        {
            int i = (byte)step;
            return i < kStepCount && stepDone[i];
        }

        public bool IsGroupDone(List<TutorialType> group)
        {
            foreach (TutorialType step in group)
                if (!IsStepDone(step))
                    return false;
            return true;
        }

        public bool IsFirstGroupDone() { return IsGroupDone(firstGroup); }
        public bool IsSecondGroupDone() { return IsGroupDone(secondGroup); }
        public bool IsThirdGroupDone() { return IsGroupDone(thirdGroup); }
        public bool IsFourthGroupDone() { return IsGroupDone(fourthGroup); }
        public bool IsFifthGroupDone() { return IsGroupDone(fifthGroup); }

        public void ResetGroup(List<TutorialType> group)
        {
            foreach (TutorialType step in group)
                if ((byte)step < kStepCount)
                    stepDone[(byte)step] = false;
        }

        // The tutorial level (its next level is itself) teaches the first group; every other
        // level waits for the screen and reward steps.
        public bool IsLevelTutorialDone()
        {
            return IsLevelTutorialDone(CurrentLevel());
        }

        // The level the player stands in, or null.
        public static LevelConfig CurrentLevel()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world != null ? world.LocalPlayer : null;
            return hero != null ? hero.GetCurrentLevelConfig() : null;
        }

        public bool IsLevelTutorialDone(LevelConfig level)
        {
            return IsLevelTutorialDone(level, IsGroupDone);
        }

        // The same with another answer for a group (the gates' own).
        public bool IsLevelTutorialDone(LevelConfig level, System.Func<List<TutorialType>, bool> groupDone)
        {
            if (level != null && level.nextLevelId == level.levelId)
                return groupDone(firstGroup);
            return groupDone(thirdGroup) && groupDone(fourthGroup);
        }

        public void WriteState(BinaryWriter writer)
        {
            writer.Write(stepDone.Length);
            foreach (bool done in stepDone)
                writer.Write(done);
        }

        // False for a damaged block (a negative count, one above 256, or one the stream does not
        // hold): logged, the flags stay as they were and nothing is read past the count, so the
        // rest of the save reads on. A partly finished first or second group starts again.
        public bool ReadState(BinaryReader reader)
        {
            int count = reader.ReadInt32();
            if (count < 0 || count > kMaxSavedCount || count > SaveStream.Left(reader))
            {
                Debug.LogError(kLog + "a saved count of " + count + " steps (at most " + kMaxSavedCount + "), the steps are not restored");
                return false;
            }
            byte[] read = reader.ReadBytes(count);
            for (int i = 0; i < read.Length && i < kStepCount; ++i)
                stepDone[i] = read[i] != 0;
            if (!IsFirstGroupDone())
                ResetGroup(firstGroup);
            if (!IsSecondGroupDone())
                ResetGroup(secondGroup);
            return true;
        }

        // False when a root is there already. A missing prefab, or one that is not a game object,
        // leaves no root and still counts as made.
        public bool CreateTutorialRoot()
        {
            if (tutorialRoot != null)
                return false;
            GameObject prefab = ResourceLoader.LoadLocalized(GameLiterals.Tutorial.PrefabFolder, GameLiterals.Tutorial.PrefabName);
            tutorialRoot = prefab != null ? Object.Instantiate(prefab) as GameObject : null;
            if (tutorialRoot == null)
                Debug.LogError(kLog + "no prefab " + GameLiterals.Tutorial.PrefabFolder + "/" + GameLiterals.Tutorial.PrefabName);
            return true;
        }

        public bool DestroyTutorialRoot()
        {
            if (tutorialRoot == null)
                return false;
            SceneUtil.DestroyTree(tutorialRoot);
            tutorialRoot = null;
            return true;
        }
    }

    // The gates the rest of the game holds features behind, answered from the player's flags once
    // the launch has read the profile: before that the flags are nobody's and nothing is held. A
    // step that no hint of the tutorial prefab teaches can never be finished, so it holds nothing
    // either: a gate on it would shut its feature for good. The same goes for a step past the
    // first group while no tutorial root is up: the root is made only for a player who has not
    // finished the first group, so a save past it (one from before a later lesson was added) never
    // meets that lesson's hints. The second group only adds to the game once done, so it answers
    // from the flags alone; the fifth, the shop's lesson, is met by choice and holds nothing.
    public static class TutorialGates
    {
        // By step: whether the tutorial prefab carries its hint. Read once: the prefab is fixed.
        static bool[] sTaught;

        public static bool IsTaught(TutorialManager.TutorialType step)
        {
            if (sTaught == null)
                sTaught = TaughtSteps();
            int i = (byte)step;
            return i < sTaught.Length && sTaught[i];
        }

        static bool Holds(TutorialManager tutorial, TutorialManager.TutorialType step)
        {
            if (tutorial.IsStepDone(step) || !IsTaught(step))
                return false;
            return tutorial.tutorialRoot != null || tutorial.firstGroup.Contains(step);
        }

        static bool[] TaughtSteps()
        {
            var taught = new bool[TutorialManager.kStepCount];
            var prefab = ResourceLoader.LoadLocalized(GameLiterals.Tutorial.PrefabFolder, GameLiterals.Tutorial.PrefabName) as GameObject;
            if (prefab == null)
                return taught;
            foreach (TutorialHint hint in prefab.GetComponentsInChildren<TutorialHint>(true))
            {
                int i = (byte)hint.GetTutorialType();
                if (i < taught.Length)
                    taught[i] = true;
            }
            return taught;
        }

        static bool Answer(List<TutorialManager.TutorialType> group)
        {
            PlayerProfile profile = GameApp.Instance.profile;
            if (profile == null || !profile.loaded)
                return true;
            TutorialManager tutorial = TutorialManager.Instance;
            foreach (TutorialManager.TutorialType step in group)
                if (Holds(tutorial, step))
                    return false;
            return true;
        }

        public static bool IsFirstGroupDone()
        {
            return Answer(TutorialManager.Instance.firstGroup);
        }

        public static bool IsSecondGroupDone()
        {
            return TutorialManager.Instance.IsSecondGroupDone();
        }

        public static bool IsThirdGroupDone()
        {
            return Answer(TutorialManager.Instance.thirdGroup);
        }

        // The shop's lesson holds nothing back: the player meets it on opening the shop. Held
        // behind it, the hub's gate and the end of the first talk (which would open the shop as
        // the main screen) would stop a new player until the lesson is learned.
        public static bool IsFifthGroupDone()
        {
            return true;
        }

        // Whether this run's tutorial has the shop's lesson to teach now: after the first steps,
        // which hold the controls and the screens' input while they teach, and until the lesson is
        // learned. The HUD's Shop then opens the shop as the main screen, where its hints show.
        public static bool IsShopLessonPending()
        {
            TutorialManager tutorial = TutorialManager.Instance;
            return tutorial.tutorialRoot != null && tutorial.IsFirstGroupDone() && IsTaught(TutorialManager.TutorialType.ItemShop11)
                && !tutorial.IsFifthGroupDone();
        }

        public static bool IsLevelTutorialDone()
        {
            return TutorialManager.Instance.IsLevelTutorialDone(TutorialManager.CurrentLevel(), Answer);
        }
    }
}
