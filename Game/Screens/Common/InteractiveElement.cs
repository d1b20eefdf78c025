using System;
using TarneEngine;

namespace TarneGame
{
    // The base of every screen, panel and dialog that opens over the play view: opening registers
    // it with GameScreenManager, enters the modal state and asks for the decorations of its bits;
    // destroyed after a close request (or with auto-close) it tears them down again. Its real-time
    // clock hands out whole milliseconds so that its animations run while the game is paused.
    public class InteractiveElement : TouchHandlerBase, IClosableElement
    {
        public const byte StatusBarBit = 1;
        public const byte CloseButtonBit = 2;
        public const byte ExtraPanelBit = 4;
        public const byte SavesBit = 8;

        public bool ClosePending;
        public float RealTimeLast;
        float mRealTimeDelta;
        public float RealTimeCarry;
        public bool RealTimeStarted;
        public bool AutoClose;
        public byte DecorationFlags = StatusBarBit | CloseButtonBit;

        public float RealTimeDelta { get { return mRealTimeDelta; } }

        public virtual void RequestClose()
        {
            ClosePending = true;
        }

        // The destroy step; subclasses release their own objects after calling it.
        protected virtual void CloseIfPending()
        {
            if (ClosePending || AutoClose)
                CloseNow();
        }

        void OnDestroy()
        {
            CloseIfPending();
        }

        protected virtual void StartRealTime()
        {
            RealTimeStarted = true;
            mRealTimeDelta = 0f;
            RealTimeLast = Time.realtimeSinceStartup;
        }

        protected virtual void OnEnable()
        {
            StartRealTime();
        }

        public virtual bool PausesGame()
        {
            return true;
        }

        public virtual byte GetDecorationFlags()
        {
            return DecorationFlags;
        }

        // The start step; subclasses set up their widgets and call it.
        protected virtual void Open()
        {
            GameScreenManager screens = GameScreenManager.Instance;
            screens.ClearElements();
            screens.AddElement(this);
            ApplyOpenState(GetDecorationFlags());
            AssetUnloader.AddRequests(1);
        }

        void Start()
        {
            Open();
        }

        public void ApplyOpenState(byte flags)
        {
            GameScreenManager screens = GameScreenManager.Instance;
            screens.EnterModal(PausesGame());
            if ((flags & StatusBarBit) != 0)
                screens.EnsureStatusBar();
            if ((flags & CloseButtonBit) != 0)
                screens.EnsureCloseButton();
            if ((flags & ExtraPanelBit) != 0)
                screens.EnsureExtraPanel();
        }

        // An element forgotten by a later opening (out of the list while another is in it) only
        // unregisters: the decorations and the modal state belong to the open one. So does the
        // modal state a talk opened from the element holds by then (the dialog's Talk), which
        // would otherwise bring the HUD back over the talk.
        public void CloseNow()
        {
            GameScreenManager screens = GameScreenManager.Instance;
            bool forgotten = screens.Elements.Count > 0 && !screens.Elements.Contains(this);
            if (!forgotten)
            {
                screens.DestroyStatusBar();
                screens.DestroyExtraPanel();
                screens.DestroyCloseButton();
                if (!NpcTalkScreen.HoldsModal)
                    screens.LeaveModal();
            }
            screens.RemoveElement(this);
            AssetUnloader.UnloadIfDue();
        }

        public float TickRealTime()
        {
            return TickRealTimeAt(Time.realtimeSinceStartup);
        }

        // The step at a reading of the real clock: whole milliseconds, the rest carried; a clock
        // going back adds nothing.
        public float TickRealTimeAt(float now)
        {
            if (!RealTimeStarted)
            {
                RealTimeStarted = true;
                RealTimeLast = now;
                mRealTimeDelta = 0f;
                return 0f;
            }
            RealTimeCarry += Math.Max(0f, now - RealTimeLast);
            mRealTimeDelta = 0.001f * (float)Math.Round(RealTimeCarry * 1000f);
            RealTimeCarry -= mRealTimeDelta;
            RealTimeLast = now;
            return mRealTimeDelta;
        }

        public void SetAutoClose(bool value)
        {
            AutoClose = value;
        }
    }
}
