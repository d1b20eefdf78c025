using TarneEngine;

namespace TarneGame.Bot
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
        // The walk asks for its target every frame: what the tour sets aside is set aside once a
        // level.
        bool m_SetAside;

        protected override GameObject Target()
        {
            if (DemoTour.Enabled && !m_SetAside)
            {
                m_SetAside = true;
                // Back from the battle the hub puts her where she left it, at the Arena portal's
                // edge, and the walk off it would meet its question: on the tour the battle is done
                // with.
                GameObject arena = GameObject.Find(DemoTour.ArenaPortal);
                ScenePortalZone zone = arena == null ? null : arena.GetComponent<ScenePortalZone>();
                if (zone != null)
                    zone.Entered = true;
                // Nor is the hub's map stone, which the walk from there to the Area1 portal passes
                // within its reach: the map would open over the walk.
                var stone = (MapProximityTrigger)Object.FindObjectOfType(typeof(MapProximityTrigger));
                if (stone != null)
                    stone.enabled = false;
            }
            return GameObject.FindWithTag(GameLiterals.Tags.Portal);
        }
        protected override string Line { get { return "world: walking to the portal"; } }
    }
}
