using TarneEngine;

namespace TarneGame
{
    // The base of the boss kinds. A boss placed in a level waits hidden in its dormant state until
    // the level's introduction reveals it and starts its fight; one from a wave or roster fights at
    // once. It never walks home, picks a random live target, switches to its second phase once it
    // has lost more than phaseThreshold of its health, carries its sounds far, and its death counts
    // for an achievement.
    public class BossEnemy : Enemy
    {
        const string kDeathLog = "boss: defeated ";
        const int kDeathAchievement = 40;
        const float kSoundRange = 200f;

        public static readonly BossDormantState DormantState;

        public GameObject[] emitterObjects = new GameObject[0];
        public CooldownTimer kindTimer1 = new CooldownTimer();
        public CooldownTimer kindTimer2 = new CooldownTimer();
        public CooldownTimer kindTimer3 = new CooldownTimer();
        public CooldownTimer kindTimer4 = new CooldownTimer();
        public float[] phaseValues = new float[2];
        // Nothing of the boss family reads it.
        public bool readyFlag = true;
        public int phase;
        public float actionStartTime;
        public float phaseThreshold = 0.4f;

        static BossEnemy()
        {
            DormantState = new BossDormantState();
        }

        public override void PlaySound3(string clip)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null && transform != null)
                sounds.PlayWithSettingsIfIdle(clip, transform.position, gameObject, 1, kSoundRange);
        }

        public override void PlaySound4(string clip)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null && transform != null)
                sounds.PlayWithSettings(clip, transform.position, gameObject, 1, kSoundRange);
        }

        public override void EnterHurt()
        {
            CheckPhaseChange();
            base.EnterHurt();
        }

        public override bool CheckLeash()
        {
            return false;
        }

        // Without anyone to fight it waits where it stands instead of walking home.
        public override bool CheckTargetPresent()
        {
            if (target == null)
                SelectTarget(true);
            return target != null;
        }

        public override bool CheckChaseTarget()
        {
            if (CheckTargetPresent())
                return true;
            ExitChase();
            EnterCombatReady();
            return false;
        }

        // No timer limits it; without a live target the target stays. Online, in every play mode,
        // the others hear of the choice.
        public override void SelectTarget(bool force)
        {
            GameUnit chosen = PickRandomTarget();
            if (chosen == null)
                return;
            SetTarget(chosen);
            if (GameApp.Instance.netSession.IsOnline())
                SendTargetReport();
        }

        public override void UpdateCombatReady()
        {
            PlayAnimationLooped(EnemyLiterals.IdleClip, WrapMode.Loop);
            FaceTarget();
            if (isAuthority && TimeSinceLastAction() > attackInterval)
                DecideAttack();
        }

        public override void EnterCombatReadyAfterAttack()
        {
            SetState(CombatReadyState);
            StampActionTimeJittered();
            if (isAuthority)
                SelectTarget(true);
        }

        // A dormant (inactive) boss does not die.
        public override void Die()
        {
            if (!isActive)
                return;
            base.Die();
            Debug.Log(kDeathLog + unitName);
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(kDeathAchievement, 1));
        }

        public override void Spawn()
        {
            base.Spawn();
            ResetActionStart();
            SetReadyFlag(true);
            syncCorrection = Vector3.zero;
            if (spawnMode == 0)
                EnterDormant();
            else
                EnterCombatReadyAfterAttack();
        }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            phase = 0;
        }

        public virtual void ExitDormant() { }

        public virtual void UpdateDormant()
        {
            PlayAnimationLooped(EnemyLiterals.IdleClip, WrapMode.Loop);
        }

        public virtual void EnterDormant()
        {
            SetState(DormantState);
            if (gameObject != null)
                gameObject.SetActive(false);
            isActive = false;
        }

        public virtual void StartFight()
        {
            EnterCombatReadyAfterAttack();
        }

        public virtual void Reveal()
        {
            if (gameObject != null)
                gameObject.SetActive(true);
            isActive = true;
        }

        public virtual void SetReadyFlag(bool flag)
        {
            readyFlag = flag;
        }

        public virtual void SetEmitters(bool on)
        {
            foreach (GameObject go in emitterObjects)
            {
                if (go == null || go.transform.childCount == 0)
                    continue;
                var emitter = go.transform.GetChild(0).GetComponent<ParticleEmitter>();
                if (emitter != null)
                    emitter.emit = on;
            }
        }

        public virtual void ResetActionStart()
        {
            actionStartTime = Time.time;
        }

        public void StampActionStart()
        {
            actionStartTime = Time.time;
        }

        public float TimeSinceActionStart()
        {
            return Time.time - actionStartTime;
        }

        // Whether the phase changed now: once, at a hurt entry after more than phaseThreshold of the
        // maximum health is lost.
        public bool CheckPhaseChange()
        {
            if (!PhaseChanges(phase, Health, maxHealth, phaseThreshold))
                return false;
            phase = 1;
            FlowLog.Write("boss " + unitName + ": phase 1");
            return true;
        }

        public static bool PhaseChanges(int phase, int health, int maxHealth, float threshold)
        {
            return phase != 1 && (float)(maxHealth - health) > maxHealth * threshold;
        }
    }

    // The state of a boss waiting for its introduction: it only plays its idle clip.
    public sealed class BossDormantState : EnemyState
    {
        public override void Execute(Enemy e, float dt)
        {
            if (e.Health <= 0)
            {
                e.Die();
                return;
            }
            var boss = e as BossEnemy;
            if (boss != null)
                boss.UpdateDormant();
        }
    }
}
