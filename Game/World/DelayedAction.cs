using TarneEngine;

namespace TarneGame
{
    // One action on a target component `delay` seconds after start: 1 and 2 activate or deactivate
    // its object tree, 3 and 4 switch its emitter on or off, 5 and 6 play or stop its animation.
    public class DelayedAction : MonoBehaviour
    {
        public Component target;
        public int action;
        public float delay;
        public bool scheduled;

        void Start()
        {
            if (target == null || action == 0)
                return;
            scheduled = true;
            Invoke("Perform", delay);
        }

        public void Perform()
        {
            if (target == null)
                return;
            switch (action)
            {
                case 1:
                    target.gameObject.SetActiveRecursively(true);
                    break;
                case 2:
                    target.gameObject.SetActiveRecursively(false);
                    break;
                case 3:
                case 4:
                    ParticleEmitter emitter = target.particleEmitter;
                    if (emitter != null)
                        emitter.emit = action == 3;
                    break;
                case 5:
                case 6:
                    Animation clips = target.animation;
                    if (clips == null)
                        break;
                    if (action == 5)
                        clips.Play();
                    else
                        clips.Stop();
                    break;
            }
        }
    }
}
