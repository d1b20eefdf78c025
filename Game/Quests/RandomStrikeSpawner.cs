using TarneEngine;

namespace TarneGame
{
    // Drops one of two effects every 2 s at a random point of the area its scale spans around it,
    // at its own height; each effect with probability one half.
    public class RandomStrikeSpawner : MonoBehaviour
    {
        const float kInterval = 2f;

        public GameObject EffectA;
        public GameObject EffectB;
        public readonly CooldownTimer SpawnTimer = new CooldownTimer();
        // The last effect made, for whoever watches the area.
        public GameObject lastSpawned;

        void Start()
        {
            EffectA = SceneEffectParts.Prefab(this, GameLiterals.SceneEffects.StrikeEffectA);
            EffectB = EffectA == null ? null : SceneEffectParts.Prefab(this, GameLiterals.SceneEffects.StrikeEffectB);
            SpawnTimer.Start(kInterval, false);
        }

        void Update()
        {
            if (!SpawnTimer.IsReady())
                return;
            Vector3 scale = transform.localScale;
            float x = Random.Range(-scale.x / 2f, scale.x / 2f);
            float z = Random.Range(-scale.z / 2f, scale.z / 2f);
            Vector3 point = transform.position + new Vector3(x, 0f, z);
            GameObject effect = Random.Range(0, 100) > 49 ? EffectB : EffectA;
            lastSpawned = (GameObject)Instantiate(effect, point, Quaternion.identity);
            SpawnTimer.Restart();
        }
    }
}
