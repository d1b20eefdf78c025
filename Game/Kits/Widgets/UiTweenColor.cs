using TarneEngine;

namespace TarneKits.Widgets
{
    // Tints, in this order of preference, its object's widget, its light or its renderer's material.
    public class UiTweenColor : UiTween
    {
        public UiTweenColor()
        {
            checksTarget = true;
        }

        public Color from = Color.white;
        public Color to = Color.white;

        UiWidget mWidget;
        Light mLight;
        Material mMat;
        bool mCached;

        void Cache()
        {
            mCached = true;
            mWidget = GetComponent<UiWidget>();
            if ((object)mWidget != null)
                return;
            mLight = GetComponent<Light>();
            if (mLight != null)
                return;
            Renderer r = GetComponent<Renderer>();
            if (r != null)
                mMat = r.material;
        }

        // A widget is told apart without asking the engine; a light or a material is asked.
        bool widgetAlive { get { return (object)mWidget != null && !mWidget.isDestroyed; } }

        protected override bool hasTarget
        {
            get
            {
                if (!mCached)
                    Cache();
                return widgetAlive || ((object)mWidget == null && (mLight != null || mMat != null));
            }
        }

        public Color color
        {
            get
            {
                if (!mCached)
                    Cache();
                if (widgetAlive)
                    return mWidget.color;
                if (mLight != null)
                    return mLight.color;
                return mMat != null ? mMat.color : Color.black;
            }
            set
            {
                if (!mCached)
                    Cache();
                if (widgetAlive)
                    mWidget.color = value;
                else if ((object)mWidget == null && mLight != null)
                    mLight.color = value;
                else if ((object)mWidget == null && mMat != null)
                    mMat.color = value;
            }
        }

        protected override void OnUpdate(float factor, bool isFinished)
        {
            float k = 1f - factor;
            color = new Color(from.r * k + to.r * factor, from.g * k + to.g * factor, from.b * k + to.b * factor,
                              from.a * k + to.a * factor);
        }

        public static UiTweenColor Begin(GameObject go, float duration, Color color)
        {
            UiTweenColor tween = Begin<UiTweenColor>(go, duration);
            tween.from = tween.color;
            tween.to = color;
            return tween;
        }
    }
}
