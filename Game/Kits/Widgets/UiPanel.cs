using System.Collections.Generic;
using TarneEngine;

namespace TarneKits.Widgets
{
    // Collects the widgets below it and draws them: by depth, consecutive widgets of one material in
    // one draw call, rebuilt only when one of them changed, optionally clipped to a rectangle.
    public class UiPanel : MonoBehaviour
    {
        public enum Clipping { None, HardClip }

        [SerializeField] Clipping mClipping = Clipping.None;
        // Centre x, y and size x, y in the panel's space.
        [SerializeField] Vector4 mClipRange = Vector4.zero;
        [SerializeField] int mDepth;

        // How many widget geometries were regenerated, and how many meshes written.
        public int rebuildCount;
        public int uploadCount;

        Transform mTrans;
        bool mRemoved;
        bool mOrderChanged = true;
        bool mRebuildAll = true;
        bool mHasMatrix;
        Matrix4x4 mLastWorldToPanel;
        int mNextRegistration;
        readonly List<UiWidget> mWidgets = new List<UiWidget>();
        System.Collections.ObjectModel.ReadOnlyCollection<UiWidget> mWidgetsView;
        readonly List<UiDrawCall> mDrawCalls = new List<UiDrawCall>();
        readonly QuadBuffer mRun = new QuadBuffer();
        // One widget's quads in panel space, for the clipper.
        readonly QuadBuffer mPanelSpace = new QuadBuffer();
        // mWidgets in drawing order, taken when the order changes (0..mOrderedCount).
        UiWidget[] mOrdered = new UiWidget[0];
        int mOrderedCount;
        // The last material a widget filled with in this refresh, its main texture and size: no
        // script runs during a refresh, so they cannot change in it.
        Material mSizedMaterial;
        Texture mSizedTexture;
        int mSizedWidth, mSizedHeight;
        // The widgets' transforms found moved this refresh, cleared at its end.
        readonly List<Transform> mMovedTransforms = new List<Transform>();

        static readonly System.Comparison<UiWidget> sByDepth = (a, b) =>
            a.depth != b.depth ? a.depth.CompareTo(b.depth) : a.registrationOrder.CompareTo(b.registrationOrder);

        public Transform cachedTransform { get { if ((object)mTrans == null) mTrans = transform; return mTrans; } }
        // Read-only: the panel's drawing order is taken from its own list only when that changes.
        public IList<UiWidget> widgets
        {
            get
            {
                if (mWidgetsView == null)
                    mWidgetsView = mWidgets.AsReadOnly();
                return mWidgetsView;
            }
        }
        public IList<UiDrawCall> drawCalls { get { return mDrawCalls; } }

        public Clipping clipping
        {
            get { return mClipping; }
            set { if (mClipping != value) { mClipping = value; mRebuildAll = true; } }
        }

        // A new range re-clips the panel-space quads; nothing is regenerated.
        public Vector4 clipRange
        {
            get { return mClipRange; }
            set { if (mClipRange != value) { mClipRange = value; mRebuildAll = true; } }
        }

        public int depth
        {
            get { return mDepth; }
            set { if (mDepth != value) { mDepth = value; mRebuildAll = true; } }
        }

        // The nearest live panel at or above t; with create, a new one on the topmost parent under
        // the root when there is none.
        public static UiPanel Find(Transform t, bool create)
        {
            Transform top = null;
            for (Transform p = t; p != null; p = p.parent)
            {
                UiPanel panel = p.gameObject.GetComponent<UiPanel>();
                if (panel != null && !panel.mRemoved && panel.enabled)
                    return panel;
                Transform parent = p.parent;
                if (parent == null || parent.gameObject.GetComponent<UiRoot>() != null)
                {
                    top = p;
                    break;
                }
            }
            if (!create || top == null)
                return null;
            UiPanel existing = top.gameObject.GetComponent<UiPanel>();
            if (existing != null)
                return null; // being removed: the widget stays without a panel
            return top.gameObject.AddComponent<UiPanel>();
        }

        internal void AddWidget(UiWidget widget)
        {
            if (mWidgets.Contains(widget))
                return;
            widget.registrationOrder = mNextRegistration++;
            mWidgets.Add(widget);
            mOrderChanged = true;
        }

        internal void RemoveWidget(UiWidget widget)
        {
            if (mWidgets.Remove(widget))
                mOrderChanged = true;
        }

        // mat's main texture (null without one) and its size, read once per material a refresh.
        internal Texture MainTextureOf(Material mat, out int width, out int height)
        {
            if ((object)mat != (object)mSizedMaterial || (object)mat == null)
            {
                mSizedMaterial = mat;
                mSizedTexture = mat != null ? mat.mainTexture : null;
                bool found = mSizedTexture != null;
                mSizedWidth = found ? mSizedTexture.width : 0;
                mSizedHeight = found ? mSizedTexture.height : 0;
                if (!found)
                    mSizedTexture = null;
            }
            width = mSizedWidth;
            height = mSizedHeight;
            return mSizedTexture;
        }

        internal void NoteMovedTransform(Transform t)
        {
            mMovedTransforms.Add(t);
        }

        internal void MarkOrderChanged()
        {
            mOrderChanged = true;
        }

        void OnEnable()
        {
            mRemoved = false;
            mRebuildAll = true;
            // The engine wakes components in the order they were made: a widget older than its
            // panel (the first one, which made it) wakes first on a re-activation, finds the panel
            // still removed and stays without one. It joins now; one that has a panel is left. A
            // widget that has not woken yet joins on its own enable: joined now, it would miss the
            // disable of an object hidden before it wakes (a prefab's copy hiding parts as it
            // wakes) and be drawn while hidden.
            foreach (UiWidget widget in GetComponentsInChildren<UiWidget>())
                if (widget.isLive)
                    widget.CreatePanel();
        }

        // The widgets join the panel above, and the draw calls go.
        void OnDisable()
        {
            mRemoved = true;
            var orphans = new List<UiWidget>(mWidgets);
            mWidgets.Clear();
            mOrderChanged = true;
            // Destroyed in place: the panel is being deactivated, when its children cannot be
            // detached, and goes dark with them until they go at the frame's end.
            foreach (UiDrawCall call in mDrawCalls)
                if (call != null)
                    Object.Destroy(call.gameObject);
            mDrawCalls.Clear();
            foreach (UiWidget widget in orphans)
            {
                if (widget == null)
                    continue;
                widget.ForgetPanel();
                widget.CreatePanel();
            }
        }

        void LateUpdate()
        {
            Refresh();
        }

        // Brings the draw calls up to date; an unchanged panel touches no mesh.
        public void Refresh()
        {
            mSizedMaterial = null;
            mSizedTexture = null;
            Matrix4x4 toPanel = cachedTransform.worldToLocalMatrix;
            bool panelMoved = !mHasMatrix || !UiWidget.SameMatrix(ref toPanel, ref mLastWorldToPanel);
            mLastWorldToPanel = toPanel;
            mHasMatrix = true;
            bool changed = mRebuildAll || mOrderChanged;
            if (mOrderChanged)
            {
                mWidgets.Sort(sByDepth);
                mOrderedCount = mWidgets.Count;
                if (mOrdered.Length < mOrderedCount)
                    mOrdered = new UiWidget[mOrderedCount];
                mWidgets.CopyTo(mOrdered);
                // No stale references past the end.
                System.Array.Clear(mOrdered, mOrderedCount, mOrdered.Length - mOrderedCount);
            }
            UiWidget[] ordered = mOrdered;
            for (int i = 0, count = mOrderedCount; i < count; ++i)
            {
                UiWidget widget = ordered[i];
                bool moved = widget.UpdateGeometry(ref toPanel, panelMoved, this);
                widget.geometryChangedThisFrame = moved;
                changed |= moved;
            }
            // After the loop: widgets sharing a transform each see its flag.
            for (int i = 0; i < mMovedTransforms.Count; ++i)
                mMovedTransforms[i].hasChanged = false;
            mMovedTransforms.Clear();
            if (!changed)
                return;
            BuildDrawCalls();
            mRebuildAll = false;
            mOrderChanged = false;
        }

        void BuildDrawCalls()
        {
            UiWidget[] ordered = mOrdered;
            int total = mOrderedCount;
            for (int k = 0; k < total; ++k)
                ordered[k].drawMaterial = ordered[k].material;
            int used = 0;
            int i = 0;
            while (i < total)
            {
                Material mat = ordered[i].drawMaterial;
                if (mat == null)
                {
                    ++i;
                    continue;
                }
                // The run: ordered[first..i).
                int first = i;
                bool dirty = false;
                for (; i < total && ordered[i].drawMaterial == mat; ++i)
                    dirty |= ordered[i].geometryChangedThisFrame;
                if (used >= mDrawCalls.Count || !SameMembers(mDrawCalls[used], first, i - first) ||
                    mDrawCalls[used].baseMaterial != mat || mRebuildAll)
                    dirty = true;
                if (!dirty)
                {
                    // Unchanged: its calls stay as they are.
                    int calls = mDrawCalls[used].runCalls;
                    used += calls;
                    continue;
                }
                // Clipped quads are gathered first; unclipped ones go straight into the calls' arrays.
                bool clip = mClipping == Clipping.HardClip;
                int quads;
                if (clip)
                {
                    ClipRun(first, i);
                    quads = mRun.quadCount;
                }
                else
                {
                    int vertices = 0;
                    for (int w = first; w < i; ++w)
                        vertices += ordered[w].localGeometry.vertexCount;
                    quads = vertices / 4;
                }
                int chunks = quads == 0 ? 1 : (quads + UiDrawCall.MaxQuads - 1) / UiDrawCall.MaxQuads;
                for (int c = 0; c < chunks; ++c)
                {
                    UiDrawCall call = GetDrawCall(used + c, mat);
                    int firstQuad = c * UiDrawCall.MaxQuads;
                    int count = System.Math.Min(UiDrawCall.MaxQuads, quads - firstQuad);
                    if (clip)
                    {
                        call.Upload(mRun, firstQuad * 4, count * 4);
                    }
                    else
                    {
                        call.Reserve(count * 4);
                        CopyMembers(call, first, i, firstQuad * 4, count * 4);
                        call.Upload();
                    }
                    call.SetRenderQueue(3000 + 100 * mDepth + used + c);
                    ++uploadCount;
                    call.SetMembers(ordered, 0, 0);
                    call.runCalls = 0;
                }
                // The first call of a run remembers its members and how many calls the run takes.
                mDrawCalls[used].SetMembers(ordered, first, i - first);
                mDrawCalls[used].runCalls = chunks;
                used += chunks;
            }
            for (int k = mDrawCalls.Count - 1; k >= used; --k)
            {
                if (mDrawCalls[k] != null)
                    WidgetTools.Destroy(mDrawCalls[k].gameObject);
                mDrawCalls.RemoveAt(k);
            }
        }

        // Whether the call's run holds ordered[first..first + count), in order.
        bool SameMembers(UiDrawCall call, int first, int count)
        {
            if (call == null || call.runCalls == 0 || call.memberCount != count)
                return false;
            UiWidget[] members = call.members;
            for (int k = 0; k < count; ++k)
                if (members[k] != mOrdered[first + k])
                    return false;
            return true;
        }

        UiDrawCall GetDrawCall(int index, Material mat)
        {
            while (mDrawCalls.Count <= index)
                mDrawCalls.Add(UiDrawCall.Create(this, mat));
            UiDrawCall call = mDrawCalls[index];
            call.SetMaterial(mat);
            return call;
        }

        // The panel-space quads of the run ordered[first..end) clipped to the clip rectangle, into
        // mRun.
        void ClipRun(int first, int end)
        {
            mRun.Clear();
            Vector2 min = new Vector2(mClipRange.x - mClipRange.z * 0.5f, mClipRange.y - mClipRange.w * 0.5f);
            Vector2 max = new Vector2(mClipRange.x + mClipRange.z * 0.5f, mClipRange.y + mClipRange.w * 0.5f);
            for (int w = first; w < end; ++w)
            {
                UiWidget widget = mOrdered[w];
                QuadBuffer local = widget.localGeometry;
                int quads = local.quadCount;
                mPanelSpace.Clear();
                mPanelSpace.Extend(local.vertexCount);
                widget.WritePanelVertices(mPanelSpace.vertices);
                for (int q = 0; q < quads; ++q)
                    QuadClip.Clip(mPanelSpace.vertices, local.uvs, local.colors, q, min, max, mRun);
            }
        }

        // Vertices start..start + count of the run ordered[first..end), one widget after the other in
        // panel space, into the call's arrays.
        void CopyMembers(UiDrawCall call, int first, int end, int start, int count)
        {
            Vector3[] vertices = call.vertices;
            Vector2[] uvs = call.uvs;
            Color32[] colors = call.colors;
            int stop = start + count;
            for (int w = first, at = 0; w < end && at < stop; ++w)
            {
                UiWidget widget = mOrdered[w];
                QuadBuffer local = widget.localGeometry;
                int from = System.Math.Max(at, start), to = System.Math.Min(at + local.vertexCount, stop);
                if (from < to)
                    widget.WritePanelQuads(from - at, to - from, vertices, uvs, colors, from - start);
                at += local.vertexCount;
            }
        }

        // Whether any of the widget's corners lies inside the clip rectangle (always, unclipped).
        public bool IsVisible(UiWidget widget)
        {
            if (mClipping == Clipping.None)
                return true;
            var corners = new Vector3[4];
            widget.GetLocalCorners(corners);
            Matrix4x4 toPanel = cachedTransform.worldToLocalMatrix * widget.cachedTransform.localToWorldMatrix;
            Vector3 min = toPanel.MultiplyPoint3x4(corners[0]), max = min;
            for (int i = 1; i < 4; ++i)
            {
                Vector3 v = toPanel.MultiplyPoint3x4(corners[i]);
                min = Vector3.Min(min, v);
                max = Vector3.Max(max, v);
            }
            float hx = mClipRange.z * 0.5f, hy = mClipRange.w * 0.5f;
            return max.x > mClipRange.x - hx && min.x < mClipRange.x + hx &&
                   max.y > mClipRange.y - hy && min.y < mClipRange.y + hy;
        }

        // Whether the world point lies inside the clip rectangle (always, unclipped).
        public bool IsVisible(Vector3 worldPos)
        {
            if (mClipping == Clipping.None)
                return true;
            Vector3 v = cachedTransform.worldToLocalMatrix.MultiplyPoint3x4(worldPos);
            float hx = mClipRange.z * 0.5f, hy = mClipRange.w * 0.5f;
            return v.x >= mClipRange.x - hx && v.x <= mClipRange.x + hx && v.y >= mClipRange.y - hy && v.y <= mClipRange.y + hy;
        }

        // The move that brings min..max (panel space) inside the clip rectangle; content larger
        // than the rectangle needs only to cover it, so that a long list can rest scrolled anywhere.
        public Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max)
        {
            float hx = mClipRange.z * 0.5f, hy = mClipRange.w * 0.5f;
            Vector2 clipMin = new Vector2(mClipRange.x - hx, mClipRange.y - hy);
            Vector2 clipMax = new Vector2(mClipRange.x + hx, mClipRange.y + hy);
            if (mClipping == Clipping.None)
                return Vector3.zero;
            return new Vector3(ConstrainAxis(min.x, max.x, clipMin.x, clipMax.x),
                               ConstrainAxis(min.y, max.y, clipMin.y, clipMax.y), 0f);
        }

        static float ConstrainAxis(float min, float max, float clipMin, float clipMax)
        {
            if (max - min > clipMax - clipMin)
            {
                if (min > clipMin)
                    return clipMin - min;
                if (max < clipMax)
                    return clipMax - max;
                return 0f;
            }
            if (min < clipMin)
                return clipMin - min;
            if (max > clipMax)
                return clipMax - max;
            return 0f;
        }

        // Moves the target so that the widgets under it stay inside the clip rectangle; true when
        // it had to move.
        public bool ConstrainTargetToBounds(Transform target)
        {
            Bounds bounds = WidgetTools.CalculateRelativeWidgetBounds(cachedTransform, target);
            Vector3 offset = CalculateConstrainOffset(bounds.min, bounds.max);
            if (offset.sqrMagnitude <= 0f)
                return false;
            target.localPosition += offset;
            return true;
        }
    }
}
