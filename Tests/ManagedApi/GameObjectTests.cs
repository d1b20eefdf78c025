using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Game objects made, named, tagged, layered and activated from scripts, against the real engine.
    public static class GameObjectTests
    {
        public static void ConstructorsNameTheObjectAndBindOneWrapper()
        {
            GameObject unnamed = new GameObject();
            Assert.Equal("New Game Object", unnamed.name, "null name");
            GameObject named = new GameObject("Hero");
            Assert.Equal("Hero", named.name, "given name");
            Assert.True(named.GetInstanceID() != 0 && named.GetInstanceID() != unnamed.GetInstanceID(), "own ids");
            Assert.True(ReferenceEquals(named, named.gameObject), "gameObject is the object itself");
            named.name = "Renamed";
            Assert.Equal("Renamed", named.name, "renamed");
            Assert.Equal("Renamed (TarneEngine.GameObject)", named.ToString(), "text form");
        }

        public static void PrimitivesCarryTheBuiltInMeshAndTheDefaultDiffuseMaterial()
        {
            GameObject plane = GameObject.CreatePrimitive(PrimitiveType.Plane);
            Assert.Equal("Plane", plane.name, "name");
            Renderer renderer = (Renderer)plane.GetComponent(typeof(Renderer));
            Assert.True(renderer != null, "a renderer");
            Assert.Equal("Default-Diffuse", renderer.sharedMaterial.name, "the built-in material");
            MeshFilter filter = (MeshFilter)plane.GetComponent(typeof(MeshFilter));
            Assert.True(filter != null && filter.mesh != null && filter.mesh.vertexCount > 0, "the plane mesh");
            GameObject cube = GameObject.CreatePrimitive(PrimitiveType.Cube);
            Assert.Equal("Cube", cube.name, "cube");
            BoxCollider box = (BoxCollider)cube.GetComponent(typeof(BoxCollider));
            Assert.True(box != null, "a box collider");
            Assert.True(box.size == new Vector3(1, 1, 1) && box.center == Vector3.zero, "the box fitted to the unit cube");
            GameObject cylinder = GameObject.CreatePrimitive(PrimitiveType.Cylinder);
            Assert.Equal("Cylinder", cylinder.name, "type 2");
            MeshFilter cylinderFilter = (MeshFilter)cylinder.GetComponent(typeof(MeshFilter));
            Assert.True(cylinderFilter != null && cylinderFilter.mesh != null, "a cylinder mesh");
            Assert.True(cylinderFilter.mesh.name.StartsWith("Cylinder"), "the built-in cylinder, not " + cylinderFilter.mesh.name);
            Assert.True(GameObject.CreatePrimitive((PrimitiveType)5) == null, "type 5 makes nothing");
            Object.DestroyImmediate(plane);
            Object.DestroyImmediate(cube);
            Object.DestroyImmediate(cylinder);
        }

        public static void EqualityTreatsUnboundWrappersAsNull()
        {
            GameObject live = new GameObject("Live");
            GameObject other = new GameObject("Other");
            Component unbound = new Component();
            GameObject same = live;
            Assert.True(live == same && live != other, "identity");
            Assert.True(unbound == null && null == unbound, "an unbound wrapper equals null");
            Assert.True(!unbound, "an unbound wrapper is false");
            Assert.True(live, "a live object is true");
            Assert.Equal("null", unbound.ToString(), "text of a dead object");
            Assert.True(live.Equals(live) && !live.Equals(other) && !live.Equals(null), "Equals");
        }

        public static void TagsAreCheckedAgainstTheTagManager()
        {
            GameObject player = new GameObject("Tagged Player");
            Assert.Equal("Untagged", player.tag, "default tag");
            player.tag = "Player";
            Assert.Equal("Player", player.tag, "set tag");
            Assert.True(player.CompareTag("Player") && !player.CompareTag("Respawn"), "CompareTag");
            Assert.True(GameObject.FindWithTag("Player") == player, "found by tag");
            GameObject[] all = GameObject.FindGameObjectsWithTag("Player");
            Assert.Equal(1, all.Length, "one player");
            // No other test uses this tag.
            Assert.Equal(0, GameObject.FindGameObjectsWithTag("Finish").Length, "defined but unused tag");
            Assert.True(GameObject.FindWithTag("Finish") == null, "nothing with an unused tag");
            Assert.Throws<TarneException>(() => player.tag = "No Such Tag", "Tag: No Such Tag is not defined!", "set_tag");
            Assert.Throws<TarneException>(() => player.CompareTag("Nope"), "Tag: Nope is not defined!", "CompareTag");
            Assert.Throws<TarneException>(() => GameObject.FindGameObjectsWithTag("Nope"), "Tag: Nope is not defined!", "FindGameObjectsWithTag");
            Assert.Equal("Player", player.tag, "refused tag keeps the old one");
            player.SetActive(false);
            Assert.True(GameObject.FindWithTag("Player") == null, "inactive objects are not found");
        }

        public static void LayerOutsideTheRangeIsRefused()
        {
            GameObject layered = new GameObject("Layered");
            layered.layer = 31;
            Assert.Equal(31, layered.layer, "last layer");
            layered.layer = 32;
            Assert.Equal(31, layered.layer, "32 refused");
            layered.layer = -1;
            Assert.Equal(31, layered.layer, "-1 refused");
        }

        public static void ActivationFollowsTheOwnFlag()
        {
            GameObject toggled = new GameObject("Toggled");
            Assert.True(toggled.activeSelf && toggled.activeInHierarchy && toggled.active, "created active");
            toggled.SetActive(false);
            Assert.True(!toggled.activeSelf && !toggled.activeInHierarchy && !toggled.active, "deactivated");
            toggled.active = true;
            Assert.True(toggled.activeSelf, "activated through the property");
            toggled.SetActiveRecursively(false);
            Assert.True(!toggled.activeSelf, "recursively deactivated");
        }

        public static void StaticFlagsAreAlwaysOff()
        {
            GameObject still = new GameObject("Still");
            still.isStatic = true;
            Assert.True(!still.isStatic, "isStatic stays false");
        }

        public static void ComponentQueriesOnABareObject()
        {
            GameObject bare = new GameObject("Bare");
            Assert.True(bare.GetComponent(typeof(Camera)) == null, "no camera");
            Assert.True(bare.GetComponent<Camera>() == null, "generic form");
            Assert.True(bare.camera == null && bare.renderer == null, "shortcuts");
            Assert.True(bare.GetComponent("Camera") == null, "by engine class name");
            Assert.True(bare.GetComponent("NoSuchScript") == null, "by unknown name");
            Component[] none = bare.GetComponents(typeof(Camera));
            Assert.True(none != null && none.Length == 0, "empty array, never null");
            Camera[] typed = bare.GetComponents<Camera>();
            Assert.True(typed != null && typed.Length == 0, "typed empty array");
            Component[] unresolved = bare.GetComponents(null);
            Assert.True(unresolved != null && unresolved.Length == 0, "an unresolved type gives an empty array");
        }

        public static void FindTakesANameOrAPathAmongActiveObjects()
        {
            GameObject root = new GameObject("Find Root");
            GameObject child = new GameObject("Find Child");
            child.transform.parent = root.transform;
            Assert.True(GameObject.Find("Find Root") == root, "by name");
            Assert.True(GameObject.Find("Find Root/Find Child") == child, "by path");
            Assert.True(GameObject.Find("Find Child") == child, "a child by its own name");
            Assert.True(GameObject.Find("/Find Root") == root, "rooted path to a root");
            Assert.True(GameObject.Find("/Find Child") == null, "rooted path to a child");
            Assert.True(GameObject.Find("Find Root/Nope") == null && GameObject.Find("Nope") == null, "unknown names");
            Assert.True(GameObject.Find("") == null && GameObject.Find("/") == null && GameObject.Find(null) == null, "empty paths");
            child.SetActive(false);
            Assert.True(GameObject.Find("Find Root/Find Child") == null, "an inactive child is not found");
            root.SetActive(false);
            Assert.True(GameObject.Find("Find Root") == null, "an inactive root is not found");
        }

        public static void CallsOnDeadReceiversRaiseNullReference()
        {
            GameObject unbound = (GameObject)System.Runtime.Serialization.FormatterServices.GetUninitializedObject(typeof(GameObject));
            Assert.Throws<NullReferenceException>(() => { int unused = unbound.layer; }, "layer");
            Assert.Throws<NullReferenceException>(() => unbound.SetActive(true), "SetActive");
            Assert.Throws<NullReferenceException>(() => { string unused = unbound.tag; }, "tag");
            Assert.Throws<NullReferenceException>(() => { Transform unused = unbound.transform; }, "transform");
        }
    }
}
