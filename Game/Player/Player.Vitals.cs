using TarneEngine;

namespace TarneGame
{
    // A hit from an enemy becoming damage; damage split between the shield, the value pool and
    // health; death, knock-back and pick-ups; and the vitals the game server overwrites.
    public partial class Player
    {
        const int kAchievementHurt = 40;
        const int kAchievementLastHealth = 28;
        // What a signed 16-bit field of a message can carry.
        const int kWireMax = short.MaxValue;

        static short ToWire(double value)
        {
            if (value > kWireMax)
                return kWireMax;
            if (value < -kWireMax)
                return -kWireMax;
            return (short)(int)value;
        }

        public bool RollEvade()
        {
            return Random.Range(0f, 1f) < evadeChance;
        }

        // Whether the hit landed: not while the hit window is shut, nor when evaded or out of play.
        public bool ReceiveHit(int damage, Enemy attacker)
        {
            if (!hitTimer.IsReady())
                return false;
            if (ValuePool > 0 && RollEvade())
                return false;
            // Above 100 percent a reduction would turn the hit into healing.
            int reduction = Mathf.Clamp(damageReductionPercent, 0, 100);
            damage = (int)(damage * (1.0 - reduction * 0.01));
            if (!CanAct())
                return false;
            if (!Session.IsMatchActive() && attacker != null)
            {
                PlayerData own = GameApp.Instance.playerData;
                damage = ScaleDamage(damage, attacker.level, attacker.level, own != null ? own.record.level : 1);
            }
            if (Online)
                Send(new HitTakenRequest(false, ToWire(damage), 0));
            else
            {
                ApplyDamage(damage);
                PlayHurtSound();
            }
            UserStateHUD.Instance.AddHitSource(attacker);
            return true;
        }

        // A hit the server says the local player took (197): its amount as any hit's. When it
        // lands, a stagger pushes him back at that many tenths of a unit a second, a knock-down
        // throws him over and back at least at the knock-down's speed, and an effect id puts that
        // buff record's timed effect on him. The attack kind and the three further values carry
        // nothing here: the server has weighed the kind into the amount.
        const float kKnockDownSpeed = 3f;

        public void TakeHit(int attackKind, int amount, int stagger, bool knockDown, int valueA, int valueB, int valueC, int effectId)
        {
            if (!ReceiveHit(amount, null))
                return;
            float push = stagger / 10f;
            if (knockDown)
            {
                push = Mathf.Max(push, kKnockDownSpeed);
                PlayAnimation(GetWeaponClipPrefix() + AnimationNames.knockDown, WrapMode.ClampForever);
            }
            if (push > 0f)
                ApplyKnockback(push);
            if (effectId == 0)
                return;
            BuffConfig buff;
            if (effectId < short.MinValue || effectId > short.MaxValue || !GameConfig.Instance.buffs.TryGetValue((short)effectId, out buff))
            {
                Debug.Log(kLog + "a hit's effect " + effectId + ": no buff record");
                return;
            }
            var effect = new TimedEffect((short)effectId);
            skillSet.AddSkill(effect);
            effect.Stamp();
        }

        public int ScaleDamageByLevel(int damage, int a, int b, int c)
        {
            int d1 = a - c;
            int d2 = b - c;
            float f1 = d1 * d1 * 0.03f;
            float f2 = d2 * d2 * 0.07f;
            if (d1 < 0)
                f1 = -f1;
            if (d2 < 0)
                f2 = -f2;
            float f = f1 + f2;
            if (f < -0.6f)
                f = -0.6f;
            int result = (int)(damage * (1.0 + f));
            return result < 1 ? 1 : result;
        }

        public override int ScaleDamage(int amount, int a, int b, int c)
        {
            return ScaleDamageByLevel(amount, a, b, c);
        }

        public void ApplyDamage(int amount)
        {
            if (CanAct())
                ApplyDamageInPlay(amount);
            vitalsPending = false;
        }

        void ApplyDamageInPlay(int amount)
        {
            int v = ValuePool;
            if (shieldPoints > 0 && shieldPoints >= amount)
            {
                shieldPoints -= amount;
                return;
            }
            if (v > 0 && v > amount)
            {
                if (shieldPoints > 0)
                {
                    amount -= shieldPoints;
                    LocalHero hero = this as LocalHero;
                    if (hero != null)
                        hero.EndShieldBuff();
                    else
                        shieldPoints = 0;
                }
                v -= amount;
                ValuePool = v;
                skillSet.OnValuePoolChanged(v, (float)v / maxValue);
                HealAbsorbed(amount);
                RestartRegenDelay();
                return;
            }
            RestartRegenDelay();
            if (v != 0)
            {
                skillSet.OnValuePoolChanged(0, 0f);
                HealAbsorbed(v);
                OnValuePoolExhausted();
            }
            amount -= v;
            int health = Mathf.Clamp(Health - amount, 0, maxHealth);
            Health = health;
            ValuePool = 0;
            skillSet.OnHealthChanged(health, (float)health / maxHealth);
            if (health <= 0)
            {
                InterruptAction();
                if (Session.IsOffline())
                {
                    DieWhereHeStands();
                }
                else if (CanAct() && !actionGuard.active && state != ProtectedState)
                    GoDown();
            }
            AchievementManager achievements = AchievementManager.Instance;
            achievements.AddProgress(AchievementProgress.Create(kAchievementHurt, 3));
            achievements.AddProgress(AchievementProgress.Create(kAchievementHurt, 1));
            achievements.AddProgress(AchievementProgress.Create(kAchievementLastHealth, Health == 1 ? 0 : 1));
        }

        // Death without going down first: a local hero is stood upright, then the unit dies.
        void DieWhereHeStands()
        {
            LocalHero hero = this as LocalHero;
            if (hero != null)
                StandUpright(hero);
            flagB = true;
            OnDeath();
            ChangeState(DeadState);
        }

        // A falling hero's body turned upright about its yaw and his model back at rest.
        void StandUpright(LocalHero hero)
        {
            if (transform != null)
                transform.rotation = Quaternion.Euler(0f, transform.eulerAngles.y, 0f);
            hero.StandUp();
        }

        // The local hero heals by what the value pool absorbed; only a positive amount heals.
        void HealAbsorbed(float absorbed)
        {
            LocalHero hero = this as LocalHero;
            float amount = absorbed * absorbFactor;
            if (hero != null && amount > 0f)
                hero.HealWithEffect(amount);
        }

        public void SetHealth(int h)
        {
            int old = Health;
            if (CanAct())
            {
                // A server value outside 0..maxHealth would leave a living hero below 0.
                h = Mathf.Clamp(h, 0, maxHealth);
                bool local = IsLocalPlayer();
                if (local)
                {
                    PlayHurtSound();
                    ResetCameraOverlay();
                }
                else if (h == old)
                    return;
                if (local && Session.connectionMode == 1 && h < old)
                {
                    Debug.Log(kLog + "health from the server " + old + " -> " + h);
                    AchievementManager.Instance.AddProgress(AchievementProgress.Create(kAchievementHurt, 3));
                    AchievementManager.Instance.AddProgress(AchievementProgress.Create(kAchievementHurt, 1));
                }
                RestartRegenDelay();
                Health = h;
                if (local)
                {
                    AchievementManager.Instance.AddProgress(AchievementProgress.Create(kAchievementLastHealth, h == 1 ? 0 : 1));
                    skillSet.OnHealthChanged(h, (float)h / maxHealth);
                }
                if (h == 0 && CanAct() && !actionGuard.active && state != ProtectedState)
                {
                    InterruptAction();
                    if (Session.IsVersusMode())
                    {
                        DieWhereHeStands();
                    }
                    else
                        GoDown();
                }
            }
            vitalsPending = false;
        }

        public void SetValuePool(int v)
        {
            if (CanAct())
            {
                v = Mathf.Clamp(v, 0, maxValue);
                int old = ValuePool;
                bool local = IsLocalPlayer();
                if (local)
                    ResetCameraOverlay();
                else if (v == old)
                    return;
                RestartRegenDelay();
                if (v < old && v <= 0)
                    OnValuePoolExhausted();
                if (local)
                {
                    if (maxValue != 0)
                        skillSet.OnValuePoolChanged(v, (float)v / maxValue);
                    HealAbsorbed(old - v);
                }
                ValuePool = v;
            }
            vitalsPending = false;
        }

        public void SetShieldPoints(int p)
        {
            if (CanAct())
            {
                if (p < 0)
                    p = 0;
                if (IsLocalPlayer())
                {
                    if (p == 0 && shieldPoints != 0)
                        ((LocalHero)this).EndShieldBuff();
                }
                else if (p == shieldPoints)
                    return;
                shieldPoints = p;
            }
            vitalsPending = false;
        }

        static void ResetCameraOverlay()
        {
            Camera main = Camera.main;
            Transform child = main == null ? null : main.transform.Find(GameLiterals.Hero.CameraOverlayChild);
            CameraOverlay overlay = child == null ? null : child.GetComponent<CameraOverlay>();
            if (overlay != null)
                overlay.Reset();
        }

        // A plain hit's spark above the figure, from the level's first effect pool, while the
        // profile shows hit effects and at most one each third of a second.
        public readonly CooldownTimer hitEffectTimer = new CooldownTimer();
        const float kHitEffectSeconds = 0.3f;
        const float kHitEffectHeight = 1.5f;

        public void SpawnHitEffect()
        {
            PlayerProfile profile = GameApp.Instance.profile;
            LevelContext context = GameApp.Instance.levelContext;
            if (profile == null || !profile.switch4 || transform == null || !hitEffectTimer.IsReady())
                return;
            if (context != null && context.effectPools != null && context.effectPools.Length > 0 && context.effectPools[0] != null)
                context.effectPools[0].Spawn(Position + Vector3.up * kHitEffectHeight, Vector3.zero, Quaternion.identity);
            hitEffectTimer.Restart();
        }

        // The local player's hit on this player counts in his statistics, and the hit that left
        // it without health as a kill, once a fall. The server marks the hits that earn nothing;
        // the hit's kind (its element) counts like any other.
        bool fallCredited;

        public void CreditHit(int attackerId, bool critical, byte hitKind, byte noCredit)
        {
            bool down = Health <= 0;
            PlayerData data = GameApp.Instance.playerData;
            if (noCredit == 0 && attackerId == GameFlags.Instance.playerId && data != null && !IsLocalPlayer())
                data.hitTally.Credit(critical, down && !fallCredited);
            fallCredited = down;
        }

        public void GrantShield(int p)
        {
            if (p <= 0)
                return;
            var prefab = Resources.Load(GameLiterals.Hero.ShieldPrefab) as GameObject;
            if (prefab != null && transform != null)
            {
                shieldEffect = (GameObject)Object.Instantiate(prefab, Position + Vector3.up * 1.2f, Quaternion.identity);
                shieldEffect.transform.parent = transform;
            }
            shieldPoints = p;
        }

        public void BreakShield()
        {
            shieldPoints = 0;
            if (shieldEffect != null)
            {
                Object.Destroy(shieldEffect);
                shieldEffect = null;
                if (transform != null)
                    UIEffectLibrary.Instance.PlaceEffectFour(transform.position + Vector3.up * 1.2f);
            }
        }

        public void ClearShield()
        {
            shieldPoints = 0;
            if (shieldEffect != null)
                Object.Destroy(shieldEffect);
            shieldEffect = null;
        }

        public void StartKnockback(float speed)
        {
            if (!CanAct() || Mathf.Abs(speed) <= 1f)
                return;
            if (IsLocalPlayer())
                InterruptAction();
            knockbackSpeed = speed;
            if (currentWeapon != null)
            {
                currentWeapon.OnStopped();
            }
            if (state != ProtectedState)
                ChangeState(KnockbackState);
            knockbackStartTime = Time.time;
        }

        // The knock-back of a hit, by its speed; the unit's interface passes it as a vector's x.
        public override void ApplyKnockback(Vector3 direction)
        {
            ApplyKnockback(direction.x);
        }

        public void ApplyKnockback(float speed)
        {
            if (shieldPoints > 0)
                return;
            StartKnockback(speed);
            if (CanAct() && Mathf.Abs(speed) > 1f && Online)
                Send(new KnockbackMessage(ToWire(speed * 100.0)));
        }

        public void UpdateKnockback()
        {
            if (characterController != null)
                characterController.Move(-transform.forward * knockbackSpeed * Time.deltaTime);
            if (IsKnockbackOver())
                ChangeState(IdleState);
        }

        public override void OnDeath()
        {
            if (currentWeapon != null)
                currentWeapon.OnStopped();
            if (viewMode)
                ResetState(false);
            InterruptAction();
            PlayAnimation(AnimationNames.die, WrapMode.ClampForever);
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.Play(data != null && data.record.bodyType == 0 ? GameLiterals.Hero.DeathSoundA : GameLiterals.Hero.DeathSoundB);
            SplashOnVersusDeath();
        }

        public virtual void InterruptAction()
        {
            if (state == ReloadState)
            {
                if (currentWeapon != null)
                    currentWeapon.FinishReloadAnimation();
            }
            else if (state == MarkerState)
                SetMarkerVisible();
            else if (state == WeaponSwapState)
                EquipSpareWeapon();
        }

        public virtual void SetMarkerVisible()
        {
            if (markerObject != null)
                markerObject.SetActive(false);
            if (markerEffect != null)
                Object.Destroy(markerEffect);
            markerEffect = null;
        }

        public bool IsActionReady()
        {
            return actionTimer.IsReady();
        }

        public bool PlayStateAnimation()
        {
            string clip = currentWeapon != null && currentWeapon.WeaponType == (int)WeaponType.MachineGun ? GameLiterals.Hero.LoopClipA : GameLiterals.Hero.LoopClipB;
            PlayAnimation(clip, WrapMode.Loop);
            return IsActionReady();
        }

        public void AddPickupValue(int kind, int amount)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            string prefab;
            if (kind == 0)
            {
                data.points += amount;
                pickupCountA += amount;
                if (sounds != null)
                    sounds.Play(GameLiterals.Hero.PickupSoundA);
                prefab = GameLiterals.Hero.PickupEffectA;
            }
            else if (kind == 1)
            {
                pickupCountB += amount;
                if (sounds != null)
                    sounds.Play(Random.Range(0, 100) < 50 ? GameLiterals.Hero.PickupSoundB : GameLiterals.Hero.PickupSoundC);
                prefab = GameLiterals.Hero.PickupEffectB;
            }
            else
                return;
            var effect = Resources.Load(prefab) as GameObject;
            if (effect != null && transform != null)
            {
                var copy = (GameObject)Object.Instantiate(effect, Position + Vector3.up, Quaternion.identity);
                copy.transform.parent = transform;
            }
        }

        // A pick-up named by its id; one that is gone, or is no pick-up, adds nothing.
        public void AddPickupValueByName(short id)
        {
            GameObject found = GameObject.Find(GameLiterals.Hero.PickupObjectPrefix + id);
            SpinningPickup pickup = found == null ? null : found.GetComponent<SpinningPickup>();
            if (pickup != null)
                AddPickupValue(pickup.pickupKind, pickup.pickupAmount);
        }

        // Where the ground is under the player: 10 m down from half a metre above his feet.
        public GroundSample ProbeGround()
        {
            var sample = new GroundSample { height = GameLimits.defaultGroundHeight, normal = Vector3.up };
            RaycastHit hit;
            if (Physics.Raycast(Position + new Vector3(0f, 0.5f, 0f), Vector3.down, out hit, 10f, 1 << LayerNumbers.groundLayer))
            {
                sample.height = hit.point.y;
                sample.normal = hit.normal.y < 0f ? -hit.normal : hit.normal;
                sample.hit = true;
            }
            return sample;
        }

        public void AttachStatusEffect()
        {
            if (attachedEffect == null && animationObject != null)
                attachedEffect = UIEffectLibrary.Instance.PlaceEffectOnTarget(animationObject.transform);
        }

        public void DetachStatusEffect()
        {
            if (attachedEffect == null)
                return;
            Object.Destroy(attachedEffect);
            attachedEffect = null;
        }

        // Enters or leaves the weapon's view mode; other players ignore it. The ticker paces the view
        // while the mode lasts; the main camera's blocker takes the touches only then.
        public void ResetState(bool flag)
        {
            if (!IsLocalPlayer())
                return;
            if (viewMode != flag)
                FlowLog.Write(flag ? "stance: aiming" : "stance: hip");
            viewMode = flag;
            if (currentWeapon == null || !currentWeapon.viewModeFlag)
                return;
            LevelContext context = GameApp.Instance.levelContext;
            ViewPanel panel = ViewPanel.Current;
            if (flag)
            {
                var ticker = new WeaponModelTask(0.2f);
                viewModeTicker = ticker;
                if (context != null)
                    context.timedTasks.Add(ticker);
                if (panel != null)
                    panel.EnterViewMode();
            }
            else
            {
                if (context != null && viewModeTicker != null)
                    context.timedTasks.Remove(viewModeTicker);
                if (panel != null)
                    panel.LeaveViewMode();
                ShowWeaponModel(true);
            }
            Camera main = Camera.main;
            Transform scope = main == null ? null : main.transform.Find(GameLiterals.InputBlocker);
            Collider hits = scope == null ? null : scope.GetComponent<Collider>();
            if (hits != null)
                hits.enabled = flag;
        }
    }
}
