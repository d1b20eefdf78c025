using System.Collections.Generic;
using System.Globalization;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Raises one kind's capacity by a bundle per paid step: steps 0-4 cost the balance, 5-9
    // Mithril. A purchase plays a stamp and a pulse; the pulse always starts from the resting
    // scale, so quick purchases never grow the child past 1.5 times.
    public class CapacityUpgradePanel : MonoBehaviour, IMessageBoxHandler
    {
        public List<UiWidget> levelPips = new List<UiWidget>();
        public UiLabel stepLabel;
        public UiLabel priceLabel;
        public UiSprite currencyIcon;
        // Required: its parent holds the pulsing child and the kind's stock label.
        public UiWidget effectSource;
        public int kind = 1;
        public Vector3 savedScale = Vector3.zero;

        public static int[] UpgradePrices { get { return GameLiterals.ItemScreens.UpgradePrices; } }

        const int kPremiumFrom = 5;
        const byte kNoticeBox = 2;
        const float kEffectSeconds = 1.5f;
        const float kPulseGrowth = 1.5f;

        static PlayerData Player { get { return GameApp.Instance.playerData; } }

        Transform PulseChild
        {
            get
            {
                Transform parent = effectSource == null ? null : effectSource.transform.parent;
                return parent == null ? null : parent.Find(GameLiterals.ItemScreens.PulseChild);
            }
        }

        void Awake()
        {
            Transform pulse = PulseChild;
            if (pulse != null)
                savedScale = pulse.localScale;
        }

        void Start()
        {
            Refresh();
        }

        int Step { get { return Player.GetUpgradeCount(kind); } }

        static int Funds(int step)
        {
            return step < kPremiumFrom ? Player.GetGold() : GameApp.Instance.profile.GetValue();
        }

        public void Refresh()
        {
            int s = Step;
            for (int i = 0; i < levelPips.Count; ++i)
                if (levelPips[i] != null)
                    levelPips[i].gameObject.SetActive(i < s);
            if (stepLabel != null)
                stepLabel.text = GameLiterals.ItemScreens.StepPrefix + Player.GetPackSize(kind).ToString(CultureInfo.InvariantCulture);
            if (priceLabel != null)
            {
                if (s >= Player.GetUpgradeLimit(kind) || s >= UpgradePrices.Length)
                    priceLabel.text = LocalizationManager.Instance.GetText(GameLiterals.ItemScreens.MaximumNotice);
                else
                {
                    int p = UpgradePrices[s];
                    priceLabel.text = p > Funds(s) ? KindStock.Unaffordable(p) : p.ToString(CultureInfo.InvariantCulture);
                }
            }
            if (currencyIcon != null)
            {
                currencyIcon.SetSpriteName(s < kPremiumFrom ? GameLiterals.ItemScreens.BalanceIcon : GameLiterals.ItemScreens.MithrilIcon);
                currencyIcon.MakePixelPerfect();
            }
        }

        void OnClick()
        {
            int s = Step;
            if (s >= Player.GetUpgradeLimit(kind) || s >= UpgradePrices.Length)
                return;
            bool premium = s >= kPremiumFrom;
            int price = UpgradePrices[s];
            bool paid = premium ? GameApp.Instance.profile.TrySpend(price) : Player.TrySpendGold(price);
            if (!paid)
            {
                if (MessageBox.Instance != null)
                {
                    string key = premium ? GameLiterals.ItemScreens.MithrilShort : GameLiterals.ItemScreens.BalanceShort;
                    MessageBox.Instance.Show(this, LocalizationManager.Instance.GetText(key), kNoticeBox,
                                             premium ? MessageId.NotEnoughPremium : MessageId.NotEnoughGold);
                }
                return;
            }
            if (!premium)
                Player.statList.AddTo(kind + 25, 1);
            PauseStockLabel();
            Player.UpgradeKind(kind, Player.GetPackSize(kind));
            Refresh();
            PlayUpgradeEffect(GameLiterals.ItemScreens.FinishMethod);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (value != 0 || panel == null || MessageBox.Instance == null)
                return;
            if (panel.MessageId == MessageId.NotEnoughPremium)
            {
                MessageBox.Instance.Hide();
                ShopOpener.OpenTab(0);
            }
            else if (panel.MessageId == MessageId.NotEnoughGold)
            {
                MessageBox.Instance.Hide();
                ShopOpener.OpenTab(1);
            }
        }

        KindStockLabel StockLabel
        {
            get
            {
                Transform parent = effectSource == null ? null : effectSource.transform.parent;
                return parent == null ? null : parent.GetComponentInChildren<KindStockLabel>();
            }
        }

        public void PauseStockLabel()
        {
            KindStockLabel label = StockLabel;
            if (label != null)
                label.SetAutoRefresh(false);
        }

        public void ResumeStockLabel()
        {
            KindStockLabel label = StockLabel;
            if (label != null)
                label.SetAutoRefresh(true);
        }

        void PlayUpgradeEffect(string finishMethod)
        {
            if (effectSource == null)
                return;
            Transform source = effectSource.transform;
            // Placed before it wakes, so that it joins the screen's panel.
            GameObject stamp = TemplateCopy.Asleep(effectSource.gameObject);
            stamp.transform.parent = source.parent;
            stamp.transform.position = source.position;
            stamp.transform.localScale = source.localScale * 7f;
            stamp.SetActive(effectSource.gameObject.activeSelf);
            UiTweenAlpha.Begin(stamp, kEffectSeconds, 0f);
            UiTweenScale shrink = stamp.GetComponent<UiTweenScale>();
            if (shrink != null)
            {
                shrink.animationCurve.AddKey(0.15f, 0.5f);
                shrink.from = stamp.transform.localScale;
                shrink.to = source.localScale;
                shrink.eventReceiver = gameObject;
                shrink.callWhenFinished = finishMethod;
                shrink.Reset();
                shrink.Play(true);
            }
            else
                ResumeStockLabel();
            Transform pulse = PulseChild;
            if (pulse == null)
                return;
            pulse.localScale = savedScale;
            UiTweenScale swell = UiTweenScale.Begin(pulse.gameObject, kEffectSeconds / 2f, savedScale * kPulseGrowth);
            swell.style = UiTween.Style.Once;
            swell.delay = kEffectSeconds / 1.5f;
            swell.animationCurve = new AnimationCurve(new Keyframe(0f, 0f), new Keyframe(0.5f, 1f), new Keyframe(1f, 0f));
            swell.from = savedScale;
        }
    }
}
