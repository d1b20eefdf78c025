using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The local player's own hero: one per device, made by the world state and kept across levels.
    // His health and value pool exist only in their scrambled text form; the plain members of the
    // unit are never written. He runs the upkeep only he runs: regeneration, refills, heals, the
    // timed shield and the element damage-over-time ticks.
    public class LocalHero : Player
    {
        const string kHealthKey = "Hh4pq";
        const string kValueKey = "Vp8zw";
        const string kHeroLog = "hero: ";
        // The element damage-over-time message's fixed tail.
        const byte kDotKind = 4;
        const int kRegenAchievement = 9;
        const int kLastHealthAchievement = 28;

        // Null until first set, which reads as 0.
        string protectedHealth;
        string protectedValuePool;
        // The area the hero walked into last, as its scene trigger names it.
        public int areaValue;
        public short areaTargetId;
        public CooldownTimer poseSyncTimer = new CooldownTimer();
        public CooldownTimer aimSyncTimer = new CooldownTimer();
        public NetworkConnection netClient;
        public CooldownTimer healthRegenTimer = new CooldownTimer();
        public CooldownTimer ammoRefillTimer = new CooldownTimer();
        public CooldownTimer shieldBuffTimer = new CooldownTimer();
        public CooldownTimer idleTimer = new CooldownTimer();
        public NavMeshAgent navAgent;
        public List<GameObject> activeZones = new List<GameObject>();
        public List<SkillModifier> refillEffects = new List<SkillModifier>();
        public List<TimedModifier> healEffects = new List<TimedModifier>();
        public Component downTween;
        public GameObject healEffect;
        public LevelConfig currentLevelConfig;
        public int lastWeaponKind = 2;
        public Vector3 modelRestPosition;
        // A one-shot cue sound waits for play to resume.
        public bool cueSoundPending;
        public float downTime;
        public bool healEffectActive;
        public float healEffectStart;
        public float healEffectDuration = 1f;
        public int cachedLevelId = -1;
        public int cachedArea = -1;
        public bool hasteActive;
        // The three element entries (2, 3, 4) of the damage-over-time tick; reused every tick.
        readonly int[] dotDamage = new int[3];
        readonly bool[] dotFlag = new bool[3];
        readonly int[] dotValueA = new int[3];
        readonly int[] dotValueB = new int[3];
        readonly int[] dotSource = new int[3];

        public LocalHero()
        {
            data = GameApp.Instance.playerData;
        }

        public override bool IsLocalPlayer()
        {
            return true;
        }

        public bool HasteActive { get { return hasteActive; } set { hasteActive = value; } }

        public override int Health
        {
            get { return protectedHealth == null ? 0 : TextScrambler.Unscramble(protectedHealth, kHealthKey); }
            set { protectedHealth = TextScrambler.Scramble(value, kHealthKey); }
        }

        public override int ValuePool
        {
            get { return protectedValuePool == null ? 0 : TextScrambler.Unscramble(protectedValuePool, kValueKey); }
            set { protectedValuePool = TextScrambler.Scramble(value, kValueKey); }
        }

        public override void Bind(GameObject go)
        {
            base.Bind(go);
            Transform model = transform.Find(GameLiterals.Hero.ModelRoot);
            if (model != null)
                modelRestPosition = model.localPosition;
        }

        public override void CreateModel()
        {
            base.CreateModel();
            controller.Start();
            aimAssist.Start();
            viewKick.Start();
            poseSyncTimer.Start(0.2f, false);
            aimSyncTimer.Start(0.5f, false);
            netClient = GameApp.Instance.netClient;
            playerId = GameFlags.Instance.playerId;
            if (Session.IsOnline() && Session.IsVersusMode())
                maxHealth = TuningConstants.VersusValue(maxHealth);
            displayName = data.record.name;
            Health = maxHealth;
            ValuePool = maxValue;
            stat3 = 25;
            baseStat3 = 25;
            baseStat11 = 150;
            healthRegenTimer.Start(1f, false);
            ammoRefillTimer.Start(10f, false);
            idleTimer.Start(30f, false);
            if (data.points < 500)
                data.points = 500;
            cueSoundPending = false;
            baseStat12 = 1f;
            stat12 = 1f;
            dotTimer.Start(1f, false);
            SkillTree tree = data.skillTree;
            tree.LoadLocal();
            tree.skillBar = skillBar;
            tree.ApplyTo(skillBar);
        }

        // The support summon's heal aura on the hero; kept, it outlives the aura.
        public GameObject auraEffect;
        public bool auraKept;

        public void DestroyAttachment()
        {
            healEffectActive = false;
            if (auraEffect != null)
                Object.Destroy(auraEffect);
            auraEffect = null;
        }

        // Ends the attached companion state.
        public void Kill()
        {
            companionCount = 0;
        }

        // A heal by the amount, raised by the hero's heal bonus, within 0 and the maximum.
        public void Reset(float amount)
        {
            Heal(amount, false);
        }

        // The hero's own part of a level entry. It keeps the zones: an online entry comes after the
        // zones the hero stands in have taken their bundles, which only leaving a held zone gives
        // back; the level context's unit set-up empties the list with the level.
        public void OnLevelStart()
        {
        }

        bool InUpkeepState
        {
            get
            {
                return state != DeadState && state != DownState && state != RespawnCountdownState && state != WaveEntryState &&
                       state != WaveHoldState && state != ProtectedState;
            }
        }

        // The quick-use list follows the backpack: the potion entry while it holds a potion. The
        // entry is kept aside with its cooldown while none is left.
        readonly PotionQuickUse potionQuickUse = new PotionQuickUse();

        void SyncQuickUse()
        {
            ItemBag bag = data != null ? data.itemBag : null;
            bool stocked = bag != null && bag.HasPotion();
            int at = quickUseEntries.IndexOf(potionQuickUse);
            if (stocked && at < 0)
                quickUseEntries.Add(potionQuickUse);
            else if (!stocked && at >= 0)
                quickUseEntries.RemoveAt(at);
        }

        // The active list the HUD's buff icons read follows the hero's timed effects that run out:
        // one entry per such effect, in the skill set's order, each keeping its id object (the
        // effect's icon name) so that the buff list keeps the entry's widget across frames.
        readonly Dictionary<TimedEffect, ActiveItem> activeItemOf = new Dictionary<TimedEffect, ActiveItem>();

        void SyncActiveItems(float now)
        {
            activeItems.Clear();
            if (skillSet == null)
                return;
            List<TimedEffect> effects = skillSet.timedEffects;
            for (int i = 0; i < effects.Count; ++i)
            {
                TimedEffect effect = effects[i];
                if (effect.duration <= 0f || effect.stampTime < 0f)
                    continue;
                ActiveItem item;
                if (!activeItemOf.TryGetValue(effect, out item))
                {
                    item = new ActiveItem { typeNumber = effect.id, id = GameLiterals.Hud.BuffIconPrefix + effect.id };
                    activeItemOf.Add(effect, item);
                }
                item.secondsLeft = effect.duration - (now - effect.stampTime);
                item.expired = effect.IsExpired();
                activeItems.Add(item);
            }
            if (activeItemOf.Count > activeItems.Count)
                ForgetEndedEffects();
        }

        readonly List<TimedEffect> endedEffects = new List<TimedEffect>();

        void ForgetEndedEffects()
        {
            foreach (KeyValuePair<TimedEffect, ActiveItem> pair in activeItemOf)
                if (!activeItems.Contains(pair.Value))
                    endedEffects.Add(pair.Key);
            foreach (TimedEffect effect in endedEffects)
                activeItemOf.Remove(effect);
            endedEffects.Clear();
        }

        public override void Update(float dt)
        {
            base.Update(dt);
            SyncQuickUse();
            controller.Update();
            aimAssist.Update();
            viewKick.Update();
            if (currentWeapon != null && currentWeapon.WeaponType != lastWeaponKind)
                lastWeaponKind = currentWeapon.WeaponType;
            bool online = Online;
            if (online)
            {
                SyncAimAngle();
                SyncMoveState();
            }
            state.Execute(this, dt);
            actionGuard.Execute(this, dt);
            if (online && CanAct() && !actionGuard.active && state != ProtectedState)
                SyncPose();
            // The frame's clock, read once for the upkeep's timers: each read crosses into the engine.
            float now = Time.time;
            bool upkeep = InUpkeepState;
            if (upkeep && !actionGuard.active && !(state == KnockbackState && Health <= 0))
            {
                TickHealthRegen(now);
                RegenerateValuePool(dt);
                if (CanAct())
                    skillSet.TickAlwaysOn();
            }
            if (upkeep)
                TickAmmoRefill(now);
            SyncActiveItems(now);
            if (shieldPoints > 0)
                TickShieldBuff();
            if (currentWeapon != null)
                currentWeapon.Tick(dt);
            if (idleTimer.IsReadyAt(now))
                idleTimer.Restart();
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null && context.cameraController != null)
                aimAngle = context.cameraController.pitch;
            // The manager is looked up (a search for the main camera) only for a sound to play.
            GameSoundManager sounds = cueSoundPending || hasteActive ? GameSoundManager.Current : null;
            if (cueSoundPending && Time.timeScale != 0f)
            {
                if (sounds != null)
                    sounds.Play(GameLiterals.Hero.CueSound);
                cueSoundPending = false;
            }
            if (hasteActive && sounds != null)
                sounds.PlayLoopedIfIdle(data.record.bodyType == 0 ? GameLiterals.Hero.HasteSoundA : GameLiterals.Hero.HasteSoundB);
            if (healEffectActive && now - healEffectStart >= healEffectDuration)
                EndHealEffect();
            if (CanAct())
                TickElementDots(now);
        }

        void TickHealthRegen(float now)
        {
            if (CanAct() && healthRegenTimer.IsReadyAt(now))
            {
                int h = Health;
                if (h < maxHealth)
                {
                    if (h + bonusA > maxHealth)
                        bonusA = maxHealth - h;
                    AchievementManager.AddProgress(kRegenAchievement, bonusA, 0);
                }
                Heal(bonusA + bonusB + bonusC, false);
                healthRegenTimer.Restart();
            }
            TickHealEffects(now);
        }

        void TickHealEffects(float now)
        {
            for (int i = 0; i < healEffects.Count; ++i)
            {
                TimedModifier effect = healEffects[i];
                if (!effect.timer.IsReadyAt(now))
                    continue;
                HealWithEffect(maxHealth * effect.value);
                ++effect.firedCount;
                effect.timer.Restart();
            }
            RemoveExpiredEffects();
        }

        // The stock of weapon kinds 1-8; above 8 the reserve is unlimited and kind 0 has none (each
        // logged once).
        static bool HasStockEntry(int kind)
        {
            return StockIndex(kind) >= 0;
        }

        void TickAmmoRefill(float now)
        {
            if (CanAct() && ammoRefillTimer.IsReadyAt(now))
            {
                int kind = currentWeapon == null ? 0 : currentWeapon.WeaponType;
                if (HasStockEntry(kind))
                    data.AddItemStock(kind, (short)Mathf.CeilToInt((float)(data.record.capacity[kind - 1] * bonusD / 100.0)));
                ammoRefillTimer.Restart();
            }
            TickRefillEffects(now);
        }

        void TickRefillEffects(float now)
        {
            int kind = currentWeapon == null ? 0 : currentWeapon.WeaponType;
            for (int i = 0; i < refillEffects.Count; ++i)
            {
                SkillModifier effect = refillEffects[i];
                if (!effect.timer.IsReadyAt(now))
                    continue;
                bool applies = effect.parameters.Contains(10) || effect.parameters.Contains(kind) ||
                               effect.parameters.Count > 0 && effect.parameters[0] == 0;
                if (applies && HasStockEntry(kind))
                    data.AddItemStock(kind, (short)Mathf.CeilToInt((float)(data.record.capacity[kind - 1] * effect.amount / 100.0)));
                ++effect.firedCount;
                effect.timer.Restart();
            }
            RemoveExpiredEffects();
        }

        void RemoveExpiredEffects()
        {
            for (int i = 0; i < refillEffects.Count; ++i)
                if (refillEffects[i].firedCount >= refillEffects[i].limit)
                    refillEffects.RemoveAt(i--);
            for (int i = 0; i < healEffects.Count; ++i)
                if (healEffects[i].firedCount >= healEffects[i].limit)
                    healEffects.RemoveAt(i--);
        }

        public void AddRefillEffect(SkillModifier m)
        {
            RemoveEffectsWithId(m.id);
            refillEffects.Add(m);
            m.timer.Restart();
        }

        public void AddHealEffect(TimedModifier t)
        {
            RemoveEffectsWithId(t.id);
            healEffects.Add(t);
            t.timer.Restart();
        }

        public void RemoveEffectsWithId(short id)
        {
            refillEffects.RemoveAll(e => e.id == id);
            healEffects.RemoveAll(e => e.id == id);
        }

        public virtual void Heal(float amount, bool showEffect)
        {
            UnitStatusEffects s = statusEffects;
            amount = (float)((amount + (double)s.healFlat) * (1.0 + s.healFactor));
            int old = Health;
            int health = (int)Mathf.Clamp(amount + old, 0f, maxHealth);
            // The same value's scrambled text is the same text: a steady frame allocates nothing.
            if (health != old)
                Health = health;
            if (showEffect && amount > 0f && healEffect == null)
            {
                healEffectActive = true;
                healEffectStart = Time.time;
                healEffect = UIEffectLibrary.Instance.PlaceEffectOnPlayer();
            }
            if (Online)
                SendVia(new HealthChangeRequest(0, ToShort(amount), ToShort(maxHealth)));
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(kLastHealthAchievement, health == 1 ? 0 : 1));
        }

        // The fraction of the health damage it deals that the hero regains; its gear and skills
        // set it, 0 without.
        public float lifeSteal;

        public void StealLife(int damage)
        {
            if (lifeSteal > 0f && damage > 0 && CanAct())
                Heal(damage * lifeSteal, false);
        }

        public void HealWithEffect(float amount)
        {
            Heal(amount, true);
        }

        public void HealPercent(int percent)
        {
            HealWithEffect((int)(stat11 * percent * 0.01));
        }

        public virtual void AddValuePool(float amount)
        {
            ValuePool = Mathf.Clamp(ValuePool + (int)amount, 0, maxValue);
            if (Online)
                SendVia(new EnergyChangeRequest(0, ToShort(amount), ToShort(maxValue)));
        }

        void SendVia(NetMessage message)
        {
            netClient = GameApp.Instance.netClient;
            if (netClient != null)
                netClient.Send(message);
        }

        public override void RegenerateValuePool(float dt)
        {
            if (!regenDelayTimer.IsReady() || ValuePool == maxValue)
                return;
            if (!Online)
            {
                regenRemainder += dt;
                if (valueRegen * regenRemainder > 1f)
                {
                    ValuePool = Mathf.Min(ValuePool + (int)(valueRegen * regenRemainder), maxValue);
                    regenRemainder = 0f;
                }
            }
            else
                ReportValuePool();
        }

        public override void ReportValuePool()
        {
            if (!syncTimer.IsReady())
                return;
            syncTimer.Restart();
            SendVia(new EnergyChangeRequest(0, ToShort(valueRegen), ToShort(maxValue)));
            ValuePool = Mathf.Min(ValuePool + valueRegen, maxValue);
        }

        public override void RestartRegenDelay()
        {
            regenDelayTimer.Start(statFloatA, true);
            base.RestartRegenDelay();
        }

        public void StartShieldBuff(int points, float duration)
        {
            shieldBuffTimer.Start(duration, false);
            controller.paused = true;
            if (Online)
                SendVia(new Message180(points));
            else
                GrantShield(points);
        }

        // Online the shield outlives its end until the server's answer breaks it: a stopped timer
        // ends nothing again, or each frame of the wait would tell the room once more.
        void TickShieldBuff()
        {
            if (shieldBuffTimer.running && shieldBuffTimer.IsReady() && CanAct())
                EndShieldBuff();
        }

        public void EndShieldBuff()
        {
            shieldBuffTimer.Stop();
            if (controller != null)
                controller.paused = false;
            if (healEffect != null && !healEffectActive)
                EndHealEffect();
            if (Online)
                SendVia(new CompanionKilledMessage());
            else
                BreakShield();
        }

        void TickElementDots(float now)
        {
            if (!dotTimer.IsReadyAt(now))
                return;
            dotTimer.Restart();
            System.Array.Clear(dotDamage, 0, 3);
            if (elementDots.Count > 0)
            {
                ElementDotData dot = elementDots[0];
                int e = dot.element - 2;
                if (e >= 0 && e < 3)
                {
                    dotDamage[e] += dot.damagePerTick;
                    dotFlag[e] = dot.tickFlag;
                    dotValueA[e] = dot.tickValueA;
                    dotValueB[e] = dot.tickValueB;
                    dotSource[e] = dot.source;
                }
                if (--dot.ticksLeft <= 0)
                    elementDots.RemoveAt(0);
            }
            int pool = ValuePool;
            if (dotDamage[1] > pool && !dotFlag[1] && (armourClass == 0 || armourClass == 1))
            {
                float scale = ElementFactors.Of(armourClass);
                dotDamage[1] = pool + (int)((dotDamage[1] - pool) * scale);
            }
            for (int e = 0; e < 3; ++e)
            {
                if (dotDamage[e] <= 0)
                    continue;
                if (Online)
                {
                    if (Session.IsVersusMode())
                        SendVia(new DamageRequest(ToShort(dotDamage[e]), dotSource[e], playerId, dotFlag[e], (byte)(e + 2), false, 0, 0,
                                                  false, 0f, kDotKind));
                }
                else
                    ReceiveHit(dotDamage[e], null);
            }
        }

        public void AddElementDot(int element, int damagePerTick, int ticksLeft, bool tickFlag, int tickValueA, int tickValueB,
                                  int source, int spare)
        {
            elementDots.Clear();
            elementDots.Add(new ElementDotData {
                element = element, damagePerTick = damagePerTick, ticksLeft = ticksLeft, tickFlag = tickFlag,
                tickValueA = tickValueA, tickValueB = tickValueB, source = source,
            });
            dotTimer.Restart();
        }

        public override void OnDeath()
        {
            base.OnDeath();
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(37, 1));
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(38, 1));
            downTime = 0f;
            deathTimer.Start(3f, false);
            elementDots.Clear();
            if (Online)
            {
                SendVia(new PlayerDiedRequest());
                if (Session.IsVersusMode())
                    deathTimer.Start(15f, false);
            }
        }

        Transform ModelChild
        {
            get { return transform == null ? null : transform.Find(GameLiterals.Hero.ModelRoot); }
        }

        public override void GoDown()
        {
            InterruptAction();
            if (viewMode)
                ResetState(false);
            ChangeState(ProtectedState);
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.Play(GameLiterals.Hero.DownSound);
            downTimer.Start(DownSeconds, false);
            Transform model = ModelChild;
            if (model == null)
                return;
            Vector3 p = model.localPosition;
            model.localPosition = new Vector3(p.x, 0f, p.z);
            if (downTween == null)
                downTween = model.gameObject.AddComponent<UiTweenPosition>();
            var tween = (UiTweenPosition)downTween;
            tween.delay = 0f;
            tween.duration = DownSeconds;
            tween.enabled = true;
            tween.from = model.localPosition;
            tween.to = model.localPosition + new Vector3(0f, DownDepth, 0f);
            tween.Play(true);
        }

        public override void ResetStance()
        {
            StandUp();
        }

        public void StandUp()
        {
            if (downTween != null)
                ((Behaviour)downTween).enabled = false;
            Transform model = ModelChild;
            if (model != null)
                model.localPosition = modelRestPosition;
            hitTimer.Restart();
        }

        public void LowerModel()
        {
            Transform model = ModelChild;
            if (model != null)
                model.localPosition = new Vector3(0f, DownDepth, 0f);
        }

        public override void SelectWeapon(int index)
        {
            Weapon old = currentWeapon;
            // A negative index is ignored like one past the end.
            if (index < 0 || index >= items.Count || items[index] == null || items[index] == old)
                return;
            Weapon weapon = items[index];
            if (viewMode)
                ResetState(false);
            int oldKind = old == null ? 0 : old.WeaponType;
            for (int i = 0; i < refillEffects.Count; ++i)
            {
                SkillModifier effect = refillEffects[i];
                if (effect.parameters.Contains(10))
                    effect.timer.Restart();
                else if (effect.parameters.Contains(oldKind))
                    refillEffects.RemoveAt(i--);
            }
            data.itemBag.selectedSlot = (byte)index;
            weapon.OnSelected();
            weapon.OnSelectedLate();
            if (viewMode)
                ResetState(false);
            spareWeapon = weapon;
            PlayAnimation(GetWeaponClipPrefix() + GameLiterals.Hero.DrawClip, WrapMode.ClampForever);
            ChangeState(WeaponSwapState);
            FlowLog.Write("weapon: slot " + (index + 1) + " drawn: " + weapon.ModelPath);
            if (Online)
                SendVia(new WeaponSwitchRequest((byte)index));
        }

        public override void RefreshAccessories()
        {
            if (Online)
                SendVia(new AppearanceRequest(data));
        }

        public override bool IsAvailable()
        {
            return false;
        }

        public override bool IsActionTimerReady() { return actionTimer.IsReady(); }
        public override bool IsRespawnTimerReady() { return deathTimer.IsReady(); }
        public override bool IsDownTimerReady() { return downTimer.IsReady(); }
        public override bool IsFirstTimerReady() { return spareTimer.IsReady(); }

        public override void OnValuePoolExhausted()
        {
            UIEffectLibrary.Instance.PlaceEffectTwo();
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.Play(GameLiterals.Hero.PoolBreakSound);
        }

        public void RequestCueSound()
        {
            cueSoundPending = true;
        }

        public void EndHealEffect()
        {
            healEffectActive = false;
            if (healEffect != null)
                Object.Destroy(healEffect);
            healEffect = null;
        }

        // ---- Online reports and the versus respawn point ----

        public PoseSample lastSentPose = new PoseSample();

        // At most one pose per 0.2 s, and none while neither the position nor the heading moved;
        // the timer restarts whenever it was ready.
        public void SyncPose()
        {
            if (!poseSyncTimer.IsReady() || !Session.IsConnected() || transform == null)
                return;
            Vector3 position = Position;
            Vector3 angles = transform.eulerAngles;
            if (position != lastSentPose.position || angles.y != lastSentPose.yaw)
            {
                SendVia(new PoseRequest(position, angles));
                lastSentPose.position = position;
                lastSentPose.yaw = angles.y;
            }
            poseSyncTimer.Restart();
        }

        public void SyncAimAngle()
        {
            if (!aimSyncTimer.IsReady())
                return;
            LevelContext context = GameApp.Instance.levelContext;
            float pitch = context != null && context.cameraController != null ? context.cameraController.pitch : aimAngle;
            SendVia(new PlayerValueRequest((short)(int)pitch));
            aimSyncTimer.Restart();
        }

        // Sent only on change of the moving test or of the attack flag, which a weapon that cannot
        // fire, a busy one and a state other than move or attack clear.
        public void SyncMoveState()
        {
            PlayerControl cur = controller.command, last = controller.sentCommand;
            bool attack = cur.attackHeld;
            if (currentWeapon != null && (!currentWeapon.CanFire() || currentWeapon.busy))
                attack = false;
            if (state != IdleState && state != IdleStepState)
                attack = false;
            bool moving = cur.HasMoveInput();
            if (moving != last.HasMoveInput() || last.attackHeld != attack)
            {
                SendVia(new StateFlagsRequest(attack, moving));
                last.moveInput = cur.moveInput;
                last.attackHeld = attack;
            }
        }

        public void ReportStats()
        {
            for (int i = 0; i <= 5; ++i)
                ReportStat(i);
        }

        public virtual void ReportStat(int index)
        {
            if (!Online)
                return;
            int value;
            switch (index)
            {
                case 0: value = Mathf.CeilToInt(evadeChance * 100f); break;
                case 1: value = damageReductionPercent; break;
                case 2: case 3: case 4: value = elementValues[index - 1]; break;
                case 5: value = stat8; break;
                default: value = 0; break;
            }
            SendVia(new PlayerStatRequest((byte)index, value));
        }

        const float kRespawnHiddenRange = 225f;
        const float kRespawnSightRange = 2025f;
        bool respawnPointsMissingLogged;

        // The first point in random order with no enemy within 15 units and none in sight; else
        // the one farthest from its nearest enemy among those out of sight, else among those in
        // sight. Once until the next level entry.
        public void ChooseRespawnPoint()
        {
            if (spawnedFlag)
                return;
            GameObject[] points = GameObject.FindGameObjectsWithTag(TagNames.respawnPoint);
            int n = points.Length;
            if (n == 0)
            {
                if (!respawnPointsMissingLogged)
                    Debug.LogError(kHeroLog + "no respawn point in the scene");
                respawnPointsMissingLogged = true;
                return;
            }
            int start = Random.Range(0, n);
            int best = -1, hidden = -1, exposed = -1;
            float hiddenDist = 0f, exposedDist = 0f;
            WorldState world = GameApp.Instance.worldState;
            int sightMask = 1 << LayerNumbers.groundLayer | 1 << LayerNumbers.wallLayer | 1 << LayerNumbers.obstacleLayer;
            for (int i = 0; i < n && best < 0; ++i)
            {
                GameObject c = points[(start + i) % n];
                if (c.name != GameLiterals.Hero.RespawnPointName)
                    continue;
                Vector3 p = c.transform.position + Vector3.up;
                float minDist = 9999f;
                bool seen = false;
                if (world != null)
                    foreach (Player unit in world.players)
                    {
                        if (unit == null || unit == this || unit.transform == null || !unit.CanAct() || IsAlly(unit))
                            continue;
                        Vector3 d = unit.Position + Vector3.up - p;
                        float s = new Vector3(d.x, 0f, d.z).sqrMagnitude;
                        minDist = Mathf.Min(minDist, s);
                        RaycastHit hit;
                        if (!seen && s < kRespawnSightRange && !Physics.Raycast(p, d, out hit, d.magnitude, sightMask))
                            seen = true;
                    }
                if (seen)
                {
                    if (minDist > exposedDist)
                    {
                        exposed = i;
                        exposedDist = minDist;
                    }
                }
                else if (minDist < kRespawnHiddenRange)
                {
                    if (minDist > hiddenDist)
                    {
                        hidden = i;
                        hiddenDist = minDist;
                    }
                }
                else
                    best = i;
            }
            int chosen = best >= 0 ? best : hidden >= 0 ? hidden : exposed >= 0 ? exposed : 0;
            SendVia(new ReviveRequest((short)((chosen + start) % n)));
            spawnedFlag = true;
        }

        // ---- Zones, the ground check, walking and the level lookup ----

        // The zone the hero stands in, set by the zones themselves.
        public GameObject standingZone;

        public void AddZone(GameObject zone)
        {
            if (!activeZones.Contains(zone))
                activeZones.Add(zone);
        }

        public void RemoveZone(GameObject zone)
        {
            activeZones.Remove(zone);
        }

        public bool HasZone(GameObject zone)
        {
            return activeZones.Contains(zone);
        }

        public void ClearZones()
        {
            activeZones.Clear();
        }

        public void SyncStartZone()
        {
            SyncZones(GameObject.FindWithTag(TagNames.startZone));
        }

        public void SyncCurrentZone()
        {
            SyncZones(standingZone);
        }

        public override void StartZoneHook()
        {
            SyncStartZone();
        }

        public override void EmptyHook()
        {
            SyncCurrentZone();
        }

        // Entering zones first, then leaving ones: what both share stays loaded throughout.
        void SyncZones(GameObject holder)
        {
            var list = holder == null ? null : holder.GetComponent<ZoneList>();
            if (list == null)
                return;
            var leaving = new List<GameObject>();
            foreach (GameObject zone in activeZones)
                if (!list.Contains(zone))
                    leaving.Add(zone);
            foreach (GameObject zone in list.zones)
                if (zone != null && !activeZones.Contains(zone))
                    SceneZone.Activate(zone, this);
            foreach (GameObject zone in leaving)
                SceneZone.Deactivate(zone, this);
        }

        // True when the hero already stands on the ground (within 2 below) or nothing is below him
        // within 100; false when he was moved onto the ground found.
        public bool SnapToGround()
        {
            if (transform == null)
                return true;
            int ground = 1 << LayerNumbers.groundLayer;
            RaycastHit hit;
            if (Physics.Raycast(Position + Vector3.up * 0.2f, Vector3.down, out hit, 2f, ground))
                return true;
            if (Physics.Raycast(Position + Vector3.up * 100f, Vector3.down, out hit, 100f, ground))
            {
                Position = hit.point + Vector3.up * 0.2f;
                return false;
            }
            return true;
        }

        public void EnsureNavAgent()
        {
            if (navAgent == null)
                navAgent = gameObject.AddComponent<NavMeshAgent>();
            navAgent.speed = moveSpeed;
            navAgent.angularSpeed = 360f;
            navAgent.stoppingDistance = 2f;
            navAgent.acceleration = 1000f;
            navAgent.enabled = false;
            navAgent.updateRotation = false;
        }

        public void MoveTo(Vector3 target)
        {
            EnsureNavAgent();
            navAgent.enabled = true;
            navAgent.SetDestination(target);
            agentRouted = true;
        }

        public void StopMoving()
        {
            agentRouted = false;
            agentSteered = false;
            if (navAgent == null)
                return;
            navAgent.Stop();
            navAgent.enabled = false;
        }

        // The agent walks the hero to a MoveTo target, or is steered by the controls' movement.
        bool agentRouted;
        bool agentSteered;

        // Without a character controller the hero walks over the navigation mesh: the agent is on
        // while the movement input lasts (it keeps him on the ground and out of the obstacles) and
        // off again after, so that placements move him freely.
        public override void Move(Vector3 direction)
        {
            if (characterController != null || gameObject == null)
            {
                base.Move(direction);
                return;
            }
            bool moving = direction.x != 0f || direction.z != 0f;
            // The controls take over from a routed walk, arrived or not: it would keep them from
            // steering for good, in later levels too.
            if (moving && agentRouted)
                StopMoving();
            if (moving)
            {
                if (navAgent == null)
                    EnsureNavAgent();
                if (!navAgent.enabled)
                    navAgent.enabled = true;
                agentSteered = true;
                navAgent.Move(direction * (float)((double)moveSpeed * Time.deltaTime));
            }
            else if (!moving && agentSteered)
            {
                agentSteered = false;
                navAgent.enabled = false;
            }
        }

        // Walks the level table only when the level or the area changed; keeps the last match.
        public int levelTableWalks;

        public LevelConfig GetCurrentLevelConfig()
        {
            WorldState world = GameApp.Instance.worldState;
            int a = world == null ? 0 : world.levelId;
            int d = data.currentArea;
            if (a == cachedLevelId && d == cachedArea)
                return currentLevelConfig;
            cachedLevelId = a;
            cachedArea = d;
            ++levelTableWalks;
            foreach (LevelConfig level in GameConfig.Instance.levels.Values)
                if (level.levelId == a && level.areaId == d)
                {
                    currentLevelConfig = level;
                    Debug.Log(kHeroLog + "level " + level.sceneName);
                    break;
                }
            return currentLevelConfig;
        }

        // Without a configuration of the current or the follow-on level the hero stays and
        // nothing is loaded.
        public void StartSelectedLevel()
        {
            WorldState world = GameApp.Instance.worldState;
            LevelConfig current = world == null ? null : world.ListFlaggedLevels(world.levelId);
            LevelConfig next = current == null ? null : world.ListFlaggedLevels(current.nextLevelId);
            if (next == null)
            {
                Debug.LogError(kHeroLog + "cannot start the selected level: no configuration of " +
                               (current == null ? "level " + (world == null ? 0 : world.levelId) : "its next level " + current.nextLevelId));
                return;
            }
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null)
                context.SetupUnits();
            Application.LoadLevelAsync(next.sceneName);
        }

        // Kind 2 of the message box: a notice with one button.
        const byte kNoticeBox = 2;

        public bool HasWeaponChoice(IMessageBoxHandler parent)
        {
            int count = 0;
            foreach (Weapon weapon in items)
                if (weapon != null)
                    ++count;
            Debug.Log(kHeroLog + count + " weapons");
            if (count > 1)
                return true;
            if (MessageBox.Instance != null)
                MessageBox.Instance.ShowSimple(parent, LocalizationManager.Instance.GetText(GameLiterals.TextKeys.OneWeapon), kNoticeBox);
            Debug.Log(kHeroLog + "no weapon to change to");
            return false;
        }
    }
}
