using TarneEngine;

namespace TarneGame.Tests
{
    // The camera rig's hero with the player states' clips (one second each) on his model, and
    // frames that advance the clock, then run the hero's state and his revive window as his own
    // frame does. The test host does not play clips: tests move a clip's time themselves.
    public sealed class PlayerStage : System.IDisposable
    {
        public readonly CameraRig rig = new CameraRig();
        public readonly Animation clips;

        public PlayerStage()
        {
            clips = (Animation)rig.model.gameObject.AddComponent(typeof(Animation));
            foreach (string name in new[] { AnimationNames.idle, AnimationNames.run, AnimationNames.fire, AnimationNames.reload,
                                            AnimationNames.swing, AnimationNames.throwClip, AnimationNames.aim, AnimationNames.knockDown,
                                            AnimationNames.die })
            {
                var clip = new AnimationClip();
                clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0, 0, 1, 0));
                clips.AddClip(clip, name);
            }
            Hero.animationObject = rig.model.gameObject;
            Hero.animation = clips;
            HostClock.WarmUp();
        }

        public LocalHero Hero { get { return rig.hero; } }

        public void Frame(float seconds = 0.1f)
        {
            HostClock.Frames(1, seconds);
            Hero.state.Execute(Hero, seconds);
            Hero.actionGuard.Execute(Hero, seconds);
        }

        public void Dispose()
        {
            rig.Dispose();
        }
    }
}
