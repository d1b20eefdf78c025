using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Plays every clip of the object's Animation but the excluded one in turn, each for
    // loopsPerClip lengths, then stops and rests.
    public class AnimationSequencePlayer : MonoBehaviour
    {
        public string currentClip;
        public List<string> clipNames = new List<string>();
        public int loopsPerClip = 1;
        public int clipIndex;
        public int clipCount;

        void Start()
        {
            var clips = GetComponent<Animation>();
            clipNames.Clear();
            if (clips != null)
                foreach (AnimationState state in clips)
                {
                    if (state.name == FigureClips.Excluded)
                        continue;
                    state.wrapMode = WrapMode.Loop;
                    clipNames.Add(state.name);
                }
            clipIndex = 0;
            clipCount = clipNames.Count;
            if (clipCount != 0)
            {
                currentClip = clipNames[0];
                clips.Play(currentClip);
            }
        }

        void Update()
        {
            if (clipIndex >= clipCount)
                return;
            var clips = GetComponent<Animation>();
            string name = clipNames[clipIndex];
            AnimationState state = clips == null ? null : clips[name];
            if (state == null || !clips.IsPlaying(name) || state.time < state.length * loopsPerClip)
                return;
            ++clipIndex;
            if (clipIndex < clipCount)
            {
                currentClip = clipNames[clipIndex];
                clips.Play(currentClip);
            }
            else
                clips.Stop();
        }
    }
}
