using TarneEngine;

namespace TarneGame
{
    // The demo's walk through the World hub's portal (setting demo.portal 1): a few seconds after
    // the hub is ready the hero walks to the portal over the navigation mesh, as the player's stick
    // will walk him; the portal's question is answered by the demo's own tap on yes. Told in one
    // flow line. It works offline only: online the portal asks the game server for the scene
    // change.
    public class PortalDemoStep : MonoBehaviour
    {
        // Game seconds between the hub's readiness and the walk, for the demo's shot of the hub.
        public const float WalkDelay = 3f;

        public bool walking;
        float readyAt = -1f;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoPortal, "0") == "1"; }
        }

        // The setting is read once: with the walk off the step costs the hub nothing a frame.
        void Start()
        {
            if (!Enabled)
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
            GameObject portal = GameObject.FindWithTag(GameLiterals.Tags.Portal);
            if (hero == null || hero.gameObject == null || portal == null)
                return;
            walking = true;
            hero.MoveTo(portal.transform.position);
            FlowLog.Write("world: walking to the portal");
        }
    }
}
