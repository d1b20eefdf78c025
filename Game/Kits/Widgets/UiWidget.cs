using System.Collections.Generic;
using TarneEngine;

namespace TarneKits.Widgets
{
    // The base of everything a panel draws. A widget's size is its local scale; its quads are kept
    // in its own space (regenerated only when it changed) and in its panel's (re-transformed only
    // when it moved).
    public abstract class UiWidget : MonoBehaviour
    {
        public enum Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight }

        [SerializeField] protected Material mMat;
        [SerializeField] protected Texture mTex;
        [SerializeField] Color mColor = Color.white;
        [SerializeField] Pivot mPivot = Pivot.Center;
        [SerializeField] int mDepth;

        Transform mTrans;
        UiPanel mPanel;
        protected bool mChanged = true;
        bool mHasMatrix;
        // The matrix to the panel as of the last refresh that found the widget changed or moved.
        Matrix4x4 mLastMatrix;
        internal readonly QuadBuffer localGeometry = new QuadBuffer();
        // The material the panel groups the widget by, read once a rebuild.
        internal Material drawMaterial;
        // The panel whose refresh runs OnFill, while it does.
        UiPanel mFilling;
        // Set by the panel for the frame in which the panel-space quads changed.
        internal bool geometryChangedThisFrame;
        internal int registrationOrder;

        // A component's transform is its object's for the component's life.
        public Transform cachedTransform { get { if ((object)mTrans == null) mTrans = transform; return mTrans; } }

        public Color color
        {
            get { return mColor; }
            set { SetColor(value); }
        }

        // The colour as the quads take it, converted again only when the colour differs from the
        // one converted (which a load may also set, past SetColor).
        Color mConvertedColor;
        Color32 mColor32;
        bool mConverted;

        protected Color32 quadColor
        {
            get
            {
                Color c = mColor;
                if (!mConverted || c.r != mConvertedColor.r || c.g != mConvertedColor.g || c.b != mConvertedColor.b ||
                    c.a != mConvertedColor.a)
                {
                    mColor32 = c;
                    mConvertedColor = c;
                    mConverted = true;
                }
                return mColor32;
            }
        }

        public void SetColor(Color value)
        {
            if (mColor.r == value.r && mColor.g == value.g && mColor.b == value.b && mColor.a == value.a)
                return;
            mColor = value;
            mChanged = true;
        }

        public float alpha
        {
            get { return mColor.a; }
            set { Color c = mColor; c.a = value; SetColor(c); }
        }

        // Changing the pivot keeps the widget's corners where they are.
        public Pivot pivot
        {
            get { return mPivot; }
            set
            {
                if (mPivot == value)
                    return;
                var corners = new Vector3[4];
                GetLocalCorners(corners);
                Vector3 before = cachedTransform.TransformPoint(corners[0]);
                mPivot = value;
                GetLocalCorners(corners);
                Vector3 after = cachedTransform.TransformPoint(corners[0]);
                cachedTransform.position += before - after;
                mChanged = true;
            }
        }

        public int depth
        {
            get { return mDepth; }
            set
            {
                if (mDepth == value)
                    return;
                mDepth = value;
                if (mPanel != null)
                    mPanel.MarkOrderChanged();
            }
        }

        public virtual Material material
        {
            get { return mMat; }
            set
            {
                if (mMat == value)
                    return;
                mMat = value;
                MarkAsChanged();
                if (mPanel != null)
                    mPanel.MarkOrderChanged();
            }
        }

        public virtual Texture mainTexture
        {
            get
            {
                if (mTex != null)
                    return mTex;
                Material mat = material;
                return mat != null ? mat.mainTexture : null;
            }
        }

        // mainTexture and its size; during a panel's refresh read once per material.
        protected Texture GetMainTexture(out int width, out int height)
        {
            if (mTex == null && mFilling != null)
                return mFilling.MainTextureOf(material, out width, out height);
            Texture tex = mainTexture;
            bool found = tex != null;
            width = found ? tex.width : 0;
            height = found ? tex.height : 0;
            return found ? tex : null;
        }

        public UiPanel panel
        {
            get
            {
                if (mPanel == null)
                    CreatePanel();
                return mPanel;
            }
        }

        // The widget's extent in its own space: 1 x 1 for most, the printed text for labels.
        public virtual Vector2 localSize { get { return Vector2.one; } }

        // The pivot's place within the widget, (0, 0) bottom-left to (1, 1) top-right; read from a
        // table, as the runtime divides by three with a division instruction.
        static readonly Vector2[] kPivotOffsets =
        {
            new Vector2(0f, 1f), new Vector2(0.5f, 1f), new Vector2(1f, 1f),
            new Vector2(0f, 0.5f), new Vector2(0.5f, 0.5f), new Vector2(1f, 0.5f),
            new Vector2(0f, 0f), new Vector2(0.5f, 0f), new Vector2(1f, 0f),
        };

        public Vector2 pivotOffset
        {
            get
            {
                int p = (int)mPivot;
                if ((uint)p < (uint)kPivotOffsets.Length)
                    return kPivotOffsets[p];
                return new Vector2((p % 3) * 0.5f, 1f - (p / 3) * 0.5f);
            }
        }

        // Bottom-left, top-left, top-right, bottom-right, in the widget's space.
        public void GetLocalCorners(Vector3[] corners)
        {
            Vector2 size = localSize;
            Vector2 offset = pivotOffset;
            float x0 = -offset.x * size.x, y0 = -offset.y * size.y;
            float x1 = x0 + size.x, y1 = y0 + size.y;
            corners[0] = new Vector3(x0, y0, 0);
            corners[1] = new Vector3(x0, y1, 0);
            corners[2] = new Vector3(x1, y1, 0);
            corners[3] = new Vector3(x1, y0, 0);
        }

        public virtual void MarkAsChanged()
        {
            mChanged = true;
        }

        // Whole-pixel position (and, for widgets with a natural size, that size).
        public virtual void MakePixelPerfect()
        {
            Transform t = cachedTransform;
            Vector3 scale = t.localScale;
            scale.x = Mathf.RoundToInt(scale.x);
            scale.y = Mathf.RoundToInt(scale.y);
            t.localScale = scale;
            Vector3 pos = t.localPosition;
            pos.x = Mathf.RoundToInt(pos.x);
            pos.y = Mathf.RoundToInt(pos.y);
            t.localPosition = pos;
        }

        // The widget's quads in its own space.
        public abstract void OnFill(QuadBuffer buffer);

        // Regenerates and takes the matrix to the panel as needed; true when the panel-space quads
        // changed. The transform's matrix is read only when the transform or the panel moved (the
        // engine sets hasChanged on every move of the transform or a parent; the panel clears it
        // once all of its widgets have looked).
        internal bool UpdateGeometry(ref Matrix4x4 worldToPanel, bool panelMoved, UiPanel owner)
        {
            bool refill = mChanged;
            if (refill)
            {
                mChanged = false;
                localGeometry.Clear();
                if (material != null)
                {
                    mFilling = owner;
                    OnFill(localGeometry);
                    mFilling = null;
                }
                owner.rebuildCount++;
            }
            Transform t = cachedTransform;
            bool transformMoved = t.hasChanged;
            if (transformMoved)
                owner.NoteMovedTransform(t);
            bool moved = !mHasMatrix || panelMoved || transformMoved;
            if (!moved)
                return refill;
            Matrix4x4 toPanel = worldToPanel * t.localToWorldMatrix;
            if (!refill && mHasMatrix && SameMatrix(ref toPanel, ref mLastMatrix))
                return false;
            mHasMatrix = true;
            mLastMatrix = toPanel;
            return true;
        }

        // Local vertices from..from + count in the panel's space into vertices from at, with their
        // texture coordinates and colours.
        internal void WritePanelQuads(int from, int count, Vector3[] vertices, Vector2[] uvs, Color32[] colors, int at)
        {
            ref Matrix4x4 m = ref mLastMatrix;
            if (Unrotated(ref m) && localGeometry.compact && (from | count) % 4 == 0)
            {
                localGeometry.WriteAligned(ref m, from / 4, count / 4, vertices, uvs, colors, at);
                return;
            }
            TransformPoints(ref m, localGeometry.vertices, from, vertices, at, count);
            System.Array.Copy(localGeometry.uvs, from, uvs, at, count);
            System.Array.Copy(localGeometry.colors, from, colors, at, count);
        }

        // The local vertices in the panel's space.
        internal void WritePanelVertices(Vector3[] result)
        {
            TransformPoints(ref mLastMatrix, localGeometry.vertices, 0, result, 0, localGeometry.vertexCount);
        }

        // Scale and translation only: each axis maps to itself.
        static bool Unrotated(ref Matrix4x4 m)
        {
            return m.m01 == 0f && m.m02 == 0f && m.m10 == 0f && m.m12 == 0f && m.m20 == 0f && m.m21 == 0f;
        }

        // result[at + i] = m × local[from + i] for i < count, as Matrix4x4.MultiplyPoint3x4 computes
        // them. Without rotation or shear the terms that are zero are left out: adding a zero
        // product changes no sum but the sign of a zero.
        internal static void TransformPoints(ref Matrix4x4 m, Vector3[] local, int from, Vector3[] result, int at, int count)
        {
            float m00 = m.m00, m01 = m.m01, m02 = m.m02, m03 = m.m03;
            float m10 = m.m10, m11 = m.m11, m12 = m.m12, m13 = m.m13;
            float m20 = m.m20, m21 = m.m21, m22 = m.m22, m23 = m.m23;
            int shift = at - from;
            if (Unrotated(ref m))
            {
                for (int i = from, end = from + count; i < end; ++i)
                {
                    ref Vector3 v = ref local[i];
                    ref Vector3 p = ref result[i + shift];
                    p.x = m00 * v.x + m03;
                    p.y = m11 * v.y + m13;
                    p.z = m22 * v.z + m23;
                }
                return;
            }
            for (int i = from, end = from + count; i < end; ++i)
            {
                ref Vector3 v = ref local[i];
                ref Vector3 p = ref result[i + shift];
                float x = v.x, y = v.y, z = v.z;
                p.x = m00 * x + m01 * y + m02 * z + m03;
                p.y = m10 * x + m11 * y + m12 * z + m13;
                p.z = m20 * x + m21 * y + m22 * z + m23;
            }
        }

        internal void ForgetPanel()
        {
            mPanel = null;
            mHasMatrix = false;
        }

        // The panel above, or a new one on the topmost parent under the root.
        internal void CreatePanel()
        {
            if (mPanel != null || !enabled || !gameObject.activeInHierarchy)
                return;
            mPanel = UiPanel.Find(cachedTransform, true);
            if (mPanel != null)
            {
                mHasMatrix = false;
                mChanged = true;
                mPanel.AddWidget(this);
            }
        }

        // Between its enable and disable hooks: only such a widget hears that its object went
        // inactive, so only it may join a panel that gathers its widgets.
        internal bool isLive;

        protected virtual void OnEnable()
        {
            isLive = true;
            mChanged = true;
            CreatePanel();
        }

        // Set as the engine destroys it, so that whoever keeps it can tell without asking the engine.
        public bool isDestroyed { get { return mDestroyed; } }
        bool mDestroyed;

        protected virtual void OnDestroy()
        {
            mDestroyed = true;
        }

        protected virtual void OnDisable()
        {
            isLive = false;
            if (mPanel != null)
            {
                mPanel.RemoveWidget(this);
                mPanel = null;
            }
            mHasMatrix = false;
        }

        // The affine part, which is all a widget's transform has.
        internal static bool SameMatrix(ref Matrix4x4 a, ref Matrix4x4 b)
        {
            return a.m00 == b.m00 && a.m10 == b.m10 && a.m20 == b.m20 && a.m01 == b.m01 && a.m11 == b.m11 &&
                   a.m21 == b.m21 && a.m02 == b.m02 && a.m12 == b.m12 && a.m22 == b.m22 && a.m03 == b.m03 &&
                   a.m13 == b.m13 && a.m23 == b.m23;
        }
    }
}
