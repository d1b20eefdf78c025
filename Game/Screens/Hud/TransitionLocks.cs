using TarneEngine;

namespace TarneGame
{
    // What a transition adds to the screen while it runs: every HUD control locked, the main
    // camera's touch blocker on. Release takes back only what Take added, so the locks the tutorial
    // set before stay and a blocker that was already on stays on.
    public sealed class TransitionLocks
    {
        readonly System.Collections.Generic.List<int> mAdded = new System.Collections.Generic.List<int>();
        HudControlPanel mPanel;
        Collider mBlocker;
        bool mHeld;

        public bool IsHeld { get { return mHeld; } }

        public void Take(bool blockTouches)
        {
            if (mHeld)
                return;
            mHeld = true;
            mAdded.Clear();
            GameHudRoot root = GameHudRoot.Instance;
            mPanel = root != null ? root.ControlPanel : null;
            if (mPanel != null)
            {
                // Every control locked, as LockAll does, without a second entry for a lock
                // already there.
                for (int control = 0; control < HudControlPanel.kLockable; ++control)
                    if (!mPanel.LockedControls.Contains(control))
                    {
                        mAdded.Add(control);
                        mPanel.LockedControls.Add(control);
                    }
            }
            mBlocker = null;
            if (blockTouches)
            {
                Collider blocker = FindBlocker();
                if (blocker != null && !blocker.enabled)
                {
                    blocker.enabled = true;
                    mBlocker = blocker;
                }
            }
        }

        public void Release()
        {
            if (!mHeld)
                return;
            mHeld = false;
            if (mPanel != null)
                foreach (int control in mAdded)
                    mPanel.LockedControls.Remove(control);
            mAdded.Clear();
            mPanel = null;
            if (mBlocker != null)
                mBlocker.enabled = false;
            mBlocker = null;
        }

        // The collider of the main camera's touch-blocker child; null without either.
        public static Collider FindBlocker()
        {
            Camera main = Camera.main;
            Transform blocker = main != null ? main.transform.Find(GameLiterals.InputBlocker) : null;
            return blocker != null ? blocker.GetComponent<Collider>() : null;
        }
    }
}
