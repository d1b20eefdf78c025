using TarneEngine;

namespace TarneGame
{
    // A still enemy of the test levels: a name, a level and health, its body on the enemy layer,
    // registered with the level so that the HUD lists it. Test code posts its floating entries,
    // its hits on the hero and log lines through it.
    public class TrainingDummy : Enemy
    {
        // The entries rise from this far above the body's centre.
        static readonly Vector3 kEntryOffset = new Vector3(0f, 1.2f, 0f);

        // Binds the body and registers the dummy under the body's name.
        public static TrainingDummy Place(GameObject body, string title, byte level, int health)
        {
            var dummy = new TrainingDummy();
            dummy.Bind(body);
            body.layer = LayerNumbers.enemyBodyLayer;
            dummy.displayName = title;
            dummy.level = level;
            dummy.maxHealth = health;
            dummy.health = health;
            dummy.isActive = true;
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null)
                context.RegisterEnemy(body.name, dummy);
            return dummy;
        }

        public void PostEntry(int value, bool flag = false, int kind = 0)
        {
            UserStateHUD.Instance.AddFloatingEntry(value, flag, kind, transform.position + kEntryOffset);
        }

        public void HitHero()
        {
            UserStateHUD.Instance.AddHitSource(this);
        }

        public void PostLine(string line)
        {
            UserStateHUD.Instance.MessageLog.AddLine(line);
        }
    }
}
