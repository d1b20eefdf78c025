using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A quest the compass points at: its scene and its objectives (x, done, z: done is 0 while
    // the objective is open).
    public class CompassQuest
    {
        public int sceneId;
        public readonly List<Vector3> objectives = new List<Vector3>();
    }

    // A control point of versus play: its index among the versus records and its place.
    public class CompassPoint
    {
        public int index;
        public Vector3 position;
    }

    // Where the compass's quests and control points come from: the quest log's offered quests and
    // the level's control points, which their own parts of the game provide.
    public interface ICompassSource
    {
        // Keyed by quest; null when there is none to show.
        Dictionary<object, CompassQuest> GetOfferedQuests();
        Dictionary<string, CompassPoint> GetControlPoints();
        int CurrentSceneId { get; }
    }

    // The heading strip at the top of the HUD: a marker per tracked enemy, quest, party member,
    // fallen member and control point at its direction from the hero's facing, pinned at ±50°.
    // Each kind has its own pool of markers in the prefab; extra targets wait for a free one.
    public class TargetCompass : MonoBehaviour
    {
        const float kRefreshSeconds = 0.05f;
        const float kPinDegrees = 50f;
        const float kFar = 1e8f;
        const float kSwayPerLook = 4f;

        // Null until the quests and versus points provide theirs: those kinds then stay empty.
        public static ICompassSource source;

        [System.NonSerialized] public Dictionary<string, CompassMarker> enemyMarkers = new Dictionary<string, CompassMarker>();
        [System.NonSerialized] public Dictionary<object, CompassMarker> questMarkers = new Dictionary<object, CompassMarker>();
        [System.NonSerialized] public Dictionary<string, CompassMarker> partyMarkers = new Dictionary<string, CompassMarker>();
        [System.NonSerialized] public Dictionary<string, CompassMarker> downMarkers = new Dictionary<string, CompassMarker>();
        [System.NonSerialized] public Dictionary<string, CompassMarker> pointMarkers = new Dictionary<string, CompassMarker>();
        public GameObject pointContainer;
        public GameObject enemyContainer;
        public GameObject questContainer;
        public GameObject partyContainer;
        public GameObject downContainer;
        [System.NonSerialized] public CompassMarker[] pointPool = new CompassMarker[0];
        [System.NonSerialized] public CompassMarker[] enemyPool = new CompassMarker[0];
        [System.NonSerialized] public CompassMarker[] questPool = new CompassMarker[0];
        [System.NonSerialized] public CompassMarker[] partyPool = new CompassMarker[0];
        [System.NonSerialized] public CompassMarker[] downPool = new CompassMarker[0];
        public float lastUpdate = float.NegativeInfinity;
        [System.NonSerialized] public Vector3 origin;
        public Color sideColour0 = new Color(1f, 0f, 0f, 1f);
        public Color sideColour1 = new Color(0f, 253f / 255f, 1f, 1f);
        public Color neutralColour = Color.white;

        // Reused each refresh: nothing allocates in a steady frame.
        readonly List<string> mRemovals = new List<string>();
        readonly List<object> mQuestRemovals = new List<object>();
        bool mStarted;

        void Start()
        {
            Begin();
        }

        void Begin()
        {
            if (mStarted)
                return;
            mStarted = true;
            pointPool = Pool(pointContainer);
            enemyPool = Pool(enemyContainer);
            questPool = Pool(questContainer);
            partyPool = Pool(partyContainer);
            downPool = Pool(downContainer);
            origin = transform.localPosition;
        }

        static CompassMarker[] Pool(GameObject container)
        {
            return container != null ? container.GetComponentsInChildren<CompassMarker>(true) : new CompassMarker[0];
        }

        void OnEnable()
        {
            Begin();
            foreach (CompassMarker[] pool in new[] { pointPool, enemyPool, questPool, partyPool, downPool })
                foreach (CompassMarker marker in pool)
                    Show(marker, false);
            foreach (CompassMarker m in enemyMarkers.Values) Show(m, true);
            foreach (CompassMarker m in questMarkers.Values) Show(m, true);
            foreach (CompassMarker m in partyMarkers.Values) Show(m, true);
            foreach (CompassMarker m in downMarkers.Values) Show(m, true);
            foreach (CompassMarker m in pointMarkers.Values) Show(m, true);
        }

        void Update()
        {
            float now = Time.time;
            if (!(now - lastUpdate > kRefreshSeconds))
                return;
            lastUpdate = now;
            Refresh();
        }

        public void Refresh()
        {
            Begin();
            UserStateHUD state = UserStateHUD.Instance;
            SyncTargets(enemyMarkers, state.GetEnemyTargets(), enemyPool, false);
            if (!MapProgressTracker.IsCurrentLevelMapLevel())
                SyncQuests(questMarkers, source != null ? source.GetOfferedQuests() : null, questPool);
            SyncTargets(partyMarkers, state.GetPartyTargets(), partyPool, false);
            SyncTargets(downMarkers, state.GetPartyTargets(), downPool, true);
            SyncPoints(pointMarkers, source != null ? source.GetControlPoints() : null, pointPool);
        }

        // The strip sways with the camera's turn.
        void LateUpdate()
        {
            LocalHero hero = GameApp.Instance.worldState != null ? GameApp.Instance.worldState.LocalPlayer : null;
            float look = hero != null && hero.controller != null ? hero.controller.lookDelta.x : 0f;
            Vector3 goal = origin + new Vector3(kSwayPerLook * look, 0f, 0f);
            transform.localPosition = Vector3.MoveTowards(transform.localPosition, goal, 1f);
        }

        // The direction of a point from the hero's facing, in (-180, 180), pinned to ±50.
        public static float AngleOf(Vector3 point)
        {
            float a = FacingAngles.PlayerHeadingTo(point);
            if (a <= -180f)
                a += 360f;
            else if (a >= 180f)
                a -= 360f;
            return Mathf.Clamp(a, -kPinDegrees, kPinDegrees);
        }

        static bool Qualifies(HudTarget t, bool wantDown)
        {
            return t != null && t.IsPresent() && t.IsAlive() != wantDown;
        }

        void SyncTargets(Dictionary<string, CompassMarker> markers, Dictionary<string, HudTarget> targets, CompassMarker[] pool, bool wantDown)
        {
            foreach (KeyValuePair<string, HudTarget> pair in targets)
            {
                HudTarget t = pair.Value;
                if (!Qualifies(t, wantDown) || markers.ContainsKey(pair.Key))
                    continue;
                int slot = t.GetPartySlot();
                if (slot >= 0 && slot < pool.Length)
                {
                    CompassMarker m = pool[slot];
                    if (m.gameObject.activeSelf)
                        continue;
                    Assign(markers, pair.Key, m, t);
                    // One slotted member a refresh: the others follow on the next ones.
                    break;
                }
                CompassMarker free = FirstFree(pool);
                if (free != null)
                    Assign(markers, pair.Key, free, t);
            }
            mRemovals.Clear();
            foreach (KeyValuePair<string, CompassMarker> pair in markers)
            {
                HudTarget t;
                if (!targets.TryGetValue(pair.Key, out t) || !Qualifies(t, wantDown))
                {
                    mRemovals.Add(pair.Key);
                    continue;
                }
                pair.Value.SetAngle(AngleOf(t.GetPosition()));
            }
            foreach (string key in mRemovals)
            {
                Show(markers[key], false);
                markers.Remove(key);
            }
        }

        static void Assign<TKey>(Dictionary<TKey, CompassMarker> markers, TKey key, CompassMarker m, object target)
        {
            Show(m, true);
            m.Target = target;
            markers[key] = m;
        }

        static CompassMarker FirstFree(CompassMarker[] pool)
        {
            foreach (CompassMarker m in pool)
                if (!m.gameObject.activeSelf)
                    return m;
            return null;
        }

        void SyncQuests(Dictionary<object, CompassMarker> markers, Dictionary<object, CompassQuest> quests, CompassMarker[] pool)
        {
            if (quests == null)
            {
                foreach (CompassMarker m in markers.Values)
                    Show(m, false);
                markers.Clear();
                return;
            }
            foreach (KeyValuePair<object, CompassQuest> pair in quests)
            {
                if (markers.ContainsKey(pair.Key))
                    continue;
                CompassMarker free = FirstFree(pool);
                if (free != null)
                    Assign(markers, pair.Key, free, pair.Value);
            }
            Vector3 hero = HeroPosition();
            GameObject gate = NearestGate(hero);
            int scene = source != null ? source.CurrentSceneId : -1;
            float best = kFar;
            Vector3 p = Vector3.zero;
            mQuestRemovals.Clear();
            foreach (KeyValuePair<object, CompassMarker> pair in markers)
            {
                CompassQuest quest;
                if (!quests.TryGetValue(pair.Key, out quest))
                {
                    mQuestRemovals.Add(pair.Key);
                    continue;
                }
                foreach (Vector3 r in quest.objectives)
                {
                    Vector3 c;
                    if (quest.sceneId == scene)
                    {
                        if (r.y != 0f)
                            continue;
                        c = new Vector3(r.x, 0f, r.z);
                    }
                    else
                        c = gate != null ? new Vector3(gate.transform.position.x, 0f, gate.transform.position.z) : Vector3.zero;
                    float d = FlatDistanceSquared(hero, c);
                    if (d < best)
                    {
                        best = d;
                        p = c;
                    }
                }
            }
            float a = AngleOf(p);
            foreach (CompassMarker m in markers.Values)
                m.SetAngle(a);
            foreach (object key in mQuestRemovals)
            {
                Show(markers[key], false);
                markers.Remove(key);
            }
        }

        static Vector3 HeroPosition()
        {
            LocalHero hero = GameApp.Instance.worldState != null ? GameApp.Instance.worldState.LocalPlayer : null;
            return hero != null && hero.transform != null ? hero.transform.position : Vector3.zero;
        }

        static GameObject NearestGate(Vector3 hero)
        {
            LevelContext level = GameApp.Instance.levelContext;
            if (level == null)
                return null;
            GameObject nearest = null;
            float best = kFar;
            foreach (GameObject gate in new[] { level.gateObjectA, level.gateObjectB })
            {
                if (gate == null)
                    continue;
                float d = FlatDistanceSquared(hero, gate.transform.position);
                if (d < best)
                {
                    best = d;
                    nearest = gate;
                }
            }
            return nearest;
        }

        static float FlatDistanceSquared(Vector3 a, Vector3 b)
        {
            float dx = a.x - b.x, dz = a.z - b.z;
            return dx * dx + dz * dz;
        }

        // A point whose index is past the versus records or the marker pool is ignored.
        void SyncPoints(Dictionary<string, CompassMarker> markers, Dictionary<string, CompassPoint> points, CompassMarker[] pool)
        {
            UserStateHUD state = UserStateHUD.Instance;
            List<VersusPoint> records = state.VersusState.Points;
            mRemovals.Clear();
            if (points != null)
                foreach (KeyValuePair<string, CompassPoint> pair in points)
                {
                    int index = pair.Value.index;
                    if (index < 0 || index >= records.Count)
                        continue;
                    bool active = records[index].Flag;
                    if (markers.ContainsKey(pair.Key))
                    {
                        if (!active)
                            mRemovals.Add(pair.Key);
                        continue;
                    }
                    if (!active || index >= pool.Length)
                        continue;
                    CompassMarker m = pool[index];
                    if (m.gameObject.activeSelf)
                        continue;
                    Assign(markers, pair.Key, m, pair.Value);
                    break;
                }
            int localTeam = state.GetLocalTeam();
            foreach (KeyValuePair<string, CompassMarker> pair in markers)
            {
                CompassPoint point;
                if (points == null || !points.TryGetValue(pair.Key, out point) || point.index >= records.Count)
                {
                    if (!mRemovals.Contains(pair.Key))
                        mRemovals.Add(pair.Key);
                    continue;
                }
                int side = UserStateHUD.TeamIndexOfSide(records[point.index].Owner);
                pair.Value.transform.localScale = side != localTeam ? new Vector3(1.5f, 1.5f, 1.5f) : Vector3.one;
                pair.Value.SetColour(side == 1 ? sideColour1 : side == 0 ? sideColour0 : neutralColour);
                pair.Value.SetAngle(AngleOf(point.position));
            }
            foreach (string key in mRemovals)
            {
                Show(markers[key], false);
                markers.Remove(key);
            }
        }

        static void Show(CompassMarker m, bool shown)
        {
            if (m != null && m.gameObject.activeSelf != shown)
                m.gameObject.SetActiveRecursively(shown);
        }
    }
}
