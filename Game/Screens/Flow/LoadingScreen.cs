using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The launch's loading screen: its clip, and the progress it shows as a bar and an "N %"
    // label. A screen without its Animation or clip counts as finished (logged once) rather than
    // holding the launch.
    public class LoadingScreen : MonoBehaviour
    {
        const string kLog = "loading: ";
        // The bar on the 960 x 640 canvas.
        public const float BarX = 480, BarY = 560, BarWidth = 600, BarHeight = 24;
        public static readonly Color BarFillColour = new Color32(0xc8, 0x40, 0x40, 255);

        public static LoadingScreen Instance { get; private set; }

        public UiSprite bar;
        public UiLabel label;
        // The kit's root of the bar and label, which goes with this screen.
        GameObject m_Root;
        float m_Progress;
        string m_Clip;
        bool m_Reported;
        int m_LoggedQuarter = -1;

        // Clamped to 0..1; each quarter reached is a flow line.
        public float progress
        {
            get { return m_Progress; }
            set
            {
                m_Progress = Mathf.Clamp01(value);
                int quarter = (int)(m_Progress * 4f);
                while (m_LoggedQuarter < quarter)
                {
                    ++m_LoggedQuarter;
                    FlowLog.Write("loading " + m_LoggedQuarter * 25 + " %");
                }
                Show();
            }
        }

        void Awake()
        {
            Instance = this;
        }

        void Start()
        {
            var kit = new KitBuilder("Loading");
            m_Root = kit.root;
            kit.Sprite(null, "BarBack", GameLiterals.Launch.BarBack, BarX, BarY, BarWidth, BarHeight, 0);
            bar = kit.Sprite(null, "BarFill", GameLiterals.Launch.BarFill, BarX, BarY, BarWidth, BarHeight, 1, UiSprite.Type.Filled);
            bar.color = BarFillColour;
            bar.fillDirection = UiSprite.FillDirection.Horizontal;
            label = kit.Label(null, "Percent", kit.font, "", BarX, BarY - 40, 2);
            Show();
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
            if (m_Root != null)
                Destroy(m_Root);
        }

        void Show()
        {
            if (bar != null)
                bar.fillAmount = m_Progress;
            if (label != null)
                label.text = Mathf.RoundToInt(m_Progress * 100f) + " %";
        }

        // Cross-fades to the clip unless it already plays held at its end; stores the progress.
        public void PlayClip(string clip, WrapMode mode, float start)
        {
            m_Clip = clip;
            progress = start;
            if (State() != null)
                ClipFades.CrossFadeUnlessHeld(GetComponent<Animation>(), clip, mode);
        }

        public bool IsClipFinished()
        {
            AnimationState state = State();
            return state == null || state.length <= 0 || state.time / state.length >= 1f;
        }

        AnimationState State()
        {
            var animation = GetComponent<Animation>();
            AnimationState state = animation != null && m_Clip != null ? animation[m_Clip] : null;
            if (state == null && !m_Reported)
            {
                m_Reported = true;
                Debug.LogWarning(kLog + (animation == null ? "no Animation" : "no clip " + m_Clip) + ", counted as finished");
            }
            return state;
        }
    }
}
