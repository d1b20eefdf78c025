using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A clip the model lacks never progresses: the kinds that wait on a clip count it as played
    // through at once, and it is logged once per clip name.
    public partial class Enemy
    {
        static readonly HashSet<string> s_MissingClips = new HashSet<string>();

        public bool IsClipMissing(string clip)
        {
            if (animation != null && animation[clip] != null)
                return false;
            if (animation != null && s_MissingClips.Add(clip))
                Debug.LogWarning(kLog + "the model of " + unitName + " has no clip " + clip + ": counted as played");
            return true;
        }

        // A looped clip has finished a pass: its time is taken back by one length. A clip the model
        // lacks finishes a pass each time it is asked.
        protected bool ClipPassEnded(string clip)
        {
            AnimationState s = IsClipMissing(clip) ? null : animation[clip];
            if (s != null && s.time < s.length)
                return false;
            if (s != null)
                s.time -= s.length;
            return true;
        }
    }
}
