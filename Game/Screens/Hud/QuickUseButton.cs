using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // One of the two quick-use buttons: its item's icon, a fill that empties with the cooldown and
    // comes back, and a flash when the item is ready again. Hidden while its slot holds nothing.
    public class QuickUseButton : MonoBehaviour
    {
        public GameObject buttonRoot;
        public UiSprite icon;
        public UiSprite cooldown;
        public TweenPlayer readyFlash;
        [System.NonSerialized] public QuickUseSlot slot;
        // 0 the HUD state's first quick slot, otherwise the second.
        public int slotIndex;
        public GameObject unused;
        public bool cooling;

        void Start()
        {
            slot = slotIndex == 0 ? UserStateHUD.Instance.QuickSlotA : UserStateHUD.Instance.QuickSlotB;
        }

        void OnLevelEnded()
        {
            Hide();
        }

        void OnHudHidden()
        {
            Hide();
        }

        void Hide()
        {
            if (buttonRoot != null)
                buttonRoot.SetActiveRecursively(false);
        }

        void Update()
        {
            Refresh();
        }

        public void Refresh()
        {
            if (slot == null || buttonRoot == null)
                return;
            if (!slot.HasEntry())
            {
                if (buttonRoot.activeSelf)
                    Hide();
                return;
            }
            if (!buttonRoot.activeSelf)
            {
                buttonRoot.SetActiveRecursively(true);
                string name = slot.GetIconName();
                foreach (UiSprite sprite in new[] { icon, cooldown })
                    if (sprite != null)
                    {
                        sprite.spriteName = name;
                        sprite.MakePixelPerfect();
                    }
                SetFill(1f);
            }
            float ratio = slot.GetCooldownRatio();
            if (cooling)
            {
                SetFill(1f - ratio);
                if (ratio <= 0f)
                {
                    if (readyFlash != null)
                        readyFlash.PlayForward();
                    cooling = false;
                }
            }
            else if (ratio > 0f)
            {
                cooling = true;
                SetFill(0f);
            }
            else if (cooldown != null && cooldown.fillAmount < 1f)
                SetFill(1f);
        }

        void SetFill(float amount)
        {
            if (cooldown != null)
                cooldown.fillAmount = amount;
        }
    }
}
