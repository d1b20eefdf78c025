// One particle of a legacy emitter, laid out as the engine keeps it: position and velocity, size,
// rotation and its speed (degrees here, radians in the engine's record), energy left and at birth,
// colour. 48 bytes.
using System.Runtime.InteropServices;

namespace TarneEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct Particle
    {
        private Vector3 m_Position;
        private Vector3 m_Velocity;
        private float m_Size;
        private float m_Rotation;
        private float m_AngularVelocity;
        private float m_Energy;
        private float m_StartEnergy;
        private Color32 m_Color;

        public Vector3 position { get { return m_Position; } set { m_Position = value; } }
        public Vector3 velocity { get { return m_Velocity; } set { m_Velocity = value; } }
        public float size { get { return m_Size; } set { m_Size = value; } }
        public float rotation { get { return m_Rotation * Mathf.Rad2Deg; } set { m_Rotation = value * Mathf.Deg2Rad; } }
        public float angularVelocity
        {
            get { return m_AngularVelocity * Mathf.Rad2Deg; }
            set { m_AngularVelocity = value * Mathf.Deg2Rad; }
        }
        public float energy { get { return m_Energy; } set { m_Energy = value; } }
        public float startEnergy { get { return m_StartEnergy; } set { m_StartEnergy = value; } }
        public Color32 color { get { return m_Color; } set { m_Color = value; } }
    }
}
