using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Four bone influences of a skinned vertex: the weights, then the bone indices (32 bytes).
    [StructLayout(LayoutKind.Sequential)]
    public struct BoneWeight
    {
        private float m_Weight0;
        private float m_Weight1;
        private float m_Weight2;
        private float m_Weight3;
        private int m_BoneIndex0;
        private int m_BoneIndex1;
        private int m_BoneIndex2;
        private int m_BoneIndex3;

        public float weight0 { get { return m_Weight0; } }
        public float weight1 { get { return m_Weight1; } }
        public float weight2 { get { return m_Weight2; } }
        public float weight3 { get { return m_Weight3; } }
        public int boneIndex0 { get { return m_BoneIndex0; } }
        public int boneIndex1 { get { return m_BoneIndex1; } }
        public int boneIndex2 { get { return m_BoneIndex2; } }
        public int boneIndex3 { get { return m_BoneIndex3; } }

        private Vector4 Weights { get { return new Vector4(m_Weight0, m_Weight1, m_Weight2, m_Weight3); } }

        public override int GetHashCode()
        {
            return m_BoneIndex0 ^ (m_BoneIndex1 << 2) ^ (m_BoneIndex2 >> 2) ^ (m_BoneIndex3 >> 1) ^
                   (FloatBits.Of(m_Weight0) << 5) ^ (FloatBits.Of(m_Weight1) << 4) ^
                   (FloatBits.Of(m_Weight2) >> 4) ^ (FloatBits.Of(m_Weight3) >> 3);
        }

        public override bool Equals(object other)
        {
            if (!(other is BoneWeight))
                return false;
            BoneWeight weight = (BoneWeight)other;
            return m_BoneIndex0 == weight.m_BoneIndex0 && m_BoneIndex1 == weight.m_BoneIndex1 &&
                   m_BoneIndex2 == weight.m_BoneIndex2 && m_BoneIndex3 == weight.m_BoneIndex3 &&
                   Weights.Equals(weight.Weights);
        }
    }
}
