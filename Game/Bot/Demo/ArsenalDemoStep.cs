using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's armoury round (setting demo.arsenal 1, scripts/play's arsenal leg): the finger opens
    // the shop by the HUD, turns to its armoury page and buys the page's first weapon, closes the
    // shop, opens the bag and drags the weapon from its backpack slot onto place 0, the hand's, and
    // leaves; then the hero fires it at the nearest enemy as a player's thumbs do (Fighter), and the
    // round goes on with the page's next weapon until the page is empty; the scatter gun comes out
    // of the page's order, as a later wave stands, and the round fails unless its pellets strike a
    // foe. With the second rocket launcher in hand she buys the armoury's magazine chip and wears it by
    // the bag, so that the HUD's reload has room to fill (a shot spends no round), and the round
    // fails unless that reload runs to its end. Once each gun's first shot
    // is out at a foe, the HUD's stance control takes the aiming stance for a moment and leaves it,
    // and in the first fight the HUD's grenade control throws the grenade she wears, which the next
    // visit's stock page fills again by its Refill all. The laser cannon stays in the backpack past
    // its turn; once the page is empty it comes into the hand again and its beam is held on until
    // its charge runs out. Past its foes the shotgun is tried
    // at the ground and, walked up to a few metres off, at the nearest wall, and the wave sword
    // swung at that wall. A turn the waves' end cuts short is fired again past the reward pop-up,
    // in the level past the hub its exit leads to. Each weapon bought, taken in hand and fired is a
    // flow line, and so is each stance, the grenade, the cannon's charge and the marks at the
    // ground and the wall; the round fails when no spark shows on the wall, no wave breaks there,
    // no grenade is thrown or the cannon's charge never runs out. Each fight tells the energy (the
    // player data's points) its shots spent, and the round fails when a kind whose shots cost
    // energy fired with energy to spend and spent none, or a launcher's model never flashed at its
    // launches. It outlives the level loads, as the launch's other demo steps do.
    public sealed class ArsenalDemoStep : MonoBehaviour
    {
        const string kSetting = "demo.arsenal";
        const string kTold = "arsenal: ";
        // The backpack's page of the shop, by its tab's page number.
        const int kBackpackPage = 2;
        const int kSettleFrames = 30;
        // Frames a screen is given to open or close, and a weapon to come into the hand.
        const int kWaitFrames = 240;
        // Game seconds each weapon is fired for: long enough for a slow weapon's few shots.
        const float kFireSeconds = 4f;
        // At most as many weapons as the armoury's page has cells.
        const int kTurns = 20;
        // The HUD's reload control, and the two swords' types, fought within their reach.
        const int kReloadControl = 0;
        const int kStanceControl = 2;
        const int kGrenadeControl = 3;
        // Frames the aiming stance is held, and the grenade's clip is given to release it.
        const int kStanceFrames = 30;
        const int kThrowFrames = 60;
        // The grenades' entry of the reserve stock.
        const int kGrenadeStock = 7;
        static readonly int[] kSwords = { 17, 21 };
        const float kSwordStandOff = 2.5f;
        public const string ShopShot = "arsenal-shop.png";
        public const string WallShot = "arsenal-wall.png";
        // The hub's level kind, and the frames its walk to the portal and the load past it take at most.
        const int kHubKind = 0;
        const int kHubFrames = 3600;
        // The canvas point of the wave battle's reward pop-up's OK.
        static readonly Vector2 kPopupOk = new Vector2(480f, 435f);

        // Game seconds of fire once the weapon's first shot is out, and at most in all: the walk up to
        // a far foe comes first. With no foe in the level she fires where she faces.
        const float kMaxFightSeconds = 15f;
        // Game seconds the laser cannon's beam is held at most: its charge lasts ten.
        const float kOverheatSeconds = 14f;
        // The view's pitch (degrees up) the beam is held at, and the game seconds the look is given.
        const float kSkyPitch = 45f;
        const float kLookUpSeconds = 3f;
        const float kNoFoeSeconds = 3f;

        // The shotgun's marks: the pools of its impact and surface effects, the metres ahead of her
        // its ground shot strikes, the eye's height, the rays and metres the nearest wall is sought
        // in, and the pulls each mark is given.
        const int kImpactPool = 3;
        const int kSurfacePool = 4;
        const float kGroundAhead = 5f;
        const float kEyeHeight = 1.6f;
        const int kWallRays = 24;
        const float kWallReach = 40f;
        const int kPulls = 3;
        // Metres from the wall the wall pull is fired from: the first pellet, the one that shows
        // its impact, flies up to a dozen degrees off the crosshair, which from across the Arena
        // carries it over the 3 m wall or into the ground before it; from here it meets the wall.
        const float kWallStand = 3f;
        const int kWalkFrames = 600;
        // The helmets' item category, and the metres a lying one is walked to from.
        const byte kHelmCategory = 1;
        const float kHelmReach = 30f;

        public bool carrier;
        bool started;
        bool fighting;
        Fighter fighter;
        // The armoury weapon in hand, and the one it took the place of, in the backpack since: that
        // one is sold before the next purchase, so that the backpack keeps its room.
        string held, unwanted;
        // The laser cannon's code once it has fired in its turn: it stays in the backpack.
        string keptCannon;
        string lastFoe;
        // The shotgun's spark on a wall and the wave sword's wave broken on one, once in the round.
        bool wallMarked, waveBroke, cannonSpent;
        // A grenade the HUD's control threw, in the round.
        bool grenadeLeft;
        bool grenadeThrown;
        // The thrown grenade refilled at the stock page once.
        bool refilled;
        const int kThrowTaps = 3;
        // The scatter gun bought in the round, once a wave from this one on has this many foes left,
        // one of them up.
        bool scatterBought;
        const int kScatterWave = 2;
        const int kScatterFoes = 3;
        // A pull of the scatter gun's pellets struck a foe.
        bool scatterHit;
        // The armoury's magazine chip worn, and a reload of the rocket launcher run to its end.
        bool magazineChipWorn, launcherReloaded;
        const int kReloadFrames = 600;
        const int kLastLauncher = 22;
        const int kFirstChipPlace = 6, kLastChipPlace = 9;
        // The energy (the player data's points) the turn's fights spent, and what it had at their start.
        int energySpent, energyBefore;
        // The kinds whose shot, release or throw spends its energy cost; the laser cannon's frames
        // spend 5 x the cost x the frame's time, truncated, which a short frame makes 0.
        static readonly int[] kSpendingKinds = { 7, 10, 11, 12, 14, 15, 16, 18, 19, 20 };
        const int kCannonKind = 13;
        // The launches the launcher model's flash lit in the turn's fights.
        int flashes;
        // A crossbow bolt's burst told, once in the round.
        bool boltTold;

        static MaterialFlash FlashOf(Weapon weapon)
        {
            return weapon is RocketLauncher ? ((RocketLauncher)weapon).ModelEffect : weapon is BurstLauncher ? ((BurstLauncher)weapon).ModelEffect : null;
        }

        // A wave past the first has just come: most of its foes stand, enough for the turns ahead.
        static bool WaveComing()
        {
            BattleWaveManager waves = BattleWaveManager.Instance;
            if (waves == null || !waves.battleOngoing || waves.waveNumber < kScatterWave)
                return false;
            if (waves.remainingEnemies < kScatterFoes)
                return false;
            foreach (Enemy e in waves.waveEnemies)
                if (e != null && e.transform != null && e.IsTargetable())
                    return true;
            return false;
        }

        static Weapon HeldWeapon()
        {
            WorldState world = GameApp.Instance.GetWorldState();
            return world == null || world.LocalPlayer == null ? null : world.LocalPlayer.currentWeapon;
        }

        // The setting is read once: with the step off it costs nothing.
        void Start()
        {
            if (carrier)
                return;
            if (GameSettings.Get(kSetting, "0") == "1")
            {
                var go = new GameObject("ArsenalDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<ArsenalDemoStep>().carrier = true;
                go.AddComponent<StickWalk>();
            }
            enabled = false;
        }

        void Update()
        {
            if (!carrier || !WorldSceneController.IsReady)
                return;
            if (fighter == null)
                fighter = new Fighter(GetComponent<StickWalk>(), null, true);
            if (fighting && fighter.Fight(float.MaxValue, -1) && fighter.Foe != null)
                lastFoe = fighter.Foe.unitName;
            ScatterGun scatter = fighting ? HeldWeapon() as ScatterGun : null;
            scatterHit |= scatter != null && scatter.LastBlows.Count > 0;
            if (started)
                return;
            WorldState world = GameApp.Instance.GetWorldState();
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero == null || hero.gameObject == null)
                return;
            started = true;
            FlowLog.Write(kTold + "holding " + hero.HeldModel + ", " + hero.data.record.GetGold() + " gold, wearing " +
                          (hero.specialWeapon == null ? "no grenade" : hero.specialWeapon.name + " (" + hero.data.record.stock[kGrenadeStock] + " in stock)"));
            StartCoroutine(Round(hero));
        }

        IEnumerator Round(LocalHero hero)
        {
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            int fired = 0;
            for (int turn = 0; turn < kTurns; ++turn)
            {
                LocalHero[] past = { hero };
                yield return StartCoroutine(PastThePopup(past));
                hero = past[0];
                if (hero == null)
                    yield break;
                string[] bought = new string[1];
                yield return StartCoroutine(Buy(hero, bought));
                if (bought[0] == null)
                    break;
                int slot = EquipDemoStep.SlotHolding(hero.data.itemBag, bought[0]);
                yield return StartCoroutine(IntoHand(hero, slot));
                // The waves won as the shop closed: the pop-up stood over the bag's button, so the
                // weapon goes into the hand past it, in the level its exit leads to.
                if (WaveRewardPopup.Shown != null)
                {
                    yield return StartCoroutine(PastThePopup(past));
                    hero = past[0];
                    if (hero == null)
                        yield break;
                    slot = EquipDemoStep.SlotHolding(hero.data.itemBag, bought[0]);
                    yield return StartCoroutine(IntoHand(hero, slot));
                }
                if (hero.currentWeapon == null || hero.currentWeapon.ItemCode != bought[0])
                {
                    FlowLog.Write(kTold + "failed: " + bought[0] + " did not come into the hand, holding " + hero.HeldModel);
                    yield break;
                }
                // The weapon of the turn before went from the hand into the bought one's slot.
                // The laser cannon is kept for its overheat at the round's end.
                unwanted = held == keptCannon ? null : held;
                held = bought[0];
                Weapon weapon = hero.currentWeapon;
                FlowLog.Write(kTold + "holding " + hero.HeldModel + ", a " + weapon.GetType().Name + " (weapon type " + weapon.WeaponType + ")");
                bool shot = false;
                energyBefore = hero.data.points;
                energySpent = 0;
                flashes = 0;
                fighter.StandOffOverride = System.Array.IndexOf(kSwords, weapon.WeaponType) >= 0 ? kSwordStandOff : 0f;
                yield return StartCoroutine(Fire(weapon, result => shot = result));
                // The waves won in the midst of a turn: past the pop-up the weapon is fired again,
                // in the hand of the hero the pop-up's exit leads to.
                if (!shot && WaveRewardPopup.Shown != null)
                {
                    yield return StartCoroutine(PastThePopup(past));
                    hero = past[0];
                    if (hero == null)
                        yield break;
                    if (hero.currentWeapon != null && hero.currentWeapon.ItemCode == held)
                    {
                        weapon = hero.currentWeapon;
                        yield return StartCoroutine(Fire(weapon, result => shot = result));
                    }
                    else
                        FlowLog.Write(kTold + held + " is not in the hand past the reward pop-up, holding " + hero.HeldModel);
                }
                if (shot && weapon is LaserCannon)
                    keptCannon = held;
                yield return StartCoroutine(ToALyingHelmet(hero));
                // The shotgun's marks and the wave at the wall, tried again past the pop-up when
                // the waves' end cuts them short.
                for (int attempt = 0; attempt < 2 && (shot && weapon is ShotGun && !wallMarked || weapon is WaveSword && !waveBroke); ++attempt)
                {
                    if (WaveRewardPopup.Shown != null)
                    {
                        yield return StartCoroutine(PastThePopup(past));
                        hero = past[0];
                        if (hero == null)
                            yield break;
                        if (hero.currentWeapon == null || hero.currentWeapon.ItemCode != held)
                            break;
                        weapon = hero.currentWeapon;
                    }
                    if (weapon is ShotGun)
                        yield return StartCoroutine(Marks(hero, weapon));
                    else
                        yield return StartCoroutine(WaveAtTheWall(hero, (WaveSword)weapon));
                }
                // A shot spends no round, so the launcher's magazine is full: the armoury's magazine
                // chip, worn, makes it larger, room the reload below fills. In the turn of the second
                // launcher, the page's last weapon: the fights of the turns before keep their course.
                bool chipNow = false;
                if (weapon is RocketLauncher && held == DropGenerator.FirstWeaponRow(kLastLauncher) && !magazineChipWorn && WaveRewardPopup.Shown == null)
                {
                    yield return StartCoroutine(WearMagazineChip(hero, weapon));
                    chipNow = magazineChipWorn;
                }
                // Past the fire, the HUD's reload, as a player tops the magazine up between fights.
                int clip = weapon.Clip, size = weapon.ClipSize, reserve = weapon is RocketLauncher ? hero.data.record.stock[weapon.WeaponType - 1] : 0;
                yield return StartCoroutine(EquipDemoStep.TapHud(kReloadControl));
                if (weapon is RocketLauncher)
                {
                    bool reloading = hero.state == Player.ReloadState;
                    FlowLog.Write(kTold + "the HUD's reload with the RocketLauncher: clip " + clip + " of " + size + ", reserve " + reserve +
                                  (reloading ? ", reloading" : ", no reload"));
                    if (reloading)
                        yield return StartCoroutine(ReloadEnds(hero, weapon));
                    else if (chipNow)
                        FlowLog.Write(kTold + "failed: the HUD's reload left the RocketLauncher's magazine " + clip + " of " + size + " as it was");
                }
                if (shot)
                    ++fired;
                bool spends = System.Array.IndexOf(kSpendingKinds, weapon.WeaponType) >= 0;
                FlowLog.Write(kTold + weapon.GetType().Name + (shot ? " fired" : " not fired") + (lastFoe != null ? " at the " + lastFoe : "") +
                              (spends || weapon.WeaponType == kCannonKind ? ", " + energySpent + " of her " + energyBefore + " energy spent" : "") +
                              (spends ? " (" + weapon.EnergyCost + " a shot)" : ""));
                if (shot && spends && energySpent == 0 && energyBefore >= weapon.EnergyCost)
                    FlowLog.Write(kTold + "failed: the " + weapon.GetType().Name + " fired and spent no energy");
                if (shot && FlashOf(weapon) != null)
                    FlowLog.Write(flashes > 0 ? kTold + "the " + weapon.GetType().Name + "'s model flashed at " + flashes + " launch(es)"
                                              : kTold + "failed: the " + weapon.GetType().Name + " fired and its model never flashed");
                else if (shot && weapon.WeaponType == kCannonKind)
                    FlowLog.Write(kTold + "the LaserCannon's beam costs 5 x " + weapon.EnergyCost + " x the frame's " + Time.deltaTime.ToString("0.000") +
                                  " s a frame, truncated: " + (int)(5f * weapon.EnergyCost * Time.deltaTime));
                yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            }
            FlowLog.Write(kTold + fired + " weapons of the armoury fired");
            if (!wallMarked)
                FlowLog.Write(kTold + "failed: no pull of the ShotGun left its spark on a wall");
            if (!waveBroke)
                FlowLog.Write(kTold + "failed: no wave of the WaveSword broke on a wall");
            if (!launcherReloaded)
                FlowLog.Write(kTold + "failed: the RocketLauncher never reloaded");
            if (scatterBought && !scatterHit)
                FlowLog.Write(kTold + "failed: no pull of the ScatterGun struck a foe");
            else if (scatterHit)
                FlowLog.Write(kTold + "the ScatterGun's pellets struck a foe");
            yield return StartCoroutine(GrenadeRefilled(hero));
            yield return StartCoroutine(CannonAgain(hero));
            if (!grenadeLeft)
                FlowLog.Write(kTold + "failed: no grenade left her hand by the HUD's control");
            if (!cannonSpent)
                FlowLog.Write(kTold + "failed: the LaserCannon's charge never ran out");
        }

        // Past the page, the kept laser cannon taken in hand again by the bag for its overheat: held
        // there, its long beam takes no time from the waves the other weapons meet.
        IEnumerator CannonAgain(LocalHero hero)
        {
            // The hero of the level the round ended in.
            WorldState world = GameApp.Instance.GetWorldState();
            if (world != null && world.LocalPlayer != null)
                hero = world.LocalPlayer;
            int slot = keptCannon == null ? -1 : EquipDemoStep.SlotHolding(hero.data.itemBag, keptCannon);
            if (slot < 0)
            {
                FlowLog.Write(kTold + "failed: no LaserCannon kept in the bag for its overheat");
                yield break;
            }
            yield return StartCoroutine(IntoHand(hero, slot));
            // The waves' end may cut the beam short: it is held again past the pop-up.
            bool[] spent = new bool[1];
            for (int attempt = 0; attempt < 2 && !spent[0]; ++attempt)
            {
                if (WaveRewardPopup.Shown != null)
                {
                    LocalHero[] past = { hero };
                    yield return StartCoroutine(PastThePopup(past));
                    hero = past[0];
                    if (hero == null)
                        yield break;
                }
                LaserCannon cannon = hero.currentWeapon as LaserCannon;
                if (cannon == null || cannon.ItemCode != keptCannon)
                {
                    FlowLog.Write(kTold + "failed: the kept " + keptCannon + " did not come into the hand, holding " + hero.HeldModel);
                    yield break;
                }
                yield return StartCoroutine(Overheat(cannon, spent));
            }
            cannonSpent = spent[0];
        }

        // The laser cannon's beam held by the attack zone until its charge runs out: the beam goes
        // out and the cannon recharges before it fires again. The look finger first lifts the view
        // to the sky, so that the long beam fells no foe the weapons after it should meet.
        IEnumerator Overheat(LaserCannon cannon, bool[] spent)
        {
            StickWalk thumbs = GetComponent<StickWalk>();
            LevelContext context = GameApp.Instance.levelContext;
            FirstPersonCamera view = context == null ? null : context.cameraController;
            for (float until = Time.time + kLookUpSeconds; view != null && Time.time < until && !thumbs.Aim(0f, kSkyPitch - view.pitch); )
                yield return null;
            thumbs.Stop();
            float from = Time.time;
            thumbs.HoldAttack();
            while (!cannon.Depleted && WaveRewardPopup.Shown == null && Time.time - from < kOverheatSeconds)
                yield return null;
            float held = Time.time - from;
            for (int i = 0; i < kSettleFrames && cannon.Depleted && WaveRewardPopup.Shown == null; ++i)
                yield return null;
            thumbs.ReleaseAttack();
            bool beamOut = cannon.Depleted && cannon.Beam == null;
            spent[0] = beamOut;
            FlowLog.Write(kTold + (beamOut || WaveRewardPopup.Shown != null ? "" : "failed: ") + "the LaserCannon's beam held " + held.ToString("0.0", System.Globalization.CultureInfo.InvariantCulture) + " s: " +
                          (cannon.Depleted ? "its charge ran out, " + (cannon.Beam == null ? "the beam out" : "the beam still on") : "its charge held"));
        }

        // Past the foes, the shotgun's pull at the ground a few steps ahead and one at the nearest
        // wall, as a player tries a new gun on the range: each leaves the mark of what it struck.
        IEnumerator Marks(LocalHero hero, Weapon weapon)
        {
            Vector3 ahead = hero.transform.forward;
            ahead.y = 0f;
            Vector3 ground = hero.transform.position + (ahead.sqrMagnitude > 0f ? ahead.normalized : Vector3.forward) * kGroundAhead;
            bool[] marked = new bool[1];
            yield return StartCoroutine(PullAt(weapon, ground, kSurfacePool, marked));
            FlowLog.Write(kTold + "the ShotGun's pull at the ground " + (marked[0] ? "left its mark" : "left no mark"));
            Vector3 wall;
            if (!NearestWall(hero.transform.position + Vector3.up * kEyeHeight, out wall))
            {
                FlowLog.Write(kTold + "failed: no wall in reach of the ShotGun");
                yield break;
            }
            yield return StartCoroutine(UpToTheWall(hero, wall));
            if (!NearestWall(hero.transform.position + Vector3.up * kEyeHeight, out wall))
            {
                FlowLog.Write(kTold + "failed: no wall in reach of the ShotGun by the wall");
                yield break;
            }
            yield return StartCoroutine(PullAt(weapon, wall, kImpactPool, marked));
            string off = StickWalk.Flat(wall - hero.transform.position).magnitude.ToString("0.0", System.Globalization.CultureInfo.InvariantCulture);
            wallMarked = marked[0];
            if (marked[0])
            {
                Application.CaptureScreenshot(WallShot);
                FlowLog.Write(kTold + "the ShotGun's pull at the wall " + off + " m off left its mark, a spark of the impact pool (" + WallShot + ")");
            }
            else if (WaveRewardPopup.Shown != null)
                FlowLog.Write(kTold + "the ShotGun's pull at the wall cut short by the reward pop-up");
            else
                FlowLog.Write(kTold + "failed: the ShotGun's pulls at the wall " + off + " m off left no mark");
        }

        // The grenade place is the helmet's: with none worn, a helmet the foes dropped is walked
        // over, as a player picks one up, so that the round's throw does not wait on one falling
        // at her feet.
        IEnumerator ToALyingHelmet(LocalHero hero)
        {
            if (grenadeThrown || hero == null || hero.gameObject == null || hero.specialWeapon != null || WaveRewardPopup.Shown != null)
                yield break;
            GearPickup nearest = null;
            float best = kHelmReach;
            foreach (GearPickup gear in Object.FindObjectsOfType(typeof(GearPickup)))
            {
                float off = StickWalk.Flat(gear.transform.position - hero.transform.position).magnitude;
                if (off <= best && gear.category == kHelmCategory && gear.CanCollect())
                {
                    best = off;
                    nearest = gear;
                }
            }
            if (nearest == null)
                yield break;
            string name = nearest.modelName;
            StickWalk thumbs = GetComponent<StickWalk>();
            thumbs.WalkTo(nearest.transform.position, 0.3f);
            for (int i = 0; i < kWalkFrames && thumbs.Walking && hero.specialWeapon == null && WaveRewardPopup.Shown == null; ++i)
                yield return null;
            thumbs.Stop();
            FlowLog.Write(kTold + "walked to the lying " + name + ": " + (hero.specialWeapon != null ? "worn in the grenade place" : "not taken up"));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        // On the thumbs to a few metres before the wall's point, on the line from her to it.
        IEnumerator UpToTheWall(LocalHero hero, Vector3 wall)
        {
            StickWalk thumbs = GetComponent<StickWalk>();
            Vector3 p = hero.transform.position;
            Vector3 back = StickWalk.Flat(p - wall);
            if (back.magnitude <= kWallStand + 0.5f)
                yield break;
            Vector3 stand = new Vector3(wall.x, p.y, wall.z) + back.normalized * kWallStand;
            thumbs.WalkTo(stand, 0.5f);
            for (int i = 0; i < kWalkFrames && thumbs.Walking && WaveRewardPopup.Shown == null; ++i)
                yield return null;
            thumbs.Stop();
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        // Past the foes, the wave sword swung at the nearest wall: its strikes send their waves
        // flying there, and a wave that meets the wall breaks on it.
        IEnumerator WaveAtTheWall(LocalHero hero, WaveSword sword)
        {
            Vector3 wall;
            if (!NearestWall(hero.transform.position + Vector3.up * kEyeHeight, out wall))
            {
                FlowLog.Write(kTold + "failed: no wall in reach of the WaveSword");
                yield break;
            }
            StickWalk thumbs = GetComponent<StickWalk>();
            for (float until = Time.time + kLookUpSeconds; Time.time < until && !Fighter.AimAt(thumbs, wall); )
                yield return null;
            thumbs.Stop();
            // By reference: a wave destroyed as it breaks compares equal to null, and to any other.
            ProjectileScript before = sword.LastWave, wave = null;
            float from = Time.time;
            bool broke = false;
            Vector3 last = hero.transform.position;
            thumbs.HoldAttack();
            for (int i = 0; i < kWaitFrames && !broke && WaveRewardPopup.Shown == null; ++i)
            {
                if (!ReferenceEquals(sword.LastWave, before) && !ReferenceEquals(sword.LastWave, wave))
                    wave = sword.LastWave;
                broke = !ReferenceEquals(wave, null) && wave.Exploded;
                if (!broke && wave != null)
                    last = wave.transform.position;
                yield return null;
            }
            thumbs.ReleaseAttack();
            waveBroke = broke;
            FlowLog.Write(kTold + (broke || WaveRewardPopup.Shown != null ? "" : "failed: ") + "the WaveSword swung at the wall " + (wall - hero.transform.position).magnitude.ToString("0", System.Globalization.CultureInfo.InvariantCulture)
                          + " m off: " + (sword.LastStrikeTime >= from ? "its strike at " + sword.LastStrikeTime.ToString("0.00", System.Globalization.CultureInfo.InvariantCulture) + " s, " : "no strike, ")
                          + (broke ? "its wave broke there, last seen " + StickWalk.Flat(last - wall).magnitude.ToString("0.0", System.Globalization.CultureInfo.InvariantCulture) + " m before the wall" : !ReferenceEquals(wave, null) ? "its wave did not reach the wall" : "no wave left the blade"));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        // The view turned onto the point by the look finger, then the attack zone held until the
        // weapon fires, up to kPulls times until the pool's effect comes out at a shot.
        IEnumerator PullAt(Weapon weapon, Vector3 point, int pool, bool[] marked)
        {
            StickWalk thumbs = GetComponent<StickWalk>();
            marked[0] = false;
            for (int pull = 0; pull < kPulls && !marked[0] && WaveRewardPopup.Shown == null; ++pull)
            {
                for (float until = Time.time + kLookUpSeconds; Time.time < until && !Fighter.AimAt(thumbs, point); )
                    yield return null;
                thumbs.Stop();
                float from = Time.time;
                thumbs.HoldAttack();
                for (int i = 0; i < kWaitFrames && weapon.LastFireTime < from; ++i)
                    yield return null;
                thumbs.ReleaseAttack();
                marked[0] = weapon.LastFireTime >= from && LatestSpawn(pool) >= from;
                yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            }
        }

        // The nearest point of the level's walls around the eye, in a level circle of rays.
        static bool NearestWall(Vector3 eye, out Vector3 point)
        {
            point = eye;
            float best = float.MaxValue;
            for (int i = 0; i < kWallRays; ++i)
            {
                float a = i * 360f / kWallRays * Mathf.Deg2Rad;
                RaycastHit hit;
                if (Physics.Raycast(new Ray(eye, new Vector3(Mathf.Sin(a), 0f, Mathf.Cos(a))), out hit, kWallReach, 1 << LayerNumbers.obstacleLayer)
                    && hit.distance < best)
                {
                    best = hit.distance;
                    point = hit.point;
                }
            }
            return best < float.MaxValue;
        }

        static float LatestSpawn(int pool)
        {
            LevelContext context = GameApp.Instance.levelContext;
            ObjectPool p = context == null || context.effectPools == null || pool >= context.effectPools.Length ? null : context.effectPools[pool];
            float latest = float.MinValue;
            if (p != null && p.spawnTimes != null)
                for (int i = 0; i < p.spawnTimes.Count; ++i)
                    if (p.objects[i] != null && p.objects[i].activeSelf)
                        latest = Mathf.Max(latest, p.spawnTimes[i]);
            return latest;
        }

        // The last wave down, the battle's reward pop-up waits for its OK; the round goes on where
        // its exit leads, with the hero there in hero[0] (null when there is none).
        IEnumerator PastThePopup(LocalHero[] hero)
        {
            if (WaveRewardPopup.Shown == null)
                yield break;
            FlowLog.Write(kTold + "the waves are won; the reward pop-up's OK");
            yield return StartCoroutine(EquipDemoStep.TapCanvas(kPopupOk));
            for (int i = 0; i < kWaitFrames && (WaveRewardPopup.Shown != null || !WorldSceneController.IsReady); ++i)
                yield return null;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            // The exit leads to the hub, whose walk takes her on through its portal: the round goes
            // on in the level past it, with foes and the hero of that level.
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null && context.levelKind == kHubKind)
            {
                for (int i = 0; i < kHubFrames && (!WorldSceneController.IsReady || GameApp.Instance.levelContext == null ||
                                                   GameApp.Instance.levelContext.levelKind == kHubKind); ++i)
                    yield return null;
                yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
                context = GameApp.Instance.levelContext;
                FlowLog.Write(kTold + "past the hub, in a level of kind " + (context == null ? -1 : context.levelKind));
            }
            hero[0] = GameApp.Instance.GetWorldState().LocalPlayer;
            if (hero[0] == null || hero[0].gameObject == null)
            {
                FlowLog.Write(kTold + "failed: no hero past the reward pop-up");
                hero[0] = null;
            }
        }

        // The weapon fired at the nearest foe until its first shot and kFireSeconds more have passed,
        // or at most kMaxFightSeconds; with no foe for kNoFoeSeconds, the attack zone held where she
        // faces for the rest. The result: whether it fired.
        IEnumerator Fire(Weapon weapon, System.Action<bool> result)
        {
            StickWalk thumbs = GetComponent<StickWalk>();
            float from = Time.time, firstShot = -1f;
            lastFoe = null;
            fighting = true;
            // The points only fall by a shot's cost; a pickup's rise in between is not spending.
            PlayerData data = GameApp.Instance.playerData;
            int points = data.points;
            MaterialFlash flash = FlashOf(weapon);
            bool lit = false;
            // The crossbow's first bolt to burst, and the radius its launch gave it.
            var crossbow = weapon as Crossbow;
            ProjectileScript bolt = null;
            float given = 0f;
            // The reward pop-up stops the game's clock: the turn ends with it.
            while (WaveRewardPopup.Shown == null && Time.time - from < kMaxFightSeconds && (firstShot < 0f || Time.time - firstShot < kFireSeconds))
            {
                if (firstShot < 0f && weapon.LastFireTime >= from)
                {
                    firstShot = Time.time;
                    if (fighter.Foe != null)
                        yield return StartCoroutine(AtTheFoe(weapon));
                }
                if (fighting && lastFoe == null && Time.time - from > kNoFoeSeconds)
                {
                    fighting = false;
                    fighter.Stop();
                    thumbs.HoldAttack();
                }
                yield return null;
                if (data.points < points)
                    energySpent += points - data.points;
                points = data.points;
                if (flash != null && flash.Playing && !lit)
                    ++flashes;
                lit = flash != null && flash.Playing;
                if (crossbow != null && !boltTold)
                {
                    ProjectileScript last = crossbow.LastProjectile;
                    if (bolt == null && last != null && !last.Exploded)
                    {
                        bolt = last;
                        given = last.ExplosionRadius;
                    }
                    // Destroyed at its burst, the bolt keeps its fields.
                    if (!ReferenceEquals(bolt, null) && bolt.Exploded)
                    {
                        boltTold = true;
                        FlowLog.Write(kTold + "the Crossbow's bolt burst over " + bolt.ExplosionRadius.ToString("0.#") + " m, its width held to 5-10 m (its launch gave " +
                                      given.ToString("0.#") + " m)");
                    }
                    else if (!ReferenceEquals(bolt, null) && bolt == null)
                        bolt = null;
                }
            }
            fighting = false;
            fighter.Stop();
            result(weapon.LastFireTime >= from);
        }

        // With a foe under the crosshair: a gun's aiming stance taken and left by the HUD, its aim
        // assist told; once in the round, the worn grenade thrown by the HUD's control.
        IEnumerator AtTheFoe(Weapon weapon)
        {
            LocalHero hero = GameApp.Instance.GetWorldState().LocalPlayer;
            if (hero == null)
                yield break;
            if (System.Array.IndexOf(kSwords, weapon.WeaponType) < 0)
            {
                yield return StartCoroutine(EquipDemoStep.TapHud(kStanceControl));
                for (int i = 0; i < kStanceFrames; ++i)
                    yield return null;
                AimMode stance = AimAssist.StanceMode;
                FlowLog.Write(kTold + "the aiming stance " + (hero.viewMode ? "taken" : "not taken") + " with the " + weapon.GetType().Name +
                              (hero.viewMode && stance != null && stance.target != null ? ", its aim assist on a foe" : ""));
                if (hero.viewMode)
                    yield return StartCoroutine(EquipDemoStep.TapHud(kStanceControl));
            }
            yield return StartCoroutine(Throw(hero));
        }

        // The worn grenade thrown by the HUD's control, once.
        IEnumerator Throw(LocalHero hero)
        {
            if (grenadeThrown || hero.specialWeapon == null)
                yield break;
            grenadeThrown = true;
            int stock = hero.data.record.stock[kGrenadeStock];
            yield return StartCoroutine(EquipDemoStep.TapHud(kGrenadeControl));
            for (int i = 0; i < kThrowFrames; ++i)
                yield return null;
            grenadeLeft |= hero.data.record.stock[kGrenadeStock] < stock;
            FlowLog.Write(kTold + "the HUD's grenade: " + hero.data.record.stock[kGrenadeStock] + " of " + stock + " left");
        }

        // No fight of the round met a foe under the crosshair, or none came after the throw: the
        // grenade is thrown now and the shop's stock page fills it again.
        IEnumerator GrenadeRefilled(LocalHero hero)
        {
            WorldState world = GameApp.Instance.GetWorldState();
            if (world != null && world.LocalPlayer != null)
                hero = world.LocalPlayer;
            if (refilled || hero == null || hero.specialWeapon == null || WaveRewardPopup.Shown != null)
                yield break;
            // A throw tapped while the hand still reloads or swaps is not made: tapped again.
            for (int tap = 0; tap < kThrowTaps && KindStock.RefillPrice() <= 0; ++tap)
            {
                grenadeThrown = false;
                yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
                yield return StartCoroutine(Throw(hero));
            }
            if (KindStock.RefillPrice() <= 0)
            {
                // The HUD takes no throw once the round's foes are gone on some runs: nothing to show.
                FlowLog.Write(kTold + "the grenades full past the round's end, nothing to refill");
                yield break;
            }
            bool[] open = new bool[1];
            yield return StartCoroutine(ArmouryTaps.OpenShop(this, kTold, open));
            if (!open[0])
                yield break;
            yield return StartCoroutine(RefillTheGrenade(hero));
            yield return StartCoroutine(ArmouryTaps.CloseShop(this));
        }

        // The armoury's magazine chip: the shop by the HUD, its armoury page (the weapon the hand
        // gave up sold first, as before a weapon's purchase), the chip's cell and Buy (a question
        // the Buy asks answered yes), the shop closed; then the bag by the HUD and
        // the chip dragged from its backpack slot onto a free chip place, the first when none is.
        IEnumerator WearMagazineChip(LocalHero hero, Weapon weapon)
        {
            int[] page = new int[1];
            yield return StartCoroutine(AtTheArmoury(hero, page));
            if (page[0] == ArmouryTaps.Failed)
                yield break;
            const short kMagazine = GameLiterals.ItemScreens.ArmouryMagazineChip;
            ItemShopCell cell = ArmouryTaps.ChipCell(kMagazine);
            Vector2 at;
            if (!ArmouryTaps.Centre(cell == null ? null : cell.gameObject, out at))
            {
                FlowLog.Write(kTold + "failed: the armoury shows no magazine chip");
                yield return StartCoroutine(ArmouryTaps.CloseShop(this));
                yield break;
            }
            ItemBag bag = hero.data.itemBag;
            string name = cell.entry.data.GetDisplayName();
            int gold = hero.data.record.GetGold();
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            yield return StartCoroutine(EquipDemoStep.TapCanvas(EquipDemoStep.kBuy));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            MessageBoxPanel box = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            GameObject yes = box == null || !box.gameObject.activeInHierarchy ? null : DefeatDemoStep.ButtonOf(box, 0);
            if (ArmouryTaps.Centre(yes, out at))
            {
                FlowLog.Write(kTold + "the Buy asks \"" + (box.Label != null ? box.Label.text : "") + "\"; its first button tapped");
                yield return StartCoroutine(BotGestures.Tap(at));
                yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            }
            int slot = -1;
            for (int i = 0; i < bag.slots.Count && slot < 0; ++i)
                if (bag.slots[i] != null && ArmouryTaps.IsChipOf(bag.slots[i].data, kMagazine))
                    slot = i;
            yield return StartCoroutine(ArmouryTaps.CloseShop(this));
            if (slot < 0)
            {
                FlowLog.Write(kTold + "failed: the " + name + " not bought with " + gold + " gold");
                yield break;
            }
            FlowLog.Write(kTold + "the magazine chip, the " + name + ", bought for " + (gold - hero.data.record.GetGold()) + " gold, in backpack slot " + slot);
            int place = kFirstChipPlace;
            for (int p = kLastChipPlace; p >= kFirstChipPlace; --p)
                if (bag.IsPlaceOpen(p) && !bag.occupied[p])
                    place = p;
            int size = weapon.ClipSize;
            yield return StartCoroutine(ArmouryTaps.OntoPlace(this, hero, slot, place, kTold));
            magazineChipWorn = bag.occupied[place] && ArmouryTaps.IsChipOf(bag.places[place].data, kMagazine);
            if (magazineChipWorn)
                FlowLog.Write(kTold + "the magazine chip worn on chip place " + place + ": the " + weapon.GetType().Name + "'s magazine from " + size + " to " +
                              weapon.ClipSize + ", " + weapon.Clip + " in it");
            else
                FlowLog.Write(kTold + "failed: the magazine chip not worn on chip place " + place);
        }

        // The reload's clip played out: the reserve fills the magazine's room.
        IEnumerator ReloadEnds(LocalHero hero, Weapon weapon)
        {
            for (int i = 0; i < kReloadFrames && hero.state == Player.ReloadState; ++i)
                yield return null;
            bool full = hero.state != Player.ReloadState && weapon.Clip == weapon.ClipSize;
            launcherReloaded |= full;
            FlowLog.Write(kTold + "the RocketLauncher's reload " + (full ? "done" : "not done") + ": clip " + weapon.Clip + " of " + weapon.ClipSize + ", reserve " +
                          hero.data.record.stock[weapon.WeaponType - 1]);
        }

        // The armoury weapon the hand gave up sold from the shop's backpack page: its cell
        // selected, then Sell.
        IEnumerator SellPrevious(LocalHero hero)
        {
            if (unwanted == null || EquipDemoStep.SlotHolding(hero.data.itemBag, unwanted) < 0)
                yield break;
            Vector2 tab, at, sell;
            if (!ArmouryTaps.Centre(ArmouryTaps.Tab(kBackpackPage), out tab))
            {
                FlowLog.Write(kTold + "failed: the shop has no backpack tab");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(tab));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            ItemShopCell cell = ArmouryTaps.CellHolding(ItemShopCell.kBackpack, unwanted);
            SellButton button = ItemShopScreen.Instance == null ? null : ItemShopScreen.Instance.GetComponentInChildren<SellButton>();
            if (!ArmouryTaps.Centre(cell == null ? null : cell.gameObject, out at) || !ArmouryTaps.Centre(button == null ? null : button.gameObject, out sell))
            {
                FlowLog.Write(kTold + "failed: " + unwanted + " or the Sell button is not on the shop's backpack page");
                yield break;
            }
            int gold = hero.data.record.GetGold(), held = Count(hero.data.itemBag, unwanted);
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            yield return StartCoroutine(BotGestures.Tap(sell));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            // The bag may hold another of the same code (an earlier leg's crossbow).
            bool sold = Count(hero.data.itemBag, unwanted) < held;
            FlowLog.Write(kTold + unwanted + (sold ? " sold for " + (hero.data.record.GetGold() - gold) + " gold" : " not sold"));
        }

        // Once the grenade is thrown, the next visit's stock page (by its tab) fills it again with
        // the Refill all; the Main tab goes back to the page the armoury tab stands on.
        IEnumerator RefillTheGrenade(LocalHero hero)
        {
            ItemShopScreen shop = ItemShopScreen.Instance;
            if (!grenadeThrown || refilled || shop == null || KindStock.RefillPrice() <= 0)
                yield break;
            refilled = true;
            Vector2 at;
            if (!ArmouryTaps.Centre(shop.shopTab, out at))
            {
                FlowLog.Write(kTold + "failed: the shop has no stock tab");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(at));
            for (int i = 0; i < kWaitFrames && shop != null && shop.state != ItemShopScreen.kShopPage; ++i)
                yield return null;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            RefillAllButton refill = shop == null ? null : shop.shopPage.GetComponentInChildren<RefillAllButton>();
            int price = KindStock.RefillPrice(), gold = hero.data.record.GetGold(), grenades = hero.data.record.stock[kGrenadeStock];
            if (!ArmouryTaps.Centre(refill == null ? null : refill.gameObject, out at))
            {
                FlowLog.Write(kTold + "failed: the stock page's Refill all is not on the screen");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
            FlowLog.Write(kTold + "the Refill all for " + price + " gold: " + (gold - hero.data.record.GetGold()) + " paid, grenades "
                          + grenades + " to " + hero.data.record.stock[kGrenadeStock] + ", " + KindStock.RefillPrice() + " more to fill");
            if (shop == null || !ArmouryTaps.Centre(shop.mainTab, out at))
            {
                FlowLog.Write(kTold + "failed: the shop's Main tab is not on the screen");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(at));
            for (int i = 0; i < kWaitFrames && shop != null && shop.state != ItemShopScreen.kMainPage; ++i)
                yield return null;
            yield return StartCoroutine(EquipDemoStep.Settle(kSettleFrames));
        }

        // The shop by the HUD, its armoury page, the page's first weapon selected and bought, the
        // shop closed; the weapon's code in bought[0], null when none was bought.
        IEnumerator Buy(LocalHero hero, string[] bought)
        {
            int[] page = new int[1];
            yield return StartCoroutine(AtTheArmoury(hero, page));
            if (page[0] == ArmouryTaps.Failed)
                yield break;
            if (page[0] == ArmouryTaps.Turned && held == null)
            {
                Application.CaptureScreenshot(ShopShot);
                FlowLog.Write(kTold + "the shop's armoury page (" + ShopShot + ")");
            }
            // The scatter gun out of the page's order, as a later wave's foes come: in its own place,
            // near the page's end, the last wave is mostly down, and in a turn between waves none is
            // up; its pellets found no foe on some runs.
            ItemShopCell cell = null;
            if (!scatterBought && WaveComing())
            {
                cell = ArmouryTaps.CellHolding(ItemBag.kArmourySection, GameLiterals.Weapons.ScatterCodes[0]);
                if (cell != null)
                    FlowLog.Write(kTold + "wave " + BattleWaveManager.Instance.waveNumber + " is up: the ScatterGun bought out of the page's order");
            }
            if (cell == null)
                cell = ArmouryTaps.CellHolding(ItemBag.kArmourySection, null);
            yield return StartCoroutine(ArmouryTaps.BuyAndClose(this, hero, cell, kTold, bought));
            scatterBought |= bought[0] == GameLiterals.Weapons.ScatterCodes[0];
        }

        // The shop by the HUD, the weapon the hand gave up sold (room in the backpack), the thrown
        // grenade refilled, then the armoury's page; page[0] as ArmouryTaps.ToArmoury tells, Failed
        // when the shop did not open or closed.
        IEnumerator AtTheArmoury(LocalHero hero, int[] page)
        {
            page[0] = ArmouryTaps.Failed;
            bool[] open = new bool[1];
            yield return StartCoroutine(ArmouryTaps.OpenShop(this, kTold, open));
            if (!open[0])
                yield break;
            yield return StartCoroutine(SellPrevious(hero));
            yield return StartCoroutine(RefillTheGrenade(hero));
            if (ItemShopScreen.Instance == null)
                yield break;
            yield return StartCoroutine(ArmouryTaps.ToArmoury(this, kTold, page));
        }

        // The bag by the HUD, the backpack slot dragged onto place 0, Back; then the swap's frames.
        IEnumerator IntoHand(LocalHero hero, int slot)
        {
            return ArmouryTaps.IntoHand(this, hero, slot, kTold);
        }

        static int Count(ItemBag bag, string model)
        {
            int count = 0;
            foreach (SlotEntry e in bag.slots)
                if (e != null && e.data != null && e.data.modelName == model)
                    ++count;
            return count;
        }
    }
}
