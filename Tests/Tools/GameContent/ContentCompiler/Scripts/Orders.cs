using TarneEngine;

namespace ContentFixture
{
    // The same fields declared in two orders: values by name must land in both.
    public class OrderA : MonoBehaviour
    {
        public int a;
        public string b;
        public float c;

        public string Values() { return a + " " + b + " " + c; }
    }

    public class OrderB : MonoBehaviour
    {
        public float c;
        public string b;
        public int a;

        public string Values() { return a + " " + b + " " + c; }
    }

    public class LevelReport : MonoBehaviour
    {
        void Start()
        {
            FieldsReport.Line("level: " + Application.loadedLevel + " " + Application.loadedLevelName);
        }
    }
}
