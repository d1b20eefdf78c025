using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/PickupFrameBenchmark.cpp: 200 landed gear pickups over a
    // ground slab, or 200 plain scripts on the same bodies casting the same downward ray and turning.
    public static class PickupFrameBenchmarkScripts
    {
        static readonly List<GameObject> s_Made = new List<GameObject>();
        static readonly List<Quaternion> s_Marked = new List<Quaternion>();
        static GameObject s_Ground;

        public static void MakeGround()
        {
            if (s_Ground != null)
                return;
            var ground = s_Ground = new GameObject("Ground");
            ground.layer = LayerNumbers.groundLayer;
            ground.transform.position = new Vector3(0f, -0.05f, 0f);
            ground.AddComponent<BoxCollider>().size = new Vector3(400f, 0.1f, 400f);
        }

        static GameObject Body(int i)
        {
            var made = new GameObject("pickup" + i);
            made.layer = LayerNumbers.pickupLayer;
            made.transform.position = new Vector3(i % 20 * 2f - 20f, 0.4f, i / 20 * 2f - 10f);
            made.AddComponent<BoxCollider>().isTrigger = true;
            var body = made.AddComponent<Rigidbody>();
            body.useGravity = false;
            body.Sleep();
            s_Made.Add(made);
            return made;
        }

        // Landed: the marks shown, the bob between the heights of its landing.
        public static void MakeGame(int count)
        {
            for (int i = 0; i < count; ++i)
            {
                var pickup = Body(i).AddComponent<GearPickup>();
                pickup.effectsShown = true;
                pickup.bobLow = 0.3f;
                pickup.bobHigh = 0.5f;
            }
        }

        public static void MakeDirect(int count)
        {
            for (int i = 0; i < count; ++i)
                Body(i).AddComponent<DirectPickupRay>();
        }

        // The rotations Lying compares with. A turn shows as a change since the mark, not as a
        // rotation other than the one made with: 45 degrees a second comes back to it every 16 s.
        public static void Mark()
        {
            s_Marked.Clear();
            foreach (GameObject made in s_Made)
                s_Marked.Add(made.transform.rotation);
        }

        // The objects at their height that turned since Mark.
        public static int Lying()
        {
            int n = 0;
            for (int i = 0; i < s_Made.Count && i < s_Marked.Count; ++i)
            {
                Transform t = s_Made[i].transform;
                if (t.position.y > 0.25f && t.position.y < 0.55f && t.rotation != s_Marked[i])
                    ++n;
            }
            return n;
        }

        public static void DestroyAll()
        {
            foreach (GameObject made in s_Made)
                Object.DestroyImmediate(made);
            s_Made.Clear();
            s_Marked.Clear();
        }
    }

    // The baseline's script: the pickup's ground ray from 5 units up, then a turn, every frame.
    public class DirectPickupRay : MonoBehaviour
    {
        static readonly Vector3 s_Spin = new Vector3(0f, 45f, 0f);
        Transform mTransform;

        void Start()
        {
            mTransform = transform;
        }

        void Update()
        {
            RaycastHit hit;
            Vector3 p = mTransform.position;
            if (Physics.Raycast(p + Vector3.up * 5f, Vector3.down, out hit, 5f, 1 << LayerNumbers.groundLayer))
                mTransform.position = new Vector3(p.x, hit.point.y, p.z);
            mTransform.Rotate(s_Spin * Time.deltaTime);
        }
    }
}
