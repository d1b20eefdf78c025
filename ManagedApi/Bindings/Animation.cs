// The legacy animation component: named clips played, cross-faded, blended and queued through
// their states. Playback is native; the managed side holds the default-argument overloads and the
// state enumerator.
using System.Collections;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // Which states a play stops: those of the played state's layer, or all.
    public enum PlayMode
    {
        StopSameLayer = 0,
        StopAll = 4,
    }

    // Whether a queued play waits for the others to end or starts now.
    public enum QueueMode
    {
        CompleteOthers = 0,
        PlayNow = 2,
    }

    public partial class Animation : Behaviour, IEnumerable
    {
        public extern AnimationClip clip { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool playAutomatically { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern WrapMode wrapMode { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool isPlaying { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool animatePhysics { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool animateOnlyIfVisible { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        // 0 always, 1 by renderers, 2 by the clips' bounds, 3 by localBounds.
        public extern int cullingType { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // Setting it culls by this box from then on.
        public Bounds localBounds
        {
            get { Bounds value; INTERNAL_get_localBounds(out value); return value; }
            set { INTERNAL_set_localBounds(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localBounds(out Bounds value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_localBounds(ref Bounds value);

        public void Stop() { INTERNAL_CALL_Stop(this); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Stop(Animation self);
        public void Stop(string name) { Internal_StopByName(name); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_StopByName(string name);
        public void Rewind(string name) { Internal_RewindByName(name); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_RewindByName(string name);
        public void Rewind() { INTERNAL_CALL_Rewind(this); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Rewind(Animation self);
        public void Sample() { INTERNAL_CALL_Sample(this); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Sample(Animation self);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool IsPlaying(string name);

        public AnimationState this[string name] { get { return GetState(name); } }

        public bool Play() { return Play(PlayMode.StopSameLayer); }
        public bool Play(PlayMode mode) { return PlayDefaultAnimation(mode); }
        public bool Play(string animation) { return Play(animation, PlayMode.StopSameLayer); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool Play(string animation, PlayMode mode);

        public void CrossFade(string animation) { CrossFade(animation, 0.3f, PlayMode.StopSameLayer); }
        public void CrossFade(string animation, float fadeLength) { CrossFade(animation, fadeLength, PlayMode.StopSameLayer); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void CrossFade(string animation, float fadeLength, PlayMode mode);

        public void Blend(string animation) { Blend(animation, 1.0f, 0.3f); }
        public void Blend(string animation, float targetWeight) { Blend(animation, targetWeight, 0.3f); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Blend(string animation, float targetWeight, float fadeLength);

        public AnimationState CrossFadeQueued(string animation) { return CrossFadeQueued(animation, 0.3f, QueueMode.CompleteOthers, PlayMode.StopSameLayer); }
        public AnimationState CrossFadeQueued(string animation, float fadeLength) { return CrossFadeQueued(animation, fadeLength, QueueMode.CompleteOthers, PlayMode.StopSameLayer); }
        public AnimationState CrossFadeQueued(string animation, float fadeLength, QueueMode queue) { return CrossFadeQueued(animation, fadeLength, queue, PlayMode.StopSameLayer); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AnimationState CrossFadeQueued(string animation, float fadeLength, QueueMode queue, PlayMode mode);

        public AnimationState PlayQueued(string animation) { return PlayQueued(animation, QueueMode.CompleteOthers, PlayMode.StopSameLayer); }
        public AnimationState PlayQueued(string animation, QueueMode queue) { return PlayQueued(animation, queue, PlayMode.StopSameLayer); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AnimationState PlayQueued(string animation, QueueMode queue, PlayMode mode);

        public void AddClip(AnimationClip clip, string newName) { AddClip(clip, newName, -2147483648, 2147483647); }
        public void AddClip(AnimationClip clip, string newName, int firstFrame, int lastFrame) { AddClip(clip, newName, firstFrame, lastFrame, false); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void AddClip(AnimationClip clip, string newName, int firstFrame, int lastFrame, bool addLoopFrame);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RemoveClip(AnimationClip clip);
        public void RemoveClip(string clipName) { RemoveClip2(clipName); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void RemoveClip2(string clipName);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetClipCount();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern bool PlayDefaultAnimation(PlayMode mode);

        public void SyncLayer(int layer) { INTERNAL_CALL_SyncLayer(this, layer); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SyncLayer(Animation self, int layer);

        public IEnumerator GetEnumerator() { return new AnimationEnumerator(this); }

        public AnimationClip GetClip(string name)
        {
            AnimationState state = GetState(name);
            return state ? state.clip : null;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern AnimationState GetState(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern AnimationState GetStateAtIndex(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern int GetStateCount();

        private sealed class AnimationEnumerator : IEnumerator
        {
            Animation m_Outer;
            int m_CurrentIndex = -1;

            internal AnimationEnumerator(Animation outer) { m_Outer = outer; }

            public object Current { get { return m_Outer.GetStateAtIndex(m_CurrentIndex); } }

            public bool MoveNext()
            {
                int count = m_Outer.GetStateCount();
                m_CurrentIndex++;
                return m_CurrentIndex < count;
            }

            public void Reset() { m_CurrentIndex = -1; }
        }
    }
}
