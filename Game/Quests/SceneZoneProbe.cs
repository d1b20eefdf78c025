using TarneEngine;

namespace TarneGame
{
    // Where the local hero stands against a zone: nothing while the game has no level context, no
    // hero or a hero without a transform; inside strictly within the radius (a distance that is not
    // a number counts as outside).
    public static class SceneZoneProbe
    {
        public const int NoHero = 0;
        public const int Outside = 1;
        public const int Inside = 2;

        public static LocalHero Hero()
        {
            GameApp app = GameApp.Instance;
            if (app.levelContext == null || app.worldState == null)
                return null;
            LocalHero hero = app.worldState.LocalPlayer;
            return hero == null || hero.Transform == null ? null : hero;
        }

        public static int Test(Component zone, float radius)
        {
            LocalHero hero = Hero();
            if (hero == null)
                return NoHero;
            float distance = Vector3.Distance(hero.Transform.position, zone.transform.position);
            return distance < radius ? Inside : Outside;
        }
    }
}
