using TarneEngine;

namespace PrefabScripts
{
    // Scripts that no scene carries, with stored fields, only inside a prefab.
    public class NoticeBase : MonoBehaviour
    {
        public int count;
        // Not set by the prefab: the initialisers hold.
        public int lives = 3;
        public bool shown = true;
    }

    public class Notice : NoticeBase
    {
        public GameObject frame;
        public string title;
        public float scale;
    }

    public class NoticeFrame : MonoBehaviour
    {
        public int width;
        public Color color;
        public float border = 1.5f;
        public string caption = "framed";
        public Vector3 anchor = new Vector3(1f, 2f, 3f);
        // The prefab sets this one over its initialiser.
        public int depth = 9;
    }

    // Loads the prefab and reports what its scripts read, on the prefab and on a copy.
    public class PrefabReport : MonoBehaviour
    {
        static string Values(GameObject go)
        {
            var notice = (Notice)go.GetComponent(typeof(Notice));
            var frame = (NoticeFrame)go.transform.Find("Frame").GetComponent(typeof(NoticeFrame));
            if (notice == null || frame == null)
                return "missing " + (notice == null) + " " + (frame == null);
            return notice.count + " " + notice.title + " " + notice.scale + " " + frame.width + " " + frame.color.b + " " +
                   (notice.frame == frame.gameObject) + " kept " + notice.lives + " " + notice.shown + " " + frame.border + " " +
                   frame.caption + " " + frame.anchor.z + " set " + frame.depth;
        }

        void Start()
        {
            var prefab = (GameObject)Resources.Load("Panels/Notice");
            Debug.Log("PrefabScripts prefab: " + Values(prefab));
            var copy = (GameObject)Instantiate(prefab);
            Debug.Log("PrefabScripts copy: " + copy.name + " " + Values(copy));
        }
    }
}
