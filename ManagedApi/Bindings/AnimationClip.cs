using System;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // A keyframed animation asset: transform and property curves by path, and events.
    public sealed class AnimationClip : Object
    {
        public AnimationClip()
        {
            Internal_CreateAnimationClip(this);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CreateAnimationClip([Writable] AnimationClip self);

        // The end of the clip's keys (a clip keyed from 1 s to 3 s is 3 s long).
        public extern float length { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        internal extern float startTime { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        internal extern float stopTime { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern float frameRate { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern WrapMode wrapMode { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // A null curve removes the curve (for transforms, the whole rotation, position or scale).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetCurve(string relativePath, Type type, string propertyName, AnimationCurve curve);

        public void EnsureQuaternionContinuity() { INTERNAL_CALL_EnsureQuaternionContinuity(this); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_EnsureQuaternionContinuity(AnimationClip self);

        public void ClearCurves() { INTERNAL_CALL_ClearCurves(this); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_ClearCurves(AnimationClip self);

        public Bounds localBounds
        {
            get { Bounds value; INTERNAL_get_localBounds(out value); return value; }
            set { INTERNAL_set_localBounds(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localBounds(out Bounds value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_localBounds(ref Bounds value);

        // Copies the event's record into the clip; an event without one (made by a script, or kept
        // after its handler returned) raises NullReferenceException.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void AddEvent(AnimationEvent evt);
    }
}
