using TarneEngine;

namespace TarneGame
{
    // Another player of the online session, driven by the server's messages instead of input: its
    // poses come through the motion follower, and it acts only while it is in the local player's
    // area and level.
    public class RemotePlayer : Player
    {
        public NetworkMotionFollower motionFollower;
        public float downTime;

        public RemotePlayer()
        {
            motionFollower = new NetworkMotionFollower(this);
            data = new PlayerData();
            controller = new PlayerInputController();
        }

        public NetworkMotionFollower MotionFollower { get { return motionFollower; } }

        public bool IsInLocalScene()
        {
            GameApp app = GameApp.Instance;
            PlayerData local = app.playerData;
            WorldState world = app.GetWorldState();
            return local != null && world != null && teamA == local.currentArea && teamB == world.LevelId;
        }

        bool IsActiveHere()
        {
            return IsInLocalScene() && gameObject != null && gameObject.activeSelf;
        }

        public override void Update(float dt)
        {
            if (!IsActiveHere())
                return;
            base.Update(dt);
            // Its firing control holds the attack its device holds: its shots show here (no damage).
            controller.command.attackHeld = MotionLocked;
            if (state != null)
                state.Execute(this, dt);
            if (actionGuard != null)
                actionGuard.Execute(this, dt);
            motionFollower.Update();
            aimAngle = Mathf.LerpAngle(aimAngle, aimAngleB, dt * 10f);
        }

        public override void CreateModel()
        {
            base.CreateModel();
            if (gameObject != null)
                gameObject.name = playerId.ToString();
            // Another player's body: in versus play on its own layer, where the weapons and the
            // summons find an opponent; otherwise on the unit layer, which the HUD's aim and the
            // enemies' senses look for (the rig puts it on the local hero's, whose hits are his own).
            if (bodyCollider != null)
                bodyCollider.gameObject.layer = GameApp.Instance.netSession.IsVersusMode() ? LayerNumbers.remotePlayerLayer : LayerNumbers.unitLayer;
            ShowNameTag();
        }

        // The name over the figure, turned to the camera; a rebuilt figure gets a new one.
        void ShowNameTag()
        {
            if (gameObject == null)
                return;
            var prefab = Resources.Load(GameLiterals.Hero.NameTagPrefab) as GameObject;
            var tag = prefab == null ? null : Object.Instantiate(prefab) as GameObject;
            if (tag == null)
            {
                Debug.LogError("remote player " + playerId + ": no name tag " + GameLiterals.Hero.NameTagPrefab);
                return;
            }
            tag.name = GameLiterals.Hero.NameTagName;
            tag.transform.parent = transform;
            tag.transform.localPosition = Vector3.up * GameLiterals.Hero.NameTagHeight;
            var label = tag.GetComponent<CameraFacingLabel>();
            if (label != null)
                label.SetText(displayName, playerSlot);
        }

        public void SetLocationAndRegister(byte area, byte level)
        {
            teamA = area;
            teamB = level;
            UserStateHUD.Instance.AddVersusUser(this);
        }

        // The sample counts as running unless the figure's motion stands still; it goes to the
        // front of the follower's samples with the figure's own transform.
        public void QueueMove(Vector3 position, float yaw, int stamp, int mode)
        {
            bool moving = controller != null && controller.command.moveInput != Vector3.zero;
            motionFollower.Transform = transform;
            motionFollower.mode = mode;
            motionFollower.Push(new PoseSample(position, yaw, stamp, moving));
        }

        // The figure as the server describes it: appearance, job, body type, level and tier.
        public void SetAppearance(byte[] appearance, byte job, byte bodyType, short level, byte tier)
        {
            CharacterRecord record = data.record;
            record.job = job;
            record.bodyType = bodyType;
            record.level = level;
            if (appearance != null)
                System.Array.Copy(appearance, record.appearance, System.Math.Min(appearance.Length, record.appearance.Length));
            Debug.Log("remote player " + playerId + ": level " + level);
            data.GiveStartingItems();
            record.tier = tier;
        }

        // The appearance message copied new bytes into the record: the figure's accessories follow.
        public override void RefreshAccessories()
        {
            CharacterModelBuilder.Instance.ApplyAccessories(gameObject, data.record);
            var told = new System.Text.StringBuilder("remote player " + playerId + ": accessories of appearance");
            foreach (byte look in data.record.appearance)
                told.Append(' ').Append(look);
            FlowLog.Write(told.ToString());
        }

        // The weapons the player carries and the one in hand; false when it carries none. A player
        // elsewhere keeps an empty loadout.
        public bool SetLoadout(WeaponInfo[] entries, byte current)
        {
            ClearAnimations();
            if (!IsInLocalScene())
                return true;
            foreach (WeaponInfo entry in entries)
            {
                Weapon weapon = null;
                if (entry.WeaponId != 0)
                {
                    weapon = WeaponFactory.Instance.Create(entry.WeaponId);
                    weapon.Grade = entry.Level;
                }
                items.Add(weapon);
            }
            if (gameObject != null)
                CharacterModelBuilder.Instance.LoadAnimationSet(gameObject, this);
            int first = -1;
            for (int i = 0; i < items.Count; ++i)
            {
                if (items[i] == null)
                    continue;
                if (gameObject != null)
                    items[i].Attach(this);
                if (first < 0)
                    first = i;
            }
            if (first < 0)
                return false;
            SelectWeapon(current < items.Count && items[current] != null ? current : first);
            return true;
        }

        // The copy of a unit this player summoned: only group 0 is one, and only a known type.
        public SummonAlly SpawnControlledUnit(SummonRecord record, byte group)
        {
            if (group != 0 || record == null)
                return null;
            SummonAlly summon = SummonSkill.Create(record.unitType);
            if (summon == null)
                return null;
            summon.SummonIndex = record.slot;
            summon.Level = record.level;
            summon.IsLocal = false;
            // The maxima follow the level; the kind's start fills health and pool to them, and
            // only then do the owner's parameters scale them (before the start they would be
            // scaled twice). The reported health and pool stand within the scaled maxima.
            summon.maxHealth = record.level * 100;
            summon.MaxShield = record.level * 100;
            summon.valueRegen = 10;
            summon.SetOwner(this);
            summon.SpawnPosition = record.position;
            summon.SpawnRotation = Quaternion.Euler(record.angles);
            summon.Spawn();
            summon.ApplySpawnParams(record.stats);
            summon.Health = Mathf.Min(Mathf.Max(record.valueA, 0), summon.maxHealth);
            summon.ValuePool = Mathf.Min(Mathf.Max(record.valueB, 0), summon.MaxShield);
            FlowLog.Write(summon.Who + ": remote copy of kind " + summon.summonKind + " at " + SummonedUnit.Place(record.position) + ", health "
                          + summon.Health + "/" + summon.maxHealth + ", shield " + summon.ValuePool + "/" + summon.MaxShield);
            return summon;
        }

        // The local hero's area heal reached this player: the server, which keeps its health, is
        // told the amount in whole points.
        public void ReportHeal(float amount)
        {
            if (!Online)
                return;
            short value = ToShort(amount);
            Send(new UnitValueRequest(playerId, value));
            FlowLog.Write("remote player " + playerId + ": the hero's heal of " + value + " reported to the server");
        }

        public void ClearAnimations()
        {
            ClearLoadout();
            Animation clips = animationObject == null ? null : animationObject.GetComponent<Animation>();
            if (clips == null || clips.clip == null)
                return;
            var names = new System.Collections.Generic.List<string>();
            foreach (AnimationState clip in clips)
                if (clip.name != clips.clip.name)
                    names.Add(clip.name);
            foreach (string name in names)
                clips.RemoveClip(name);
        }

        public override void GoDown()
        {
            if (!IsInLocalScene())
                return;
            ChangeState(ProtectedState);
            PlayAnimationLooped(GetWeaponClipPrefix() + AnimationNames.knockDown, WrapMode.Loop);
            downTime = Time.time;
            // The protected state ends by the knock-out time: without it the figure would leave
            // the state, and its down clip, in the frame it went down.
            knockOutTime = downTime;
        }

        public bool IsDownTimeOver()
        {
            return Time.time - downTime > DownSeconds;
        }

        public void ShowMarker()
        {
            PlayAnimationLooped(GameLiterals.Hero.MarkerClip, WrapMode.ClampForever);
            if (aimRoot != null)
                aimRoot.gameObject.SetActive(false);
            if (markerObject != null)
                markerObject.SetActive(true);
            ChangeState(MarkerState);
        }

        public override void SetMarkerVisible()
        {
            if (markerObject != null)
                markerObject.SetActive(false);
            if (aimRoot != null)
                aimRoot.gameObject.SetActive(true);
        }

        public override void InterruptAction()
        {
            if (state == MarkerState)
                SetMarkerVisible();
        }

        // The figure falls where it stands: its weapon and state are the server's to end.
        public override void OnDeath()
        {
            PlayAnimation(AnimationNames.die, WrapMode.ClampForever);
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null && transform != null)
                sounds.PlayAtDefault(data.record.bodyType == 0 ? GameLiterals.Hero.DeathSoundA : GameLiterals.Hero.DeathSoundB, Position);
            SplashOnVersusDeath();
        }

        public override void OnValuePoolExhausted()
        {
        }

        public override void SelectWeapon(int index)
        {
            if (index < 0 || index >= items.Count || items[index] == null)
                return;
            EquipWeapon(items[index]);
            remoteValue = index;
        }
    }
}
