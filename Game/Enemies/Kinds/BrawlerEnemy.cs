using TarneEngine;

namespace TarneGame
{
    // The melee brawlers' shared design (the berserker and the smasher): close in, pick one of three
    // attacks within the attack range, leap at a target caught inside a distance band, and answer
    // hits with a side dodge on the next decision. The kinds give the values, clips and the shape of
    // their own attacks.
    public abstract class BrawlerEnemy : Enemy
    {
        const int kProbeMask = 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.worldObjectLayer | 1 << LayerNumbers.layer21;
        const int kNoCode = 0;
        const int kAttackCode = 2;
        const int kChaseCode = 4;

        public CooldownTimer leapCheckTimer = new CooldownTimer();
        public CooldownTimer counterCooldown = new CooldownTimer();
        public MeleeHitWindow swingHit;
        public MeleeHitWindow leapHit;
        public bool counterPending;
        public int swingChance = 40;
        public int secondAttackChance = 80;
        public int leapChance;
        public int leftDodgeChance = 15;
        public int rightDodgeChance = 30;

        // Squared distances, both ends excluded.
        protected abstract float LeapBandMin { get; }
        protected abstract float LeapBandMax { get; }
        protected abstract float CounterSeconds { get; }
        protected abstract float LeftDodgeDistance { get; }
        protected abstract float RightDodgeDistance { get; }
        protected abstract int LeftDodgeCode { get; }
        protected abstract int RightDodgeCode { get; }
        protected abstract int SecondAttackCode { get; }
        protected abstract int ThirdAttackCode { get; }
        protected abstract int LeapCode { get; }
        protected abstract string HurtSound { get; }
        protected abstract string AttackSound { get; }
        protected abstract string DeathSound { get; }
        protected abstract string SpecialSound { get; }

        public abstract void StartDodgeLeft(Vector3 destination);
        public abstract void StartDodgeRight(Vector3 destination);
        public abstract void StartSecondAttack();
        public abstract void StartThirdAttack();
        public abstract void StartLeap();
        protected abstract bool IsDodgeOrLeap(EnemyState s);

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            playsAlertAnimation = true;
            hasSpecialPhase = true;
            leapCheckTimer.Start(1f, false);
            counterCooldown.Start(CounterSeconds, false);
        }

        public override void OnEnterSpecial() { PlaySound4(SpecialSound); }
        public override void OnEnterHurt() { PlaySound4(HurtSound); }
        public override void PlayDeathSound() { PlaySound4(DeathSound); }
        public override void OnUpdateAttack() { ApplyPlayerHit(swingHit); }

        public override void EnterAttack()
        {
            base.EnterAttack();
            PlaySound4(AttackSound);
        }

        public override void EnterChase()
        {
            base.EnterChase();
            leapCheckTimer.Restart();
        }

        public override void ExitState()
        {
            base.ExitState();
            if (IsDodgeOrLeap(state))
                StopNavigation();
        }

        // A hit that leaves the brawler chasing (the berserker also when waiting) arms a counter.
        protected abstract bool MayCounter();

        // Online the server's result is the hit: it arms the counter as a local hit does.
        protected override void OnHitTaken()
        {
            if (!MayCounter())
                return;
            counterCooldown.Restart();
            counterPending = true;
        }

        // The counter: a side dodge when the probe finds the side free. The flag is cleared either way.
        protected void TryDodge()
        {
            counterPending = false;
            if (transform == null)
                return;
            int r = Random.Range(0, 100);
            if (r < leftDodgeChance)
                TryDodgeTo(-transform.right, LeftDodgeDistance, LeftDodgeCode, true);
            else if (r < rightDodgeChance)
                TryDodgeTo(transform.right, RightDodgeDistance, RightDodgeCode, false);
        }

        void TryDodgeTo(Vector3 side, float distance, int code, bool left)
        {
            RaycastHit hit;
            if (Physics.Raycast(transform.position + new Vector3(0f, 0.5f, 0f), side, out hit, distance, kProbeMask))
                return;
            Vector3 destination = transform.position + side * distance;
            if (left)
                StartDodgeLeft(destination);
            else
                StartDodgeRight(destination);
            SendMove(code, destination);
        }

        // One of the three attacks by the draw.
        int ChooseAttack()
        {
            int r = Random.Range(0, 100);
            if (r < swingChance)
            {
                EnterAttack();
                return kAttackCode;
            }
            if (r < secondAttackChance)
            {
                StartSecondAttack();
                return SecondAttackCode;
            }
            StartThirdAttack();
            return ThirdAttackCode;
        }

        public bool InLeapBand(float s)
        {
            return s > LeapBandMin && s < LeapBandMax;
        }

        public override void OnChaseHook()
        {
            if (counterPending)
            {
                if (DistanceToTarget() <= 2f * attackRange)
                {
                    counterPending = false;
                    return;
                }
                TryDodge();
                return;
            }
            float s = SqrDistanceToTarget();
            int code = kNoCode;
            if (s < attackRange * attackRange)
            {
                ExitChase();
                code = ChooseAttack();
            }
            else if (leapCheckTimer.IsReady() && InLeapBand(s))
            {
                leapCheckTimer.Restart();
                if (Random.Range(0, 100) < leapChance && HasClearShot())
                {
                    ExitChase();
                    StartLeap();
                    code = LeapCode;
                }
            }
            SendMove(code, Vector3.zero);
        }

        // The berserker's pending counter draws a dodge here too, whatever the distance.
        protected virtual bool CountersWhenReady { get { return false; } }

        public override void DecideAttack()
        {
            if (CountersWhenReady && counterPending)
            {
                TryDodge();
                if (state != CombatReadyState)
                    return;
            }
            if (TimeSinceLastAction() <= attackInterval)
                return;
            int code;
            if (SqrDistanceToTarget() < attackRange * attackRange)
            {
                ExitCombatReady();
                code = ChooseAttack();
            }
            else
            {
                ExitCombatReady();
                EnterChase();
                code = kChaseCode;
            }
            SendMove(code, Vector3.zero);
        }

        protected void SendMove(int code, Vector3 destination)
        {
            if (code == kNoCode || !GameApp.Instance.netSession.IsOnline() || GameApp.Instance.netClient == null)
                return;
            GameApp.Instance.netClient.Send(new UnitActionMessage((byte)code, GroupId, memberIndex, transform.position, destination));
        }

        protected void MoveTo(Vector3 destination, float speed)
        {
            if (navAgent == null)
                return;
            navAgent.Resume();
            navAgent.SetDestination(destination);
            navAgent.speed = speed;
            SetManualRotation(true);
        }

        // A rush to two units short of the target, the agent turning the body.
        protected void LungeAtTarget(float speed)
        {
            if (navAgent == null || transform == null)
                return;
            Vector3 to = targetPoint - transform.position;
            navAgent.Resume();
            navAgent.SetDestination(targetPoint - 2f * to.normalized);
            navAgent.speed = speed;
            SetManualRotation(false);
        }

        // A dodge plays its clip facing the target and ends with a short pause.
        protected bool UpdateDodge(string clip)
        {
            PlayHeld(clip);
            FaceTarget();
            if (!ClipPlayed(clip))
                return false;
            StopNavigation();
            EnterCombatReady();
            return true;
        }

        // The second attack (overhead, chop): one held clip with its window.
        protected void UpdateHeldAttack(string clip, MeleeHitWindow window)
        {
            PlayHeld(clip);
            FaceTarget();
            ApplyPlayerHit(window);
            if (ClipPlayed(clip))
                EnterCombatReadyAfterAttack();
        }

        protected bool ClipPlayed(string clip)
        {
            return IsClipMissing(clip) || IsAnimationPast(clip, 1f);
        }

        protected MeleeHitWindow Window(string clip, Transform origin, float start, float end, float range, float cone, int damage, float reaction)
        {
            return new MeleeHitWindow {
                clipName = clip, origin = origin, startFraction = start, endFraction = end, range = range, coneAngle = cone,
                damage = damage, reactionValue = reaction,
            };
        }

        // A prop from its resource under a child of the model; a missing resource or child leaves it out.
        protected GameObject AttachProp(string resource, string childPath, string name)
        {
            var prefab = Resources.Load(resource) as GameObject;
            Transform parent = transform != null ? transform.Find(childPath) : null;
            if (prefab == null || parent == null)
                return null;
            var prop = (GameObject)Object.Instantiate(prefab);
            prop.name = name;
            prop.transform.parent = parent;
            prop.transform.localPosition = Vector3.zero;
            prop.transform.localRotation = Quaternion.Euler(0f, 0f, 0f);
            return prop;
        }

        protected void SpawnEffect(string resource, Vector3 at)
        {
            var prefab = Resources.Load(resource) as GameObject;
            if (prefab != null)
                Object.Instantiate(prefab, at, Quaternion.identity);
        }

        protected void HideChild(string path)
        {
            Transform t = transform != null ? transform.Find(path) : null;
            if (t != null)
                t.gameObject.SetActive(false);
        }

        // The other clients take the authority's dodges (to the sent destination), attacks and leap.
        public override void ApplyRemoteAction(int code, byte extra, Vector3 vector)
        {
            if (code == LeftDodgeCode) StartDodgeLeft(vector);
            else if (code == RightDodgeCode) StartDodgeRight(vector);
            else if (code == SecondAttackCode) StartSecondAttack();
            else if (code == ThirdAttackCode) StartThirdAttack();
            else if (code == LeapCode) StartLeap();
            else base.ApplyRemoteAction(code, extra, vector);
        }
    }
}
