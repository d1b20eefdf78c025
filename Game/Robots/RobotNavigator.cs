using System.Collections.Generic;
using System.Runtime.CompilerServices;
using TarneEngine;

namespace TarneGame
{
    // The scenes a robot knows: the three towns, the four field scenes and four others.
    public enum ESceneID : byte
    {
        Town0 = 32,
        Field0 = 33,
        Field2 = 34,
        Town2 = 35,
        Town1 = 37,
        Field2B = 38,
        Field1 = 39,
        Other1 = 40,
        Other2 = 41,
        Other3A = 44,
        Other3B = 45,
    }

    // A fixed place of a scene and the area keys seen from it.
    public sealed class RobotPosition
    {
        public readonly Vector3 Position;
        public readonly List<byte> AreaKeys;

        public RobotPosition(Vector3 position, params byte[] keys)
        {
            Position = position;
            AreaKeys = new List<byte>(keys);
        }
    }

    // Moves a robot through the world as a player would: it asks the server at random intervals to
    // change between a town and the field scenes, stands at the scene's fixed places, tells the
    // server which areas it sees, wanders in a field scene and, in a town battle, sends the
    // battle's message after its delay. The server's answers reach it through the robot's driver.
    public sealed class RobotNavigator
    {
        const float kSceneRequestGap = 30f;
        const byte kTownRequest = 2, kStayRequest = 3;

        // Scene: group, zone (0 town, 1 field).
        static readonly Dictionary<byte, byte[]> s_Scenes = new Dictionary<byte, byte[]>
        {
            { 32, new byte[] { 0, 0 } }, { 37, new byte[] { 1, 0 } }, { 35, new byte[] { 2, 0 } },
            { 33, new byte[] { 0, 1 } }, { 39, new byte[] { 1, 1 } }, { 34, new byte[] { 2, 1 } }, { 38, new byte[] { 2, 1 } },
            { 40, new byte[] { 1, 2 } }, { 41, new byte[] { 2, 2 } }, { 44, new byte[] { 0, 3 } }, { 45, new byte[] { 0, 3 } },
        };
        static readonly byte[] s_Towns = { 32, 37, 35 };
        static readonly byte[] s_Fields = { 33, 39, 34, 38 };

        public static readonly Dictionary<byte, RobotPosition[]> Positions = new Dictionary<byte, RobotPosition[]>
        {
            { 32, new[] { new RobotPosition(new Vector3(-15.26201f, 0.1799994f, 2.508512f)) } },
            { 37, new[] { new RobotPosition(new Vector3(-4.728905f, 0.1799982f, 5.65425f)) } },
            { 35, new[] { new RobotPosition(new Vector3(10.68762f, -4.096485f, 45.22125f)) } },
            { 40, new[] { new RobotPosition(new Vector3(154.4764f, -43.56271f, 88.32655f)) } },
            { 41, new[] { new RobotPosition(new Vector3(138.0526f, 0.17998914f, 88.75349f)) } },
            { 33, new[] { new RobotPosition(new Vector3(1.194704f, 0.3076136f, 127.4587f), 0, 3),
                          new RobotPosition(new Vector3(-14.75207f, -0.433012f, 5.333708f), 0, 1, 3) } },
            { 39, new[] { new RobotPosition(new Vector3(177.6248f, -26.16714f, -271.7027f), 7),
                          new RobotPosition(new Vector3(-38.56031f, -35.51873f, -119.0798f), 2, 9, 20),
                          new RobotPosition(new Vector3(162.5795f, -43.93277f, 81.63622f), 5),
                          new RobotPosition(new Vector3(128.6089f, -26.16714f, -205.8706f), 7, 11, 14),
                          new RobotPosition(new Vector3(47.72713f, -44.0487f, 8.079023f), 6, 10),
                          new RobotPosition(new Vector3(46.63325f, -70.15779f, 254.7972f), 15, 18, 19) } },
            { 34, new[] { new RobotPosition(new Vector3(151.6267f, 0.18000627f, 222.977f), 12, 17),
                          new RobotPosition(new Vector3(-39.44843f, 7.817538f, 152.4435f), 7),
                          new RobotPosition(new Vector3(-33.1334f, -15.17548f, 22.78571f), 3, 15),
                          new RobotPosition(new Vector3(141.0191f, 0.17999884f, 47.2697f), 2, 10, 18),
                          new RobotPosition(new Vector3(-7.904904f, 7.118984f, 236.8743f), 7, 13),
                          new RobotPosition(new Vector3(61.0289f, -15.87401f, -73.71793f), 4, 9) } },
            { 38, new[] { new RobotPosition(new Vector3(1.656805f, 0.1800004f, -4.248147f), 13),
                          new RobotPosition(new Vector3(78.80365f, -3.333349f, 395.1805f)),
                          new RobotPosition(new Vector3(-86.97524f, 25.88647f, 564.6921f), 17),
                          new RobotPosition(new Vector3(67.65151f, 0.17999455f, 114.711f), 10),
                          new RobotPosition(new Vector3(103.7566f, -3.8363f, 366.4967f), 2, 14),
                          new RobotPosition(new Vector3(-78.46854f, -4.278491f, 409.0953f), 3, 16) } },
            { 44, new[] { new RobotPosition(new Vector3(131.28f, 2.77f, 212.6f)), new RobotPosition(new Vector3(-156.22f, 2.72f, 218.0f)) } },
            { 45, new[] { new RobotPosition(new Vector3(131.28f, 2.77f, 212.6f)), new RobotPosition(new Vector3(-156.22f, 2.72f, 218.0f)) } },
        };

        // The field scenes' enemy spawn points by object name, each with its area key (its place in
        // the scene's list). Scene 33's are the spawn table's own rows.
        public static readonly Dictionary<byte, Dictionary<string, byte>> SpawnNames = new Dictionary<byte, Dictionary<string, byte>>
        {
            { 33, KeyedNames("Site1", "Site2", "Site3", "SiteBoss") },
            { 39, KeyedNames(Numbered("Ridge", 22)) },
            { 34, KeyedNames(Numbered("Marsh", 19)) },
            { 38, KeyedNames(Numbered("Ruins", 19)) },
        };

        static string[] Numbered(string stem, int count)
        {
            var names = new string[count];
            for (int i = 0; i < count; ++i)
                names[i] = stem + (i + 1).ToString("00");
            return names;
        }

        static Dictionary<string, byte> KeyedNames(params string[] names)
        {
            var keyed = new Dictionary<string, byte>();
            for (int i = 0; i < names.Length; ++i)
                keyed[names[i]] = (byte)i;
            return keyed;
        }

        public readonly RobotUser Owner;
        public readonly List<byte> AreaKeys = new List<byte>();
        // The current field scene's enemy spawn points by area key.
        public Dictionary<byte, EnemySpawnPointScript> SpawnPoints = new Dictionary<byte, EnemySpawnPointScript>();
        // Groups reported on the server's asking.
        public int StatesReported;
        public byte Group;
        public byte Scene;
        public int SubPosition;
        public int Zone;
        public float SceneInterval, LastSceneChange, LastSceneRequest, MoveInterval, LastMove;
        public bool InBattle, PingPending;
        public float PingTime, PingDelay;
        public byte BattleCount;

        public RobotNavigator(RobotUser owner)
        {
            Owner = owner;
            Group = (byte)Random.Range(0, 3);
            PingTime = Time.time;
            Scene = s_Towns[Group];
            Reset();
        }

        float Now { [MethodImpl(MethodImplOptions.AggressiveInlining)] get { return Owner.Now; } }

        public void Reset()
        {
            SceneInterval = Random.Range(10f, 20f);
            LastSceneChange = LastSceneRequest = LastMove = Now;
            MoveInterval = Random.Range(60f, 90f);
        }

        // The server moved the robot: it leaves the areas it saw and stands at the scene's place; a
        // scene outside the table keeps it where it stands.
        public void EnterScene(byte scene)
        {
            byte[] entry;
            RobotPosition[] places;
            if (!s_Scenes.TryGetValue(scene, out entry) || !Positions.TryGetValue(scene, out places))
            {
                Debug.LogWarning("robot " + Owner.RobotNumber + ": scene " + scene + " is none of the robots'; staying in " + Scene);
                return;
            }
            foreach (byte key in AreaKeys)
                Owner.Send(new WaveStateRequest(key));
            Group = entry[0];
            Zone = entry[1];
            if (Zone == 3)
                InBattle = PingPending = false;
            Scene = scene;
            if (SubPosition < 0 || SubPosition >= places.Length)
                SubPosition = 0;
            Debug.Log("robot " + Owner.RobotNumber + ": in scene " + scene + " at place " + SubPosition);
            Owner.transform.position = places[SubPosition].Position;
            if (Zone == 1)
            {
                SetupSpawnPoints();
                UpdateAreas(places[SubPosition].AreaKeys);
            }
            Reset();
        }

        // The field scene's tagged spawn points that both the spawn table and the scene's names
        // know get the name's area key and the table row's enemies, as the level set-up gives them.
        // Without the spawn table there are none (logged).
        public void SetupSpawnPoints()
        {
            SpawnPoints = new Dictionary<byte, EnemySpawnPointScript>();
            PackedRecordTable[] tables = RecordTableStore.Instance.tables;
            PackedRecordTable table = tables != null && tables.Length > LevelContext.kSpawnTable ? tables[LevelContext.kSpawnTable] : null;
            if (table == null)
            {
                Debug.LogError("robot " + Owner.RobotNumber + ": no spawn table (record table " + LevelContext.kSpawnTable + "); scene " + Scene + " has no spawn points");
                return;
            }
            Dictionary<string, byte> names;
            if (!SpawnNames.TryGetValue(Scene, out names))
                return;
            Dictionary<string, int> rows = LevelContext.SpawnRows(table);
            foreach (GameObject go in GameObject.FindGameObjectsWithTag(TagNames.enemySpawn))
            {
                byte key;
                int row;
                EnemySpawnPointScript point;
                if (go == null || !names.TryGetValue(go.name, out key) || !rows.TryGetValue(go.name, out row)
                    || (point = go.GetComponent<EnemySpawnPointScript>()) == null)
                    continue;
                point.groupId = key;
                point.ClearEntries();
                LevelContext.FillSpawnPoint(table, row, point);
                SpawnPoints[key] = point;
            }
            Debug.Log("robot " + Owner.RobotNumber + ": " + SpawnPoints.Count + " spawn points in scene " + Scene);
        }

        // The server asks for an area's enemies: its spawn point reports them on the robot's
        // connection; an area without one is ignored.
        public void ApplySceneState(byte key)
        {
            EnemySpawnPointScript point;
            if (!SpawnPoints.TryGetValue(key, out point) || point == null)
                return;
            Owner.Driver.Send(point.SpawnList(null));
            ++StatesReported;
        }

        public void EnterSceneAndAnnounce(byte scene)
        {
            EnterScene(scene);
            Owner.Send(new Message134(Group, Scene));
        }

        // Leaves the areas no longer seen (141), then asks for each new one (139).
        public void UpdateAreas(List<byte> keys)
        {
            var leaving = AreaKeys.FindAll(k => !keys.Contains(k));
            var entering = keys.FindAll(k => !AreaKeys.Contains(k));
            foreach (byte key in leaving)
            {
                Owner.Send(new WaveStateRequest(key));
                AreaKeys.Remove(key);
            }
            foreach (byte key in entering)
            {
                Owner.Send(new SceneQueryRequest(key));
                AreaKeys.Add(key);
            }
        }

        public void StartBattle(byte delay)
        {
            InBattle = true;
            PingTime = Now;
            PingDelay = delay;
            ++BattleCount;
            PingPending = true;
        }

        public void EndBattle()
        {
            InBattle = false;
            PingPending = false;
            BattleCount = 0;
        }

        public void Update()
        {
            float now = Now;
            if ((Zone != 0 || !InBattle) && now - LastSceneChange > SceneInterval && now - LastSceneRequest > kSceneRequestGap)
            {
                LastSceneRequest = now;
                RequestScene();
            }
            if (Zone == 0 && InBattle && PingPending && now - PingTime > PingDelay)
            {
                PingPending = false;
                PingTime = now;
                Owner.Send(new Message30(0, BattleCount));
            }
            if (Zone == 1 && now - LastMove > MoveInterval)
            {
                MoveInterval = Random.Range(60f, 90f);
                LastMove = now;
                RobotPosition[] places = Positions[Scene];
                RobotPosition place = places[Random.Range(0, places.Length)];
                Owner.transform.position = place.Position;
                UpdateAreas(place.AreaKeys);
            }
        }

        void RequestScene()
        {
            int id = Owner.Driver.ownId;
            if (Zone == 0)
            {
                if (Random.Range(0, 100) < 10)
                {
                    int k = Random.Range(0, 4);
                    SubPosition = k == 0 ? 0 : Random.Range(0, 3);
                    Owner.Send(new SceneStatusRequest(id, kTownRequest, 0, 0, s_Fields[k], (short)SubPosition));
                }
                else
                {
                    Owner.Send(new SceneStatusRequest(id, kStayRequest, 0, 0, 0, 0));
                }
            }
            else if (Zone == 1)
            {
                SubPosition = 0;
                Owner.Send(new SceneStatusRequest(id, kTownRequest, 0, 0, s_Towns[Group], 0));
            }
        }
    }
}
