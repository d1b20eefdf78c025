using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // An item icon with a count beside it, made to blink by whoever drives it.
    public class BlinkingCounterIcon : MonoBehaviour
    {
        public UiLabel countLabel;
        public UiSprite icon;
        [SerializeField] string mSpriteName;
        [SerializeField] int mCount;
        public bool visiblePhase;

        public string spriteName
        {
            get { return mSpriteName; }
            set { mSpriteName = value; RefreshIcon(); }
        }

        public int count
        {
            set
            {
                if (mCount == value && countLabel != null && countLabel.text.Length != 0)
                    return;
                mCount = value;
                RefreshCount();
            }
        }

        public int Count { get { return mCount; } }

        // Its icons are item icons: the items' atlas, when the content has it.
        void Start()
        {
            var carrier = ItemIcons.LoadAtlas() as GameObject;
            UiAtlas atlas = carrier != null ? carrier.GetComponent<UiAtlas>() : null;
            if (icon != null && atlas != null)
                icon.atlas = atlas;
            visiblePhase = true;
        }

        public void RefreshIcon()
        {
            if (icon != null && !string.IsNullOrEmpty(mSpriteName))
                icon.spriteName = mSpriteName;
        }

        public void RefreshCount()
        {
            if (countLabel != null)
                countLabel.text = mCount.ToString();
        }

        public void ToggleBlink()
        {
            if (icon != null)
                icon.alpha = visiblePhase ? 1f : 0f;
            visiblePhase = !visiblePhase;
        }
    }
}
