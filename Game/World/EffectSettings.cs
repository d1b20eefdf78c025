using TarneEngine;

namespace TarneGame
{
    // Refuses a scene effect whose settings would divide by zero every frame: one error line and the
    // component disabled, so the material is left as it is.
    public static class EffectSettings
    {
        public static bool RefuseUnlessPositive(MonoBehaviour owner, string setting, float value)
        {
            if (value > 0f)
                return false;
            Refuse(owner, "setting " + setting + " must be positive");
            return true;
        }

        public static void Refuse(MonoBehaviour owner, string why)
        {
            Debug.LogError(owner.GetType().Name + ": " + why);
            owner.enabled = false;
        }
    }
}
