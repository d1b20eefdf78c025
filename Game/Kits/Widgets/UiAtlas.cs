using System;
using Object = TarneEngine.Object;
using System.Collections.Generic;
using TarneEngine;

namespace TarneKits.Widgets
{
    // One texture page of sprites and the material that draws it. A replacement atlas takes its
    // place for every widget that uses it.
    public class UiAtlas : MonoBehaviour
    {
        [Serializable]
        public class Sprite
        {
            public string name = "";
            // In the page's pixels, origin top-left: the whole sprite, and the part inside its 9-slice
            // border.
            public Rect outer = new Rect(0, 0, 1, 1);
            public Rect inner = new Rect(0, 0, 1, 1);
            public float paddingLeft;
            public float paddingRight;
            public float paddingTop;
            public float paddingBottom;

            public bool hasBorder { get { return outer != inner; } }
        }

        [SerializeField] Material mMaterial;
        [SerializeField] List<Sprite> sprites = new List<Sprite>();
        [SerializeField] UiAtlas mReplacement;

        readonly HashSet<string> mReportedMissing = new HashSet<string>();

        public Material material
        {
            get { return mReplacement != null ? mReplacement.material : mMaterial; }
            set
            {
                if (mReplacement != null)
                    mReplacement.material = value;
                else if (mMaterial != value)
                {
                    mMaterial = value;
                    MarkAsChanged();
                }
            }
        }

        public List<Sprite> spriteList
        {
            get { return mReplacement != null ? mReplacement.spriteList : sprites; }
            set
            {
                if (mReplacement != null)
                    mReplacement.spriteList = value;
                else
                    sprites = value;
            }
        }

        public Texture texture { get { Material mat = material; return mat != null ? mat.mainTexture : null; } }

        // Refused (and logged) when it would make a loop of replacements.
        public UiAtlas replacement
        {
            get { return mReplacement; }
            set
            {
                if (WidgetTools.ChainReaches(value, this, item => item.mReplacement))
                {
                    Debug.LogError("UiAtlas " + name + ": replacement " + value.name + " would make a loop; kept " +
                                   (mReplacement != null ? mReplacement.name : "none"));
                    return;
                }
                if (mReplacement == value)
                    return;
                mReplacement = value;
                MarkAsChanged();
            }
        }

        // The sprite of that name; an unknown one is logged once and draws nothing.
        public Sprite GetSprite(string spriteName)
        {
            if (mReplacement != null)
                return mReplacement.GetSprite(spriteName);
            if (string.IsNullOrEmpty(spriteName))
                return null;
            for (int i = 0, count = sprites.Count; i < count; ++i)
            {
                Sprite sprite = sprites[i];
                if (sprite != null && sprite.name == spriteName)
                    return sprite;
            }
            if (mReportedMissing.Add(spriteName))
                Debug.LogWarning("UiAtlas " + name + " has no sprite \"" + spriteName + "\"");
            return null;
        }

        // Every sprite that draws from this atlas (directly or through replacements) regenerates.
        public void MarkAsChanged()
        {
            foreach (Object found in Object.FindObjectsOfType(typeof(UiSprite)))
            {
                var sprite = found as UiSprite;
                if (sprite != null && References(sprite.atlas, this))
                    sprite.MarkAsChanged();
            }
        }

        internal static bool References(UiAtlas atlas, UiAtlas target)
        {
            for (int guard = 0; atlas != null && guard < 64; atlas = atlas.mReplacement, ++guard)
                if (atlas == target)
                    return true;
            return false;
        }
    }
}
