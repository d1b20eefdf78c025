using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Transforms moved, turned, scaled and re-parented from scripts, against the real engine.
    public static class TransformTests
    {
        const float kTolerance = 1e-4f;

        static Transform Make(string name)
        {
            return new GameObject(name).transform;
        }

        public static void EveryGameObjectMadeByScriptsHasATransform()
        {
            GameObject owner = new GameObject("Owner");
            Transform transform = owner.transform;
            Assert.True(transform != null, "transform present");
            Assert.True(transform.gameObject == owner, "its game object");
            Assert.True(owner.GetComponent<Transform>() == transform, "found by type");
            Assert.True(owner.GetComponent("Transform") == transform, "found by name");
            Assert.Equal(1, owner.GetComponents(typeof(Component)).Length, "one component");
            Assert.True(transform.parent == null && transform.root == transform, "a root");
        }

        public static void PositionsRotationsAndScalesRoundTrip()
        {
            Transform t = Make("Placed");
            t.position = new Vector3(1f, 2f, 3f);
            Assert.Near(new Vector3(1f, 2f, 3f), t.position, kTolerance, "position");
            Assert.Near(new Vector3(1f, 2f, 3f), t.localPosition, kTolerance, "root local position");
            t.localEulerAngles = new Vector3(0f, 90f, 0f);
            Assert.Near(new Vector3(0f, 90f, 0f), t.localEulerAngles, 1e-3f, "euler angles in degrees");
            t.localScale = new Vector3(2f, 2f, 2f);
            Assert.Near(new Vector3(2f, 2f, 2f), t.lossyScale, kTolerance, "lossy scale of a root");
            t.localRotation = new Quaternion(0f, 0f, 0f, 0f);
            Assert.Near(Quaternion.identity, t.localRotation, kTolerance, "zero quaternion stores identity");
        }

        public static void ReparentingKeepsTheWorldPlacement()
        {
            Transform parent = Make("Parent");
            Transform child = Make("Child");
            parent.position = new Vector3(10f, 0f, 0f);
            child.position = new Vector3(1f, 1f, 1f);
            child.parent = parent;
            Assert.True(child.parent == parent && parent.childCount == 1 && parent.GetChildCount() == 1, "attached");
            Assert.Near(new Vector3(1f, 1f, 1f), child.position, kTolerance, "world position kept");
            Assert.Near(new Vector3(-9f, 1f, 1f), child.localPosition, kTolerance, "local position");
            Assert.True(child.IsChildOf(parent) && child.IsChildOf(child) && !parent.IsChildOf(child), "IsChildOf");
            Assert.True(child.root == parent, "root");
            Assert.True(parent.Find("Child") == child && parent.FindChild("Nope") == null, "Find");
            parent.parent = child;
            Assert.True(parent.parent == null, "a cycle is refused");
            child.parent = null;
            Assert.True(child.parent == null && parent.childCount == 0, "detached");
            Assert.Near(new Vector3(1f, 1f, 1f), child.position, kTolerance, "world position kept on detach");
            Assert.Throws<NullReferenceException>(() => child.IsChildOf(null), "null parent raises");
        }

        public static void ChildrenEnumerateInOrderAndIndexesAreChecked()
        {
            Transform parent = Make("Three");
            Transform[] children = { Make("A"), Make("B"), Make("C") };
            foreach (Transform c in children)
                c.parent = parent;
            int i = 0;
            foreach (Transform c in parent)
                Assert.True(c == children[i++], "child " + i);
            Assert.Equal(3, i, "three children");
            System.Collections.IEnumerator e = parent.GetEnumerator();
            for (int k = 0; k < 3; k++)
                Assert.True(e.MoveNext(), "step " + k);
            Assert.True(!e.MoveNext() && !e.MoveNext(), "ends and stays ended");
            Assert.Throws<TarneException>(() => parent.GetChild(3), "Transform child out of bounds", "index = count");
            Assert.Throws<TarneException>(() => parent.GetChild(-1), "Transform child out of bounds", "index -1");
            Assert.Throws<TarneException>(() => { object unused = e.Current; }, "Transform child out of bounds", "Current after the end");
            parent.DetachChildren();
            Assert.Equal(0, parent.childCount, "all detached");
        }

        public static void TranslateAndRotateFollowTheirSpaces()
        {
            Transform t = Make("Mover");
            t.rotation = Quaternion.Euler(0f, 90f, 0f);
            t.Translate(new Vector3(0f, 0f, 1f));
            Assert.Near(new Vector3(1f, 0f, 0f), t.position, kTolerance, "self space moves along world +x");
            t.position = Vector3.zero;
            t.Translate(new Vector3(0f, 0f, 1f), Space.World);
            Assert.Near(new Vector3(0f, 0f, 1f), t.position, kTolerance, "world space");

            Transform r = Make("Turner");
            r.RotateAround(new Vector3(0f, 0f, 0f), 1f);
            Assert.Near(Quaternion.identity, r.rotation, kTolerance, "zero axis changes nothing");
            r.position = new Vector3(1f, 0f, 0f);
            r.RotateAround(Vector3.zero, new Vector3(0f, 1f, 0f), 90f);
            Assert.Near(new Vector3(0f, 0f, -1f), r.position, kTolerance, "moved about the point");
            Assert.Near(90f, r.eulerAngles.y, 1e-3f, "and turned");
        }

        public static void SpaceConversionsAndZeroScale()
        {
            Transform t = Make("Scaled");
            t.position = new Vector3(1f, 0f, 0f);
            t.localScale = new Vector3(2f, 0f, 1f);
            Assert.Near(new Vector3(3f, 0f, 0f), t.TransformPoint(1f, 0f, 0f), kTolerance, "TransformPoint");
            Vector3 back = t.InverseTransformPoint(new Vector3(3f, 5f, 0f));
            Assert.Near(new Vector3(1f, 0f, 0f), back, kTolerance, "zero scale axis gives 0");
            Assert.Near(new Vector3(0f, 0f, 1f), t.TransformDirection(0f, 0f, 1f), kTolerance, "direction ignores scale");
            Assert.Near(new Vector3(0f, 0f, 1f), t.InverseTransformDirection(0f, 0f, 1f), kTolerance, "inverse direction");
        }

        public static void LookAtTurnsTowardsTheTargetAndIgnoresDegenerateCases()
        {
            Transform t = Make("Looker");
            t.LookAt(new Vector3(10f, 0f, 0f));
            Assert.Near(new Vector3(1f, 0f, 0f), t.forward, kTolerance, "looks along +x");
            Quaternion before = t.rotation;
            t.LookAt(t.position);
            Assert.Near(before, t.rotation, kTolerance, "own position changes nothing");
            t.LookAt(new Vector3(0f, 5f, 0f));
            Assert.Near(new Vector3(0f, 1f, 0f), t.forward, kTolerance, "straight up falls back to a from-to turn");
            Transform gone = Make("Gone");
            Quaternion kept = t.rotation;
            Transform unbound = (Transform)System.Runtime.Serialization.FormatterServices.GetUninitializedObject(typeof(Transform));
            t.LookAt(unbound);
            Assert.Near(kept, t.rotation, kTolerance, "a dead target is ignored");
            Assert.True(gone != null, "live target");
        }

        public static void HasChangedIsClearedOnlyByScripts()
        {
            Transform t = Make("Flagged");
            t.hasChanged = false;
            Assert.True(!t.hasChanged, "cleared");
            t.position = new Vector3(0f, 1f, 0f);
            Assert.True(t.hasChanged, "set by a change");
        }
    }
}
