using TarneEngine;

namespace TarneGame
{
    // The four soldier kinds on the gunner: they differ in weapon model, fire-clip speed, skin and
    // sounds, and share one model whose gear (helmet, pack, pads, legs) wears the kind's tone, so
    // that a player tells them apart. A champion kind carries its class's champion weapon.
    public abstract class TrooperBase : GunnerEnemy
    {
        static readonly Vector3 kAltGunOffset = new Vector3(0.52f, 1.5f, 0f);
        static readonly Vector3 kGunOffset = new Vector3(-0.52f, 1.5f, 0f);
        // The skin's material slot of the gear (the rig's second tone).
        const int kGearSlot = 1;

        // The gear's colour; the model's own for the plain trooper.
        protected virtual Color? GearTone { get { return null; } }

        protected abstract EnemyType ChampionKind { get; }
        protected abstract string NormalWeapon { get; }
        protected abstract string ChampionWeapon { get; }
        protected abstract float FireScale { get; }
        protected abstract string SkinChild { get; }
        protected abstract string HurtSound { get; }
        protected abstract string ShotSound { get; }

        public override void OnEnterHurt() { PlaySound4(HurtSound); }
        public override string GetSkinChildName() { return SkinChild; }

        // Before any tint or fade, which start from the colours the skin has then.
        public override void ApplySkin()
        {
            base.ApplySkin();
            Color? tone = GearTone;
            Transform skin = tone.HasValue ? transform.Find(GetSkinChildName()) : null;
            Renderer renderer = skin != null ? skin.renderer : null;
            if (renderer == null)
                return;
            Material[] materials = renderer.materials;
            if (materials.Length > kGearSlot && materials[kGearSlot] != null)
                materials[kGearSlot].SetColor(GameLiterals.SceneEffects.ColorProperty, tone.Value);
        }

        public override void InitCombatDefaults()
        {
            base.InitCombatDefaults();
            weaponModelPath = enemyType == (int)ChampionKind ? ChampionWeapon : NormalWeapon;
            altGunOffset = kAltGunOffset;
            gunOffset = kGunOffset;
            eyeHeight = 1.6f;
            animSpeedScale = FireScale;
        }

        public override void OnFire() { PlaySound4(ShotSound); }
    }

    public class TrooperEnemy : TrooperBase
    {
        protected override EnemyType ChampionKind { get { return EnemyType.ChampionTrooper; } }
        protected override string NormalWeapon { get { return TrooperLiterals.RifleModel; } }
        protected override string ChampionWeapon { get { return TrooperLiterals.RifleChampionModel; } }
        protected override float FireScale { get { return 4f; } }
        protected override string SkinChild { get { return TrooperLiterals.SkinA; } }
        protected override string HurtSound { get { return TrooperLiterals.HurtSoundA; } }
        protected override string ShotSound { get { return TrooperLiterals.RifleSound; } }
    }

    public class RapidTrooperEnemy : TrooperBase
    {
        protected override EnemyType ChampionKind { get { return EnemyType.ChampionRapidTrooper; } }
        protected override string NormalWeapon { get { return TrooperLiterals.RapidModel; } }
        protected override string ChampionWeapon { get { return TrooperLiterals.RapidChampionModel; } }
        protected override float FireScale { get { return 14f; } }
        protected override string SkinChild { get { return TrooperLiterals.SkinB; } }
        protected override string HurtSound { get { return TrooperLiterals.HurtSoundB; } }
        protected override string ShotSound { get { return TrooperLiterals.RapidSound; } }
        protected override Color? GearTone { get { return TrooperLiterals.RapidTone; } }
    }

    public class SteadyTrooperEnemy : TrooperBase
    {
        protected override EnemyType ChampionKind { get { return EnemyType.ChampionSteadyTrooper; } }
        protected override string NormalWeapon { get { return TrooperLiterals.SteadyModel; } }
        protected override string ChampionWeapon { get { return TrooperLiterals.SteadyChampionModel; } }
        protected override float FireScale { get { return 4f; } }
        protected override string SkinChild { get { return TrooperLiterals.SkinB; } }
        protected override string HurtSound { get { return TrooperLiterals.HurtSoundB; } }
        protected override string ShotSound { get { return TrooperLiterals.SteadySound; } }
        protected override Color? GearTone { get { return TrooperLiterals.SteadyTone; } }
    }

    // Four pellets a volley, each a full shot; only the first spawns the muzzle blast and none
    // shows a tracer. shotsInBurst counts volleys.
    public class ShotgunTrooperEnemy : TrooperBase
    {
        const int kPellets = 4;
        const int kBlastPool = 11;

        public bool firstPellet;

        protected override EnemyType ChampionKind { get { return EnemyType.ChampionShotgunTrooper; } }
        protected override string NormalWeapon { get { return TrooperLiterals.ShotgunModel; } }
        protected override string ChampionWeapon { get { return TrooperLiterals.ShotgunChampionModel; } }
        protected override float FireScale { get { return 24f; } }
        protected override string SkinChild { get { return TrooperLiterals.SkinA; } }
        protected override string HurtSound { get { return TrooperLiterals.HurtSoundA; } }
        protected override string ShotSound { get { return TrooperLiterals.ShotgunSound; } }
        protected override Color? GearTone { get { return TrooperLiterals.ShotgunTone; } }

        public override void OnShotResult(bool hit, bool playerHit, Vector3 direction) { }

        public override void OnShotFired(Vector3 direction)
        {
            if (!firstPellet)
                return;
            ObjectPool pool = EnemyTracer.Pool(kBlastPool);
            if (pool != null)
                pool.Spawn(MuzzlePosition, direction, Quaternion.identity);
        }

        public override void UpdateFireAnimation(string clip)
        {
            if (kindFlag)
            {
                base.UpdateFireAnimation(clip);
                return;
            }
            firstPellet = true;
            for (int i = 0; i < kPellets; ++i)
            {
                FireShot();
                firstPellet = false;
            }
            kindFlag = true;
        }
    }

    public static class TrooperLiterals
    {
        public const string RifleModel = "Weapons/EnemyRifle";
        public const string RifleChampionModel = "Weapons/EnemyRifleChampion";
        public const string RapidModel = "Weapons/EnemyRapid";
        public const string RapidChampionModel = "Weapons/EnemyRapidChampion";
        public const string SteadyModel = "Weapons/EnemySteady";
        public const string SteadyChampionModel = "Weapons/EnemySteadyChampion";
        public const string ShotgunModel = "Weapons/EnemyShotgun";
        public const string ShotgunChampionModel = "Weapons/EnemyShotgunChampion";
        public const string SkinA = BonePaths.skin;
        public const string SkinB = BonePaths.skin;
        public const string HurtSoundA = "trooper_hurt";
        public const string HurtSoundB = "trooper_hurt_b";
        // Also the drone's and the grenadier's gun.
        public const string RifleSound = "enemy_rifle";
        public const string RapidSound = "enemy_rapid";
        public const string SteadySound = "enemy_steady";
        public const string ShotgunSound = "enemy_shotgun";
        // The gear tones: yellow for the rapid-fire kind, light grey for the steady marksman, red for
        // the shotgun; hues none of the other kinds' bodies has.
        public static readonly Color RapidTone = new Color(0.95f, 0.78f, 0.1f);
        public static readonly Color SteadyTone = new Color(0.85f, 0.85f, 0.85f);
        public static readonly Color ShotgunTone = new Color(0.8f, 0.12f, 0.1f);
    }
}
