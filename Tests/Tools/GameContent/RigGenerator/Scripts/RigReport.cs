using System.Collections.Generic;
using TarneEngine;

namespace RigFixture
{
    // The generated hero rig: every part's bind poses invert the bones it is bound to, a part of a
    // second copy re-binds to the first copy's skeleton by bone name, the mounts sit on their bones, and a point keeps its own frame.
    public class RigReport : MonoBehaviour
    {
        static void Line(string text)
        {
            Debug.Log("RigGenerator " + text);
        }

        static void Collect(Transform at, Dictionary<string, Transform> byName)
        {
            byName[at.name] = at;
            for (int i = 0; i < at.childCount; i++)
                Collect(at.GetChild(i), byName);
        }

        static float InverseError(SkinnedMeshRenderer part)
        {
            Matrix4x4[] poses = part.sharedMesh.bindposes;
            Transform[] bones = part.bones;
            if (poses.Length != bones.Length)
                return float.MaxValue;
            float worst = 0;
            for (int b = 0; b < bones.Length; b++)
            {
                Matrix4x4 product = poses[b] * bones[b].localToWorldMatrix;
                for (int r = 0; r < 4; r++)
                    for (int c = 0; c < 4; c++)
                        worst = Mathf.Max(worst, Mathf.Abs(product[r, c] - (r == c ? 1 : 0)));
            }
            return worst;
        }

        void Start()
        {
            var hero = (GameObject)Instantiate(Resources.Load("Rigs/Hero"));
            var parts = new List<string>();
            float worst = 0;
            foreach (string name in new[] { "Body", "Head" })
            {
                var part = (SkinnedMeshRenderer)hero.transform.Find(name).GetComponent(typeof(SkinnedMeshRenderer));
                parts.Add(name + ":" + part.bones.Length);
                worst = Mathf.Max(worst, InverseError(part));
            }
            Line("bind poses: " + string.Join(" ", parts.ToArray()) + " invert " + (worst < 1e-4f));

            // A second copy's head bound to the first copy's bones, found by name.
            var other = (GameObject)Instantiate(Resources.Load("Rigs/Hero"));
            var head = (SkinnedMeshRenderer)other.transform.Find("Head").GetComponent(typeof(SkinnedMeshRenderer));
            var skeleton = new Dictionary<string, Transform>();
            Collect(hero.transform.Find("Root"), skeleton);
            Transform[] rebound = head.bones;
            int found = 0;
            for (int b = 0; b < rebound.Length; b++)
            {
                Transform bone;
                if (skeleton.TryGetValue(rebound[b].name, out bone))
                {
                    rebound[b] = bone;
                    found++;
                }
            }
            head.bones = rebound;
            hero.transform.position = new Vector3(3, 0, 1);
            other.transform.position = new Vector3(-3, 0, 0);
            bool follows = head.bones[2] == hero.transform.Find("Root/Spine/Head");
            Line("rebind: " + found + " of " + rebound.Length + " " + follows);
            Line("mounts: " + (hero.transform.Find("Root/Spine/RightArm/RightHand/WeaponMount") != null) + " " +
                 (hero.transform.Find("Root/Spine/Head/Eye") != null) + " " +
                 (hero.transform.Find("Root/DeathAnchor") != null) + " " + hero.transform.Find("BodyCollider").gameObject.layer +
                 " " + hero.layer);
            // A point's own frame: turned -90 about x, then 90 about y, it looks up with its right
            // toward -z.
            Transform sight = hero.transform.Find("Root/Spine/Head/Sight");
            Line("frame: " + ((sight.forward - Vector3.up).magnitude < 1e-4f) + " " + ((sight.right - Vector3.back).magnitude < 1e-4f));
        }
    }
}
