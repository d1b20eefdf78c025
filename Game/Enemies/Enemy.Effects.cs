using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The timed effects the server puts on an enemy (182) and the slow they show.
    public partial class Enemy
    {
        public readonly List<TimedEffect> timedEffects = new List<TimedEffect>();
        public bool slowEffectShown;
        // The body's material colours before any tint; a tint multiplies them.
        readonly Dictionary<Material, Color> m_UntintedColours = new Dictionary<Material, Color>();

        protected override void ApplyTint(Color c)
        {
            foreach (Renderer r in fadeRenderers.Values)
            {
                if (r == null)
                    continue;
                foreach (Material m in r.materials)
                {
                    Color untinted;
                    if (!m_UntintedColours.TryGetValue(m, out untinted))
                        m_UntintedColours[m] = untinted = m.GetColor(GameLiterals.SceneEffects.ColorProperty);
                    m.SetColor(GameLiterals.SceneEffects.ColorProperty, Multiply(untinted, c));
                }
            }
            FlowLog.Write("enemy " + unitName + " tinted: " + tintCounters[0] + " " + tintCounters[1] + " " + tintCounters[2]);
        }

        // One of the same id gives way unless it is stronger; the new one runs from now.
        public void AddTimedEffect(TimedEffect effect)
        {
            PlayerSkillSet.AddTo(timedEffects, effect);
            effect.Stamp();
        }

        void ApplyTimedEffects()
        {
            for (int i = timedEffects.Count - 1; i >= 0; --i)
                if (timedEffects[i].IsExpired())
                    timedEffects.RemoveAt(i);
            for (int i = 0; i < timedEffects.Count; ++i)
                timedEffects[i].Activate(this);
        }

        // The slow's effect shows while the speed modifier is below 0; when the slow ends the
        // authority tells the others in online co-op play (183).
        void UpdateSlowEffect(float modifier)
        {
            if (modifier < 0f && !slowEffectShown)
            {
                slowEffectShown = true;
                FlowLog.Write("enemy " + unitName + " slowed: speed " + Mathf.RoundToInt(modifier * 100f) + " %");
                Transform anchor = effectAnchor != null ? effectAnchor : transform;
                var prefab = Resources.Load(EnemyLiterals.SlowEffectPrefab) as GameObject;
                if (prefab == null || anchor == null)
                    return;
                var shown = (GameObject)Object.Instantiate(prefab, anchor.position, Quaternion.identity);
                shown.name = EnemyLiterals.SlowEffectName;
                shown.transform.parent = anchor;
            }
            else if (modifier >= 0f && slowEffectShown)
            {
                slowEffectShown = false;
                Transform anchor = effectAnchor != null ? effectAnchor : transform;
                Transform shown = anchor == null ? null : anchor.Find(EnemyLiterals.SlowEffectName);
                if (shown != null)
                    Object.Destroy(shown.gameObject);
                if (isAuthority && InCoop && App.netClient != null)
                    App.netClient.Send(new Message183(GroupId, memberIndex));
            }
        }
    }
}
