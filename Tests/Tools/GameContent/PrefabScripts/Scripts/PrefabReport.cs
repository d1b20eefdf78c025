using TarneEngine;

namespace PrefabScripts
{
    // Scripts that no scene carries, with stored fields, only inside a prefab.
    public class NoticeBase : MonoBehaviour
    {
        public int count;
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
                   (notice.frame == frame.gameObject);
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
