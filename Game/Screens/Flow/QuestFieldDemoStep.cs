using TarneEngine;

namespace TarneGame
{
    // The demo's errand in a field level (setting demo.npc 1): while a quest is under way the hero
    // walks into the level's ambush over the navigation mesh, wherever she came in, and once its
    // objective is done back to the level's portal to the World hub to hand it in, by way of the
    // level's "ReturnWay" marker where it has one (so that she passes the level's own NPC by
    // rather than talking to it). The portal's question is the demo's tap.
    public class QuestFieldDemoStep : HubDemoWalk
    {
        const string kHub = "World";
        const string kAmbush = "AmbushZone";
        const string kWay = "ReturnWay";
        // Metres from the marker at which the walk goes on to the portal.
        const float kWayReached = 2f;

        bool back;
        bool pastWay;

        protected override bool On { get { return NpcDemoStep.Enabled; } }

        protected override GameObject Target()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            if (log.active.Count == 0)
                return null;
            back = false;
            foreach (QuestState state in log.active)
                back |= log.IsActiveAndMet(state.questId);
            return back ? WayBack() : GameObject.Find(kAmbush);
        }

        GameObject WayBack()
        {
            GameObject way = pastWay ? null : GameObject.Find(kWay);
            LocalHero hero = GameApp.Instance.worldState.LocalPlayer;
            if (way == null || hero == null)
                return HubPortal();
            Vector3 d = way.transform.position - hero.transform.position;
            d.y = 0f;
            pastWay = d.magnitude < kWayReached;
            return pastWay ? HubPortal() : way;
        }

        static GameObject HubPortal()
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(ScenePortalZone)))
            {
                var portal = (ScenePortalZone)o;
                if (portal.TargetLevelName == kHub)
                    return portal.gameObject;
            }
            return null;
        }

        protected override string Line { get { return back ? "level: walking to the portal to the World hub" : "level: walking into the ambush"; } }
    }
}
