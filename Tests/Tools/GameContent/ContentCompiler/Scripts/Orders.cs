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

    // Between its stored fields, fields the engine does not store.
    public class OrderB : MonoBehaviour
    {
        public float c;
        public static int shared;
        [System.NonSerialized] public int notStored;
        public string b;
        protected int notPublic;
        [SerializeField] int secret;
        public int a;

        public string Values() { return a + " " + b + " " + c + " " + secret + " " + notStored + notPublic + shared; }
    }

    public class LevelReport : MonoBehaviour
    {
        void Start()
        {
            FieldsReport.Line("level: " + Application.loadedLevel + " " + Application.loadedLevelName);
        }
    }

    // On an agent of a level whose navmesh the compiler baked: placed on it, so it takes a destination.
    public class NavReport : MonoBehaviour
    {
        void Start()
        {
            FieldsReport.Line("navmesh: " + GetComponent<NavMeshAgent>().SetDestination(new Vector3(8, 0, 8)));
        }
    }

    // Given an object of its name in level 0 by the compiler.
    public class BootMarker : MonoBehaviour
    {
        void Start()
        {
            FieldsReport.Line("boot object: " + gameObject.name);
        }
    }
}
