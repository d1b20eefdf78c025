using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // One tier of a tiered machine on the lottery screen: its level text, a bar eased towards the
    // progress in the level, and an icon that blinks while the tier is at its top level.
    public class LotteryTierWidget : MonoBehaviour
    {
        // The bar covers the rest of the way in 200 ms; one that has run up to this restarts empty.
        const double kEaseMs = 200.0;
        const float kWrapFill = 0.98f;
        const int kBlinkMs = 200;

        public UiSprite icon;
        public UiLabel levelLabel;
        public UiSprite progressBar;
        [NonSerialized] public TieredLotteryMachine machine;
        public int tier;
        public string firstIconName = GameLiterals.Lottery.TierIconOn;
        public string secondIconName = GameLiterals.Lottery.TierIconOff;

        DateTime lastFrameTime;
        // The level text shown: made again only when the level or its maximum changes.
        int mShownLevel = -1;
        int mShownMax = -1;
        TieredLotteryMachine mShownMachine;
        DateTime lastBlinkTime;
        // The widget's touch area, on only while its tier is full: a tap claims nothing before,
        // so until its icon blinks the widget is no button.
        Collider mTapArea;

        void Start()
        {
            lastFrameTime = lastBlinkTime = LotteryClock.Now();
            if (progressBar != null)
                progressBar.SetFillAmount(0f);
            UpdateTapArea();
        }

        public void SetMachine(TieredLotteryMachine m)
        {
            machine = m;
            UpdateTapArea();
        }

        void UpdateTapArea()
        {
            if (mTapArea == null)
                mTapArea = GetComponent<Collider>();
            bool claimable = machine != null && machine.IsTierFull(tier);
            if (mTapArea != null && mTapArea.enabled != claimable)
                mTapArea.enabled = claimable;
        }

        // Only the milliseconds beyond whole seconds count: a frame of 1.05 s moves the bar as one
        // of 50 ms.
        void Update()
        {
            if (machine == null)
                return;
            UpdateTapArea();
            DateTime now = LotteryClock.Now();
            int dt = (now - lastFrameTime).Milliseconds;
            lastFrameTime = now;
            float target = machine.LevelProgress(tier);
            if (progressBar != null)
            {
                float cur = progressBar.fillAmount;
                if (target >= cur)
                    progressBar.SetFillAmount((float)(cur + (target - cur) * dt / kEaseMs));
                else
                {
                    // A level gained: the bar runs up to full, then starts again from empty.
                    progressBar.SetFillAmount((float)(cur + (1f - cur) * dt / kEaseMs));
                    if (progressBar.fillAmount >= kWrapFill)
                        progressBar.SetFillAmount(0f);
                }
            }
            int level = machine.TierLevel[tier], max = machine.MaxTierLevel[tier];
            if (levelLabel != null && (level != mShownLevel || max != mShownMax || machine != mShownMachine))
            {
                levelLabel.text = machine.LevelText(tier);
                mShownLevel = level;
                mShownMax = max;
                mShownMachine = machine;
            }
            if (icon == null)
                return;
            if (machine.IsTierFull(tier))
            {
                if ((now - lastBlinkTime).Milliseconds > kBlinkMs)
                {
                    lastBlinkTime = now;
                    SetIcon(icon.spriteName == firstIconName ? secondIconName : firstIconName);
                }
            }
            else if (icon.spriteName != secondIconName)
                SetIcon(secondIconName);
        }

        void SetIcon(string spriteName)
        {
            icon.SetSpriteName(spriteName);
            icon.MakePixelPerfect();
        }
    }
}
