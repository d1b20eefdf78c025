using TarneEngine;

namespace TarneGame
{
    // Starts two looping clips on layer 10, the first additive.
    public class LayeredLoopStarter : MonoBehaviour
    {
        void Start()
        {
            var clips = GetComponent<Animation>();
            if (clips == null)
                return;
            AnimationState x = clips[FigureClips.LayeredX];
            if (x != null)
            {
                x.blendMode = 1; // additive
                x.layer = 10;
                x.wrapMode = WrapMode.Loop;
                x.enabled = true;
                x.weight = 1f;
            }
            AnimationState y = clips[FigureClips.LayeredY];
            if (y != null)
            {
                y.layer = 10;
                y.wrapMode = WrapMode.Loop;
                y.weight = 1f;
            }
            clips.Play(FigureClips.LayeredX);
            clips.Play(FigureClips.LayeredY);
        }
    }
}
