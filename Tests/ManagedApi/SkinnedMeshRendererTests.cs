using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    public static class SkinnedMeshRendererTests
    {
        // A unit quad skinned wholly to bone 0, whose bind pose is the identity.
        static Mesh MakeSkinnedQuad()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = new Vector3[] { new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f), new Vector3(0f, 1f, 0f), new Vector3(1f, 1f, 0f) };
            mesh.triangles = new int[] { 0, 1, 2, 2, 1, 3 };
            mesh.bindposes = new Matrix4x4[] { Matrix4x4.identity };
            mesh.boneWeights = new BoneWeight[4];
            return mesh;
        }

        // 24 vertices and 36 indices: four corners and two triangles a face.
        static Mesh MakeCube()
        {
            Vector3[] vertices = new Vector3[24];
            int[] triangles = new int[36];
            for (int face = 0; face < 6; face++)
            {
                int axis = face / 2;
                float side = face % 2 == 0 ? 0.5f : -0.5f;
                for (int corner = 0; corner < 4; corner++)
                {
                    float u = (corner & 1) != 0 ? 0.5f : -0.5f, v = (corner & 2) != 0 ? 0.5f : -0.5f;
                    float[] p = new float[3];
                    p[axis] = side;
                    p[(axis + 1) % 3] = u;
                    p[(axis + 2) % 3] = v;
                    vertices[face * 4 + corner] = new Vector3(p[0], p[1], p[2]);
                }
                int[] quad = { 0, 1, 2, 2, 1, 3 };
                for (int i = 0; i < 6; i++)
                    triangles[face * 6 + i] = face * 4 + quad[i];
            }
            Mesh mesh = new Mesh();
            mesh.vertices = vertices;
            mesh.triangles = triangles;
            return mesh;
        }

        public static void BonesRootBoneAndSharedMeshRoundTrip()
        {
            Mesh mesh = MakeSkinnedQuad();
            GameObject owner = new GameObject("Skinned");
            GameObject bone = new GameObject("Bone");
            SkinnedMeshRenderer renderer = (SkinnedMeshRenderer)owner.AddComponent(typeof(SkinnedMeshRenderer));
            Assert.True(renderer != null, "a skinned mesh renderer is added");
            renderer.sharedMesh = mesh;
            renderer.bones = new Transform[] { bone.transform, null };
            renderer.rootBone = bone.transform;
            renderer.quality = SkinQuality.Bone2;
            renderer.updateWhenOffscreen = true;
            Assert.True(renderer.sharedMesh == mesh, "shared mesh");
            Transform[] bones = renderer.bones;
            Assert.Equal(2, bones.Length, "bone count");
            Assert.True(bones[0] == bone.transform, "bone 0");
            Assert.True(bones[1] == null, "a missing bone reads as null");
            Assert.True(renderer.rootBone == bone.transform, "root bone");
            Assert.Equal(SkinQuality.Bone2, renderer.quality, "quality");
            Assert.True(renderer.updateWhenOffscreen, "update when offscreen");
            renderer.updateWhenOffscreen = false;
            renderer.localBounds = new Bounds(Vector3.one, Vector3.one);
            Assert.Equal(new Vector3(0.5f, 0.5f, 0.5f), renderer.localBounds.extents, "local bounds");
            renderer.sharedMesh = null;
            renderer.rootBone = null;
            Assert.True(renderer.sharedMesh == null, "no mesh");
            Assert.True(renderer.rootBone == null, "no root bone");
            Object.DestroyImmediate(owner);
            Object.DestroyImmediate(bone);
            Object.DestroyImmediate(mesh);
        }

        public static void BakeMeshWritesThePoseTheBonesGive()
        {
            Mesh mesh = MakeSkinnedQuad();
            GameObject owner = new GameObject("Skinned");
            GameObject bone = new GameObject("Bone");
            bone.transform.position = new Vector3(1f, 0f, 0f);
            SkinnedMeshRenderer renderer = (SkinnedMeshRenderer)owner.AddComponent(typeof(SkinnedMeshRenderer));
            renderer.sharedMesh = mesh;
            renderer.bones = new Transform[] { bone.transform };
            renderer.quality = SkinQuality.Bone1;
            Mesh baked = new Mesh();
            renderer.BakeMesh(baked);
            Assert.Equal(4, baked.vertexCount, "the source's vertex count");
            Assert.Near(new Vector3(2f, 1f, 0f), baked.vertices[3], 1e-5f, "moved with the bone");
            Assert.Equal(0, baked.boneWeights.Length, "the baked mesh keeps no skin");
            Assert.Equal(6, baked.triangles.Length, "the source's triangles");
            Object.DestroyImmediate(owner);
            Object.DestroyImmediate(bone);
            Object.DestroyImmediate(baked);
            Object.DestroyImmediate(mesh);
        }

        public static void CombiningTwoCubesGives48VerticesAnd72Indices()
        {
            Mesh cube = MakeCube();
            MeshCombineEntry[] combine = new MeshCombineEntry[2];
            for (int i = 0; i < 2; i++)
            {
                combine[i].mesh = cube;
                combine[i].transform = Matrix4x4.TRS(new Vector3(2f * i, 0f, 0f), Quaternion.identity, Vector3.one);
            }
            Mesh combined = new Mesh();
            combined.CombineMeshes(combine);
            Assert.Equal(48, combined.vertexCount, "vertices");
            Assert.Equal(1, combined.subMeshCount, "one merged sub-mesh");
            Assert.Equal(72, combined.triangles.Length, "indices");
            Assert.Near(new Vector3(2.5f, 0.5f, -0.5f), combined.vertices[47], 1e-5f, "the second cube moved by its transform");
            Object.DestroyImmediate(combined);
            Object.DestroyImmediate(cube);
        }
    }
}
