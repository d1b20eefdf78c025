using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The generated level Catacomb, entered as the game starts a new hero there: its set-up lays out the ten-segment chain, builds the first
    // segment with the hero's start in its entry room and the hero on it; a top camera over the
    // first segment sees floor tiles walled in, never open to the void; the hero moved into the next
    // segment's trigger has the one after it built.
    [Scenario("Catacomb")]
    public sealed class CatacombScenario : Scenario
    {
        // Game/Content/Materials/TileFloor and TileWall, and the scene camera's clear colour.
        static readonly LitColour Floor = new LitColour(0.78f, 0.62f, 0.34f);
        static readonly LitColour Wall = new LitColour(0.42f, 0.1f, 0.12f);
        static readonly Color Void = new Color(0.05f, 0.05f, 0.08f);
        const int kTolerance = 6;
        // The top view: ten tiles from bottom to top.
        const float kViewHeight = 50f;

        public override IEnumerator Run(ScenarioDriver driver)
        {
            // The game's way in, its start level set to the catacomb (the test's input and settings).
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => Application.loadedLevelName == "Catacomb" && WorldSceneController.IsReady, 25, "Catacomb ready");
            yield return null;

            SegmentChain chain = SegmentChain.Instance;
            driver.Check(chain.segmentCount == SegmentChain.Count, "ten segments: " + chain.segmentCount);
            for (int i = 0; i < SegmentChain.Count; ++i)
                driver.Check(chain.GetSegment(i) != null, "segment " + i + " laid out");
            LevelSegment first = chain.GetSegment(0);
            driver.Check(first.root != null, "the first segment is in the scene");
            for (int i = 2; i < SegmentChain.Count; ++i)
                driver.Check(chain.GetSegment(i).root == null, "segment " + i + " waits for the hero");
            GameObject marker = GameObject.Find(GameLiterals.Segments.StartMarker);
            driver.Check(marker != null && marker.tag == GameLiterals.Tags.HeroStart, "the start marker, tagged as the hero's start");
            driver.Check(Inside(first, first.EntryRoom, marker.transform.position), "the marker in the entry room: " + marker.transform.position);
            LocalHero hero = app.worldState.LocalPlayer;
            driver.Check(hero != null && hero.gameObject != null, "the hero is made");
            Vector3 flat = hero.Position - marker.transform.position;
            flat.y = 0f;
            driver.Check(flat.magnitude < 0.5f, "the hero on the marker: " + hero.Position + ", the marker at " + marker.transform.position);

            // The hero stands in the first segment's box: its trigger builds the second, a tile a
            // frame.
            // Without a navigation mesh he walks by a character controller, which meets the zones
            // on the player layer in his body box's place.
            var body = (Collider)hero.transform.Find(GameLiterals.Hero.BodyColliderChild).GetComponent(typeof(Collider));
            driver.Check(hero.characterController != null && hero.gameObject.layer == LayerNumbers.playerBodyLayer && body != null && !body.enabled,
                         "the hero walks by a controller on the player layer, his body box off");
            LevelSegment second = chain.GetSegment(1);
            yield return driver.WaitFor(() => second.root != null, 3, "the second segment started by the first one's trigger");
            yield return driver.WaitFor(() => !first.trigger.busy, 30, "the second segment built");
            driver.Check(first.root != null && chain.CurrentIndex == 0, "the first segment stays while the hero is in it");
            yield return TopView(driver, first);

            // Into the second segment's trigger: the third is built and the first one stays behind.
            LevelSegment third = chain.GetSegment(2);
            hero.transform.position = CellCentre(second, second.EntryRoom) + new Vector3(0f, 0.2f, 0f);
            yield return driver.WaitFor(() => third.root != null, 3, "the third segment started by the second one's trigger");
            driver.Check(chain.CurrentIndex == 1 && second.trigger.busy, "the second segment is current, the third coming");
            yield return driver.WaitFor(() => third.rooms[0].root != null && third.rooms[0].root.transform.childCount > 3, 3, "the third segment's tiles coming");
            driver.Check(first.root != null, "the first segment stays, one behind");
            for (int i = 3; i < SegmentChain.Count; ++i)
                driver.Check(chain.GetSegment(i).root == null, "segment " + i + " still waits");
        }

        static bool Inside(LevelSegment segment, RoomGrid room, Vector3 world)
        {
            float x = world.x / RoomGrid.CellSize - segment.offsetX, z = world.z / RoomGrid.CellSize - segment.offsetZ;
            return x >= room.minX && x <= room.maxX + 1 && z >= room.minZ && z <= room.maxZ + 1;
        }

        static bool InBox(LevelSegment segment, Vector3 world)
        {
            float x = world.x / RoomGrid.CellSize - segment.offsetX, z = world.z / RoomGrid.CellSize - segment.offsetZ;
            return x >= 0f && x <= segment.width && z >= 0f && z <= segment.depth;
        }

        static Vector3 CellCentre(LevelSegment segment, RoomGrid room)
        {
            return new Vector3((segment.offsetX + room.minX + room.Width * 0.5f) * RoomGrid.CellSize, 0f,
                               (segment.offsetZ + room.minZ + room.Height * 0.5f) * RoomGrid.CellSize);
        }

        // An orthographic camera straight down over the room of the segment whose view holds the
        // most room tiles: floor fills at least 30 % of the frame, and no floor pixel touches the
        // void, so the walls close every outline.
        static IEnumerator TopView(ScenarioDriver driver, LevelSegment segment)
        {
            // The level's first-person view follows the hero; the top view is a camera of the
            // scenario's own in its place, under the HUD's.
            Camera main = Camera.main;
            var camera = new GameObject("TopView").AddComponent<Camera>();
            camera.backgroundColor = Void;
            camera.cullingMask = main.cullingMask;
            main.enabled = false;
            // The HUD's cameras off for the shot: a tan button over the void reads as lit floor.
            foreach (Camera other in Camera.allCameras)
                if (other != camera)
                    other.enabled = false;
            float aspect = Screen.width / (float)Screen.height;
            Vector3 best = Vector3.zero;
            float bestShare = -1f;
            foreach (RoomGrid room in segment.rooms)
            {
                if (room == null || !room.IsBuilt)
                    continue;
                Vector3 centre = CellCentre(segment, room);
                float share = TileShare(segment, centre, kViewHeight * aspect, kViewHeight);
                if (share > bestShare)
                {
                    bestShare = share;
                    best = centre;
                }
            }
            camera.orthographic = true;
            camera.orthographicSize = kViewHeight * 0.5f;
            camera.transform.position = best + new Vector3(0f, 40f, 0f);
            camera.transform.rotation = Quaternion.AngleAxis(90f, Vector3.right);
            yield return null;
            ScreenshotCheck shot = driver.Shot("Catacomb-top.png");
            yield return shot;
            float floor = shot.Share(shot.Whole, Floor, kTolerance);
            driver.Check(floor >= 0.3f, "floor fills 30 % of the frame: " + floor + " (the layout's rooms " + bestShare + ")");
            driver.Check(shot.Share(shot.Whole, Wall, kTolerance) > 0.01f, "walls show: " + shot.MeanColour(shot.Whole));
            // A pixel's world point under the orthographic view; only the first segment is checked,
            // the second's far door still opens on segments not built.
            float unit = kViewHeight / shot.Height;
            int open = 0, walled = 0;
            for (int y = 0; y < shot.Height; ++y)
                for (int x = 0; x < shot.Width; ++x)
                {
                    if (!Near(shot.Pixel(x, y), Floor))
                        continue;
                    var world = new Vector3(best.x + (x + 0.5f - shot.Width * 0.5f) * unit, 0f, best.z + (y + 0.5f - shot.Height * 0.5f) * unit);
                    if (!InBox(segment, world))
                        continue;
                    if ((x > 0 && Near(shot.Pixel(x - 1, y), Void)) || (x + 1 < shot.Width && Near(shot.Pixel(x + 1, y), Void)) ||
                        (y > 0 && Near(shot.Pixel(x, y - 1), Void)) || (y + 1 < shot.Height && Near(shot.Pixel(x, y + 1), Void)))
                        ++open;
                    else if ((x > 0 && Near(shot.Pixel(x - 1, y), Wall)) || (x + 1 < shot.Width && Near(shot.Pixel(x + 1, y), Wall)))
                        ++walled;
                }
            driver.Check(walled > 0, "floor meets walls");
            driver.Check(open == 0, "no floor pixel of the first segment touches the void: " + open);
        }

        // The share of a view, sampled a unit apart, that lies over the segment's rooms.
        static float TileShare(LevelSegment segment, Vector3 centre, float width, float height)
        {
            int samples = 0, over = 0;
            for (float x = centre.x - width * 0.5f; x < centre.x + width * 0.5f; x += 1f)
                for (float z = centre.z - height * 0.5f; z < centre.z + height * 0.5f; z += 1f)
                {
                    ++samples;
                    foreach (RoomGrid room in segment.rooms)
                        if (room != null && room.IsBuilt && Inside(segment, room, new Vector3(x, 0f, z)))
                        {
                            ++over;
                            break;
                        }
                }
            return over / (float)samples;
        }

        static bool Near(Color32 pixel, LitColour colour)
        {
            return colour.Shows(pixel, kTolerance);
        }

        static bool Near(Color32 pixel, Color colour)
        {
            Color32 c = colour;
            return Mathf.Abs(pixel.r - c.r) <= kTolerance && Mathf.Abs(pixel.g - c.g) <= kTolerance && Mathf.Abs(pixel.b - c.b) <= kTolerance;
        }
    }
}
