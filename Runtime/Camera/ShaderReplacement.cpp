/*
 * Gathers one draw item per material slot of the visible nodes, sorts the list, then draws it pass
 * by pass. The tag lookup, subshader choice and view depth are settled while gathering, so the
 * draw loop only reads finished items. Each item keeps a pointer into the node list, which must
 * therefore stay unchanged until the last draw. The replacement shader supplies the passes, while
 * the slot's own material supplies the properties.
 */
#include "Runtime/Camera/ShaderReplacement.h"

#include "External/quenbrill/Library/IntShader.h"
#include "External/quenbrill/Library/ShaderTags.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"

#include <algorithm>
#include <vector>

namespace Tarne
{
namespace
{
struct ReplacementDrawItem
{
    float viewZ;
    int32_t subShaderIndex;
    Material* material;
    const VisibleNode* node;
    int32_t materialSlot;
};
} // namespace

void RenderSceneShaderReplacement(const RenderLoopNodes& nodes, Shader& shader, const std::string& tag)
{
    const int tagID = tag.empty() ? -1 : Quenbrill::GetShaderTagID(tag.c_str());
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    Matrix4x4f view;
    view.SetIdentity();
    if (camera != nullptr)
        view = camera->GetWorldToCameraMatrix();

    std::vector<ReplacementDrawItem> items;
    items.reserve(nodes.size() / 4);
    for (const VisibleNode& node : nodes)
    {
        const Vector3f& c = node.transformInfo.worldAABB.m_Center;
        const float* m = view.m_Data;
        // Third row of the column-major view matrix, so this is the depth of the box centre. The
        // view looks down negative z: a centre 5 units ahead gives -5 and one 9 ahead gives -9,
        // and the descending sort below puts -5 first. Without a camera the view is identity and
        // this is plain world z.
        const float viewZ = m[2] * c.x + m[6] * c.y + m[10] * c.z + m[14];
        const int count = node.renderer->GetMaterialCount();
        for (int i = 0; i < count; ++i)
        {
            Material* material = node.renderer->GetMaterial(i).Deref();
            if (material == nullptr)
                material = Material::GetDefault();
            if (material == nullptr)
                continue;
            int subShader = 0;
            if (tagID >= 0)
            {
                const Shader* own = material->GetShader();
                const Quenbrill::IntShader* runtime = own != nullptr ? own->GetQuenbrillShader() : nullptr;
                const int value = runtime != nullptr ? runtime->GetTag(tagID, true) : -1;
                // A slot whose own shader is missing or lacks the tag is dropped here; it does not
                // fall back to subshader 0.
                if (value < 0)
                    continue;
                subShader = shader.GetSubShaderWithTagValue(tagID, value);
                if (subShader < 0)
                    continue;
            }
            items.push_back(ReplacementDrawItem{viewZ, subShader, material, &node, i});
        }
    }
    std::sort(items.begin(), items.end(), [](const ReplacementDrawItem& a, const ReplacementDrawItem& b) {
        if (a.subShaderIndex != b.subShaderIndex)
            return a.subShaderIndex < b.subShaderIndex;
        return a.viewZ > b.viewZ;
    });

    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(view);
    const Quenbrill::IntShader* runtime = shader.GetQuenbrillShader();
    for (const ReplacementDrawItem& item : items)
    {
        device.SetInverseScale(1.0f);
        BaseRenderer& renderer = *item.node->renderer;
        renderer.ApplyCustomProperties(*item.material, shader, item.subShaderIndex);
        // No runtime shader or an index past its subshaders gives zero passes, so the item draws
        // nothing.
        const int passCount =
            runtime != nullptr && size_t(item.subShaderIndex) < runtime->subShaders.size()
                ? int(runtime->subShaders[size_t(item.subShaderIndex)]->passes.size())
                : 0;
        for (int pass = 0; pass < passCount; ++pass)
        {
            if (const ChannelAssigns* channels = item.material->SetPassWithShader(pass, shader, item.subShaderIndex))
            {
                ApplyObjectMatrix(item.node->transformInfo.worldMatrix, uint32_t(item.node->transformInfo.transformType));
                renderer.Render(renderer.GetSubsetIndex(item.materialSlot), *channels);
            }
        }
    }
}
} // namespace Tarne
