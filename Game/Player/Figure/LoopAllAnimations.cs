using TarneEngine;

namespace TarneGame
{
    // Every Animation of the object and its children loops.
    public class LoopAllAnimations : MonoBehaviour
    {
        void Start()
        {
            foreach (Component found in gameObject.GetComponentsInChildren(typeof(Animation)))
                ((Animation)found).wrapMode = WrapMode.Loop;
        }
    }
}
