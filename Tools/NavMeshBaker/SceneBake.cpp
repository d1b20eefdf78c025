/*
 * Turns a JSON scene into the blob of a navigation mesh and proves the result by using it.
 * SceneReader walks the object tree, carrying each parent's pose down, and sorts box colliders
 * into walkable boxes, ramps and blocking boxes, while objects matching a marker rule become
 * markers. BakeScene passes the description to BakeNavMesh, loads the blob into a fresh mesh and
 * query, and returns it only once each marker has a polygon under it and can be reached from the
 * first marker with its mask. Failures found here are thrown as std::runtime_error naming the
 * level.
 */
#include "Tools/NavMeshBaker/SceneBake.h"

#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledMesh.h"
#include "Runtime/Utilities/Quaternionf.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace Tarne::NavMeshBaking
{
namespace
{
using nlohmann::json;

constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979f;
// A top face whose normal leans further than 60 degrees from up is a wall.
constexpr float kMinWalkableNormalY = 0.5f;
// Axes closer than this to a world axis count as lying along it.
constexpr float kAxisTolerance = 1e-3f;
// A marker on the mesh has a polygon under it within this horizontal distance.
constexpr float kOnMeshTolerance = 0.01f;
// Enough search nodes for every polygon of a level of some 120 x 120 m at 0.5 m cells.
constexpr int kSearchNodes = 65535;

// Takes v as a quaternion with w 0 and forms q v q*. This is a pure rotation only for a unit q,
// since any other length would scale v by its square. ReadRotation normalises what it reads, and
// products of unit quaternions stay unit up to rounding.
Vector3f Rotate(const Quaternionf& q, const Vector3f& v)
{
    const Quaternionf p = q * Quaternionf(v.x, v.y, v.z, 0.0f) * Conjugate(q);
    return Vector3f(p.x, p.y, p.z);
}

struct Pose
{
    Vector3f position = Vector3f::zero;
    Quaternionf rotation = Quaternionf::identity();
    Vector3f scale = Vector3f::one; // lossy: the product of the scales, as if none were skewed

    // Scales first, then rotates, then translates. With position (10, 0, 0), no rotation and scale
    // 2, the local point (1, 0, 0) lands at (12, 0, 0).
    Vector3f Apply(const Vector3f& local) const { return position + Rotate(rotation, Scale(scale, local)); }
};

// A described field by any of its spellings ("center", "Center", "m_Center").
const json* Field(const json& component, const char* name)
{
    // The name must be given starting with a lowercase ASCII letter, because the capital is made
    // by arithmetic on that letter. The spellings are tried in order and the first one present
    // wins. The result points into the component, so it is valid only as long as that JSON is.
    std::string capital = name;
    capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
    for (const std::string& key : {std::string(name), capital, "m_" + capital})
        if (const auto found = component.find(key); found != component.end())
            return &*found;
    return nullptr;
}

// Only an absent field takes the fallback. One that is present but malformed, a JSON null
// included, throws instead of quietly moving the geometry.
Vector3f ReadVector(const json* value, const Vector3f& fallback, const std::string& where)
{
    if (value == nullptr)
        return fallback;
    if (!value->is_array() || value->size() != 3 || !(*value)[0].is_number() || !(*value)[1].is_number() ||
        !(*value)[2].is_number())
        throw std::runtime_error(where + ": a vector is three numbers");
    return Vector3f((*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>());
}

Quaternionf ReadRotation(const json* value, const std::string& where)
{
    if (value == nullptr)
        return Quaternionf::identity();
    if (!value->is_array() || value->size() != 4)
        throw std::runtime_error(where + ": a rotation is four numbers, x y z w");
    // The elements are not checked beforehand: a string among them makes get throw a json
    // exception, which ReadSceneBake turns into its own error.
    Quaternionf q((*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
                  (*value)[3].get<float>());
    const float length = std::sqrt(Dot(q, q));
    // The comparison is negated so that a NaN length fails it as well; infinity needs the second
    // test. A usable rotation is brought to unit length, so (0, 0, 0, 2) becomes (0, 0, 0, 1).
    if (!(length > 1e-6f) || !std::isfinite(length))
        throw std::runtime_error(where + ": a rotation of no length");
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}

// Exactly one of tag and name is set, which the SceneReader constructor enforces; the other stays
// empty and must not take part in matching.
struct MarkerRule
{
    std::string tag;
    std::string name;
    uint32_t mask = 0xFFFFFFFFu;
};

class SceneReader
{
public:
    // Settings that are left out keep the defaults of BakeDescription. The ground and walkable
    // layers must be read before the extra layers, which are compared with the first and fall back
    // on the second.
    SceneReader(const json& navigation, const std::string& level) : m_Level(level)
    {
        BakeDescription& d = m_Bake.description;
        d.agentRadius = navigation.value("agentRadius", d.agentRadius);
        d.agentHeight = navigation.value("agentHeight", d.agentHeight);
        d.agentClimb = navigation.value("agentClimb", d.agentClimb);
        d.cellSize = navigation.value("cellSize", d.cellSize);
        d.cellsPerTile = navigation.value("cellsPerTile", d.cellsPerTile);
        d.heightMesh = navigation.value("heightMesh", d.heightMesh);
        m_GroundLayer = navigation.value("groundLayer", 12);
        m_WalkableLayer = CheckedLayer(navigation.value("walkableLayer", 0), Prefix() + "navigation");
        for (const json& rule : navigation.value("extraLayers", json::array()))
        {
            if (!rule.is_object() || !rule.contains("layer") || !rule.at("layer").is_number_integer())
                throw std::runtime_error(Prefix() + "navigation: an extra layer names its physics \"layer\"");
            const int physics = rule.at("layer").get<int>();
            if (physics == m_GroundLayer || m_ExtraLayers.count(physics) != 0)
                throw std::runtime_error(Prefix() + "navigation: physics layer " + std::to_string(physics) +
                                         " is baked twice");
            if (static_cast<int>(m_ExtraLayers.size()) >= kMaxTileLayer)
                throw std::runtime_error(Prefix() + "navigation: at most " + std::to_string(kMaxTileLayer) +
                                         " extra layers");
            const int area = CheckedLayer(rule.value("navigationLayer", m_WalkableLayer), Prefix() + "navigation");
            // The right side of an assignment is evaluated first, so size() does not count the new
            // entry yet: the first extra layer gets tile layer 1, the second 2, up to
            // kMaxTileLayer. Tile layer 0 stays with the ground. The numbers follow the order of
            // the list, so reordering it moves surfaces to other stacked tiles.
            m_ExtraLayers[physics] = {area, static_cast<int>(m_ExtraLayers.size()) + 1};
        }
        for (const json& rule : navigation.value("markers", json::array()))
        {
            MarkerRule marker{rule.value("tag", ""), rule.value("name", ""), rule.value("mask", 0xFFFFFFFFu)};
            // Equal emptiness means both are given or neither is, and either case is refused.
            if (marker.tag.empty() == marker.name.empty())
                throw std::runtime_error(Prefix() + "a marker rule names a \"tag\" or a \"name\"");
            m_Markers.push_back(marker);
        }
    }

    // Moves the gathered result out, so a reader serves for one call only.
    SceneBake Read(const json& objects)
    {
        Walk(objects, Pose{}, "", false);
        return std::move(m_Bake);
    }

private:
    std::string Prefix() const { return "navmesh: " + m_Level + " "; }

    int CheckedLayer(int layer, const std::string& where) const
    {
        if (layer < 0 || layer >= kNavigationLayerCount)
            throw std::runtime_error(where + ": a navigation layer is 0-31");
        return layer;
    }

    // A missing key and a value that is not an array both give the shared empty array, so callers
    // can loop without a check. It is static because a reference to it is returned.
    static const json& Items(const json& object, const char* key)
    {
        static const json kNone = json::array();
        const auto found = object.find(key);
        return found != object.end() && found->is_array() ? *found : kNone;
    }

    // Depth first, with the pose and the dynamic flag handed down by value, so siblings do not
    // affect each other. Below a Rigidbody no collider at any depth is baked, since that geometry
    // may move, but markers there are still collected.
    void Walk(const json& objects, const Pose& parent, const std::string& base, bool dynamic)
    {
        for (const json& object : objects)
        {
            const std::string path = base + object.value("name", "");
            const std::string where = Prefix() + "object " + path;
            // An object without a Transform keeps its parent's pose.
            Pose pose = parent;
            bool moving = dynamic;
            // Pose and moving are settled over all components before any collider is read, because
            // a Transform or Rigidbody may be listed after the BoxCollider it affects.
            for (const json& component : Items(object, "components"))
            {
                const std::string kind = component.value("class", "");
                if (kind == "Transform")
                {
                    const Vector3f local = ReadVector(Field(component, "localPosition"), Vector3f::zero, where);
                    const Quaternionf rotation = ReadRotation(Field(component, "localRotation"), where);
                    const Vector3f scale = ReadVector(Field(component, "localScale"), Vector3f::one, where);
                    // The local position goes through the parent's pose only; the object's own
                    // scale and rotation act on its colliders and children, not on where it
                    // stands.
                    pose.position = parent.Apply(local);
                    pose.rotation = parent.rotation * rotation;
                    pose.scale = Scale(parent.scale, scale);
                }
                else if (kind == "Rigidbody")
                    moving = true;
            }
            // An inactive object drops out with its whole subtree, even children marked active.
            // Its own Transform has been read by then, so a malformed one still throws.
            if (object.value("active", true))
            {
                if (!moving)
                    for (const json& component : Items(object, "components"))
                        if (component.value("class", "") == "BoxCollider")
                            AddCollider(object, component, pose, where);
                AddMarker(object, path, pose);
                Walk(Items(object, "children"), pose, path + "/", moving);
            }
        }
    }

    // The first matching rule decides the mask, so an object gives at most one marker and the
    // order of the rules matters.
    void AddMarker(const json& object, const std::string& path, const Pose& pose)
    {
        const std::string tag = object.value("tag", "");
        const std::string name = object.value("name", "");
        // The tests for an empty field are needed: a rule by name has an empty tag, which would
        // otherwise match every untagged object.
        for (const MarkerRule& rule : m_Markers)
            if ((!rule.tag.empty() && rule.tag == tag) || (!rule.name.empty() && rule.name == name))
            {
                m_Bake.markers.push_back({path, pose.position, rule.mask});
                return;
            }
    }

    // Gives one box, one ramp or nothing. An upright box keeps its exact footprint through its
    // yaw; a tilted one becomes a ramp if it is ground and a blocking bounding box if its layer is
    // not baked as walkable.
    void AddCollider(const json& object, const json& component, const Pose& pose, const std::string& where)
    {
        const json* trigger = Field(component, "isTrigger");
        const json* enabled = component.contains("enabled") ? &component.at("enabled") : Field(component, "enabled");
        if ((trigger != nullptr && trigger->is_boolean() && trigger->get<bool>()) ||
            (enabled != nullptr && enabled->is_boolean() && !enabled->get<bool>()))
            return;
        const Vector3f centre = pose.Apply(ReadVector(Field(component, "center"), Vector3f::zero, where));
        // Abs keeps a mirrored object from giving negative extents and so a min above its max:
        // scale (-2, 1, 1) with size (1, 1, 1) gives half extents (1, 0.5, 0.5).
        const Vector3f half = Abs(Scale(pose.scale, ReadVector(Field(component, "size"), Vector3f::one, where))) * 0.5f;
        // The box's own axes in the world, each with its half extent.
        const Vector3f axes[3] = {Rotate(pose.rotation, Vector3f(1, 0, 0)), Rotate(pose.rotation, Vector3f(0, 1, 0)),
                                  Rotate(pose.rotation, Vector3f(0, 0, 1))};
        // Ground boxes bake into the ground tiles; an extra layer's into its own stacked tiles.
        const int physics = object.value("layer", 0);
        const auto extra = m_ExtraLayers.find(physics);
        const bool ground = physics == m_GroundLayer || extra != m_ExtraLayers.end();
        const int tileLayer = extra != m_ExtraLayers.end() ? extra->second.tileLayer : 0;
        // The object's own navigationLayer comes before that of its extra layer, and that before
        // the general walkable layer. The range is checked for blocking boxes too, although they
        // do not use the value.
        const int layer = CheckedLayer(
            object.value("navigationLayer", extra != m_ExtraLayers.end() ? extra->second.area : m_WalkableLayer), where);
        BakeDescription& d = m_Bake.description;

        // The outer fabs lets an upside-down box through as well, which fills the same space as an
        // upright one. For a quarter turn about +y the x axis becomes (0, 0, -1), and atan2(1, 0)
        // gives a yaw of 90.
        if (std::fabs(std::fabs(axes[1].y) - 1.0f) <= kAxisTolerance)
        {
            // Upright: turned about +y only, which takes the box's x axis to (cos, 0, -sin).
            const float yaw = std::atan2(-axes[0].z, axes[0].x) * kRadiansToDegrees;
            const Vector3f extent(half.x, half.y, half.z);
            const BakeBox box{centre - extent, centre + extent, yaw, ground ? layer : 0, tileLayer};
            (ground ? d.walkable : d.blocking).push_back(box);
            return;
        }

        // Tilted: the face most nearly up is the surface.
        int up = 0;
        for (int axis = 1; axis < 3; ++axis)
            if (std::fabs(axes[axis].y) > std::fabs(axes[up].y))
                up = axis;
        Vector3f corners[4];
        // Flipped where needed so that it points upwards, whichever of the two opposite faces is
        // on top.
        const Vector3f normal = axes[up] * (axes[up].y < 0 ? -1.0f : 1.0f);
        const int u = (up + 1) % 3, v = (up + 2) % 3;
        // Bit 0 of k picks the side along u and bit 1 the side along v, so 0 to 3 visit the four
        // corners of the top face.
        for (int k = 0; k < 4; ++k)
            corners[k] = centre + normal * half[up] + axes[u] * (k & 1 ? half[u] : -half[u]) +
                         axes[v] * (k & 2 ? half[v] : -half[v]);
        Vector3f boundsMin = centre, boundsMax = centre;
        for (int k = 0; k < 3; ++k)
        {
            // How far the box extends along each world axis is the sum of its three axes' absolute
            // shares. A cube with half extents 1, turned 45 degrees about z, reaches 0.707 + 0.707
            // = 1.414 along x.
            const Vector3f reach = Abs(axes[k]) * half[k];
            boundsMin -= reach;
            boundsMax += reach;
        }
        if (!ground || normal.y < kMinWalkableNormalY)
        {
            // The bounds are aligned to the world, so they block somewhat more than the tilted box
            // itself fills.
            d.blocking.push_back({boundsMin, boundsMax, 0.0f, 0});
            return;
        }
        // A ramp: the surface's edges lie along world x and z, and it rises along one of them.
        const bool alongWorldAxes =
            (std::fabs(axes[u].x) <= kAxisTolerance || std::fabs(axes[u].z) <= kAxisTolerance) &&
            (std::fabs(axes[v].x) <= kAxisTolerance || std::fabs(axes[v].z) <= kAxisTolerance);
        // The horizontal part of the normal shows the slope. Turned 30 degrees about z, a box has
        // the normal (-0.5, 0.866, 0): riseX is 0.5 and riseZ 0, so the ramp runs along x, and as
        // normal.x is negative it ascends towards +x. A box lying on its side with its edges along
        // the world axes has both near 0 and becomes a level ramp along z.
        const float riseX = std::fabs(normal.x), riseZ = std::fabs(normal.z);
        if (!alongWorldAxes || (riseX > kAxisTolerance && riseZ > kAxisTolerance))
            throw std::runtime_error(where + ": a sloped ground box must rise along x or z");
        BakeRamp ramp;
        // Starts from a corner, not from zero, which would pull the origin into the bounds. Only
        // top face corners are used, so min.y and max.y are the heights of the surface's low and
        // high edges, without the box's thickness.
        ramp.min = corners[0];
        ramp.max = corners[0];
        for (const Vector3f& corner : corners)
        {
            ramp.min = Min(ramp.min, corner);
            ramp.max = Max(ramp.max, corner);
        }
        ramp.axis = riseX > riseZ ? 0 : 2;
        // The surface rises away from the way its normal leans.
        ramp.descending = normal[ramp.axis] > 0.0f;
        ramp.layer = layer;
        ramp.tileLayer = tileLayer;
        d.ramps.push_back(ramp);
    }

    std::string m_Level;
    int m_GroundLayer = 12;
    int m_WalkableLayer = 0;
    struct ExtraLayer
    {
        int area;      // navigation layer of its tops
        int tileLayer; // stacked tiles it bakes into
    };
    std::map<int, ExtraLayer> m_ExtraLayers; // by physics layer
    // Kept in the order of the scene's list, which AddMarker relies on.
    std::vector<MarkerRule> m_Markers;
    SceneBake m_Bake;
};

// Owns both objects, so they are released on each way out of BakeScene, its throws included.
// Copying is deleted because two owners would destroy them twice.
struct MeshAndQuery
{
    MeshAndQuery() : mesh(CreateTiledMesh()), query(CreateNavQuery()) {}
    ~MeshAndQuery()
    {
        // The query goes first, while the mesh it was initialised with still exists.
        DestroyNavQuery(query);
        DestroyTiledMesh(mesh);
    }
    MeshAndQuery(const MeshAndQuery&) = delete;
    MeshAndQuery& operator=(const MeshAndQuery&) = delete;

    dtTiledMesh* mesh;
    dtNavQuery* query;
};

// The polygon the marker stands on under the mask; 0 when none lies under it.
dtPolyHandle PolygonUnder(const dtNavQuery& query, const SceneMarker& marker, float reach)
{
    dtPolyHandle handle = 0;
    Vector3f nearest;
    const NavQueryFilter filter(marker.mask);
    // The box is wider than the tolerance so that the query finds candidates near a polygon's
    // edge; the distance test below then makes the strict decision.
    const Vector3f halfExtents(kOnMeshTolerance * 4.0f, reach, kOnMeshTolerance * 4.0f);
    if (ResultFailed(query.FindNearestPolygon(marker.position, halfExtents, filter, &handle, &nearest)) || handle == 0)
        return 0;
    const float dx = nearest.x - marker.position.x, dz = nearest.z - marker.position.z;
    // Compares squares to avoid a root. A nearest point 0.02 away gives 0.0004 against 0.0001, so
    // that marker counts as off the mesh.
    const bool under = dx * dx + dz * dz <= kOnMeshTolerance * kOnMeshTolerance;
    return under && std::fabs(nearest.y - marker.position.y) <= reach ? handle : 0;
}

// Runs the sliced path search to its end. Only a's mask filters it, so both markers should share
// one mask, as BakeScene sees to.
bool Reaches(dtNavQuery& query, dtPolyHandle from, dtPolyHandle to, const SceneMarker& a, const SceneMarker& b)
{
    const NavQueryFilter filter(a.mask);
    dtResult result = query.BeginPathSearch(from, to, a.position, b.position, filter);
    while (ResultInProgress(result))
        result = query.ContinuePathSearch(1 << 20, nullptr);
    if (ResultFailed(result))
        return false;
    // As many entries as the query has search nodes, so that a long path is not cut short by the
    // buffer and mistaken for an unreachable marker.
    std::vector<dtPolyHandle> path(kSearchNodes);
    int count = 0;
    result = query.FinishPathSearch(path.data(), &count, static_cast<int>(path.size()));
    // Success alone is not enough, since a search that cannot get to the goal may still succeed
    // with a partial path. The path must be whole and end on the goal's polygon.
    return !ResultFailed(result) && (result & kResultPartial) == 0 && count > 0 && path[count - 1] == to;
}
} // namespace

// Only tells whether the key is there; ReadSceneBake also requires its value to be an object.
bool HasSceneNavigation(const json& scene)
{
    return scene.is_object() && scene.contains("navigation");
}

SceneBake ReadSceneBake(const json& scene, const std::string& level)
{
    try
    {
        if (!HasSceneNavigation(scene) || !scene.at("navigation").is_object())
            throw std::runtime_error("navmesh: " + level + " has no \"navigation\" block");
        SceneReader reader(scene.at("navigation"), level);
        return reader.Read(scene.value("objects", json::array()));
    }
    catch (const json::exception& e)
    {
        // Wrong value types anywhere in the scene surface as json exceptions and are rethrown here
        // with the level, so callers need to handle only std::runtime_error. Errors thrown as such
        // by the reader pass through unchanged.
        throw std::runtime_error("navmesh: " + level + ": bad scene: " + e.what());
    }
}

std::vector<uint8_t> BakeScene(const SceneBake& bake, const std::string& level)
{
    std::vector<uint8_t> blob = BakeNavMesh(bake.description);
    MeshAndQuery loaded;
    // The order counts: the null tests guard the dereferences after them, and the tiles are loaded
    // before the query is initialised on the mesh.
    if (loaded.mesh == nullptr || loaded.query == nullptr ||
        ResultFailed(loaded.mesh->LoadTileSet(blob.data(), blob.size())) ||
        ResultFailed(dtNavQuery::Init(loaded.query, loaded.mesh, kSearchNodes)))
        throw std::runtime_error("navmesh: " + level + ": the baked mesh does not load");

    // Markers stand on the surface or a little above it, never an agent's height off it.
    const float reach = bake.description.agentHeight;
    // Runs parallel to bake.markers, so the same index gives a marker and its polygon in the loop
    // below.
    std::vector<dtPolyHandle> polygons;
    for (const SceneMarker& marker : bake.markers)
    {
        polygons.push_back(PolygonUnder(*loaded.query, marker, reach));
        if (polygons.back() == 0)
            throw std::runtime_error("navmesh: " + level + " marker " + marker.name + " off the mesh");
    }
    // Every marker of a mask reaches the first of that mask.
    std::map<uint32_t, size_t> firstOfMask;
    for (size_t i = 0; i < bake.markers.size(); ++i)
    {
        // try_emplace leaves an existing entry alone, so the first index of a mask stays its
        // origin. With masks 1, 4, 1 the markers 0 and 1 become origins, and marker 2 is searched
        // for from marker 0. Markers of different masks are never compared.
        const auto [first, isFirst] = firstOfMask.try_emplace(bake.markers[i].mask, i);
        if (isFirst)
            continue;
        const size_t origin = first->second;
        // The search runs from the origin to this marker, in that direction only.
        if (!Reaches(*loaded.query, polygons[origin], polygons[i], bake.markers[origin], bake.markers[i]))
            throw std::runtime_error("navmesh: " + level + " marker " + bake.markers[i].name + " not connected");
    }
    return blob;
}
} // namespace Tarne::NavMeshBaking
