using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // What every weapon a player carries shares: the statistics of its item raised by the owner's
    // bonuses, the magazine and the reserve stock, the crosshair spread with recoil and recovery, the
    // hitscan shot from the main camera through the crosshair, the choice of what was hit, damage
    // with critical hits and element effects, impact and tracer effects from the level's pools and
    // enemy alerts. Bound to its model, parented to the owner's weapon mount; a plain object the
    // owner drops after Destroy. The kinds override the virtual operations.
    public class Weapon : UnitBase
    {
        const string kLog = "weapon: ";

        // The layers of the shot; the two solid ones stop a piercing shot.
        public const int SolidLayerA = LayerNumbers.obstacleLayer;
        public const int SolidLayerB = LayerNumbers.wallLayer;
        public const int SurfaceLayer = LayerNumbers.groundLayer;
        public const int EnemyBodyLayer = LayerNumbers.enemyBodyLayer;
        public const int EnemyWeakPointLayer = LayerNumbers.weakPointLayer;
        public const int RemotePlayerLayer = LayerNumbers.remotePlayerLayer;
        public const int RemoteUnitLayer = LayerNumbers.unitLayer;
        public const int ShotMask = 1 << SolidLayerA | 1 << SolidLayerB | 1 << SurfaceLayer | 1 << EnemyBodyLayer |
                                    1 << EnemyWeakPointLayer | 1 << RemotePlayerLayer | 1 << RemoteUnitLayer;
        // The crosshair spread that fires through the crosshair's centre.
        public const float CentreSpread = 7f;
        const float kRange = 1000f;
        const float kFallbackDistance = 80f;
        const float kTracerInset = 5f;

        // Field of view by zoom step 40, 80, 120, 160.
        protected static readonly float[] ZoomFovs = { 21.4f, 16.7f, 13f, 10f };
        // The kinds whose missing stock entry was logged.
        static readonly HashSet<int> s_UnstockedLogged = new HashSet<int>();

        public Object ExtraObjectA;
        public Object ExtraObjectB;
        public Camera ViewCamera;
        public Transform ViewCameraTransform;
        // The hero camera on the main camera, whose screen centre is the crosshair; may be null.
        public HeroCamera CameraRig;
        public Transform Muzzle;
        public GameObject MuzzleFlash;
        public Transform Mount;
        public AudioSource ModelAudio;
        public Player Owner;
        public readonly CooldownTimer DeployTimer = new CooldownTimer();
        public readonly CooldownTimer SoundTimer = new CooldownTimer();
        public Renderer[] Renderers;
        public WeaponStats Stats;
        public string FireSoundName;
        public string ExplosionSoundName;
        public string ItemCode;
        public string ModelPath;
        public bool IsBusy;
        public float LastFireTime;
        public Vector3 AimPoint;
        public int ModelVariant = 1;
        public float PushForce;
        // Nothing assigns these: the kinds that read them see 0.
        public float ValueD;
        public float ZoneDamage;
        public float ZoneDuration;
        public float AmmoSaveChance;
        // Stat 10 with its bonus: a rocket's blast radius.
        public float ValueE;
        public float BaseValueE;
        public int SpareCount;
        protected int clip;
        public int ClipSize;
        public int BaseClipSize;
        public float Damage;
        public float BaseDamage;
        public float FireInterval;
        public float BaseFireInterval;
        // Percent, 0-100.
        public float Accuracy;
        public float BaseAccuracy;
        public int EnergyCost = 5;
        // Seconds.
        public float ReloadTime;
        public byte Grade;
        public float ReloadSpeed = 1f;
        public float BaseReloadSpeed = 1f;
        public byte ElementLevel2;
        public byte ElementLevel3;
        public byte ElementLevel4;
        public int ElementCharges;
        public float ElementBaseChance;
        public float ElementChancePerLevel;
        public int ElementChargeFrame = -1;
        // 2, 3 or 4; 0 before any choice.
        public int CurrentElement;
        public byte CurrentElementLevel;
        public int ElementChoiceFrame = -1;
        // 0..1.
        public float CriticalChance;
        public float BaseCriticalChance;
        public float CriticalMultiplier = 1.5f;
        public float BaseCriticalMultiplier = 1.5f;
        public bool FlagK;
        // 0, 40, 80, 120 or 160.
        public short ZoomPercent;
        // Crosshair pixels added per shot, and percent chance of a tight shot.
        public byte Recoil;
        public byte BaseRecoil;
        public float FloatValueL;
        public float BaseFloatValueL;
        public bool Piercing;
        // Living enemies hit by the current shot.
        public int HitCount;
        public byte ItemAttribute;
        // Crosshair spread radius in screen pixels.
        public float Spread = CentreSpread;
        public float RemoteFireInterval;

        // What the player's actions and stats read of the weapon in hand: the kind-13 busy flag and
        // the run check that keep the hero walking, whether the weapon has a scope view, and the
        // factor of the hero's damage stat.
        public bool busy;
        public bool runs = true;
        public bool viewModeFlag;
        public float damageFactor = 1f;
        // Degrees the orbit camera turns the body while the hero takes an idle step with it.
        public float idleStepYaw;

        public virtual bool CanRun()
        {
            return runs;
        }

        // The weapon becomes the one in hand; the kinds' selection hooks.
        public virtual void OnSelected() { }
        public virtual void OnSelectedLate() { }

        public virtual int Clip
        {
            get { return clip; }
            set { clip = value; }
        }

        public virtual int WeaponType
        {
            get { return 0; }
        }

        public virtual bool IsAutomatic
        {
            get { return true; }
        }

        // The zoom magnification: 1.4, 1.8, 2.2, 2.6.
        public float ZoomFactor
        {
            get { return (ZoomPercent + 100) / 100f; }
        }

        public GameObject Model
        {
            get { return gameObject; }
        }

        // --- Statistics

        // The weapon item's statistics; a list of fewer than three entries changes nothing.
        public void ApplyRecord(ItemData record)
        {
            List<ItemStat> stats = record.stats;
            if (stats.Count < 3)
            {
                Debug.Log(kLog + "the item " + record.modelName + " has " + stats.Count + " stats, kept the defaults");
                return;
            }
            if (stats.Count < 15)
                Debug.Log(kLog + "the item " + record.modelName + " has " + stats.Count + " stats, the missing ones read as 0");
            ItemAttribute = (byte)record.quality;
            ItemCode = record.modelName;
            BaseDamage = Damage = StatOf(stats, 0);
            BaseAccuracy = Accuracy = StatOf(stats, 1);
            BaseFireInterval = FireInterval = StatOf(stats, 2);
            ReloadTime = StatOf(stats, 3);
            BaseClipSize = ClipSize = (int)StatOf(stats, 4);
            ReloadFromReserve();
            BaseRecoil = Recoil = ToByte(StatOf(stats, 5));
            BaseFloatValueL = FloatValueL = StatOf(stats, 6);
            BaseCriticalChance = CriticalChance = StatOf(stats, 7);
            BaseCriticalMultiplier = CriticalMultiplier = StatOf(stats, 8);
            FlagK = StatOf(stats, 9) != 0f;
            ZoomPercent = (short)(int)StatOf(stats, 14);
            BaseValueE = ValueE = StatOf(stats, 10);
            ElementLevel2 = ToByte(StatOf(stats, 11));
            ElementLevel3 = ToByte(StatOf(stats, 12));
            ElementLevel4 = ToByte(StatOf(stats, 13));
            Stats = new WeaponStats(10f, 0f, 0.8f, 0.5f);
        }

        static float StatOf(List<ItemStat> stats, int i)
        {
            return i < stats.Count ? stats[i].value : 0f;
        }

        // Unsigned, cut to 8 bits.
        static byte ToByte(float v)
        {
            return unchecked((byte)(uint)(long)v);
        }

        public void ApplyDamageBonus(float a, float b) { Damage = BaseDamage * (1f + a + b); }
        public void ApplyFireRateBonus(float a, float b) { FireInterval = BaseFireInterval / (1f + a + b); }
        public void ApplyValueEBonus(float x) { ValueE = BaseValueE * (1f + x); }
        public void ApplyAccuracyBonus(float a, float b) { Accuracy = Mathf.Clamp(100f - (100f - BaseAccuracy) / (1f + a + b), 0f, 100f); }
        public void ApplyRecoilBonus(float a, float b) { Recoil = (byte)Mathf.Clamp(BaseRecoil * (1f + a + b), 0f, 100f); }
        public void ApplyClipSizeBonus(float a, float b, int c, int d) { ClipSize = Mathf.CeilToInt(BaseClipSize * (1f + a + b)) + c + d; }
        public void ApplyReloadSpeedBonus(float a, float b) { ReloadSpeed = BaseReloadSpeed + a + b; }
        public void ApplyCriticalChanceBonus(float a, float b) { CriticalChance = BaseCriticalChance + a + b; }
        public void ApplyCriticalMultiplierBonus(float a, float b) { CriticalMultiplier = BaseCriticalMultiplier + a + b; }

        public bool SetPiercing(bool on, bool otherwise)
        {
            Piercing = on || otherwise;
            return on;
        }

        public float GetBaseRecoil() { return BaseRecoil; }
        public float GetElementLevel2() { return ElementLevel2; }
        public float GetElementLevel3() { return ElementLevel3; }
        public float GetElementLevel4() { return ElementLevel4; }

        // --- Ammunition

        // The stock array covers kinds 1-8; the other kinds have an unlimited reserve.
        public static bool HasStockEntry(int kind)
        {
            return kind >= 1 && kind <= CharacterRecord.kKinds;
        }

        bool Stocked(int kind)
        {
            if (HasStockEntry(kind))
                return true;
            if (s_UnstockedLogged.Add(kind))
                Debug.Log(kLog + "kind " + kind + " has no reserve stock: unlimited");
            return false;
        }

        // The reserve of this kind in some player data; unlimited kinds show 0.
        int ReserveIn(PlayerData data)
        {
            int kind = WeaponType;
            return data == null || !Stocked(kind) ? 0 : data.GetStock(kind);
        }

        // Whether the owner's reserve is spent; an unlimited reserve never is.
        bool ReserveEmpty()
        {
            int kind = WeaponType;
            if (!Stocked(kind))
                return false;
            PlayerData data = Owner == null ? null : Owner.data;
            return data == null || data.GetStock(kind) == 0;
        }

        public void ReloadFromReserve()
        {
            int kind = WeaponType;
            if (!Stocked(kind))
            {
                Clip = ClipSize;
                return;
            }
            PlayerData data = GameApp.Instance.playerData;
            int stock = data.GetStock(kind);
            if (stock < 1)
                return;
            int take = ClipSize - Clip;
            if (stock < take)
                take = stock;
            Clip = Clip + take;
            data.AddItemStock(kind, (short)-take);
        }

        // A shot costs no bullet: the magazine is filled by the reserve and by pickups only.
        public void ConsumeRound(int shots)
        {
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(20, 3).SetAmount(shots, 0));
            float r = Random.Range(0f, 1f);
            if (AmmoSaveChance >= r)
                return;
            const int kCostPerShot = 0;
            if (Clip > 0)
                Clip = Clip - kCostPerShot;
        }

        public void AddRounds(int n)
        {
            Clip = Clip + n;
            Clip = Mathf.Clamp(Clip, 0, ClipSize);
        }

        // A shot's energy comes out of the player data's points, which stop at 0: a shot with too
        // little left still fires.
        protected static void SpendEnergy(int amount)
        {
            GameApp.Instance.playerData.SpendPoints(amount);
        }

        public bool IsClipEmpty()
        {
            return Clip == 0;
        }

        public bool HasAmmo()
        {
            if (Owner != null && Owner.IsLocalPlayer() && Clip == 0 && ReserveEmpty())
            {
                OnStopped();
                return false;
            }
            return true;
        }

        public virtual bool CanFire()
        {
            if (Owner == null)
                return false;
            if (Owner.IsLocalPlayer() && Clip == 0 && ReserveEmpty())
            {
                PlayEmptySound();
                OnStopped();
                return false;
            }
            return true;
        }

        public virtual int GetReserveWithClip()
        {
            return ReserveIn(Owner == null ? null : Owner.data) + ClipSize;
        }

        // --- Model

        public static string GetModelCode(int weaponType, int grade)
        {
            return GameLiterals.Weapons.ModelFolder + DropGenerator.WeaponItemCode(weaponType, grade);
        }

        public string BuildModelPathFromItemCode()
        {
            return GetModelCode(WeaponType, Grade);
        }

        // A remote player's model: the kind's code (the first kind's for kinds past 7) and the grade.
        public string BuildModelPathFromKind()
        {
            int kind = WeaponType;
            string code = DropGenerator.KindCode(kind >= 1 && kind <= 7 ? kind : 1);
            return GameLiterals.Weapons.RemoteModelFolder + code + GameLiterals.Weapons.RemoteSeparator + Grade +
                   GameLiterals.Weapons.RemoteSuffix;
        }

        public void LoadModel()
        {
            Debug.Log(kLog + "model " + ModelPath);
            var prefab = Resources.Load(ModelPath) as GameObject;
            GameObject model = prefab == null ? null : Object.Instantiate(prefab, Vector3.zero, Quaternion.identity) as GameObject;
            gameObject = model;
            animationObject = model;
            transform = model == null ? null : model.transform;
            Renderers = model == null ? new Renderer[0] : WeaponModelUtil.GetRenderers(model, ModelVariant);
        }

        public void AttachToMount()
        {
            if (transform == null || Mount == null)
                return;
            transform.position = Mount.position;
            transform.rotation = Mount.rotation;
            transform.parent = Mount;
        }

        public virtual void Attach(Player owner)
        {
            levelContext = GameApp.Instance.levelContext;
            TakeCamera();
            Owner = owner;
            PushForce = 0f;
            Mount = FindMount(owner);
            ModelPath = owner != null && owner.IsLocalPlayer() ? BuildModelPathFromItemCode() : BuildModelPathFromKind();
            LoadModel();
            AttachToMount();
            ModelAudio = gameObject == null ? null : gameObject.GetComponent<AudioSource>();
            Muzzle = gameObject == null ? null : WeaponModelUtil.FindMuzzle(gameObject, ModelVariant);
            Hide();
            DeployTimer.Start(1.5f, true);
            viewModeFlag = WeaponKindConstants.IsSet(WeaponType, WeaponKindConstants.ViewMode);
        }

        protected Transform FindMount(Player owner)
        {
            Transform mount = owner == null || owner.transform == null ? null : owner.transform.Find(BonePaths.weaponMount);
            if (mount == null)
                Debug.Log(kLog + "no weapon mount " + BonePaths.weaponMount);
            return mount;
        }

        protected void TakeCamera()
        {
            Camera main = Camera.main;
            ViewCamera = main;
            ViewCameraTransform = main == null ? null : main.transform;
            CameraRig = main == null ? null : main.GetComponent<HeroCamera>();
        }

        public void SetVisible(bool visible)
        {
            if (Renderers != null)
                foreach (Renderer r in Renderers)
                    r.enabled = visible;
            if (Muzzle != null)
                Muzzle.gameObject.SetActive(visible);
        }

        // The renderers, not the object: the model stays active under the mount.
        // A destroyed weapon has no renderers left to show or hide.
        public new virtual void Show()
        {
            if (gameObject == null || Renderers == null)
                return;
            foreach (Renderer r in Renderers)
                r.enabled = true;
        }

        public new virtual void Hide()
        {
            if (gameObject != null && Renderers != null)
                foreach (Renderer r in Renderers)
                    r.enabled = false;
            OnStopped();
        }

        public virtual void Destroy()
        {
            OnDestroying();
            if (ExtraObjectA != null)
                Object.Destroy(ExtraObjectA);
            if (ExtraObjectB != null)
                Object.Destroy(ExtraObjectB);
            if (MuzzleFlash != null)
                Object.Destroy(MuzzleFlash);
            if (gameObject != null)
                Object.Destroy(gameObject);
            Renderers = null;
        }

        public virtual void OnDestroying()
        {
        }

        // --- Animation

        public virtual void Reload()
        {
            Animation clips = gameObject == null ? null : gameObject.GetComponent<Animation>();
            AnimationState state = clips == null ? null : clips[GameLiterals.Weapons.ReloadClip];
            if (state != null)
                state.time = 0f;
        }

        public void FinishReloadAnimation()
        {
            Animation clips = gameObject == null ? null : gameObject.GetComponent<Animation>();
            AnimationState state = clips == null ? null : clips[GameLiterals.Weapons.ReloadClip];
            if (state != null && clips.IsPlaying(GameLiterals.Weapons.ReloadClip))
                state.time = state.length;
        }

        // Clip length x reload speed over the reload time; 1 for a reload time of 0 or less.
        protected float ReloadSpeedFor(float clipLength)
        {
            return ReloadTime <= 0f ? 1f : clipLength * ReloadSpeed / ReloadTime;
        }

        public virtual float GetReloadAnimationSpeed()
        {
            return 1f;
        }

        public virtual string GetAnimationPrefixA() { return ""; }
        public virtual string GetAnimationPrefixB() { return ""; }
        // A figure of the weapon its owner hands on unchanged; no kind of the game has one.
        public virtual float GetSecondValue() { return 0f; }

        public void SetFireAnimationSpeed(float shotDuration)
        {
            // The owner's animated object: the model's named child, or the body itself on a rig
            // without one, as the owner's own clips play.
            GameObject body = Owner == null ? null : Owner.animationObject;
            Animation clips = body == null ? null : body.GetComponent<Animation>();
            if (clips == null)
                return;
            bool local = Owner.IsLocalPlayer();
            float interval = local ? FireInterval : RemoteFireInterval;
            AnimationState fire = clips[GetAnimationPrefixB() + GameLiterals.Weapons.FireSuffix];
            if (fire != null)
                fire.speed = Mathf.Max(1f, shotDuration / interval);
            AnimationState second = local ? clips[GetAnimationPrefixB() + GameLiterals.Weapons.SecondFireSuffix] : null;
            if (second != null)
                second.speed = Mathf.Max(1f, shotDuration / FireInterval);
        }

        // --- Firing

        public virtual bool IsReady()
        {
            float interval = Owner != null && Owner.IsLocalPlayer() ? FireInterval : RemoteFireInterval;
            return Time.time - LastFireTime > interval;
        }

        public virtual void ShowRemoteShot()
        {
            LastFireTime = Time.time;
        }

        public virtual void PlayEmptySound()
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null)
                sounds.PlayIfIdle(GameLiterals.Weapons.EmptySound);
        }

        public virtual void PlayFireSound() { }
        public virtual void ExtraHookA() { }
        public virtual void LateTick() { }
        public virtual void Tick(float deltaTime) { }
        public virtual void ExtraHookB() { }
        public virtual void OnStopped() { }
        public virtual void OnAimDirection(Vector3 direction) { }

        public virtual float GetShownDamage() { return BaseDamage; }
        public virtual float GetBaseDamage() { return BaseDamage; }

        public virtual float GetZoomFov()
        {
            return ZoomFovFrom(ZoomFovs, ZoomPercent);
        }

        protected static float ZoomFovFrom(float[] fovs, short zoomPercent)
        {
            switch (zoomPercent)
            {
                case 80: return fovs[1];
                case 120: return fovs[2];
                case 160: return fovs[3];
                default: return fovs[0];
            }
        }

        // One local shot.
        public virtual void Shoot(float deltaTime)
        {
            HitCount = 0;
            ConsumeRound(1);
            if (Muzzle != null && MuzzleFlash != null && MuzzleFlash.renderer != null)
                MuzzleFlash.renderer.enabled = true;
            Fire();
            AddRecoil();
            AlertEnemiesOfShot();
            IsBusy = false;
            LastFireTime = Time.time;
            ReportShotAchievements();
        }

        protected void ReportShotAchievements()
        {
            AchievementManager achievements = AchievementManager.Instance;
            if (HitCount == 0 && GameApp.Instance.netSession.ConnectionMode == 1)
            {
                achievements.AddProgress(AchievementProgress.Create(14, 0));
                achievements.AddProgress(AchievementProgress.Create(14, 3).SetAmount(1, 0));
            }
            else if (HitCount > 0)
                achievements.AddProgress(AchievementProgress.Create(14, 1));
        }

        public virtual void Fire()
        {
            FireRay(true, true);
        }

        // The crosshair in pixels of the view camera, origin top left: the hero camera's centre, else
        // the view's.
        protected Vector2 Crosshair
        {
            get
            {
                if (CameraRig != null && CameraRig.ScreenCentre != Vector2.zero)
                    return CameraRig.ScreenCentre;
                return new Vector2((int)ViewCamera.pixelWidth / 2, (int)ViewCamera.pixelHeight / 2);
            }
        }

        // A crosshair point, origin top left, as a point of the view camera at a depth.
        protected Vector3 CrosshairToWorld(float dx, float dy, float depth)
        {
            Vector2 cross = Crosshair;
            return ViewCamera.ScreenToWorldPoint(new Vector3(cross.x + dx, ViewCamera.pixelHeight - cross.y + dy, depth));
        }

        // One hitscan shot through the crosshair, spread by up to Spread - 7 pixels.
        public virtual void FireRay(bool showTracer, bool showEffects)
        {
            TakeCamera();
            if (ViewCamera == null)
                return;
            float radius = Spread - CentreSpread;
            if (Random.Range(0f, 1f) < Recoil * 0.01f)
                radius *= 0.5f;
            float dx = Random.Range(-radius, radius);
            float dy = Random.Range(-radius, radius);
            Vector3 p = CrosshairToWorld(dx, dy, 0.1f);
            Vector3 c = ViewCameraTransform.position;
            Vector3 d = (p - c).normalized;
            var ray = new Ray(c + d, d);
            OnAimDirection(d);
            CountHitAchievement();
            if (Piercing)
                AchievementManager.Instance.AddProgress(AchievementProgress.Create(23, 0));
            AimPoint = CastShot(ray, c + d * kFallbackDistance, showEffects).point;
            if (showTracer && Muzzle != null)
            {
                // Inset 5 units at both ends; a shot under 20 units keeps the middle half, as two
                // full insets would cross and turn the streak back towards the shooter.
                Vector3 line = AimPoint - Muzzle.position;
                Vector3 m = line.normalized;
                float inset = Mathf.Min(kTracerInset, line.magnitude * 0.25f);
                TracerEffect.SpawnFrom(EffectPool(6), Muzzle.position + inset * m, AimPoint - inset * m);
            }
        }

        const int kLaunchAimMask = 1 << EnemyBodyLayer | 1 << SolidLayerA | 1 << SolidLayerB | 1 << SurfaceLayer | 1 << RemotePlayerLayer;

        // The launchers' aim: one ray through the crosshair sets AimPoint (1000 units ahead when
        // it meets nothing); the launch direction runs from the muzzle to it. False without a
        // camera or muzzle.
        protected bool AimLaunch(out Vector3 direction)
        {
            direction = Vector3.forward;
            TakeCamera();
            if (ViewCamera == null || Muzzle == null)
                return false;
            Vector3 c = ViewCameraTransform.position;
            Vector3 d = (CrosshairToWorld(0f, 0f, 50f) - c).normalized;
            RaycastHit hit;
            AimPoint = Physics.Raycast(new Ray(c + 1.8f * d, d), out hit, kRange, kLaunchAimMask) ? hit.point
                : ViewCameraTransform.TransformPoint(0f, 0f, kRange);
            direction = (AimPoint - Muzzle.position).normalized;
            return true;
        }

        // Metres above the owner's feet a launch leaves from when the muzzle is past a surface.
        const float kChestHeight = 1.4f;
        const int kSurfaceMask = 1 << SolidLayerA | 1 << SolidLayerB | 1 << SurfaceLayer;

        // Where a launch leaves: the muzzle, unless the pose carries it past a surface as seen from
        // the owner's chest (an arm hanging at her side puts it under the ground at her feet, one
        // at a wall through it): a rocket or grenade made there would burst at her feet, so it
        // leaves from the chest instead.
        public Vector3 LaunchOrigin()
        {
            Vector3 muzzle = Muzzle.position;
            if (Owner == null || Owner.transform == null)
                return muzzle;
            Vector3 chest = Owner.Position + kChestHeight * Vector3.up;
            Vector3 to = muzzle - chest;
            RaycastHit hit;
            return to.sqrMagnitude > 0f && Physics.Raycast(new Ray(chest, to.normalized), out hit, to.magnitude, kSurfaceMask) ? chest : muzzle;
        }

        // A projectile prefab made at a place; null (logged) when the prefab or its script is missing.
        protected ProjectileScript Launch(string prefabPath, Vector3 position, Quaternion rotation)
        {
            var prefab = Resources.Load(prefabPath) as GameObject;
            var made = prefab == null ? null : Object.Instantiate(prefab, position, rotation) as GameObject;
            ProjectileScript p = made == null ? null : made.GetComponent<ProjectileScript>();
            if (p == null)
            {
                Debug.LogError(kLog + "no projectile " + prefabPath);
                if (made != null)
                    Object.Destroy(made);
            }
            return p;
        }

        // Online, the others are told of a launch (message 114).
        protected static void SendEffectSpawn(int kind, Vector3 position, Vector3 direction, int extra)
        {
            NetSessionState session = GameApp.Instance.netSession;
            if (session.IsOnline() && GameApp.Instance.netClient != null)
                GameApp.Instance.netClient.Send(new EffectSpawnRequest((byte)kind, position, direction, (byte)extra));
        }

        // The shot's one ray test and its hits applied: what the nearest-hit shot applied (a hit
        // without a collider at the fallback point when nothing eligible was hit), or for a piercing
        // shot the fallback.
        public RaycastHit CastShot(Ray ray, Vector3 fallbackPoint, bool showEffects)
        {
            var fallback = new RaycastHit();
            fallback.point = fallbackPoint;
            RaycastHit[] hits = Physics.RaycastAll(ray, kRange, ShotMask);
            if (!Piercing)
                return ResolveNearestHit(ray, hits, fallback, showEffects);
            ResolvePiercingHits(ray, hits, fallback, showEffects);
            return fallback;
        }

        // The hit applied (the fallback when nothing eligible was hit).
        public virtual RaycastHit ResolveNearestHit(Ray ray, RaycastHit[] hits, RaycastHit fallback, bool showEffects)
        {
            float best = 1000000f;
            RaycastHit chosen = fallback;
            bool teamPlay = IsTeamPlay();
            for (int i = 0; i < hits.Length; ++i)
            {
                if (teamPlay && SkipInTeamPlay(hits[i]))
                    continue;
                float q = (hits[i].point - ray.origin).sqrMagnitude;
                if (q < best)
                {
                    best = q;
                    chosen = hits[i];
                }
            }
            ApplyHit(ray, chosen, false, showEffects);
            return chosen;
        }

        public virtual void ResolvePiercingHits(Ray ray, RaycastHit[] hits, RaycastHit fallback, bool showEffects)
        {
            float limit = kRange;
            for (int i = 0; i < hits.Length; ++i)
            {
                int layer = hits[i].collider.gameObject.layer;
                if ((layer == SolidLayerA || layer == SolidLayerB) && hits[i].distance < limit)
                    limit = hits[i].distance;
            }
            bool teamPlay = IsTeamPlay();
            for (int i = 0; i < hits.Length; ++i)
            {
                if (hits[i].distance > limit || teamPlay && SkipInTeamPlay(hits[i]))
                    continue;
                ApplyHit(ray, hits[i], true, showEffects);
            }
        }

        static bool IsTeamPlay()
        {
            NetSessionState s = GameApp.Instance.netSession;
            return s.IsOnline() && s.IsVersusMode() && s.IsTeamMode();
        }

        protected static bool IsVersusPlay()
        {
            NetSessionState s = GameApp.Instance.netSession;
            return s.IsOnline() && s.IsVersusMode();
        }

        // Another player's body hit in team play: skipped when unknown or an ally.
        bool SkipInTeamPlay(RaycastHit hit)
        {
            if (hit.collider.gameObject.layer != RemotePlayerLayer)
                return false;
            Player target = RemotePlayerOf(hit.collider);
            return target == null || Owner.IsAlly(target);
        }

        // The player whose body the collider is: its parent is named by the player's id.
        public static Player RemotePlayerOf(Collider collider)
        {
            Transform parent = collider.transform.parent;
            int id;
            if (parent == null || !int.TryParse(parent.name, out id))
            {
                Debug.Log(kLog + "a remote body under " + (parent == null ? "nothing" : parent.name) + " names no player id");
                return null;
            }
            WorldState world = GameApp.Instance.worldState;
            return world == null ? null : world.FindUnitById(id);
        }

        // A report with this weapon's damage for a hit by a shot along ray.
        HitReport NewReport(Ray ray, Vector3 point, bool piercing)
        {
            var report = new HitReport();
            report.Force = ray.direction * 2f;
            report.Amount = (int)Damage;
            report.Point = point;
            report.FromWeapon = true;
            report.WeaponKind = WeaponType;
            report.Piercing = piercing;
            report.AttackerValue = AttackerValueOf();
            report.Attribute = ItemAttribute;
            return report;
        }

        public static int AttackerValueOf()
        {
            PlayerData data = GameApp.Instance.playerData;
            return data == null ? 0 : data.record.level;
        }

        // The critical roll and multiplier of body hits.
        void RollCritical(HitReport report, bool always)
        {
            bool critical = always || Random.Range(0f, 1f) < CriticalChance;
            if (critical)
                report.Amount = (int)(report.Amount * CriticalMultiplier);
            report.IsCritical = critical;
        }

        public void ApplyHit(Ray ray, RaycastHit hit, bool piercing, bool showEffects)
        {
            if (hit.collider == null)
                return;
            int layer = hit.collider.gameObject.layer;
            if (showEffects)
            {
                if (layer == SurfaceLayer)
                    SpawnSurfaceEffect(hit);
                else if (layer == SolidLayerA)
                    SpawnImpactEffect(hit);
            }
            HitReport report = NewReport(ray, hit.point, piercing);
            if (WeaponType == (int)TarneGame.WeaponType.Sniper && Owner != null && Owner.viewMode && !IsVersusPlay())
                report.Amount *= 2;
            if (layer == EnemyBodyLayer || layer == EnemyWeakPointLayer)
            {
                Enemy enemy = EnemyOf(hit.collider.gameObject);
                if (enemy != null && enemy.IsTargetable())
                {
                    ++HitCount;
                    bool weak = layer == EnemyWeakPointLayer;
                    if (weak && Owner != null && Owner.IsLocalPlayer())
                    {
                        int distance = (int)(hit.collider.transform.position - Owner.Position).magnitude;
                        AchievementManager.Instance.AddProgress(AchievementProgress.Create(34, 3).SetAmount(distance, 0));
                    }
                    RollCritical(report, weak);
                    ApplyElement(report, enemy, true);
                    enemy.TakeHit(report);
                }
                // The summons' hit boxes share the weak points' layer: another player's is a
                // controlled unit's hit.
                else if (enemy == null && layer == LayerNumbers.summonLayer && IsVersusPlay())
                    HitRemoteUnit(hit, report);
            }
            else if (layer == RemotePlayerLayer && IsVersusPlay())
                HitRemotePlayer(hit, report, piercing);
            else if (layer == RemoteUnitLayer && IsVersusPlay())
                HitRemoteUnit(hit, report);
            AlertEnemiesAt(hit.point);
        }

        // Another player's summon: its owner's device takes the blow (173); one out of play is
        // passed over. The weapon's first such hit is a flow line.
        void HitRemoteUnit(RaycastHit hit, HitReport report)
        {
            SummonedUnit summon = SummonedUnit.TrackedSummonOf(hit.collider);
            if (summon == null || !summon.IsInPlay())
                return;
            RollCritical(report, false);
            NetworkConnection link = GameApp.Instance.netClient;
            if (link == null)
                return;
            link.Send(new DamageMessage((byte)summon.typeCode, summon.summonIndex, report.Amount));
            if (!m_RemoteUnitHitTold)
                FlowLog.Write("weapon: " + GetType().Name + " hits " + summon.Who + " for " + report.Amount + ", sent to the server");
            m_RemoteUnitHitTold = true;
        }

        bool m_RemoteUnitHitTold;

        // Another player's body: the server applies the blow (115). The weapon's first such hit is
        // a flow line.
        void HitRemotePlayer(RaycastHit hit, HitReport report, bool piercing)
        {
            Player target = RemotePlayerOf(hit.collider);
            if (target == null || Owner == null || Owner.IsAlly(target))
                return;
            RollCritical(report, false);
            ApplyElement(report, target, true);
            NetworkConnection link = GameApp.Instance.netClient;
            if (link == null)
                return;
            link.Send(new DamageRequest((short)report.Amount, Owner.playerId, target.playerId, piercing, (byte)report.Element,
                report.IsCritical, (byte)report.WeaponKind, 0, report.ElementApplied,
                report.ElementApplied ? report.EffectStrength : 0f, (short)(report.ElementApplied ? report.EffectValue : 0)));
            if (!m_RemotePlayerHitTold)
                FlowLog.Write("weapon: " + GetType().Name + " hits player " + target.playerId + " for " + report.Amount + ", sent to the server");
            m_RemotePlayerHitTold = true;
        }

        bool m_RemotePlayerHitTold;

        // The enemy the level keys by the name of a collider's root object, or null.
        protected Enemy EnemyOf(GameObject part)
        {
            LevelContext context = GameApp.Instance.levelContext;
            GameObject root = Enemy.FindRootObject(part);
            return context == null || root == null ? null : context.GetOrNull(root.name);
        }

        // --- Elements

        // At most once a frame; element 2's level also for 3 and 4 when all three are set.
        public void ChooseElement()
        {
            if (ElementChoiceFrame == Time.frameCount)
                return;
            if (ElementLevel2 > 0 && ElementLevel3 > 0 && ElementLevel4 > 0)
            {
                CurrentElement = Random.Range(2, 5);
                CurrentElementLevel = ElementLevel2;
            }
            else if (ElementLevel2 > 0)
            {
                CurrentElement = 2;
                CurrentElementLevel = ElementLevel2;
            }
            else if (ElementLevel3 > 0)
            {
                CurrentElement = 3;
                CurrentElementLevel = ElementLevel3;
            }
            else if (ElementLevel4 > 0)
            {
                CurrentElement = 4;
                CurrentElementLevel = ElementLevel4;
            }
            ElementChoiceFrame = Time.frameCount;
        }

        // One charge a frame, however many hits the frame's shot makes.
        public void ApplyElement(HitReport report, GameUnit target, bool choose)
        {
            if (choose)
                ChooseElement();
            report.Element = CurrentElement;
            if (ElementCharges > 0 && CurrentElement >= 2 && CurrentElement <= 4 &&
                RollElementEffect(CurrentElementLevel, ElementBaseChance, ElementChancePerLevel, CurrentElement, report, target) &&
                ElementChargeFrame != Time.frameCount)
            {
                --ElementCharges;
                ElementChargeFrame = Time.frameCount;
            }
        }

        // A burst at a point inside a collider's box (grown by skin) sees it: a sight ray from
        // there would meet nothing.
        public static bool BurstInside(Bounds box, Vector3 point, float skin)
        {
            Vector3 lo = box.min - skin * Vector3.one, hi = box.max + skin * Vector3.one;
            return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z && point.z <= hi.z;
        }

        // Levels past the tables' last entry use the last.
        public static bool RollElementEffect(byte level, float baseChance, float perLevel, int element, HitReport report, GameUnit target)
        {
            float chance = Mathf.Min(baseChance + perLevel * level, 1f);
            int k = target.armourClass;
            if (target.ValuePool > 0)
            {
                if (element != 3)
                {
                    report.ElementApplied = false;
                    return false;
                }
            }
            else if (element == 4 ? k != 0 && k != 1 : k != 0)
                return false;
            if (Random.Range(0f, 1f) > chance)
                return false;
            int i = Mathf.Min(level, WeaponElementTables.StrengthByLevel2.Length - 1);
            report.ElementApplied = true;
            switch (element)
            {
                case 2:
                    report.EffectValue = WeaponElementTables.ValueByLevel2[i];
                    report.EffectStrength = WeaponElementTables.StrengthByLevel2[i];
                    break;
                case 3:
                    report.EffectValue = WeaponElementTables.ValueByLevel3[i];
                    report.EffectStrength = WeaponElementTables.StrengthByLevel3[i];
                    break;
                default:
                    report.EffectValue = WeaponElementTables.ValueByLevel4[i];
                    report.EffectStrength = WeaponElementTables.StrengthByLevel4[i];
                    break;
            }
            return true;
        }

        // The entry of the element tables a kind uses, at attach.
        protected void TakeElementEntry(int entry)
        {
            ElementBaseChance = WeaponElementTables.ElementBaseChance[entry];
            ElementCharges = WeaponElementTables.ElementCharges[entry];
            ElementChancePerLevel = WeaponElementTables.ElementChancePerLevel[entry];
        }

        // --- Spread

        public virtual int GetSpreadRecovery()
        {
            int t = WeaponType;
            return t == 1 || t >= 3 && t <= 7 ? 20 : t == 2 ? 30 : 0;
        }

        static readonly float[] s_SpreadScales = { 0.4f, 0.6f, 0.2f, 0.2f, 0.8f, 1.3f, 1.2f };
        static readonly int[] s_SpreadDivisors = { 3, 3, 2, 2, 2, 5, 4 };

        public virtual float GetSpreadScale()
        {
            int t = WeaponType;
            return t >= 1 && t <= 7 ? s_SpreadScales[t - 1] : 0f;
        }

        public virtual int GetSpreadDivisor()
        {
            int t = WeaponType;
            return t >= 1 && t <= 7 ? s_SpreadDivisors[t - 1] : 0;
        }

        public virtual float GetMaxSpreadRatio()
        {
            return GetSpreadScale() / GetSpreadDivisor();
        }

        public virtual float GetMinSpreadRatio()
        {
            return GetSpreadScale() * (100f - Accuracy) / (GetSpreadDivisor() * 100f);
        }

        // The kinds without spread tables hold the crosshair centre: their ratios would be 0 / 0.
        bool HasSpreadTable
        {
            get { return GetSpreadDivisor() != 0; }
        }

        static FirstPersonCamera GameCamera
        {
            get
            {
                LevelContext context = GameApp.Instance.levelContext;
                return context == null ? null : context.cameraController;
            }
        }

        static float PixelHeight
        {
            get
            {
                FirstPersonCamera view = GameCamera;
                Camera cam = view != null ? view.GetComponent<Camera>() : Camera.main;
                return cam == null ? Screen.height : cam.pixelHeight;
            }
        }

        public virtual void RecoverSpread(float deltaTime)
        {
            if (!HasSpreadTable)
            {
                Spread = CentreSpread;
                return;
            }
            Spread -= deltaTime * GetSpreadRecovery();
            Spread = Mathf.Max(Spread, GetMinSpreadRatio() * PixelHeight * 0.5f);
        }

        public virtual void AddRecoil()
        {
            if (!HasSpreadTable)
            {
                Spread = CentreSpread;
                return;
            }
            Spread += Recoil;
            float max = GetMaxSpreadRatio() * PixelHeight * 0.5f;
            if (Spread > max)
                Spread = max;
            FirstPersonCamera view = GameCamera;
            if (view != null)
            {
                float kick = Recoil * 0.05f;
                view.Recoil += kick;
                view.pitch += kick;
            }
        }

        // --- Effects, alerts, achievements

        protected ObjectPool EffectPool(int i)
        {
            LevelContext context = GameApp.Instance.levelContext;
            return context == null || context.effectPools == null ? null : context.effectPools[i];
        }

        // An exhausted or missing pool skips the effect.
        protected GameObject SpawnEffect(int pool, Vector3 position, Vector3 direction)
        {
            ObjectPool p = EffectPool(pool);
            return p == null ? null : p.SpawnIdle(position, direction, Quaternion.identity);
        }

        public virtual void SpawnImpactEffect(RaycastHit hit)
        {
            SpawnEffect(1, hit.point, Vector3.zero);
        }

        public virtual void SpawnSurfaceEffect(RaycastHit hit)
        {
            SpawnEffect(2, hit.point, hit.normal);
        }

        public void CountHitAchievement()
        {
            AchievementManager.Instance.AddProgress(AchievementProgress.Create(23, 1));
        }

        public void AlertEnemiesAt(Vector3 point)
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context == null)
                return;
            foreach (Enemy enemy in context.enemies.Values)
                enemy.HearNoise(point);
        }

        public void AlertEnemiesOfShot()
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context == null)
                return;
            foreach (Enemy enemy in context.enemies.Values)
                enemy.ShouldEngage();
        }

        // The fire, reload and hit sounds at the owner's place.
        protected void PlayAtOwner(string sound)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null && Owner != null && Owner.transform != null)
                sounds.PlayAtDefault(sound, Owner.Position);
        }
    }
}
