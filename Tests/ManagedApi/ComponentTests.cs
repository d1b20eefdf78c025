using System;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Components found, added, copied and destroyed from scripts, against the real engine.
    public static class ComponentTests
    {
        static GameObject Child(string name, GameObject parent)
        {
            GameObject child = new GameObject(name);
            child.transform.parent = parent.transform;
            return child;
        }

        public static void ComponentsReachTheirGameObjectAndEachOther()
        {
            GameObject owner = new GameObject("Owner");
            owner.tag = "Respawn";
            Component transform = owner.GetComponent(typeof(Transform));
            Assert.True(transform.gameObject == owner, "gameObject");
            Assert.True(transform.transform == transform, "transform of a transform");
            Assert.True(transform.GetComponent<Transform>() == transform, "generic lookup from a component");
            Assert.Equal("Respawn", transform.tag, "tag through the component");
            transform.tag = "EditorOnly";
            Assert.Equal("EditorOnly", owner.tag, "tag set through the component");
            Assert.True(transform.camera == null && transform.rigidbody == null, "absent shortcuts");
            Assert.Equal(1, transform.GetComponents(typeof(Transform)).Length, "GetComponents from a component");
            Transform[] typed = transform.GetComponents<Transform>();
            Assert.True(typed.Length == 1 && typed[0] == transform, "typed array");
            Assert.Equal("Owner (TarneEngine.Transform)", transform.ToString(), "text form");
        }

        public static void ChildrenAreSearchedDepthFirstParentBeforeChildren()
        {
            GameObject root = new GameObject("Root");
            GameObject a = Child("A", root);
            GameObject a1 = Child("A1", a);
            GameObject b = Child("B", root);
            Transform[] all = root.GetComponentsInChildren<Transform>();
            Assert.Equal(4, all.Length, "four transforms");
            GameObject[] order = { root, a, a1, b };
            for (int i = 0; i < order.Length; i++)
                Assert.True(all[i].gameObject == order[i], "order " + i);

            a.SetActive(false);
            Assert.Equal(2, root.GetComponentsInChildren(typeof(Transform)).Length, "inactive child and descendants skipped");
            Assert.Equal(4, root.GetComponentsInChildren(typeof(Transform), true).Length, "included on request");
            Assert.Equal(1, a.GetComponents(typeof(Transform)).Length, "own components are found when inactive");
            Assert.True(root.GetComponentInChildren(typeof(Transform)) == root.transform, "own component first");
            Assert.True(root.transform.GetComponentInChildren<Transform>() == root.transform, "from a component");
            Assert.True(a.GetComponentInChildren<Transform>() == null, "an inactive subtree gives nothing");
        }

        public static void AddingComponentsGoesThroughTheComponentRules()
        {
            GameObject owner = new GameObject("Adder");
            Assert.True(owner.AddComponent("Transform") == null, "a second transform is refused");
            Assert.True(owner.AddComponent("NoSuchComponent") == null, "an unknown name is refused");
            Assert.True(owner.AddComponent(typeof(Transform)) == null, "by type too");
            Assert.Equal(1, owner.GetComponents(typeof(Component)).Length, "still one component");
            GameObject built = new GameObject("Built", new Type[0]);
            Assert.Equal("Built", built.name, "empty type list makes a bare named object");
            Assert.True(built.transform != null, "with its transform");
        }

        public static void DestroyedObjectsEqualNullAndPrintNull()
        {
            GameObject doomed = new GameObject("Doomed");
            Transform transform = doomed.transform;
            Object.DestroyImmediate(doomed);
            Assert.True(doomed == null && transform == null, "destroyed objects equal null");
            Assert.True(!doomed, "and are false");
            Assert.Equal("null", doomed.ToString(), "text of a destroyed object");
            GameObject live = new GameObject("Live");
            Assert.True(doomed == transform && doomed != live && live != doomed, "destroyed objects equal each other, not a live one");
            Assert.True(live == live.transform.gameObject && live != null && null != live && live, "a live object is itself, not null");
            Object.DestroyImmediate(live);
            Assert.Throws<NullReferenceException>(() => { string unused = doomed.name; }, "calls on it raise");
            Assert.Throws<NullReferenceException>(() => { bool unused = transform.hasChanged; }, "plain reads too");
            Assert.Throws<NullReferenceException>(() => { Matrix4x4 unused = transform.localToWorldMatrix; }, "matrix reads too");
            Object.DestroyImmediate(null);
            Object.DestroyImmediate(doomed);
            Object.Destroy(doomed);
            Object.Destroy(null);
        }

        // Entries of the instance id in the engine's kept-across-level-loads list (bound by the test host).
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int KeptAcrossLevelLoads(int instanceID);

        public static void DontDestroyOnLoadKeepsLiveObjectsOnly()
        {
            GameObject keeper = new GameObject("Keeper");
            Object.DontDestroyOnLoad(keeper);
            Assert.Equal(1, KeptAcrossLevelLoads(keeper.GetInstanceID()), "a live object is kept");
            Object.DontDestroyOnLoad(null);
            Assert.Equal(0, KeptAcrossLevelLoads(0), "null adds nothing");
            GameObject gone = new GameObject("Gone Before Keeping");
            int goneID = gone.GetInstanceID();
            Object.DestroyImmediate(gone);
            Object.DontDestroyOnLoad(gone);
            Assert.Equal(0, KeptAcrossLevelLoads(goneID), "a destroyed object adds nothing");
        }

        public static void DestroyWaitsForTheFrame()
        {
            GameObject later = new GameObject("Later");
            Object.Destroy(later);
            Assert.True(later != null, "still alive until the delayed calls run");
            Object.DestroyObject(later, 5f);
            Object.DestroyImmediate(later);
        }

        public static void CopiesAreNewObjectsNamedAsClones()
        {
            GameObject original = new GameObject("Original");
            GameObject child = Child("Inner", original);
            GameObject copy = (GameObject)Object.Instantiate(original);
            Assert.True(copy != original && copy.GetInstanceID() != original.GetInstanceID(), "a new object");
            Assert.Equal("Original(Clone)", copy.name, "clone name");
            Assert.Equal(1, copy.transform.childCount, "children copied");
            Assert.True(copy.transform.GetChild(0) != child.transform, "the child is a copy");
            GameObject placed = (GameObject)Object.Instantiate(original, new Vector3(1f, 2f, 3f), Quaternion.identity);
            Assert.Near(new Vector3(1f, 2f, 3f), placed.transform.position, 1e-4f, "placed copy");
            Assert.Throws<ArgumentException>(() => Object.Instantiate(null), "null original");
        }

        public static void SceneSearchFindsActiveGameObjectsOnly()
        {
            GameObject shown = new GameObject("Shown");
            GameObject hidden = new GameObject("Hidden");
            hidden.SetActive(false);
            Object[] found = Object.FindObjectsOfType(typeof(GameObject));
            bool sawShown = false, sawHidden = false;
            foreach (Object o in found)
            {
                sawShown |= o == shown;
                sawHidden |= o == hidden;
            }
            Assert.True(sawShown && !sawHidden, "active only");
            Assert.True(found is GameObject[], "array typed with the searched class");
        }
    }
}
