using TarneEngine;

namespace TarneGame
{
    // The launch's loading screen: its clip plays once, and the progress it shows. A screen without
    // its Animation or clip counts as finished (logged once) rather than holding the launch.
    public class LoadingScreen : MonoBehaviour
    {
        const string kLog = "loading: ";

        public static LoadingScreen Instance { get; private set; }

        float m_Progress;
        string m_Clip;
        bool m_Reported;
        int m_LoggedQuarter = -1;

        public float progress
        {
            get { return m_Progress; }
            set
            {
                m_Progress = Mathf.Clamp01(value);
                int quarter = (int)(m_Progress * 4f);
                if (quarter > m_LoggedQuarter)
                {
                    m_LoggedQuarter = quarter;
                    FlowLog.Write("loading " + quarter * 25 + " %");
                }
            }
        }

        void Awake()
        {
            Instance = this;
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
        }

        // Plays the clip once, held at its end, from the given normalised time.
        public void PlayClip(string clip, float start)
        {
            m_Clip = clip;
            AnimationState state = State();
            if (state == null)
                return;
            state.wrapMode = WrapMode.ClampForever;
            GetComponent<Animation>().Play(clip);
            state.normalizedTime = start;
        }

        public bool IsClipFinished()
        {
            AnimationState state = State();
            if (state == null)
                return true;
            return state.time >= state.length;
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
