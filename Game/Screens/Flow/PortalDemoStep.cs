using TarneEngine;

namespace TarneGame
{
    // The demo's walk through the World hub's portal (setting demo.portal 1); the portal's question
    // is answered by the demo's own tap on yes. It works offline only: online the portal asks the
    // game server for the scene change.
    public class PortalDemoStep : HubDemoWalk
    {
        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoPortal, "0") == "1"; }
        }

        // On the demo's tour the walk is the co-op part's, between the Arena and the room.
        protected override bool On { get { return Enabled && (!DemoTour.Enabled || DemoTour.BattleDone && !DemoTour.CoopDone); } }
        // South of the hub's map stone, clear of it and of the NPC: from the Arena portal's edge
        // the straight walk to the Area1 portal passes within the stone's reach, which opens the
        // world map over the walk.
        static readonly Vector3 RoundStone = new Vector3(-4f, 0f, 6f);
        GameObject m_Round;
        bool m_RoundDone;

        protected override GameObject Target()
        {
            // Back from the battle the hub puts her where she left it, at the Arena portal's edge,
            // and the walk off it would meet its question: on the tour the battle is done with.
            if (DemoTour.Enabled)
            {
                GameObject arena = GameObject.Find(DemoTour.ArenaPortal);
                ScenePortalZone zone = arena == null ? null : arena.GetComponent<ScenePortalZone>();
                if (zone != null)
                    zone.Entered = true;
                GameObject round = RoundTarget();
                if (round != null)
                    return round;
            }
            return GameObject.FindWithTag(GameLiterals.Tags.Portal);
        }

        // The point south of the stone while she stands north of it and has not reached it yet.
        GameObject RoundTarget()
        {
            if (m_RoundDone)
                return null;
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero == null || hero.gameObject == null)
                return null;
            Vector3 at = hero.Position;
            Vector3 off = at - RoundStone;
            off.y = 0f;
            if (at.z <= RoundStone.z || off.magnitude < 1.5f)
            {
                m_RoundDone = true;
                return null;
            }
            if (m_Round == null)
            {
                m_Round = new GameObject("DemoRoundStone");
                m_Round.transform.position = RoundStone;
            }
            return m_Round;
        }
        protected override string Line { get { return "world: walking to the portal"; } }
    }
}
