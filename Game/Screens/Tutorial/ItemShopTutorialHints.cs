using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The item shop lesson, steps 11 to 16: each shows once the step before is done and the shop's
    // scene is up, locks the screens' input and the shop's colliders to the one thing to touch,
    // points at it with its arrows, and is done when its target is clicked at the right moment.
    public abstract class ItemShopTutorialHint : TutorialHint
    {
        public const int kShopScene = 28;

        public GameObject arrowA;
        public GameObject arrowB;
        public GameObject target;

        protected static ItemShopScreen Shop { get { return ItemShopScreen.Instance; } }

        protected override bool ShouldShow()
        {
            int step = (byte)GetTutorialType();
            if (step > (int)TutorialManager.TutorialType.ItemShop11 && !IsTutorialDone((TutorialManager.TutorialType)(step - 1)))
                return false;
            SceneChangeRequest flow = GameApp.Instance.mainController;
            return !IsTutorialDone(GetTutorialType()) && flow != null && flow.Current == kShopScene && Shop != null;
        }

        // The shop's object this step waits for.
        protected abstract GameObject TargetOf(ItemShopScreen shop);
        // Whether a click on the target now completes the step.
        protected abstract bool ClickCounts();
        protected abstract void ShowArrows();
        protected virtual void ReleaseShopLocks(ItemShopScreen shop)
        {
        }

        protected override void OnShown()
        {
            GameScreenManager.Instance.InputLocked = true;
            ShowArrows();
            target = TargetOf(Shop);
            if (target != null)
                UiEventListener.Get(target).onClick += OnTargetClicked;
        }

        protected override void ReleaseLocks()
        {
            GameScreenManager.Instance.InputLocked = false;
            if (Shop != null)
                ReleaseShopLocks(Shop);
        }

        void OnTargetClicked(GameObject clicked)
        {
            if (clicked == target && ClickCounts())
                completeRequested = true;
        }

        protected static void Show(GameObject arrow, bool on)
        {
            if (arrow == null || arrow.activeSelf == on)
                return;
            arrow.SetActive(on);
        }

        protected static bool IsOn(GameObject arrow)
        {
            return arrow != null && arrow.activeSelf;
        }

        protected static bool CellSelected()
        {
            return Shop != null && Shop.selectedCell != null;
        }
    }

    // Pick an item, then the confirm button.
    public class ItemShopStep11TutorialHint : ItemShopTutorialHint
    {
        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.ItemShop11; }
        protected override GameObject TargetOf(ItemShopScreen shop) { return shop.lockTargetA; }
        protected override bool ClickCounts() { return IsOn(arrowB); }

        protected override void ShowArrows()
        {
            Show(arrowA, true);
            Show(arrowB, false);
            Shop.SetLockA(true);
        }

        protected override void UpdateShown()
        {
            if (IsOn(arrowA) && CellSelected())
            {
                Show(arrowA, false);
                Show(arrowB, true);
            }
        }

        protected override void ReleaseShopLocks(ItemShopScreen shop) { shop.SetLockA(false); }
    }

    // The refresh button.
    public class ItemShopStep12TutorialHint : ItemShopTutorialHint
    {
        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.ItemShop12; }
        protected override GameObject TargetOf(ItemShopScreen shop) { return shop.refreshButtonObject; }
        protected override bool ClickCounts() { return true; }

        protected override void ShowArrows()
        {
            Show(arrowA, true);
            Show(arrowB, false);
            Shop.SetLockB(true);
        }

        protected override void ReleaseShopLocks(ItemShopScreen shop) { shop.SetLockB(false); }
    }

    // Steps 13 and 14: to page 1 by the named children, then the page's own target.
    public abstract class ItemShopPageOneTutorialHint : ItemShopTutorialHint
    {
        public const int kPage = 1;

        protected override bool ClickCounts() { return true; }

        protected override void UpdateShown()
        {
            ItemShopScreen shop = Shop;
            if (shop == null)
                return;
            if (shop.state != kPage)
            {
                if (!IsOn(arrowA))
                {
                    Show(arrowA, true);
                    shop.LockAllColliders(true);
                    shop.EnableNamedChildColliders();
                }
            }
            else if (!IsOn(arrowB) && OnPage(shop))
            {
                Show(arrowA, false);
                Show(arrowB, true);
                shop.SetLockC(true);
                LockedOnPage(shop);
            }
        }

        protected virtual bool OnPage(ItemShopScreen shop) { return true; }
        protected virtual void LockedOnPage(ItemShopScreen shop) { }
    }

    public class ItemShopStep13TutorialHint : ItemShopPageOneTutorialHint
    {
        public GameObject arrowC;

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.ItemShop13; }
        protected override GameObject TargetOf(ItemShopScreen shop) { return shop.lockTargetC; }

        protected override void ShowArrows()
        {
            Show(arrowA, false);
            Show(arrowB, false);
            Show(arrowC, false);
        }

        // The page's arrow waits for a message box to go.
        protected override bool OnPage(ItemShopScreen shop) { return MessageBox.Instance == null || !MessageBox.Instance.Exists(); }
    }

    public class ItemShopStep14TutorialHint : ItemShopPageOneTutorialHint
    {
        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.ItemShop14; }
        protected override GameObject TargetOf(ItemShopScreen shop) { return shop.lockTargetD; }

        protected override void ShowArrows()
        {
            Show(arrowA, false);
            Show(arrowB, false);
        }

        protected override void LockedOnPage(ItemShopScreen shop) { shop.LockForCloseButton(); }
        protected override void ReleaseShopLocks(ItemShopScreen shop) { shop.SetLockC(false); }
    }

    // Steps 15 and 16: to a page by a tab, then a cell, then the target; the page's stage starts
    // once however often the page is left and come back to.
    public abstract class ItemShopStagedTutorialHint : ItemShopTutorialHint
    {
        public GameObject arrowC;
        protected bool stageStarted;

        protected override void ShowArrows()
        {
            stageStarted = false;
            Show(arrowA, false);
            Show(arrowB, false);
            Show(arrowC, false);
        }

        // The page's stage: its first frame locks to the cells; later frames move the pointed
        // arrow on once a cell is picked.
        protected void StagePage(ItemShopScreen shop, GameObject before, GameObject pageArrow, GameObject cellArrow)
        {
            if (!stageStarted)
            {
                stageStarted = true;
                Show(before, false);
                Show(pageArrow, true);
                LockPage(shop, true);
            }
            else if (IsOn(pageArrow) && CellSelected())
            {
                Show(pageArrow, false);
                Show(cellArrow, true);
            }
        }

        protected abstract void LockPage(ItemShopScreen shop, bool locked);
        protected override void ReleaseShopLocks(ItemShopScreen shop) { LockPage(shop, false); }
    }

    public class ItemShopStep15TutorialHint : ItemShopStagedTutorialHint
    {
        public const int kPage = 4;

        public bool secondStageStarted { get { return stageStarted; } }

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.ItemShop15; }
        protected override GameObject TargetOf(ItemShopScreen shop) { return shop.lockTargetE; }
        protected override bool ClickCounts() { return IsOn(arrowC); }
        protected override void LockPage(ItemShopScreen shop, bool locked) { shop.SetLockD(locked); }

        protected override void UpdateShown()
        {
            ItemShopScreen shop = Shop;
            if (shop == null)
                return;
            if (shop.state != kPage)
            {
                if (!IsOn(arrowA))
                {
                    Show(arrowA, true);
                    shop.LockAllColliders(true);
                    shop.EnableShopTabCollider();
                }
            }
            else
                StagePage(shop, arrowA, arrowB, arrowC);
        }
    }

    public class ItemShopStep16TutorialHint : ItemShopStagedTutorialHint
    {
        public const int kTabPage = 4;
        public const int kPage = 3;

        public GameObject arrowD;

        public bool thirdStageStarted { get { return stageStarted; } }

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.ItemShop16; }
        protected override GameObject TargetOf(ItemShopScreen shop) { return shop.lockTargetA; }
        protected override bool ClickCounts() { return IsOn(arrowD); }
        protected override void LockPage(ItemShopScreen shop, bool locked) { shop.SetLockE(locked); }

        protected override void ShowArrows()
        {
            base.ShowArrows();
            Show(arrowD, false);
        }

        protected override void UpdateShown()
        {
            ItemShopScreen shop = Shop;
            if (shop == null)
                return;
            if (shop.state == kTabPage)
            {
                if (!IsOn(arrowA))
                {
                    Show(arrowA, true);
                    shop.LockAllColliders(true);
                    shop.EnableMainTabCollider();
                }
            }
            else if (shop.state != kPage)
            {
                if (!IsOn(arrowB))
                {
                    Show(arrowB, true);
                    Show(arrowA, false);
                    shop.LockAllColliders(true);
                    shop.EnableMainTabAndNamedChildren();
                }
            }
            else
                StagePage(shop, arrowB, arrowC, arrowD);
        }
    }
}
