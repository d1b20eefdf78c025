using TarneEngine;

namespace TarneGame
{
    // The way markers of a level's boss area: hidden until the world state sets shown (the hero
    // fell in the encounter, or the area was opened), then its children are shown, once.
    public class AreaMarkers : MonoBehaviour
    {
        public bool shown;
        bool m_Applied;

        void Update()
        {
            if (!shown || m_Applied)
                return;
            m_Applied = true;
            Transform t = transform;
            for (int i = 0; i < t.childCount; ++i)
                t.GetChild(i).gameObject.SetActive(true);
            FlowLog.Write("area markers shown: " + t.childCount);
        }
    }
}
