/*
 * Lays out a string through the shared generator cache and copies the result, scaled and placed by
 * its anchor, into a mesh this component owns. AwakeFromLoad runs ApplyToMesh once the stored
 * fields are in place, and that one method leads from the text to the renderer. The generator's
 * mesh belongs to the cache and may serve several components, so it is copied rather than handed
 * out.
 */
#include "Runtime/Filters/Misc/TextMesh.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/Matrix4x4f.h"

namespace Tarne
{
TextMesh::~TextMesh()
{
    if (m_Mesh != nullptr)
        Object::DestroyAndUnregister(m_Mesh);
}

// Text and font keep their values here, and the mesh stays as it is until the next ApplyToMesh.
void TextMesh::Reset()
{
    Super::Reset();
    m_OffsetZ = 0.0f;
    m_Alignment = 0;
    m_Anchor = 0;
    m_CharacterSize = 1.0f;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_FontSize = 0;
    m_FontStyle = 0;
    m_RichText = true;
}

template <class TransferFunction>
void TextMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Text, "m_Text", kMetaFlagPlainSetting);
    transfer.Transfer(m_OffsetZ, "m_OffsetZ");
    transfer.Transfer(m_CharacterSize, "m_CharacterSize");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.TransferWithTypeString(m_Anchor, "m_Anchor", "SInt16", kMetaFlagPlainSetting);
    transfer.TransferWithTypeString(m_Alignment, "m_Alignment", "SInt16", kMetaFlagPlainSetting);
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.TransferWithTypeString(m_FontSize, "m_FontSize", "int");
    transfer.TransferWithTypeString(m_FontStyle, "m_FontStyle", "int");
    // One byte is written here, so the stream is aligned again before the font reference.
    transfer.Transfer(m_RichText, "m_RichText", MetaFlagAlignAfter);
    transfer.Transfer(m_Font, "m_Font");
}

TARNE_IMPLEMENT_TRANSFERS(TextMesh)

void TextMesh::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    ApplyToMesh();
}

void TextMesh::SetFont(Font* font)
{
    m_Font = font;
}

Mesh* TextMesh::GetMesh()
{
    if (m_Mesh == nullptr)
        m_Mesh = TextMeshGenerator::NewHiddenMesh();
    return m_Mesh;
}

Font* TextMesh::GetFont() const
{
    if (Font* font = m_Font.Deref())
        return font;
    return TextMeshGenerator::GetDefaultFont();
}

void TextMesh::ApplyToMesh()
{
    Mesh* mesh = GetMesh();
    Font* font = GetFont();
    if (mesh == nullptr || font == nullptr)
        return;
    // The temporary UTF-16 string ends with this statement; a newly built generator keeps its own
    // copy of the units.
    TextMeshGenerator& generator =
        TextMeshGenerator::Get(UTF16String(m_Text.c_str()), font, m_Anchor, m_Alignment, 0.0f, m_TabSize,
                               m_LineSpacing, m_RichText, false, m_FontSize, m_FontStyle);
    const Rectf& bounds = generator.GetBounds();
    const float w = bounds.width, h = bounds.height;
    // The negative width and doubled height make the anchor formulas place the text around the
    // origin. With w 10, h 4 and anchor 4, x is -5 and y is (8 - 4) / 2 = 2; alignment 1 then
    // brings x back to 0.
    Vector2f offset = generator.GetTextOffset(Rectf(0, 0, -w, 2.0f * h));
    if (m_Alignment == 1)
        offset.x += w * 0.5f;
    else if (m_Alignment == 2)
        offset.x += w;

    const float s = m_CharacterSize * font->GetPixelScale();
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(offset.x * s, offset.y * s, m_OffsetZ));
    // Generator space has y down, so y is scaled by -s to stand the text upright.
    matrix.Scale(Vector3f(s, -s, s));
    if (Mesh* laidOut = generator.GetMesh())
    {
        mesh->CopyTransformed(*laidOut, matrix);
        AABB box;
        AABB::TransformAABB(laidOut->GetLocalAABB(), matrix, box);
        mesh->SetBounds(box);
    }
    if (GameObject* go = GetGameObjectPtr())
        if (auto* renderer = static_cast<MeshRenderer*>(go->QueryComponentByClassID(MeshRenderer::kClassID)))
            renderer->SetSharedMesh(mesh->GetInstanceID());
}
} // namespace Tarne
