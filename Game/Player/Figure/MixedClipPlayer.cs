using TarneEngine;

namespace TarneGame
{
    // A second copy of a clip that animates one bone's subtree only, cross-faded to on request.
    public class MixedClipPlayer : MonoBehaviour
    {
        void Start()
        {
            var clips = GetComponent<Animation>();
            if (clips == null)
                return;
            AnimationState source = clips[FigureClips.MixedSource];
            if (source != null)
                clips.AddClip(source.clip, FigureClips.Mixed);
            Transform bone = transform.Find(FigureClips.MixedBone);
            AnimationState mixed = clips[FigureClips.Mixed];
            if (bone != null && mixed != null)
                mixed.AddMixingTransform(bone);
            AnimationState idle = clips[FigureClips.Idle];
            if (idle != null)
            {
                idle.layer = -1;
                clips.Play(FigureClips.Idle);
            }
        }

        public void PlayMixed()
        {
            var clips = GetComponent<Animation>();
            if (clips != null && clips[FigureClips.Mixed] != null)
                clips.CrossFade(FigureClips.Mixed);
        }
    }
}
