using TarneEngine;

namespace TarneGame
{
    public enum RewardPickupKind
    {
        Gold = 0,
        Experience = 1,
    }

    // On an enemy's object: when the enemy dies ("RollReward"), by chance and weighted kinds, leaves
    // a reward pickup that bobs above where it fell. Offline only.
    public class RewardPickupDropper : MonoBehaviour
    {
        const string kLog = "reward pickup: ";
        static readonly string[] s_Prefabs = { "Drops/Rewards/Reward_0", "Drops/Rewards/Reward_1" };
        const string kDecoration = "Drops/Rewards/RewardDecoration";
        const float kDecorationScale = 0.4f;

        public RewardPickupKind[] kinds = new RewardPickupKind[10];
        public float[] weights = new float[10];
        public float chance = 1f;
        bool reportedShortWeights;

        // The scene's weights may be shorter than its kinds: only the common length is read.
        int Candidates()
        {
            int kindCount = kinds == null ? 0 : kinds.Length;
            int weightCount = weights == null ? 0 : weights.Length;
            if (weightCount < kindCount && !reportedShortWeights)
            {
                reportedShortWeights = true;
                Debug.LogError(kLog + name + " has " + kindCount + " kinds but " + weightCount + " weights; the extra kinds are never chosen");
            }
            return Mathf.Min(kindCount, weightCount);
        }

        void Start()
        {
            Candidates();
        }

        public void RollReward()
        {
            if (Random.value >= chance)
                return;
            float r = Random.value;
            int chosen = PickupValues.PickWeighted(weights ?? new float[0], Candidates(), r);
            if (chosen >= 0)
                SpawnReward(kinds[chosen]);
        }

        public SpinningPickup SpawnReward(RewardPickupKind kind)
        {
            LevelContext level = GameApp.Instance.levelContext;
            Enemy enemy = level == null ? null : level.GetOrNull(gameObject.name);
            if (enemy == null || !GameApp.Instance.netSession.IsOffline())
                return null;
            int k = (int)kind;
            if (k < 0 || k >= s_Prefabs.Length)
                return null;
            var prefab = Resources.Load(s_Prefabs[k]) as GameObject;
            if (prefab == null)
            {
                Debug.Log(kLog + "no prefab " + s_Prefabs[k]);
                return null;
            }
            float h = enemy.groundHeight;
            Vector3 p = transform.position;
            var go = (GameObject)Object.Instantiate(prefab, new Vector3(p.x, h + 1f, p.z), Quaternion.identity);
            SpinningPickup pickup = go.GetComponent<SpinningPickup>();
            if (pickup == null)
                pickup = go.AddComponent<SpinningPickup>();
            pickup.pickupKind = k;
            pickup.bobLow = h + 1.2f;
            pickup.bobHigh = h + 1.5f;
            pickup.pickupAmount = (int)enemy.GetGoldDropAmount(k);
            var decorationPrefab = Resources.Load(kDecoration) as GameObject;
            if (decorationPrefab != null)
            {
                var decoration = (GameObject)Object.Instantiate(decorationPrefab, go.transform.position, Quaternion.Euler(0f, 0f, 0f));
                decoration.transform.localScale = Vector3.one * kDecorationScale;
                decoration.transform.parent = go.transform;
            }
            return pickup;
        }
    }
}
