using TarneEngine;

namespace TarneGame
{
    // The test level HudGallery: the content's heads-up display over a flat floor with the hero,
    // two training dummies and an ally (a second player in the world's player table), each a root
    // object named by its key, as the aim probe finds units. The HUD's
    // mode is left to the driver, which opens it as the world scene's start-up would.
    public class HudGallery : MonoBehaviour
    {
        public const int AllyId = 2;

        public static HudGallery Current;

        public GameHudRoot hud;
        public TrainingDummy[] dummies = new TrainingDummy[0];
        public Player ally;
        bool mBuilt;

        void Update()
        {
            if (mBuilt)
                return;
            // After the level's driver has made the level context and placed the hero.
            LevelContext context = GameApp.Instance.levelContext;
            WorldState world = GameApp.Instance.worldState;
            if (context == null || world == null || world.LocalPlayer == null || world.LocalPlayer.gameObject == null)
                return;
            mBuilt = true;
            var prefab = (GameObject)Resources.Load(GameLiterals.WorldScene.HudPanel);
            hud = ((GameObject)Instantiate(prefab)).GetComponent<GameHudRoot>();
            dummies = new[] {
                TrainingDummy.Place(GameObject.Find("Dummy1"), "Dummy", 3, 100),
                TrainingDummy.Place(GameObject.Find("Dummy2"), "Dummy", 5, 100),
            };
            GameObject allyBody = GameObject.Find(AllyId.ToString());
            ally = new Player();
            ally.Bind(allyBody);
            ally.playerId = AllyId;
            ally.displayName = "Ally";
            ally.team = 0;
            ally.actionGuard = new PlayerReviveWindow(ally);
            world.AddPlayer(ally);
            Current = this;
        }

        void OnDestroy()
        {
            if (Current == this)
                Current = null;
            WorldState world = GameApp.Instance.worldState;
            if (world != null && ally != null)
                world.RemovePlayer(AllyId);
        }
    }
}
