using TarneEngine;

namespace TarneGame.Bot
{
    // A demo's walk in a field level, on while its setting is "1": a few seconds after the level is
    // ready and the tutorial's first steps are learned, the hero walks to the step's target over
    // the navigation mesh, as the player's stick will walk him; what follows is the demo's own taps.
    // Each walk is told in one flow line. A step whose target changes (the errand moved on) walks
    // again once the hero is back in the field; no walk starts under a screen. The setting is read once: with the walk off the
    // step costs the level nothing a frame.
    public abstract class HubDemoWalk : MonoBehaviour
    {
        // Game seconds between the level's readiness and the walk, for the demo's shot of it.
        public const float WalkDelay = 3f;

        public bool walking;
        GameObject walkedTo;
        float readyAt = -1f;

        protected abstract bool On { get; }
        // Null while there is nowhere to go.
        protected abstract GameObject Target();
        protected abstract string Line { get; }

        void Start()
        {
            if (!On)
                enabled = false;
        }

        void Update()
        {
            // The walk stands in for the player's stick: while the first steps' hints teach the
            // controls, the player's own touches walk, and the delay counts from their end.
            if (!WorldSceneController.IsReady || !TutorialGates.IsFirstGroupDone())
                return;
            if (readyAt < 0f)
                readyAt = Time.time;
            if (Time.time - readyAt < WalkDelay)
                return;
            // A screen over the field (a talk, the shop) is the player's: the walk waits it out.
            if (!InTheField())
                return;
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            GameObject target = Target();
            if (hero == null || hero.gameObject == null || target == null || target == walkedTo)
                return;
            walking = true;
            walkedTo = target;
            hero.MoveTo(target.transform.position);
            FlowLog.Write(Line);
        }

        static bool InTheField()
        {
            SceneChangeRequest controller = GameApp.Instance.mainController;
            return NpcTalkScreen.Current == null && ItemShopScreen.Instance == null && EquipmentScreen.current == null
                && controller != null && controller.Current == WorldSceneController.MainScreen;
        }
    }
}
