using TarneEngine;

namespace TarneGame
{
    // A still enemy of the test levels: a name, a level and health, its body on the enemy layer with
    // a weak point on top, registered with the level under the enemy-name prefix. Its health is
    // endless: every hit it takes prints "dummy: hit N by TYPE" (and " critical"). Test code posts
    // its floating entries, its hits on the hero and log lines through it.
    public class TrainingDummy : Enemy
    {
        const string kLine = "dummy: hit ";
        // The entries rise from this far above the body's centre.
        static readonly Vector3 kEntryOffset = new Vector3(0f, 1.2f, 0f);
        // The weak point: a head-sized box on the body's top, in the body's space.
        static readonly Vector3 kWeakPointAt = new Vector3(0f, 0.45f, 0f);
        static readonly Vector3 kWeakPointSize = new Vector3(0.8f, 0.1f, 0.8f);

        // Hits taken, by amount in order; what the galleries check.
        public readonly System.Collections.Generic.List<HitReport> hits = new System.Collections.Generic.List<HitReport>();

        // Binds the body, a root object named with the enemy prefix, and registers the dummy.
        public static TrainingDummy Place(GameObject body, string title, byte level, int health)
        {
            body.transform.parent = null;
            if (!body.name.StartsWith(GameLiterals.LevelKinds.EnemyNamePrefix))
                body.name = GameLiterals.LevelKinds.EnemyNamePrefix + body.name;
            body.layer = LayerNumbers.enemyBodyLayer;
            if (body.GetComponent<Collider>() == null)
                body.AddComponent<BoxCollider>();
            var weak = new GameObject("WeakPoint");
            weak.layer = LayerNumbers.weakPointLayer;
            weak.transform.parent = body.transform;
            weak.transform.localPosition = kWeakPointAt;
            weak.transform.localRotation = Quaternion.identity;
            weak.transform.localScale = kWeakPointSize;
            weak.AddComponent<BoxCollider>();
            var dummy = new TrainingDummy();
            dummy.Bind(body);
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

        public override void TakeHit(HitReport report)
        {
            hits.Add(report);
            health = maxHealth;
            FlowLog.Write(kLine + report.Amount + " by " + WeaponFactory.Instance.Create(report.WeaponKind).GetType().Name
                          + (report.IsCritical ? " critical" : ""));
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
