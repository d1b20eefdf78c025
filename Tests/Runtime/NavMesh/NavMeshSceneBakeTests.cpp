#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include "Tools/NavMeshBaker/SceneBake.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Tarne
{
namespace
{
using namespace TestSupport;
using nlohmann::json;
namespace Baking = NavMeshBaking;

// A scene of a 20 x 20 m ground box on layer 12 (its top at y 0) and the objects given, with the
// agent of the block: radius 0.4, cells of 0.25 m.
json Scene(const json& objects, const json& markers = json::array())
{
    json all = json::array({json::parse(R"({"name": "Ground", "layer": 12, "navigationLayer": 2, "components": [
        {"class": "Transform", "localPosition": [10, -0.5, 10]},
        {"class": "BoxCollider", "size": [20, 1, 20]}]})")});
    for (const json& object : objects)
        all.push_back(object);
    return json{{"objects", all},
                {"navigation",
                 {{"agentRadius", 0.4},
                  {"agentHeight", 1.8},
                  {"agentClimb", 0.4},
                  {"cellSize", 0.25},
                  {"cellsPerTile", 16},
                  {"markers", markers}}}};
}

json Box(const std::string& name, const Vector3f& position, const Vector3f& size, int layer = 9,
         const json& rotation = json::array({0, 0, 0, 1}))
{
    return json{{"name", name},
                {"layer", layer},
                {"components",
                 {{{"class", "Transform"},
                   {"localPosition", {position.x, position.y, position.z}},
                   {"localRotation", rotation}},
                  {{"class", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}}}};
}

json Marker(const std::string& name, const Vector3f& position, const std::string& tag = "Respawn")
{
    return json{{"name", name},
                {"tag", tag},
                {"components", {{{"class", "Transform"}, {"localPosition", {position.x, position.y, position.z}}}}}};
}

// The baked scene, loaded.
struct BakedScene
{
    explicit BakedScene(const json& scene)
    {
        const std::vector<uint8_t> blob = Baking::BakeScene(Baking::ReadSceneBake(scene, "Test"), "Test");
        EXPECT_EQ(nav.Load(blob, 65535), kResultSucceeded);
    }

    // The flags of the polygon right under point (its xz inside the polygon); 0 when none.
    uint32_t FlagsAt(float x, float y, float z)
    {
        Vector3f nearest;
        const dtPolyHandle handle = nav.PolygonAt(Vector3f(x, y, z), &nearest, Vector3f(0.05f, 0.5f, 0.05f));
        if (handle == 0 || std::fabs(nearest.x - x) > 1e-3f || std::fabs(nearest.z - z) > 1e-3f)
            return 0;
        const dtTileSlot* slot;
        const dtPolygon* polygon;
        nav.mesh->ResolveHandle(handle, &slot, &polygon);
        return polygon->flags;
    }

    LoadedNavMesh nav;
};

std::string BakeError(const json& scene)
{
    try
    {
        Baking::BakeScene(Baking::ReadSceneBake(scene, "Test"), "Test");
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "";
}

constexpr uint32_t kGround = 1u << 2;
} // namespace

TEST(NavMeshSceneBake, NoPolygonLiesUnderABoxGrownByTheAgentRadius)
{
    // A 2 x 2 m crate at the centre, and a beam over head height that blocks nothing.
    BakedScene baked(Scene(json::array({Box("Crate", Vector3f(10, 1, 10), Vector3f(2, 2, 2)),
                                        Box("Beam", Vector3f(4, 2.5f, 4), Vector3f(2, 0.5f, 2))})));
    const struct
    {
        float x, z;
        bool walkable;
    } cases[] = {
        {10, 10, false},   {11.2f, 10, false}, {10, 8.7f, false}, // the crate and its margin
        {11.6f, 10, true}, {10, 8.3f, true},   {3, 3, true},      // beyond the radius; under the beam
        {4, 4, true},      {0.2f, 10, false},  {19.9f, 5, false}, // the ground's edge erodes too
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.walkable ? kGround : 0u, baked.FlagsAt(c.x, 0, c.z)) << c.x << ", " << c.z;
}

TEST(NavMeshSceneBake, AYawedBoxBlocksItsTurnedFootprintNotItsBounds)
{
    // 8 x 1 m, turned 30 degrees about +y: its long axis runs along (0.866, 0, -0.5).
    const float s = std::sin(15.0f * 3.14159265f / 180.0f), c = std::cos(15.0f * 3.14159265f / 180.0f);
    BakedScene baked(
        Scene(json::array({Box("Wall", Vector3f(10, 1, 10), Vector3f(8, 2, 1), 9, json::array({0, s, 0, c}))})));
    // Along the long axis: blocked, though the box unturned would leave these free.
    EXPECT_EQ(0u, baked.FlagsAt(10 + 3 * 0.866f, 0, 10 - 3 * 0.5f));
    EXPECT_EQ(0u, baked.FlagsAt(10 - 3 * 0.866f, 0, 10 + 3 * 0.5f));
    // Inside the turned box's bounds but two metres off its side: walkable.
    EXPECT_EQ(kGround, baked.FlagsAt(12.6f, 0, 11.5f));
    EXPECT_EQ(kGround, baked.FlagsAt(7.4f, 0, 8.5f));
    // An unturned box would block these.
    EXPECT_EQ(kGround, baked.FlagsAt(13.5f, 0, 10.2f));
}

TEST(NavMeshSceneBake, EachSurfaceGivesItsNavigationLayerAsTheFlagAndArea)
{
    // Raised within the climb, so that it joins the ground.
    json raised = Box("Raised", Vector3f(4, 0.15f, 4), Vector3f(4, 0.3f, 4), 12);
    raised["navigationLayer"] = 3;
    json pit = Box("Pit", Vector3f(15, -0.5f, 15), Vector3f(4, 1.2f, 4), 12);
    pit["navigationLayer"] = 4;
    // A ground box without a layer of its own stands on the block's default layer 0.
    json plain = Box("Plain", Vector3f(15, 0.1f, 4), Vector3f(4, 0.2f, 4), 12);
    BakedScene baked(Scene(json::array({raised, pit, plain})));
    EXPECT_EQ(kGround, baked.FlagsAt(10, 0, 10));
    EXPECT_EQ(1u << 3, baked.FlagsAt(4, 0.3f, 4));
    EXPECT_EQ(1u << 4, baked.FlagsAt(15, 0.1f, 15));
    EXPECT_EQ(1u << 0, baked.FlagsAt(15, 0.2f, 4));

    Vector3f nearest;
    const dtPolyHandle handle = baked.nav.PolygonAt(Vector3f(4, 0.3f, 4), &nearest);
    const dtTileSlot* slot;
    const dtPolygon* polygon;
    baked.nav.mesh->ResolveHandle(handle, &slot, &polygon);
    EXPECT_EQ(3, polygon->Area());

    // An enemy's mask 12 walks ground and raised floor, not the pit.
    baked.nav.filter = NavQueryFilter(12);
    dtResult result;
    baked.nav.FindPath(Vector3f(10, 0, 10), Vector3f(4, 0.3f, 4), &result);
    EXPECT_EQ(kResultSucceeded, result);
    EXPECT_EQ(0u, baked.nav.PolygonAt(Vector3f(15, 0.1f, 15)));
}

// A thin flight surface on physics layer 25 spans the ground at 5 m: named in "extraLayers" its top
// is walkable on its own navigation layer in tiles stacked over the ground, which keeps its cells.
TEST(NavMeshSceneBake, AnExtraLayerBakesAFlightSurfaceOverTheGroundKeepingBoth)
{
    const json flight = Box("Flight", Vector3f(10, 5, 10), Vector3f(16, 0.1f, 16), 25);
    json scene = Scene(json::array({flight, Marker("Hover", Vector3f(4, 5.05f, 4), "Drone")}),
                       json::array({{{"tag", "Drone"}, {"mask", 16}}}));
    EXPECT_EQ("navmesh: Test marker Hover off the mesh", BakeError(scene));

    scene["navigation"]["extraLayers"] = json::array({{{"layer", 25}, {"navigationLayer", 4}}});
    BakedScene baked(scene);
    EXPECT_EQ(kGround, baked.FlagsAt(10, 0, 10));
    EXPECT_EQ(1u << 4, baked.FlagsAt(10, 5.05f, 10));
    EXPECT_EQ(kGround, baked.FlagsAt(1, 0, 1)) << "ground beside the flight surface";
    EXPECT_EQ(0u, baked.FlagsAt(1, 5.05f, 1));

    // The flight mask crosses its surface across tiles; the ground mask its own.
    baked.nav.filter = NavQueryFilter(16);
    dtResult result;
    baked.nav.FindPath(Vector3f(4, 5.05f, 4), Vector3f(16, 5.05f, 16), &result);
    EXPECT_EQ(kResultSucceeded, result);
    baked.nav.filter = NavQueryFilter(kGround);
    baked.nav.FindPath(Vector3f(1, 0, 1), Vector3f(19, 0, 19), &result);
    EXPECT_EQ(kResultSucceeded, result);

    for (const auto& [rules, error] :
         {std::pair{json::array({{{"layer", 12}}}), "navmesh: Test navigation: physics layer 12 is baked twice"},
          std::pair{json::array({{{"layer", 25}}, {{"layer", 25}}}),
                    "navmesh: Test navigation: physics layer 25 is baked twice"},
          std::pair{json::array({{{"navigationLayer", 4}}}),
                    "navmesh: Test navigation: an extra layer names its physics \"layer\""},
          std::pair{json::array({{{"layer", 25}, {"navigationLayer", 40}}}),
                    "navmesh: Test navigation: a navigation layer is 0-31"}})
    {
        scene["navigation"]["extraLayers"] = rules;
        EXPECT_EQ(error, BakeError(scene));
    }
}

TEST(NavMeshSceneBake, ATiltedGroundBoxIsARampUpToTheRaisedFloor)
{
    // A 4 m ramp along +x from the ground (x 2) up to a floor 1 m high (x 6 .. 10).
    const float angle = std::atan2(1.0f, 4.0f);
    json ramp = Box("Ramp", Vector3f(4, 0.5f - 0.05f / std::cos(angle), 14), Vector3f(4.0f / std::cos(angle), 0.1f, 3),
                    12, json::array({0, 0, std::sin(0.5f * angle), std::cos(0.5f * angle)}));
    ramp["navigationLayer"] = 3;
    json floor = Box("Floor", Vector3f(8, 0.5f, 14), Vector3f(4, 1, 3), 12);
    floor["navigationLayer"] = 3;
    BakedScene baked(Scene(json::array({ramp, floor})));
    EXPECT_EQ(1u << 3, baked.FlagsAt(4, 0.5f, 14));
    const dtPolyHandle handle = baked.nav.PolygonAt(Vector3f(4, 0.5f, 14));
    float height = -1;
    ASSERT_EQ(kResultSucceeded, baked.nav.query->SurfaceHeightAt(handle, Vector3f(4, 0.5f, 14), &height));
    EXPECT_NEAR(0.5f, height, 0.05f);
    dtResult result;
    baked.nav.FindPath(Vector3f(1, 0, 10), Vector3f(8, 1, 14), &result);
    EXPECT_EQ(kResultSucceeded, result) << "ground, ramp and floor are one surface";
}

TEST(NavMeshSceneBake, MarkersOffTheMeshOrApartFailTheBuildNamingThem)
{
    const json rules = json::parse(R"([{"tag": "Respawn", "mask": 12}, {"name": "Npc"}])");
    json island = Box("Island", Vector3f(30, -0.5f, 10), Vector3f(6, 1, 6), 12);
    island["navigationLayer"] = 2;
    json pit = Box("Pit", Vector3f(15, -0.5f, 15), Vector3f(4, 1.2f, 4), 12);
    pit["navigationLayer"] = 4;
    const Vector3f start(2, 0, 2);
    const struct
    {
        json objects;
        std::string error;
    } cases[] = {
        {json::array({Marker("Start", start), Marker("Far", Vector3f(18, 0, 18))}), ""},
        {json::array({Marker("Start", start), Box("Crate", Vector3f(10, 1, 10), Vector3f(2, 2, 2)),
                      Marker("Inside", Vector3f(10, 0, 10))}),
         "navmesh: Test marker Inside off the mesh"},
        {json::array({Marker("Start", start), island, Marker("Away", Vector3f(30, 0, 10))}),
         "navmesh: Test marker Away not connected"},
        // The pit is walkable, but not by mask 12.
        {json::array({Marker("Start", start), pit, Marker("InPit", Vector3f(15, 0.1f, 15))}),
         "navmesh: Test marker InPit off the mesh"},
        // Markers of another mask are checked apart: an NPC on the island is alone there.
        {json::array({Marker("Start", start), island, Marker("Npc", Vector3f(30, 0, 10), "")}), ""},
        {json::array({Marker("Start", start), Marker("Sky", Vector3f(5, 5, 5))}),
         "navmesh: Test marker Sky off the mesh"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.error, BakeError(Scene(c.objects, rules))) << c.objects.dump();
}

TEST(NavMeshSceneBake, MarkersAndCollidersFollowTheirParentsAndSkipWhatMoves)
{
    // A group turned 90 degrees and moved: its child crate lands at (10, 1, 6), its marker at (10,
    // 0, 12).
    const float half = std::sqrt(0.5f);
    json group = json::parse(R"({"name": "Group", "components": [{"class": "Transform"}], "children": []})");
    group["components"][0]["localPosition"] = {10, 0, 10};
    group["components"][0]["localRotation"] = {0, half, 0, half};
    group["children"].push_back(Box("Crate", Vector3f(4, 1, 0), Vector3f(1, 2, 1)));
    group["children"].push_back(Marker("Site", Vector3f(-2, 0, 0)));
    // A crate with a Rigidbody moves, a trigger is no wall: neither blocks.
    json moving = Box("Barrel", Vector3f(4, 1, 16), Vector3f(1, 2, 1));
    moving["components"].push_back({{"class", "Rigidbody"}});
    json trigger = Box("Pickup", Vector3f(16, 1, 16), Vector3f(1, 2, 1));
    trigger["components"][1]["isTrigger"] = true;
    const json scene = Scene(json::array({group, moving, trigger}), json::parse(R"([{"tag": "Respawn"}])"));
    const Baking::SceneBake bake = Baking::ReadSceneBake(scene, "Test");
    ASSERT_EQ(1u, bake.markers.size());
    EXPECT_EQ("Group/Site", bake.markers[0].name);
    EXPECT_NEAR(10, bake.markers[0].position.x, 1e-4f);
    EXPECT_NEAR(12, bake.markers[0].position.z, 1e-4f);
    BakedScene baked(scene);
    EXPECT_EQ(0u, baked.FlagsAt(10, 0, 6));
    EXPECT_EQ(kGround, baked.FlagsAt(14, 0, 10)) << "where the crate would stand unturned";
    EXPECT_EQ(kGround, baked.FlagsAt(4, 0, 16));
    EXPECT_EQ(kGround, baked.FlagsAt(16, 0, 16));
}

TEST(NavMeshSceneBake, MalformedScenesAreRefusedNamingTheObject)
{
    json steep = Box("Wonky", Vector3f(10, 0.5f, 10), Vector3f(2, 0.2f, 2), 12, json::array({0.2, 0.3, 0.1, 0.927}));
    json badLayer = Box("Odd", Vector3f(10, 0.5f, 10), Vector3f(2, 0.2f, 2), 12);
    badLayer["navigationLayer"] = 32;
    json badRotation = Box("Zero", Vector3f(10, 0.5f, 10), Vector3f(2, 0.2f, 2), 12, json::array({0, 0, 0, 0}));
    EXPECT_EQ("navmesh: Test object Wonky: a sloped ground box must rise along x or z",
              BakeError(Scene(json::array({steep}))));
    EXPECT_EQ("navmesh: Test object Odd: a navigation layer is 0-31", BakeError(Scene(json::array({badLayer}))));
    EXPECT_EQ("navmesh: Test object Zero: a rotation of no length", BakeError(Scene(json::array({badRotation}))));
    EXPECT_EQ("navmesh: Test has no \"navigation\" block", BakeError(json{{"objects", json::array()}}));
}
} // namespace Tarne

namespace Tarne
{
// The game's Area1 (tests run in the source folder): its blob loads into the engine's mesh, and an
// enemy's mask reaches every spawn site from the hero's start, those on the raised floor by the ramp too.
TEST(NavMeshSceneBake, Area1LoadsAndAnEnemyReachesEverySpawnSiteFromTheStart)
{
    std::ifstream source("Game/Content/Scenes/Area1.scene.json");
    ASSERT_TRUE(source.good());
    const json scene = json::parse(source);
    const Baking::SceneBake bake = Baking::ReadSceneBake(scene, "Area1");
    TestSupport::LoadedNavMesh nav;
    ASSERT_EQ(kResultSucceeded, nav.Load(Baking::BakeScene(bake, "Area1"), 65535));
    nav.filter = NavQueryFilter(12);
    const Baking::SceneMarker* start = nullptr;
    int sites = 0;
    for (const Baking::SceneMarker& marker : bake.markers)
        if (marker.name == "HeroStart")
            start = &marker;
    ASSERT_NE(nullptr, start);
    for (const Baking::SceneMarker& marker : bake.markers)
    {
        if (marker.name.rfind("EnemySpawns/", 0) != 0)
            continue;
        ++sites;
        dtResult result;
        const std::vector<dtPolyHandle> path = nav.FindPath(start->position, marker.position, &result);
        EXPECT_EQ(kResultSucceeded, result) << marker.name;
        EXPECT_FALSE(path.empty()) << marker.name;
    }
    EXPECT_EQ(27, sites) << "three spawn sites, a group site, the boss's site, the three kinds' by the raised floor, the cover "
                            "yard's four, the knight's, berserker's and ranged zones' four, the east outpost's nine and the "
                            "north yard's smasher and the west yard's grenadier";
}
} // namespace Tarne
