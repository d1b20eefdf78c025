using TarneEngine;

namespace TarneGame
{
    // A demo's walk in the World hub, on while its setting is "1": a few seconds after the hub is
    // ready the hero walks to the step's target over the navigation mesh, as the player's stick
    // will walk him; what follows is the demo's own taps. Told in one flow line. The setting is
    // read once: with the walk off the step costs the hub nothing a frame.
    public abstract class HubDemoWalk : MonoBehaviour
    {
        // Game seconds between the hub's readiness and the walk, for the demo's shot of the hub.
        public const float WalkDelay = 3f;

        public bool walking;
        float readyAt = -1f;

        protected abstract bool On { get; }
        protected abstract GameObject Target();
        protected abstract string Line { get; }

        void Start()
        {
            if (!On)
                enabled = false;
        }

        void Update()
        {
            if (walking || !WorldSceneController.IsReady)
                return;
            if (readyAt < 0f)
                readyAt = Time.time;
            if (Time.time - readyAt < WalkDelay)
                return;
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            GameObject target = Target();
            if (hero == null || hero.gameObject == null || target == null)
                return;
            walking = true;
            hero.MoveTo(target.transform.position);
            FlowLog.Write(Line);
        }
    }
}
