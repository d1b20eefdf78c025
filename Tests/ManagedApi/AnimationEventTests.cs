using System;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    public static class AnimationEventFixture
    {
        // Fires an event with this function name and time on the object's scripts.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Fire(GameObject target, string function, float time);
        // The clip's events, one "function time" line each.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string Events(AnimationClip clip);
    }

    // Adds every event it hears to its clip, and keeps the last one past its handler.
    public class EventForwarder : MonoBehaviour
    {
        public AnimationClip forwardTo;
        public AnimationEvent kept;

        void OnForward(AnimationEvent animationEvent)
        {
            forwardTo.AddEvent(animationEvent);
            kept = animationEvent;
        }
    }
}

namespace TarneEngine.Tests
{
    public static class AnimationEventTests
    {
        public static void AnEventHandedToAHandlerJoinsAnotherClip()
        {
            GameObject owner = new GameObject("Forwarder");
            EventForwarder forwarder = (EventForwarder)owner.AddComponent(typeof(EventForwarder));
            AnimationClip clip = new AnimationClip();
            forwarder.forwardTo = clip;
            Assert.True(AnimationEventFixture.Fire(owner, "OnForward", 0.75f), "fired");
            Assert.True(AnimationEventFixture.Fire(owner, "OnForward", 0.25f), "fired again");
            Assert.Equal("OnForward 0.25\nOnForward 0.75\n", AnimationEventFixture.Events(clip), "copied in time order");
            Assert.Throws<NullReferenceException>(() => clip.AddEvent(forwarder.kept), "(null)",
                                                  "an event kept past its handler has no record");
            Object.DestroyImmediate(owner);
            Object.DestroyImmediate(clip);
        }

        public static void EventsWithoutARecordAreRefused()
        {
            AnimationClip clip = new AnimationClip();
            Assert.Throws<NullReferenceException>(() => clip.AddEvent(null), "(null)", "a null event");
            Assert.Throws<NullReferenceException>(() => clip.AddEvent(new AnimationEvent()), "(null)",
                                                  "an event made by a script");
            Assert.Equal("", AnimationEventFixture.Events(clip), "nothing added");
            Object.DestroyImmediate(clip);
        }
    }
}
