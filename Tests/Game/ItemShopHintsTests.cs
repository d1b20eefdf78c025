using System;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using Step = TarneGame.TutorialManager.TutorialType;

namespace TarneGame.Tests
{
    // The item shop lesson's hints on a stand-in shop in its scene.
    public static class ItemShopHintsTests
    {
        sealed class Lesson : IDisposable
        {
            public readonly ShopRig rig = new ShopRig("ItemShopHints");
            public readonly TutorialHintBaseTests.Flags flags = new TutorialHintBaseTests.Flags();
            readonly SceneChangeRequest mFlowBefore = GameApp.Instance.mainController;
            readonly GameObject mFlow = new GameObject("flow");

            public Lesson(params Step[] done)
            {
                var flow = mFlow.AddComponent<RecordingController>();
                flow.currentState = ItemShopTutorialHint.kShopScene;
                GameApp.Instance.mainController = flow;
                GameScreenManager.Instance.InputLocked = false;
                ItemShopScreen screen = rig.screen;
                screen.lockTargetA = ShopRig.Child(screen.gameObject, "Confirm");
                screen.lockTargetC = ShopRig.Child(screen.gameObject, "PageTarget");
                screen.lockTargetD = ShopRig.Child(screen.gameObject, "Close");
                screen.lockTargetE = ShopRig.Child(screen.gameObject, "Sell");
                ShopRig.Child(screen.gameObject, GameLiterals.ItemScreens.TutorialPageButton);
                foreach (Step step in done)
                    TutorialManager.Instance.MarkStepDone(step);
            }

            public T Hint<T>(params string[] arrows) where T : ItemShopTutorialHint
            {
                T hint = flags.Hint<T>(typeof(T).Name);
                foreach (string arrow in arrows)
                {
                    var go = new GameObject(arrow);
                    go.transform.parent = hint.transform;
                    go.SetActive(false);
                    typeof(T).GetField(arrow).SetValue(hint, go);
                }
                return hint;
            }

            public void Frames(int count)
            {
                rig.stage.Frames(count);
            }

            public static void Click(GameObject go)
            {
                go.SendMessage("OnClick", null);
            }

            public static bool Enabled(GameObject go)
            {
                return go.GetComponent<Collider>().enabled;
            }

            public ItemShopCell Cell()
            {
                return rig.Cell(ItemShopCell.kBackpack, 0);
            }

            public void Dispose()
            {
                GameApp.Instance.mainController = mFlowBefore;
                GameScreenManager.Instance.InputLocked = false;
                TarneEngine.Object.DestroyImmediate(mFlow);
                flags.Dispose();
                rig.Dispose();
            }
        }

        static string Arrows(params GameObject[] arrows)
        {
            return string.Join("", Array.ConvertAll(arrows, a => a.activeSelf ? "1" : "0"));
        }

        public static void StepElevenCountsTheConfirmOnlyAfterACellIsPicked()
        {
            using (var lesson = new Lesson())
            {
                var hint = lesson.Hint<ItemShopStep11TutorialHint>("arrowA", "arrowB");
                ItemShopCell cell = lesson.Cell();
                lesson.Frames(2);
                ItemShopScreen shop = lesson.rig.screen;
                Assert.True(hint.isShown && hint.target == shop.lockTargetA && GameScreenManager.Instance.InputLocked && shop.LockA, "shown: input and lock A held");
                Assert.Equal("10", Arrows(hint.arrowA, hint.arrowB), "the first arrow");
                Lesson.Click(hint.target);
                lesson.Frames(1);
                Assert.True(!hint.isDone && !TutorialManager.Instance.IsStepDone(Step.ItemShop11), "the confirm before a cell does nothing");
                shop.SelectCell(cell);
                lesson.Frames(1);
                Assert.Equal("01", Arrows(hint.arrowA, hint.arrowB), "a cell picked: the second arrow");
                Lesson.Click(hint.target);
                lesson.Frames(1);
                Assert.True(hint.isDone && TutorialManager.Instance.IsStepDone(Step.ItemShop11), "now it completes");
                Assert.True(!GameScreenManager.Instance.InputLocked && !shop.LockA && Lesson.Enabled(shop.shopTab), "locks given back");
                Assert.True(!Lesson.Enabled(shop.mainTab), "but the main tab, whose tap leads nowhere on the main page");
            }
        }

        public static void StepTwelvePointsAtTheRefreshButtonUnderLockB()
        {
            using (var lesson = new Lesson(Step.ItemShop11))
            {
                ItemShopScreen shop = lesson.rig.screen;
                var hint = lesson.Hint<ItemShopStep12TutorialHint>("arrowA", "arrowB");
                lesson.Frames(2);
                Assert.True(hint.isShown && hint.target == shop.refreshButtonObject && shop.LockB, "shown at the refresh button, lock B held");
                Assert.Equal("10", Arrows(hint.arrowA, hint.arrowB), "the first arrow");
                Lesson.Click(hint.target);
                lesson.Frames(1);
                Assert.True(hint.isDone && TutorialManager.Instance.IsStepDone(Step.ItemShop12), "any press completes it");
                Assert.True(!shop.LockB && !GameScreenManager.Instance.InputLocked, "lock B and the input given back");
            }
        }

        public static void StepFourteenPointsAtTheCloseButtonOnce()
        {
            using (var lesson = new Lesson(Step.ItemShop11, Step.ItemShop12, Step.ItemShop13))
            {
                var hint = lesson.Hint<ItemShopStep14TutorialHint>("arrowA", "arrowB");
                ItemShopScreen shop = lesson.rig.screen;
                shop.state = 0;
                lesson.Frames(3);
                Assert.Equal("10", Arrows(hint.arrowA, hint.arrowB), "off page 1: the way there");
                GameObject pageButton = shop.transform.Find(GameLiterals.ItemScreens.TutorialPageButton).gameObject;
                Assert.True(Lesson.Enabled(pageButton) && !Lesson.Enabled(shop.mainTab), "only the page button takes touches");
                shop.state = ItemShopPageOneTutorialHint.kPage;
                lesson.Frames(1);
                Assert.Equal("01", Arrows(hint.arrowA, hint.arrowB), "on page 1: the close arrow");
                Assert.True(shop.LockC && !Lesson.Enabled(shop.lockTargetC) && Lesson.Enabled(shop.lockTargetD), "lock C, the close button alone");
                shop.SetLockC(false);
                lesson.Frames(3);
                Assert.True(!shop.LockC, "while the arrow stays, nothing is locked again");
                Lesson.Click(hint.target);
                lesson.Frames(1);
                Assert.True(hint.isDone && hint.target == shop.lockTargetD && !GameScreenManager.Instance.InputLocked, "closed: done");
            }
        }

        public static void StepFifteensSecondStageStartsOnce()
        {
            using (var lesson = new Lesson(Step.ItemShop11, Step.ItemShop12, Step.ItemShop13, Step.ItemShop14))
            {
                var hint = lesson.Hint<ItemShopStep15TutorialHint>("arrowA", "arrowB", "arrowC");
                ItemShopScreen shop = lesson.rig.screen;
                ItemShopCell cell = lesson.Cell();
                shop.state = 0;
                lesson.Frames(3);
                Assert.True(Arrows(hint.arrowA, hint.arrowB, hint.arrowC) == "100" && Lesson.Enabled(shop.shopTab) && !Lesson.Enabled(shop.mainTab), "to the shop tab");
                shop.state = ItemShopStep15TutorialHint.kPage;
                lesson.Frames(1);
                Assert.True(hint.secondStageStarted && Arrows(hint.arrowA, hint.arrowB, hint.arrowC) == "010" && shop.LockD, "the second stage");
                shop.state = 0;
                lesson.Frames(1);
                Assert.Equal("110", Arrows(hint.arrowA, hint.arrowB, hint.arrowC), "left: the tab arrow back, the others kept");
                shop.state = ItemShopStep15TutorialHint.kPage;
                lesson.Frames(1);
                Assert.Equal("110", Arrows(hint.arrowA, hint.arrowB, hint.arrowC), "back: the stage does not restart");
                Lesson.Click(hint.target);
                lesson.Frames(1);
                Assert.True(!hint.isDone, "the target before a cell does nothing");
                shop.SelectCell(cell);
                lesson.Frames(1);
                Assert.Equal("101", Arrows(hint.arrowA, hint.arrowB, hint.arrowC), "a cell: the last arrow");
                Lesson.Click(hint.target);
                lesson.Frames(1);
                Assert.True(hint.isDone && !shop.LockD && !GameScreenManager.Instance.InputLocked, "done, lock D given back");
            }
        }

        // Step sixteen: to the main tab from page 4, to the page from anywhere else, then the page's
        // stage under lock E: the cell arrow once a cell is picked, and the confirm completes it.
        public static void StepSixteenLeadsToItsPageThenToACell()
        {
            using (var lesson = new Lesson(Step.ItemShop11, Step.ItemShop12, Step.ItemShop13, Step.ItemShop14, Step.ItemShop15))
            {
                var hint = lesson.Hint<ItemShopStep16TutorialHint>("arrowA", "arrowB", "arrowC", "arrowD");
                ItemShopScreen shop = lesson.rig.screen;
                ItemShopCell cell = lesson.Cell();
                shop.state = ItemShopStep16TutorialHint.kTabPage;
                lesson.Frames(3);
                Assert.True(hint.isShown && Arrows(hint.arrowA, hint.arrowB, hint.arrowC, hint.arrowD) == "1000" && Lesson.Enabled(shop.mainTab),
                            "on page 4: to the main tab");
                shop.state = 0;
                lesson.Frames(1);
                Assert.Equal("0100", Arrows(hint.arrowA, hint.arrowB, hint.arrowC, hint.arrowD), "elsewhere: to the page");
                shop.state = ItemShopStep16TutorialHint.kPage;
                lesson.Frames(1);
                Assert.True(hint.thirdStageStarted && Arrows(hint.arrowA, hint.arrowB, hint.arrowC, hint.arrowD) == "0010" && shop.LockE,
                            "on its page: the stage under lock E");
                Lesson.Click(hint.target);
                lesson.Frames(1);
                Assert.True(!hint.isDone, "the confirm before a cell does nothing");
                shop.SelectCell(cell);
                lesson.Frames(1);
                Assert.Equal("0001", Arrows(hint.arrowA, hint.arrowB, hint.arrowC, hint.arrowD), "a cell: the last arrow");
                Lesson.Click(hint.target);
                lesson.Frames(1);
                Assert.True(hint.isDone && TutorialManager.Instance.IsStepDone(Step.ItemShop16) && !shop.LockE, "done, lock E given back");
            }
        }

        public static void AShopHintDestroyedWhileShownGivesItsLocksBack()
        {
            using (var lesson = new Lesson())
            {
                var hint = lesson.Hint<ItemShopStep11TutorialHint>("arrowA", "arrowB");
                lesson.Frames(2);
                Assert.True(hint.isShown && GameScreenManager.Instance.InputLocked && lesson.rig.screen.LockA, "shown and locked");
                TarneEngine.Object.DestroyImmediate(hint.gameObject);
                Assert.True(!GameScreenManager.Instance.InputLocked && !lesson.rig.screen.LockA, "destroyed: the locks go with it");
                Assert.True(!TutorialManager.Instance.IsStepDone(Step.ItemShop11), "the step stays open");
            }
        }
    }
}
