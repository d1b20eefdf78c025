using TarneEngine;

namespace TarneGame
{
    // Death: the rewards and kill hooks, the body that falls, lands on the slope, drops its loot and
    // leaves a decal, then fades and is despawned.
    public partial class Enemy
    {
        // The factors are single-precision constants, applied in double precision, and every step
        // truncates: 100 x 1.15f gives 114.
        const string kRewardMessage = "RollReward";
        const float kKillerBonus = 1.1f;
        const float kMatchFactor = 0.1f;
        static readonly float[] s_PartyBonus = { 1f, 1f, 1.05f, 1.15f, 1.4f };

        // The kind's bonus state as the killing hit came: the kill is reported after the death has
        // set the dead state, which no kind counts as its bonus state.
        public bool diedInBonusState;

        public virtual void Die()
        {
            if (!IsInPlay())
                return;
            diedInBonusState = IsInBonusState();
            BattleWaveManager.NotifyEnemyDied(this);
            ExitState();
            SetState(DeadState);
            PlayDeathSound();
            GetGroundNormal();
            if (attachObjects != null)
                foreach (GameObject go in attachObjects)
                    if (go != null)
                        go.layer = LayerNumbers.defaultLayer;
            if (gameObject != null)
                gameObject.layer = LayerNumbers.layer15;
            if (attachmentObject != null)
            {
                Object.Destroy(attachmentObject);
                attachmentObject = null;
            }
            SpawnDeathEffect();
            // A reward pickup dropper on the enemy's object rolls on this message.
            if (gameObject != null)
                gameObject.SendMessage(kRewardMessage, SendMessageOptions.DontRequireReceiver);
            bool killedLocally = !App.netSession.IsOnline() || worldState != null && worldState.IsLocalPlayerId(killerId);
            AwardKill(killedLocally);
            if (killedLocally)
                RunKillHooks();
            StopNavAgent();
        }

        const int kHastedKillAchievement = 30;

        // Only the killer's own game counts the kill: the hero's kill skills (a second event for a
        // last hit that counted), its quests, and the kill while hasted.
        public virtual void RunKillHooks()
        {
            LocalHero hero = LocalHero;
            if (hero != null && hero.skillSet != null)
            {
                hero.skillSet.FireKind5(hero);
                if (lastHitFlag)
                    hero.skillSet.FireKind6(hero);
            }
            PlayerData data = App.playerData;
            if (data != null && data.questLog != null)
                data.questLog.OnCountEvent(kindCode);
            if (hero != null && hero.hasteActive)
                AchievementManager.Instance.AddProgress(AchievementProgress.Create(kHastedKillAchievement, 3).SetAmount(1, 0));
        }

        public virtual void AwardKill(bool killedLocally)
        {
            if (killedLocally && localPlayer != null)
                ++localPlayer.counterA;
            NetSessionState session = App.netSession;
            int e = ExperienceFor(expReward, killedLocally, session.IsOnline() && session.IsCoopMode(), session.IsMatchActive(),
                                  worldState != null ? worldState.players.Count + 1 : 1);
            // An online session's rates (101) scale both.
            LevelContext context = levelContext ?? App.levelContext;
            int gold = killedLocally ? goldReward : 0;
            if (context != null)
            {
                e = LevelContext.AtRate(e, context.experienceRate);
                gold = LevelContext.AtRate(gold, context.goldRate);
            }
            if (localPlayer != null && localPlayer.data != null)
            {
                localPlayer.AddExperience(e);
                // The kill's gold of the set-up (5 a level) goes to the killer beside the drops,
                // whose coins scatter around that amount: a kill without drops still pays.
                if (killedLocally)
                    localPlayer.data.AddGold(gold);
            }
            if (isActive)
                PrefabBatchLoader.Instance.ShowValue(GetHudAnchor(), e);
            FlowLog.Write("enemy " + unitName + " died: +" + e + " exp, +" + gold + " gold");
        }

        public static int ExperienceFor(int e, bool killedLocally, bool coop, bool match, int players)
        {
            if (coop && killedLocally)
                e = (int)(e * (double)kKillerBonus);
            if (match)
                e = (int)(e * (double)kMatchFactor);
            if (coop && players >= 2 && players < s_PartyBonus.Length)
                e = (int)(e * (double)s_PartyBonus[players]);
            return e;
        }

        // The gold of a reward pickup (kinds 0 and 1): the spawn flag the higher range, each stage
        // of the level 7.5 % more.
        public virtual float GetGoldDropAmount(int dropKind)
        {
            int min, max;
            PickupValues.RewardRange(dropKind, variantFlag != 0, out min, out max);
            int a = max == 0 ? 0 : Random.Range(min, max);
            LevelContext context = levelContext ?? App.levelContext;
            return a * Mathf.Pow(1.075f, context != null ? context.stageCount : 0);
        }

        public virtual void ExitDead() { }

        // Falls at 10 units a second until it reaches the ground, lands on the slope and rolls its
        // drops; 3 s after landing and once the death clip has played it is removed.
        public virtual void UpdateDead()
        {
            PlayHeld(EnemyLiterals.DeathClip);
            if (transform == null)
                return;
            if (corpseLanded)
            {
                if (corpseTimer.IsReady() && HasPlayed(EnemyLiterals.DeathClip))
                {
                    ExitDead();
                    EnterRemoved();
                }
                return;
            }
            Vector3 p = transform.position;
            if (p.y > groundHeight)
            {
                transform.position = new Vector3(p.x, Mathf.Max(groundHeight, p.y - 10f * Time.deltaTime), p.z);
                return;
            }
            transform.position = new Vector3(p.x, groundHeight, p.z);
            corpseLanded = true;
            corpseTimer.Start(3f, false);
            Vector3 n = GetGroundNormal();
            transform.rotation = Quaternion.FromToRotation(transform.up, n) * transform.rotation;
            DropGenerator drops = App.DropGenerator;
            if (drops != null)
                drops.GenerateDrops(this);
            SpawnBloodDecal(n);
        }

        // The death fall of the kinds that burn where they land: 10 units a second down to the
        // ground, then lift above it on the slope, and the drops. Whether it has landed.
        protected bool FallToGround(float lift)
        {
            if (corpseLanded)
                return true;
            Vector3 at = transform.position;
            if (at.y > groundHeight)
            {
                transform.position = at + new Vector3(0f, -10f * Time.deltaTime, 0f);
                return false;
            }
            transform.position = new Vector3(at.x, groundHeight + lift, at.z);
            corpseLanded = true;
            Vector3 n = GetGroundNormal();
            transform.rotation = Quaternion.FromToRotation(transform.up, n) * transform.rotation;
            DropGenerator drops = App.DropGenerator;
            if (drops != null)
                drops.GenerateDrops(this);
            return true;
        }

        public virtual void EnterRemoved()
        {
            SetState(RemovedState);
            removeTimer.Start(3f, false);
            ApplyFadeMaterials();
        }

        public virtual void UpdateRemoved()
        {
            FadeOut(Time.deltaTime);
            if (removeTimer.IsReady())
                FinishRemoval();
        }

        // Out of the world: the model goes and the level's unit table forgets the enemy.
        public virtual void FinishRemoval()
        {
            Despawn();
            if (levelContext != null)
                levelContext.UnregisterEnemy(unitName);
            if (group != null)
                group.activeEnemies.Remove(this);
        }

        public virtual void ApplyFadeMaterials()
        {
            Shader fade = Shader.Find(EnemyLiterals.FadeShader);
            foreach (Renderer r in fadeRenderers.Values)
            {
                if (r == null)
                    continue;
                foreach (Material m in r.materials)
                {
                    Texture kept = m.mainTexture;
                    if (fade != null)
                        m.shader = fade;
                    m.SetColor(EnemyLiterals.FadeColourProperty, new Color(0.5f, 0.5f, 0.5f, 1f));
                    m.SetTexture(EnemyLiterals.FadeTextureProperty, kept);
                }
            }
        }

        // Half the alpha a second: a body fades out in 2 s and is despawned after 3 s.
        public virtual void FadeOut(float dt)
        {
            foreach (Renderer r in fadeRenderers.Values)
            {
                if (r == null)
                    continue;
                foreach (Material m in r.materials)
                {
                    Color c = m.GetColor(EnemyLiterals.FadeColourProperty);
                    c.a -= 0.5f * dt;
                    if (c.a > 0f)
                        m.SetColor(EnemyLiterals.FadeColourProperty, c);
                }
            }
        }

        public virtual void PlayDeathSound()
        {
            PlaySound4(Random.Range(0, 100) < 50 ? EnemyLiterals.DeathSoundA : EnemyLiterals.DeathSoundB);
        }

        bool EffectsOn { get { return App.profile != null && App.profile.switch4; } }

        public virtual void SpawnDeathEffect()
        {
            if (!EffectsOn || transform == null)
                return;
            var prefab = Resources.Load(EnemyLiterals.DeathEffect) as GameObject;
            if (prefab != null)
                Object.Instantiate(prefab, transform.position + Vector3.up * 1.2f, Quaternion.identity);
        }

        public virtual void SpawnBloodDecal(Vector3 normal)
        {
            if (!EffectsOn || transform == null)
                return;
            int index = Random.Range(0, 100) % 3 + 1;
            var prefab = Resources.Load(EnemyLiterals.DecalPrefix + index) as GameObject;
            if (prefab == null)
                return;
            Vector3 p = transform.position;
            var decal = (GameObject)Object.Instantiate(prefab, new Vector3(p.x, groundHeight + 0.1f, p.z), Quaternion.Euler(270f, 0f, 0f));
            decal.transform.localScale = decal.transform.localScale * 0.3f;
            EffectFade fade = decal.GetComponent<EffectFade>();
            if (fade != null)
                fade.Begin(0.1f, 0.3f, true);
            decal.transform.rotation = Quaternion.FromToRotation(Vector3.up, normal) * decal.transform.rotation;
        }

        // One progress request per line of the kill table; the counters are 1 and 0 in mode 3.
        public virtual void ReportKillAchievements(int attackKind, int damageType, int element)
        {
            AchievementManager a = AchievementManager.Instance;
            if (damageType == 0)
            {
                if (attackKind == 6)
                    a.AddProgress(AchievementProgress.Create(23, 3).SetAmount(1, 0));
                if (diedInBonusState && attackKind != 8 && attackKind != 9)
                    a.AddProgress(AchievementProgress.Create(5, 3).SetAmount(1, 0));
                a.AddProgress(AchievementProgress.Create(25, 3).SetAmount(1, 0));
                a.AddProgress(AchievementProgress.Create(28, 3).SetAmount(1, 0));
                if (attackKind == 9)
                {
                    a.AddProgress(AchievementProgress.Create(37, 3).SetAmount(1, 0));
                    a.AddProgress(AchievementProgress.Create(12, 3).SetAmount(1, 0));
                }
                else
                    a.AddProgress(AchievementProgress.Create(13, 3).SetAmount(1, 0));
            }
            if (damageType == 1)
                a.AddProgress(AchievementProgress.Create(27, 3).SetAmount(1, 0));
            if (damageType == 4 && element == 4)
            {
                a.AddProgress(AchievementProgress.Create(29, 0));
                a.AddProgress(AchievementProgress.Create(29, 3).SetAmount(1, 0));
            }
            else
                a.AddProgress(AchievementProgress.Create(29, 1));
            a.AddProgress(AchievementProgress.Create(38, 0));
            a.AddProgress(AchievementProgress.Create(38, 3).SetAmount(1, 0));
        }

        // Climbs from the component's object while a parent exists, stopping below the first
        // parent with the root tag.
        public static GameObject FindRootObject(GameObject part)
        {
            if (part == null)
                return null;
            Transform t = part.transform;
            while (t.parent != null && t.parent.gameObject.tag != EnemyLiterals.RootTag)
                t = t.parent;
            return t.gameObject;
        }
    }
}
