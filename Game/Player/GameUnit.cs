using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // What every fighting unit shares: the modifier record, physics components, element values and
    // damage-over-time records, three timers, base and effective stats with health and a value pool
    // that absorbs hits before health, and sounds at the unit's place.
    public class GameUnit : UnitBase
    {
        // One element damage-over-time record; the enemy kinds fill and tick it.
        public class ElementDotData
        {
            // 2 to 4.
            public int element;
            public int damagePerTick;
            public int ticksLeft;
            public bool tickFlag;
            public int tickValueA;
            public int tickValueB;
            public int source;
        }

        // What ApplyElementBonus answers at most.
        const int kElementBonusCap = 70;
        const float kFarRange = 1000f;
        const float kNearRange = 50f;

        public UnitStatusEffects statusEffects = new UnitStatusEffects();
        public Rigidbody rigidbody;
        public Collider collider;
        public CharacterController characterController;
        public string displayName;
        // Entry k-1 for element k (1..4).
        public int[] elementValues = new int[4];
        public int[] baseElementValues = new int[4];
        public List<ElementDotData> elementDots = new List<ElementDotData>();
        public CooldownTimer dotTimer = new CooldownTimer();
        // Paces the online report of the value pool.
        public CooldownTimer syncTimer = new CooldownTimer();
        // The value pool regenerates only while this is ready.
        public CooldownTimer regenDelayTimer = new CooldownTimer();
        public Vector3 controllerCenter;

        public float baseMoveSpeed;
        public int baseMaxHealth;
        public int baseStat3;
        public int baseMaxValue;
        public int baseValueRegen;
        public float baseStat6;
        public int baseDamageReduction;
        public int baseStat8;
        public int baseStat9;
        public int baseStat10;
        public int baseStat11;
        public float baseStat12;
        // 0 or 1: the element factor table of enemy element damage.
        public int armourClass;
        // Percentage of a blow's damage the unit takes: 100, lowered while it guards.
        public int guardFactor = 100;
        public int lastSyncedValue;
        // Regeneration accumulated but not yet added to the pool.
        public float regenRemainder;
        public bool effectShown;
        // 1 player, 2 non-player character, 3 enemy, 4 controlled unit.
        public int unitType;

        public float moveSpeed;
        // Seconds a knocked-out player's revive window stays open.
        public float reviveDelay = 15f;
        public int health;
        public int maxHealth;
        public int stat3;
        public int valuePool;
        public int maxValue;
        // Per second.
        public int valueRegen;
        public float stat6;
        public int damageReductionPercent;
        public int stat8;
        public int stat9;
        public int stat10;
        public int stat11;
        public float stat12;

        public Collider Collider
        {
            get { return collider; }
        }

        public CharacterController CharacterController
        {
            get { return characterController; }
        }

        public Vector3 ControllerCenter
        {
            get { return controllerCenter; }
        }

        public override void Bind(GameObject go)
        {
            base.Bind(go);
            collider = go.GetComponent<Collider>();
            var controller = go.GetComponent<CharacterController>();
            if (controller != null)
            {
                characterController = controller;
                controllerCenter = controller.center;
            }
        }

        public virtual int ScaleDamage(int amount, int a, int b, int c)
        {
            return amount;
        }

        public virtual void ApplyKnockback(Vector3 direction)
        {
        }

        public virtual void OnDeath()
        {
        }

        public virtual void OnUnitHook(int value)
        {
        }

        public virtual void Move(Vector3 motion)
        {
        }

        public virtual void RestartRegenDelay()
        {
            regenDelayTimer.Restart();
        }

        // The element counters (elements 2, 3, 4) the tint shows, as last set; and that tint,
        // white while every counter is 0.
        public readonly int[] tintCounters = new int[3];
        public Color tint = Color.white;
        static readonly Color[] s_ElementTints = {
            new Color(1f, 0.45f, 0.3f, 1f), new Color(0.45f, 0.7f, 1f, 1f), new Color(1f, 0.95f, 0.4f, 1f),
        };
        const int kFullTintCounter = 10;

        // Recomputes the tint when the element's counter changed; other elements are ignored.
        public void UpdateTint(int element, int counter)
        {
            int e = element - 2;
            if (e < 0 || e > 2 || tintCounters[e] == counter)
                return;
            tintCounters[e] = counter;
            tint = TintOf(tintCounters);
            ApplyTint(tint);
        }

        // Each element with a positive counter multiplies white towards its colour, fully at 10.
        public static Color TintOf(int[] counters)
        {
            Color c = Color.white;
            for (int e = 0; e < 3; ++e)
                if (counters[e] > 0)
                    c = Multiply(c, Color.Lerp(Color.white, s_ElementTints[e], Mathf.Min(counters[e], kFullTintCounter) / (float)kFullTintCounter));
            return c;
        }

        public static Color Multiply(Color a, Color b)
        {
            return new Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
        }

        protected virtual void ApplyTint(Color c)
        {
        }

        public virtual void ReportValuePool()
        {
        }

        public virtual void RegenerateValuePool(float dt)
        {
            if (maxValue <= 0)
                return;
            if (!regenDelayTimer.IsReady())
            {
                lastSyncedValue = ValuePool;
                return;
            }
            if (ValuePool < maxValue)
            {
                regenRemainder += valueRegen * dt;
                if (regenRemainder > 1f)
                {
                    ValuePool = ValuePool + (int)regenRemainder;
                    regenRemainder = 0f;
                }
            }
            if (GameApp.Instance.netSession.IsOnline() && syncTimer.IsReady())
            {
                syncTimer.Restart();
                ReportValuePool();
            }
        }

        // Without a sound manager (no camera carries one) the unit is silent.
        public virtual void StopSounds(string key)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.StopFor(key, gameObject);
        }

        // The sound manager, when the unit can be heard: none without one (no camera carries it),
        // nor once the unit's body is gone (a summon whose model went with its level may still take
        // an update before it leaves the level's table).
        GameSoundManager SoundsAtUnit
        {
            get
            {
                GameSoundManager sounds = GameSoundManager.Current;
                return sounds != null && transform != null ? sounds : null;
            }
        }

        public virtual void PlaySound1(string clip)
        {
            GameSoundManager sounds = SoundsAtUnit;
            if (sounds != null)
                sounds.PlayWithSettingsIfIdle(clip, transform.position, gameObject, 0, kFarRange);
        }

        public virtual void PlaySound2(string clip)
        {
            GameSoundManager sounds = SoundsAtUnit;
            if (sounds != null)
                sounds.PlayWithSettings(clip, transform.position, gameObject, 0, kFarRange);
        }

        public virtual void PlaySound3(string clip)
        {
            GameSoundManager sounds = SoundsAtUnit;
            if (sounds != null)
                sounds.PlayWithSettingsIfIdle(clip, transform.position, gameObject, 1, kNearRange);
        }

        public virtual void PlaySound4(string clip)
        {
            GameSoundManager sounds = SoundsAtUnit;
            if (sounds != null)
                sounds.PlayWithSettings(clip, transform.position, gameObject, 1, kNearRange);
        }

        public virtual bool CanAct()
        {
            return false;
        }

        public virtual int ValuePool
        {
            get { return valuePool; }
            set { valuePool = value; }
        }

        public virtual int Health
        {
            get { return health; }
            set { health = value; }
        }

        public float MoveSpeed { get { return moveSpeed; } set { moveSpeed = value; } }
        public int MaxHealth { get { return maxHealth; } set { maxHealth = value; } }
        public int Stat3 { get { return stat3; } set { stat3 = value; } }
        public int MaxValue { get { return maxValue; } set { maxValue = value; } }
        public int ValueRegen { get { return valueRegen; } set { valueRegen = value; } }
        public float Stat6 { get { return stat6; } set { stat6 = value; } }
        public int DamageReductionPercent { get { return damageReductionPercent; } set { damageReductionPercent = value; } }
        public int Stat8 { get { return stat8; } set { stat8 = value; } }
        public int Stat9 { get { return stat9; } set { stat9 = value; } }
        public int Stat10 { get { return stat10; } set { stat10 = value; } }
        public int Stat11 { get { return stat11; } set { stat11 = value; } }
        public float Stat12 { get { return stat12; } set { stat12 = value; } }

        public int GetElementValue(int element)
        {
            return elementValues[element - 1];
        }

        // The stored value is the unclamped sum; the answer is clamped to 0..70.
        public int ApplyElementBonus(int element, int amount)
        {
            int sum = baseElementValues[element - 1] + amount;
            elementValues[element - 1] = sum;
            return Mathf.Clamp(sum, 0, kElementBonusCap);
        }

        // Percent adds amount x 0.01, flat the amount truncated, raw the amount; extra is ignored.
        public void ApplyStatModifier(int kind, int mode, float amount, int extra, List<SkillTargetType> targets)
        {
            UnitStatusEffects s = statusEffects;
            float percent = amount * 0.01f;
            int flat = (int)amount;
            switch (kind)
            {
                case 1: ApplyToTargets(targets, ref s.percent1, s.targetPercent1, percent, true); break;
                case 2: ApplyToTargets(targets, ref s.percent2, s.targetPercent2, percent, false); break;
                case 3: ApplyToTargets(targets, ref s.percent3, s.targetPercent3, percent, false); break;
                case 4: ApplyToTargets(targets, ref s.percent4, s.targetPercent4, percent, false); break;
                case 5:
                    if (mode == 1)
                        ApplyToTargets(targets, ref s.percent5, s.targetPercent5, percent, false);
                    else
                        ApplyToTargets(targets, ref s.flat5, s.targetFlat5, flat);
                    break;
                case 6: ApplyToTargets(targets, ref s.percent6, s.targetPercent6, percent, false); break;
                case 8: ApplyToTargets(targets, ref s.percent8, s.targetPercent8, percent, false); break;
                case 9: ApplyToTargets(targets, ref s.percent9, s.targetPercent9, percent, false); break;
                case 10: s.percent10 += percent; break;
                case 11: if (mode == 2) s.flat11 += flat; else s.percent11 += percent; break;
                case 12: if (mode == 2) s.flat12 += flat; else s.percent12 += percent; break;
                case 13: case 14: case 15: s.elementBonus[kind - 13] += flat; break;
                case 16: if (mode == 2) s.maxHealthFlat += flat; else s.maxHealthPercent += percent; break;
                case 17: case 35: if (mode == 2) s.maxHealthPercent += amount; else s.percent17 += percent; break;
                case 18: s.percent18 += percent; break;
                case 19: s.moveSpeedPercent += percent; break;
                case 20: s.flat20 += flat; break;
                case 21: s.value21 = flat; break;
                case 22:
                    for (int i = 0; i < s.elementBonus.Length; ++i)
                        s.elementBonus[i] += flat;
                    break;
                case 23: s.flat23 += flat; break;
                case 24: s.percent24 += percent; break;
                case 32: if (mode == 2) s.value32 += amount; else s.percent32 += percent; break;
                case 33: s.percent33 += percent; break;
                case 34: s.percent34 += percent; break;
                case 36: s.percent36 += percent; break;
                case 37:
                    foreach (SkillTargetType target in targets)
                    {
                        int t = (int)target;
                        if (t == 10)
                            s.allMarked = true;
                        else if (t >= 1 && t <= 8)
                            s.targetMarks[t - 1] = true;
                    }
                    break;
            }
        }

        // Target 10 changes the all-targets member, 1-8 the entry t-1, 9 percent10 where the kind
        // takes it; any other target is skipped.
        void ApplyToTargets(List<SkillTargetType> targets, ref float all, float[] perTarget, float change, bool nineIsPercent10)
        {
            foreach (SkillTargetType target in targets)
            {
                int t = (int)target;
                if (t == 10)
                    all += change;
                else if (t >= 1 && t <= 8)
                    perTarget[t - 1] += change;
                else if (t == 9 && nineIsPercent10)
                    statusEffects.percent10 += change;
            }
        }

        void ApplyToTargets(List<SkillTargetType> targets, ref int all, int[] perTarget, int change)
        {
            foreach (SkillTargetType target in targets)
            {
                int t = (int)target;
                if (t == 10)
                    all += change;
                else if (t >= 1 && t <= 8)
                    perTarget[t - 1] += change;
            }
        }
    }
}
