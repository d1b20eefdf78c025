using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The model builder's bone rebinding, on a component of the figure.
    public class BoneRebinder : MonoBehaviour
    {
        public string idleClipName = AnimationNames.idle;
        bool rebound;

        public bool Rebound { get { return rebound; } }

        public void RebindBones(SkinnedMeshRenderer renderer, List<Transform> list, GameObject root)
        {
            CharacterModelBuilder.Instance.RebindBones(renderer, list, root);
            rebound = true;
        }

        public void CollectTransforms(Transform t, List<Transform> list)
        {
            CharacterModelBuilder.Instance.CollectTransforms(t, list);
        }
    }
}
