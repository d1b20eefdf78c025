using TarneEngine;

namespace TarneGame
{
    // What the enemies' ordnance shares: its victims (the local player on layer 8, his ally units
    // on layer 18), the blast that cover on layer 9 stops, the burning patch it can leave, and the
    // end of a shot that touched nothing.
    public static class Ordnance
    {
        public const int PlayerLayer = LayerNumbers.playerBodyLayer;
        public const int AllyLayer = LayerNumbers.weakPointLayer;
        public const int CoverLayer = LayerNumbers.obstacleLayer;
        public const int GroundLayer = LayerNumbers.groundLayer;
        // A shot that touched nothing is gone after this long or this low.
        public const float Lifetime = 10f;
        public const float Floor = -75f;
        static readonly Vector3 s_Aim = new Vector3(0f, 0.5f, 0f);

        public static Player LocalPlayer
        {
            get
            {
                WorldState world = GameApp.Instance.worldState;
                return world != null ? world.LocalPlayer : null;
            }
        }

        // The ordnance's own layer; its contacts with enemies, their bodies and other ordnance are
        // not contacts, so that a shot does not burst in the one who fired it. Nor are the widgets'
        // colliders on the UI layer, which stand in the world where the UI camera looks.
        public const int OrdnanceLayer = LayerNumbers.layer21;

        public static bool Ignores(Collider c)
        {
            if (c == null)
                return true;
            int layer = c.gameObject.layer;
            return layer == LayerNumbers.enemyBodyLayer || layer == LayerNumbers.layer15 || layer == OrdnanceLayer
                || layer == GameLiterals.Ui.Layer;
        }

        // True when the first collider on the line from point to target lies on layer.
        public static bool FirstHitIsOn(Vector3 point, Vector3 target, int mask, int layer)
        {
            Vector3 d = target - point;
            RaycastHit hit;
            return Physics.Raycast(point, d, out hit, d.magnitude, mask) && hit.collider != null && hit.collider.gameObject.layer == layer;
        }

        public static void Blast(Vector3 point, float radius, int damage, Enemy owner)
        {
            Player player = LocalPlayer;
            if (player == null || player.transform == null)
                return;
            float r2 = radius * radius;
            Vector3 at = player.transform.position;
            if ((at - point).sqrMagnitude < r2 && FirstHitIsOn(point, at + s_Aim, 1 << PlayerLayer | 1 << CoverLayer, PlayerLayer))
                player.ReceiveHit(damage, owner);
            foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
            {
                if (unit.transform == null)
                    continue;
                Vector3 u = unit.transform.position;
                if ((u - point).sqrMagnitude < r2 && FirstHitIsOn(point, u + s_Aim, 1 << CoverLayer | 1 << AllyLayer, AllyLayer))
                    unit.TakeDamage(damage);
            }
        }

        // The ally unit of the local player whose object holds the collider (the collider's object
        // or one it hangs under), or null.
        public static ControlledUnit FindAlly(Collider c)
        {
            Player player = LocalPlayer;
            if (player == null || c == null)
                return null;
            for (Transform t = c.transform; t != null; t = t.parent)
                foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                    if (unit.gameObject == t.gameObject)
                        return unit;
            return null;
        }

        // The flow line of a patch's or a beam's wound of an ally unit, "the burning patch burns
        // summon 1 for 12, its health 80, its shield 0", once for each unit in a row: their wounds
        // come every interval while it stays. told is the unit last told.
        public static void TellAllyWound(string what, ControlledUnit unit, int damage, ref ControlledUnit told)
        {
            if (unit == told)
                return;
            told = unit;
            var summon = unit as SummonAlly;
            FlowLog.Write("ordnance: " + what + " burns " + (summon != null ? "summon " + summon.SummonKind : unit.unitName) + " for " + damage
                          + ", its health " + unit.Health + ", its shield " + unit.ValuePool);
        }

        // A direct hit on whoever the collider belongs to.
        public static void HitVictim(Collider c, int damage, Enemy owner)
        {
            if (c == null)
                return;
            int layer = c.gameObject.layer;
            if (layer == PlayerLayer)
            {
                Player player = LocalPlayer;
                if (player != null)
                    player.ReceiveHit(damage, owner);
            }
            else if (layer == AllyLayer)
            {
                ControlledUnit unit = FindAlly(c);
                if (unit != null)
                    unit.TakeDamage(damage);
            }
        }

        // A burning patch on the ground below at, or at it when there is no ground within 5 units.
        public static GroundHazard PlaceHazard(string path, Vector3 at, int mask)
        {
            var prefab = Resources.Load(path) as GameObject;
            if (prefab == null)
            {
                Debug.LogError("ordnance: no patch at " + path);
                return null;
            }
            Vector3 p = at;
            Quaternion r = Quaternion.identity;
            RaycastHit hit;
            if (Physics.Raycast(at + new Vector3(0f, 0.5f, 0f), Vector3.down, out hit, 5f, mask))
            {
                p = hit.point + hit.normal * 0.01f;
                r = Quaternion.FromToRotation(Vector3.up, hit.normal);
            }
            var patch = (GameObject)Object.Instantiate(prefab, p, r);
            PlaySound(GameLiterals.Ordnance.HazardSound, p);
            return patch.GetComponent<GroundHazard>();
        }

        public static void Explosion(Vector3 at)
        {
            var prefab = Resources.Load(GameLiterals.Ordnance.ExplosionPrefab) as GameObject;
            if (prefab != null)
                Object.Instantiate(prefab, at, Quaternion.identity);
            PlaySound(GameLiterals.Ordnance.ExplosionSound, at);
        }

        public static void PlaySound(string sound, Vector3 at)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayAtDefault(sound, at);
        }

        // Whether a shot that started at startTime has flown too long or fallen too low.
        public static bool IsLost(float startTime, Vector3 position)
        {
            return Time.time - startTime > Lifetime || position.y < Floor;
        }
    }
}
