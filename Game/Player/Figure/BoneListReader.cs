using TarneEngine;

namespace TarneGame
{
    // Reads the bone list of the skinned mesh under the child named like its own object; changes
    // nothing.
    public class BoneListReader : MonoBehaviour
    {
        public int boneCount;

        void Start()
        {
            Transform child = transform.Find(gameObject.name);
            var skinned = child == null ? null : child.GetComponent<SkinnedMeshRenderer>();
            boneCount = skinned == null ? 0 : skinned.bones.Length;
        }
    }
}
