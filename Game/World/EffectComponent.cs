using TarneEngine;

namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class EffectComponent : MonoBehaviour
    {
        public void FadeFromBlack()
        {
            throw new NotBuiltException("EffectComponent.FadeFromBlack");
        }

        public bool GetMaterialColor()
        {
            throw new NotBuiltException("EffectComponent.GetMaterialColor");
        }
    }
}
