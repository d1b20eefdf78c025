// A handle to one clip's playback inside an Animation; the Animation owns the native state, and a
// handle whose state went away converts to false.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class AnimationState : NativeObjectReference
    {
        public extern bool enabled { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float weight { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern WrapMode wrapMode { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float time { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        // Times the clip's length.
        public extern float normalizedTime { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float speed { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float length { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int layer { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern AnimationClip clip { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern string name { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // 0 blends with the other states, 1 adds onto them.
        public extern int blendMode { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public void AddMixingTransform(Transform mix) { AddMixingTransform(mix, true); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void AddMixingTransform(Transform mix, bool recursive);
    }
}
