using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace SampleScripts
{
    // Says hello when it starts, counts its frames and reports every 30th, and keeps a heartbeat
    // coroutine that wakes every half second of game time.
    public class Greeter : MonoBehaviour
    {
        // Stored fields: the scene holds their values.
        public string greeting = "Hello";
        public int reportEvery = 30;
        public Vector3 spawnPoint;
        public GameObject partner;
        public List<int> loot;
        [SerializeField] private bool loud;
        // A dynamic font with its own embedded file; its glyphs are rendered on request.
        public Font titleFont;
        // A stored style: its name, font, size and padding come from the scene.
        public GUIStyle banner;

        int m_Frames;
        int m_Beats;

        void Awake()
        {
            SampleLog.Line("Greeter: Awake on " + name);
            SampleLog.Line("Greeter: fields: " + greeting + ", every " + reportEvery + " frames, spawn at " +
                           (int)spawnPoint.x + " " + (int)spawnPoint.y + " " + (int)spawnPoint.z + ", partner " +
                           (partner != null ? partner.name : "none") + ", loot " + (loot != null ? loot.Count : -1) +
                           (loud ? ", loud" : ", quiet"));
        }

        void Start()
        {
            SampleLog.Line("Greeter: Start on " + name);
            if (titleFont != null)
            {
                titleFont.RequestCharactersInTexture("T", 32);
                CharacterInfo info;
                bool found = titleFont.GetCharacterInfo('T', out info, 32);
                SampleLog.Line("Greeter: " + titleFont.name + " T advance " + (found ? ((int)info.width).ToString() : "none"));
            }
            if (banner != null)
            {
                // Scripts can set a style's font size but not read it: it comes back through the
                // line height, the title font's lines being 37 pixels apart at its own 32 pixels.
                int size = Mathf.RoundToInt(banner.lineHeight * 32f / 37f);
                SampleLog.Line("Greeter: banner " + banner.name + " size " + size + " padding " + banner.padding.left);
            }
            gameObject.SendMessage("Greet", "Greeter");
            StartCoroutine(Heartbeat());
            StartCoroutine(AssetKeeper.KeepAndCollect());
            InvokeRepeating("Report", 1f, 1f);
        }

        void Update()
        {
            m_Frames++;
            if (reportEvery > 0 && m_Frames % reportEvery == 0)
                SampleLog.Line("Greeter: frame " + m_Frames);
        }

        IEnumerator Heartbeat()
        {
            while (true)
            {
                yield return new WaitForSeconds(0.5f);
                m_Beats++;
                SampleLog.Line("Greeter: heartbeat " + m_Beats + " at frame " + m_Frames);
            }
        }

        void Report()
        {
            SampleLog.Line("Greeter: one more second, " + m_Frames + " frames so far");
        }

        void OnDestroy()
        {
            SampleLog.Line("Greeter: OnDestroy after " + m_Frames + " frames");
        }
    }
}
