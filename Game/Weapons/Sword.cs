using TarneEngine;

namespace TarneGame
{
    // The melee weapon: the owner's attack animations drive it. A swing seen before its 20 % point
    // strikes at 20 % and at 50 %; each strike hits every targetable enemy within 3.5 units in
    // front of the owner, critically. Strikes closer than 0.3 s make no second hit test.
    public class Sword : Weapon
    {
        const float kReach = 3.5f;
        const float kStrikeGap = 0.3f;

        // -1 idle, 0 swing under way, 1 first strike done.
        public int SwingState = -1;
        public float LastStrikeTime = -1000f;
        // Enemies the last strike's hit test hit.
        public int LastStrikeHits;

        public override int WeaponType { get { return 17; } }
        public override bool IsAutomatic { get { return false; } }
        public override string GetAnimationPrefixA() { return GameLiterals.Weapons.SwordPrefix; }
        public override string GetAnimationPrefixB() { return GameLiterals.Weapons.SwordPrefix; }

        public override void Hide()
        {
            base.Hide();
            if (Owner != null)
                Owner.SetWeaponAnimationLayer(GetAnimationPrefixB(), -1);
        }

        public override void Show()
        {
            base.Show();
            if (Owner != null)
                Owner.SetWeaponAnimationLayer(GetAnimationPrefixB(), 0);
        }

        // Whether one of the owner's attack clips plays and has passed the fraction.
        bool AttackPast(float fraction, bool past)
        {
            foreach (string attack in GameLiterals.Weapons.AttackClips)
            {
                string name = attack + GetAnimationPrefixB();
                if (Owner.IsPlaying(name) && Owner.GetAnimationProgress(name, fraction) == past)
                    return true;
            }
            return false;
        }

        public override void Tick(float deltaTime)
        {
            if (Owner == null)
                return;
            if (SwingState == -1)
            {
                if (AttackPast(0.2f, false))
                    SwingState = 0;
            }
            else if (SwingState == 0)
            {
                if (AttackPast(0.2f, true))
                {
                    if (Owner.IsLocalPlayer())
                        StrikeCheck(1);
                    OnStrike();
                    SwingState = 1;
                }
            }
            else if (AttackPast(0.5f, true))
            {
                if (Owner.IsLocalPlayer())
                    StrikeCheck(2);
                OnStrike();
                SwingState = -1;
            }
        }

        public void StrikeCheck(int strike)
        {
            if (Time.time - LastStrikeTime <= kStrikeGap)
                return;
            LastStrikeTime = Time.time;
            int hits = 0;
            LevelContext context = GameApp.Instance.levelContext;
            Transform owner = Owner.transform;
            if (context != null)
                foreach (Enemy enemy in context.enemies.Values)
                {
                    if (!enemy.IsTargetable() || enemy.transform == null || !InReach(owner, enemy.Position))
                        continue;
                    var report = new HitReport();
                    report.Amount = (int)Damage;
                    report.WeaponKind = 17;
                    report.Point = enemy.Position + Vector3.up;
                    report.IsCritical = true;
                    report.FromWeapon = true;
                    enemy.TakeHit(report);
                    ++hits;
                }
            NetSessionState session = GameApp.Instance.netSession;
            WorldState world = GameApp.Instance.worldState;
            if (session.IsOnline() && session.IsVersusMode() && world != null)
                foreach (Player player in world.players)
                    if (player != Owner && player.transform != null && !(session.IsTeamMode() && Owner.IsAlly(player)) &&
                        InReach(owner, player.Position))
                        ++hits;
            LastStrikeHits = hits;
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null && transform != null)
                sounds.PlayAtDefault(hits > 0 ? GameLiterals.Weapons.HitSound + Random.Range(1, 4) : GameLiterals.Weapons.SwingSound + strike, transform.position);
            OnStrikeResolved(strike);
        }

        // In front of the owner and nearer than 3.5 units.
        static bool InReach(Transform owner, Vector3 position)
        {
            return owner.InverseTransformPoint(position).z > 0f && (position - owner.position).magnitude < kReach;
        }

        public override void Attach(Player owner)
        {
            TakeCamera();
            Owner = owner;
            PushForce = 0f;
            Mount = FindMount(owner);
            ModelPath = owner != null && owner.IsLocalPlayer() ? BuildModelPathFromItemCode() : BuildModelPathFromKind();
            LoadModel();
            // Placed on the mount before it is parented there: parented where it was made, the
            // blade (and the wave sword's muzzle) kept its distance from her hand.
            AttachToMount();
            ModelAudio = gameObject == null ? null : gameObject.GetComponent<AudioSource>();
            Hide();
            Muzzle = gameObject == null ? null : WeaponModelUtil.FindMuzzle(gameObject, ModelVariant);
        }

        public override void OnStopped()
        {
            if (ModelAudio != null)
                ModelAudio.Stop();
        }

        public override void Shoot(float deltaTime)
        {
            var prefab = Resources.Load(GameLiterals.Weapons.SwingEffect) as GameObject;
            if (prefab != null && Muzzle != null)
            {
                var effect = Object.Instantiate(prefab, Muzzle.position, Quaternion.identity) as GameObject;
                if (effect != null)
                {
                    effect.transform.parent = Muzzle;
                    Object.Destroy(effect, 0.3f);
                }
            }
            IsBusy = false;
            LastFireTime = Time.time;
        }

        public virtual void OnStrike() { }
        public virtual void OnStrikeResolved(int strike) { }
    }
}
