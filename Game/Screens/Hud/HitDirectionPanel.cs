using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Points towards the enemy that last hit the hero, fading over 80 frames; the many-marker form
    // (a marker per attacker) is kept for the prefabs that use it.
    public class HitDirectionPanel : MonoBehaviour
    {
        public CompassMarker single;
        public CompassMarker template;
        [System.NonSerialized] public List<HitDirectionMarker> markers = new List<HitDirectionMarker>();
        [System.NonSerialized] public HitDirectionMarker current;

        void Start()
        {
            markers = new List<HitDirectionMarker>();
            if (single != null)
                single.gameObject.SetActive(false);
            if (template != null)
                template.gameObject.SetActive(false);
        }

        void Update()
        {
            UpdateSingle();
        }

        static float AngleTo(CompassMarker marker)
        {
            var target = marker.Target as HudTarget;
            return target != null ? FacingAngles.PlayerHeadingTo(target.GetPosition()) : 0f;
        }

        public void UpdateSingle()
        {
            if (single == null)
                return;
            if (current != null)
            {
                single.SetAngle(AngleTo(single));
                current.Fade();
                if (current.IsFaded())
                {
                    single.gameObject.SetActive(false);
                    current = null;
                }
                return;
            }
            // Most frames bring no hit: nothing to take, no list made.
            if (UserStateHUD.Instance.HitSourceCount == 0)
                return;
            List<HudTarget> sources = UserStateHUD.Instance.TakeHitSources();
            if (UserStateHUD.Instance.GetPlayerHealth() <= 0 || sources.Count == 0)
                return;
            single.Target = sources[sources.Count - 1];
            single.gameObject.SetActive(true);
            current = new HitDirectionMarker(single);
            current.ResetAlpha();
        }

        public void UpdateAll()
        {
            for (int i = 0; i < markers.Count;)
            {
                HitDirectionMarker m = markers[i];
                m.marker.SetAngle(AngleTo(m.marker));
                m.Fade();
                if (m.IsFaded())
                {
                    Destroy(m.marker.gameObject);
                    markers.RemoveAt(i);
                    continue;
                }
                ++i;
            }
        }

        public void SpawnMarkers()
        {
            List<HudTarget> sources = UserStateHUD.Instance.TakeHitSources();
            if (template == null || UserStateHUD.Instance.GetPlayerHealth() <= 0)
                return;
            foreach (HudTarget source in sources)
            {
                var copy = (GameObject)Instantiate(template.gameObject);
                Transform t = copy.transform;
                t.parent = template.transform.parent;
                t.localScale = template.transform.localScale;
                t.localRotation = template.transform.localRotation;
                t.localPosition = template.transform.localPosition;
                copy.SetActive(true);
                CompassMarker marker = copy.GetComponent<CompassMarker>();
                marker.Target = source;
                markers.Add(new HitDirectionMarker(marker));
            }
        }
    }
}
