using TarneEngine;

namespace TarneGame
{
    // Hits on the enemy: element damage against its shield and armour class, the level difference,
    // the shield first and then health, the hurt reaction and death; damage over time once a
    // second; in online co-op play the dealer only reports the hit and the server's result is
    // applied. Also the enemies' blows on the players, each gated by that unit's hit-rate timer.
    public partial class Enemy
    {
        const int kPureDamage = 2;
        const int kHitOpcode = 108;
        // The damage type of a damage-over-time tick on the wire.
        const byte kDotDamageType = 4;

        static bool InCoop
        {
            get { return App.netSession.IsOnline() && App.netSession.IsCoopMode(); }
        }

        public virtual void TakeHit(HitReport hit)
        {
            if (hit.damageType != kPureDamage)
                ComputeElementDamage(hit);
            int d = hit.Amount;
            if (IsDamageReduced())
                d /= 10;
            d = d * guardFactor / 100;
            if (!App.netSession.IsMatchActive() && hit.damageType != kPureDamage)
                d = ScaleDamage(d, hit.AttackerValue, hit.attackerLevelB, level);
            hit.Amount = d;
            if (hit.FromWeapon)
            {
                AchievementManager a = AchievementManager.Instance;
                if (hit.WeaponKind != 9)
                    a.AddProgress(AchievementProgress.Create(37, 1));
                if (hit.IsCritical)
                {
                    a.AddProgress(AchievementProgress.Create(33, 0));
                    a.AddProgress(AchievementProgress.Create(33, 3).SetAmount(1, 0));
                }
                else
                    a.AddProgress(AchievementProgress.Create(33, 1));
            }
            if (InCoop)
            {
                if (hit.FromWeapon && App.netClient != null)
                    App.netClient.Send(new Message108(GroupId, memberIndex, d, hit.IsCritical, (byte)hit.Element, hit.bonusHit != 0,
                                                      (byte)hit.WeaponKind, (byte)hit.damageType));
            }
            else
                ReceiveHit(hit);
            SpawnHitEffect(hit.Point);
            // Online too: the hero's on-hit skills answer the hit when it is dealt, not when the
            // server's result comes back.
            if (hit.FromWeapon)
                FireOnHitEvent(hit.WeaponKind);
        }

        // The local hero's passive triggers of the weapon kind's hits.
        void FireOnHitEvent(int kind)
        {
            LocalHero hero = LocalHero;
            if (hero != null && hero.skillSet != null)
                hero.skillSet.FireWeaponEvent(hero, kind, this);
        }

        LocalHero LocalHero
        {
            get { return localPlayer as LocalHero ?? (worldState != null ? worldState.LocalPlayer : null); }
        }

        // The hero regains health from the health damage it dealt.
        void FeedLifeSteal(int damage)
        {
            LocalHero hero = LocalHero;
            if (hero != null)
                hero.StealLife(damage);
        }

        // Elements 2 to 4 only; a damage-over-time effect replaces the one the enemy carries.
        public virtual void ComputeElementDamage(HitReport hit)
        {
            int element = hit.Element;
            if (element < 2 || element > 4)
                return;
            int e = element - 2;
            float d = hit.Amount;
            float result;
            int shield = ValuePool;
            if (shield > 0)
            {
                float s = d * WeaponElementTables.GuardFactor[e];
                if (shield >= s)
                    result = s;
                else
                {
                    float overflow = armourClass == 0 ? WeaponElementTables.OverflowFactorA[e]
                                   : armourClass == 1 ? WeaponElementTables.OverflowFactorB[e] : 1f;
                    result = shield + (s - shield) * overflow;
                }
            }
            else
            {
                float factor = armourClass == 0 ? WeaponElementTables.DamageFactorA[e]
                             : armourClass == 1 ? WeaponElementTables.DamageFactorB[e] : 0f;
                result = d * factor;
            }
            hit.Amount = (int)result;
            if (!hit.ElementApplied)
                return;
            elementDots.Clear();
            elementDots.Add(new ElementDotData {
                element = element, damagePerTick = (int)(hit.EffectStrength * d), ticksLeft = hit.EffectValue,
                tickFlag = hit.bonusHit != 0, tickValueA = hit.AttackerValue, tickValueB = hit.attackerLevelB, source = hit.WeaponKind,
            });
            dotTimer.Restart();
        }

        // Squared level differences: 0.03 for the first attacker level, 0.07 for the second, signed
        // by which side is higher, together clamped to -0.9 .. 2; at least 1.
        public override int ScaleDamage(int amount, int a, int b, int enemyLevel)
        {
            float fa = (a - enemyLevel) * (a - enemyLevel) * 0.03f;
            float fb = (b - enemyLevel) * (b - enemyLevel) * 0.07f;
            if (a < enemyLevel)
                fa = -fa;
            if (b < enemyLevel)
                fb = -fb;
            float f = Mathf.Clamp(fa + fb, -0.9f, 2f);
            // Single-precision factors in a double product, as the player's own scaling: ten levels
            // below gives 10 of 100.
            int result = (int)(amount * (1.0 + f));
            return result < 1 ? 1 : result;
        }

        bool MayReact { get { return IsUnaware && !GroupSkipsAlert; } }

        // The shield takes the hit first; the bonus (30 %) always reaches health. A hit that leaves
        // exactly 0 health does not kill here: the state's next frame does.
        // A hit dealt here: its effect, then the kind's own answer to being hit.
        public void ReceiveHit(HitReport hit)
        {
            ApplyLocalHit(hit);
            OnHitTaken();
        }

        // A kind's answer to any hit, local or the server's result of one (a counter armed, a
        // reposition), called after the hit's effect whether or not it got through.
        protected virtual void OnHitTaken() {}

        void ApplyLocalHit(HitReport hit)
        {
            if (!IsInPlay())
                return;
            int bonus = hit.bonusHit != 0 ? (int)System.Math.Ceiling(hit.Amount * 0.3) : 0;
            UserStateHUD.Instance.AddFloatingEntry(hit.Amount + bonus, hit.IsCritical, hit.Element, GetHudAnchor());
            RestartRegenDelay();
            if (ValuePool > 0)
            {
                ValuePool -= hit.Amount;
                ShowShieldHitEffect();
                // What the shield could not hold goes on to health; a shield that took the hit
                // exactly passes nothing on.
                if (ValuePool <= 0)
                {
                    hit.Amount = -ValuePool;
                    ValuePool = 0;
                }
                if (MayReact)
                    EngageTarget(localPlayer);
                if (ValuePool > 0)
                    hit.Amount = 0;
                OnShieldHit();
            }
            hit.Amount += bonus;
            if (hit.Amount <= 0)
                return;
            Health -= hit.Amount;
            FeedLifeSteal(hit.Amount);
            SetLastHitFlag(hit.IsCritical);
            if (Health < 0)
            {
                Health = 0;
                if ((IsUnaware || state == AlertedState) && group != null)
                    group.AlertMembers(localPlayer);
                Die();
                ReportKillAchievements(hit.WeaponKind, hit.damageType, hit.Element);
                return;
            }
            if (MayReact)
                EngageTarget(localPlayer);
            if (state == AlertedState || state == ReturnHomeState)
                return;
            if (canStagger && staggerTimer.IsReady())
            {
                staggerTimer.Restart();
                ExitState();
                EnterHurt();
            }
            TryCustomBehaviour();
        }

        public void SetLastHitFlag(bool flag)
        {
            lastHitFlag = variantFlag == 0 && flag;
        }

        public virtual void OnShieldHit() { }

        // The shield's flash at the effect anchor, each turned at random.
        public virtual void ShowShieldHitEffect()
        {
            UIEffectLibrary.Instance.PlaceEffectThree(GetEffectAnchorPosition(), GetRotationOrIdentity() * Random.rotation, GetEffectScale());
        }

        public Quaternion GetRotationOrIdentity()
        {
            return transform != null ? transform.rotation : Quaternion.identity;
        }

        public virtual Vector3 GetEffectScale() { return Vector3.one; }

        public virtual void SpawnHitEffect(Vector3 point)
        {
            if (!EffectsOn || !hitEffectTimer.IsReady())
                return;
            if (levelContext != null && levelContext.effectPools != null && levelContext.effectPools.Length > 0 && levelContext.effectPools[0] != null)
                levelContext.effectPools[0].Spawn(point, Vector3.zero, Quaternion.identity);
            hitEffectTimer.Restart();
        }

        public Vector3 GetHudAnchor()
        {
            return secondAnchor != null ? secondAnchor.position : transform != null ? transform.position : Vector3.zero;
        }

        public Vector3 GetEffectAnchorPosition()
        {
            return effectAnchor != null ? effectAnchor.position : transform != null ? transform.position : Vector3.zero;
        }

        // Once a second: the carried effect's tick per element; element 3 over the shield scales
        // its overflow by the armour class. Offline each tick is a hit; in co-op it is reported.
        public virtual void UpdateDamageOverTime()
        {
            if (!dotTimer.IsReady())
                return;
            dotTimer.Restart();
            if (elementDots.Count == 0)
                return;
            ElementDotData dot = elementDots[0];
            int e = dot.element - 2;
            int damage = dot.damagePerTick;
            if (--dot.ticksLeft <= 0)
                elementDots.RemoveAt(0);
            if (e < 0 || e > 2)
                return;
            if (e == 1 && damage > ValuePool && !dot.tickFlag)
                damage = ValuePool + (int)((damage - ValuePool) * (armourClass == 0 ? WeaponElementTables.OverflowFactorA[1] : WeaponElementTables.OverflowFactorB[1]));
            if (damage <= 0)
                return;
            if (InCoop)
            {
                if (IsDamageReduced())
                    damage /= 10;
                if (!App.netSession.IsMatchActive())
                    damage = ScaleDamage(damage, dot.tickValueA, dot.tickValueB, level);
                if (App.netClient != null)
                {
                    App.netClient.Send(new Message108(GroupId, memberIndex, damage, false, (byte)dot.element, dot.tickFlag, 0, kDotDamageType));
                    FlowLog.Write("enemy " + unitName + " burn ticks: " + damage + " of element " + dot.element + " reported to the room, " + dot.ticksLeft + " ticks left");
                }
                return;
            }
            if (App.netSession.IsOnline())
                return;
            if (!App.netSession.IsMatchActive())
                damage = ScaleDamage(damage, dot.tickValueA, dot.tickValueB, level);
            FlowLog.Write("enemy " + unitName + " burn ticks: " + damage + " of element " + dot.element + ", " + dot.ticksLeft + " ticks left");
            ReceiveHit(new HitReport {
                Element = dot.element, Amount = damage, bonusHit = dot.tickFlag ? 1 : 0, AttackerValue = dot.tickValueA,
                attackerLevelB = dot.tickValueB,
            });
        }

        public bool IsWindowOpen(MeleeHitWindow window)
        {
            return IsAnimationPast(window.clipName, window.startFraction) && !IsAnimationPast(window.clipName, window.endFraction);
        }

        public void ApplyPlayerHit(MeleeHitWindow window)
        {
            Player player = localPlayer;
            if (player == null)
                return;
            bool open = IsWindowOpen(window);
            if (player.IsEnemyTimerReady(this) && open && window.Reaches(player))
            {
                player.ReceiveHit(window.damage, this);
                player.RestartEnemyTimer(this);
                PushUnit(player, window.reactionValue);
            }
            foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
            {
                if (unit.IsHitCooldownReady(this) && open && window.Reaches(unit))
                {
                    unit.TakeDamage(window.damage);
                    unit.RestartHitCooldown(this);
                    PushUnit(unit, window.reactionValue);
                }
            }
        }
    }
}
