using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Online, every client runs every enemy but one decides for it: the first player of the
    // server's engaged list. The others copy its state changes and glide to its positions.
    public partial class Enemy
    {
        // The players the server says are in this enemy's fight, in the server's order; the
        // first one decides.
        public void ApplyNetworkState(List<int> ids)
        {
            trackedIds.Clear();
            trackedIds.AddRange(ids);
            engagedPlayers = new List<Player>();
            damageByPlayer = new Dictionary<Player, int>();
            isAuthority = ids.Count != 0 && ids[0] == LocalPlayerId();
            foreach (int id in ids)
                Engage(id == LocalPlayerId() ? localPlayer : FindPlayer(id));
        }

        public void AddTrackedEntry(int id)
        {
            Player player = FindPlayer(id);
            if (player == null)
                return;
            Engage(player);
            if (isAuthority)
            {
                if (target == null)
                    SelectTarget(true);
                else
                    SendTargetReport();
            }
            ResetMovementState();
        }

        public void RemoveTrackedEntry(int id)
        {
            trackedIds.Remove(id);
            Player player = FindPlayer(id);
            if (player != null)
            {
                engagedPlayers.Remove(player);
                damageByPlayer.Remove(player);
            }
            isAuthority = engagedPlayers.Count != 0 && engagedPlayers[0] != null && engagedPlayers[0] == localPlayer;
            if (player != null && target == player)
                target = null;
        }

        // The local player takes the enemy over alone.
        public void ResetEngagement()
        {
            isAuthority = true;
            engagedPlayers = new List<Player>();
            damageByPlayer = new Dictionary<Player, int>();
            if (localPlayer != null)
            {
                engagedPlayers.Add(localPlayer);
                damageByPlayer[localPlayer] = 0;
            }
        }

        // The authority's position, reached over the next syncSteps frames.
        public void ApplyNetworkPosition(Vector3 position)
        {
            if (isAuthority || !isActive || transform == null)
                return;
            ApplyNetworkCorrection(position - transform.position);
        }

        // Where the authority stood when it sent the action of this code; a kind may place itself
        // there at once instead of blending.
        public virtual void ApplyRemotePose(int code, Vector3 position)
        {
            ApplyNetworkPosition(position);
        }

        // The authority's pose for the others (106) in online co-op play: the kind, where it stands,
        // the destination of a return home (3) or a walk (5), and for the timed reports the speed
        // modifier x 100.
        public void SendPose(int kind, Vector3 destination, short speed)
        {
            if (!isAuthority || !InCoop || App.netClient == null || transform == null)
                return;
            App.netClient.Send(new UnitActionMessage((byte)kind, GroupId, memberIndex, speed, transform.position, destination, 0));
        }

        public void SendPose(int kind)
        {
            SendPose(kind, Vector3.zero, 0);
        }

        // Once a second from a moving state's update.
        public void SendTimedPose(int kind, Vector3 destination)
        {
            if (!isAuthority || !InCoop || TimeSinceLastSync() < syncInterval)
                return;
            StampSync();
            SendPose(kind, destination, (short)(statusEffects.moveSpeedPercent * 100f));
        }

        // The authority's enemy back home, whole again (187).
        void SendHomeReset()
        {
            if (isAuthority && InCoop && App.netClient != null)
                App.netClient.Send(new Message187(GroupId, memberIndex));
        }

        // The regeneration tick's report: the authority sends the shield gained since the last one.
        public override void ReportValuePool()
        {
            if (isAuthority && App.netClient != null)
                App.netClient.Send(new Message135(GroupId, memberIndex, ValuePool - lastSyncedValue));
            lastSyncedValue = ValuePool;
        }

        // An action the authority took (pose kinds 1-6 of every enemy); higher codes belong to
        // the enemy kinds, which override this for their own.
        public virtual void ApplyRemoteAction(int code, byte extra, Vector3 vector)
        {
            switch (code)
            {
                case 1: EnterCombatReadyAfterAttack(); break;
                case 2: EnterAttack(); break;
                case 3: EnterReturnHome(vector); break;
                case 4: EnterChase(); break;
                case 5: EnterWander(vector); break;
                case 6: EnterAlerted(); break;
            }
        }

        // The server's result of a hit dealt on any client: the new shield and health replace the
        // enemy's, and only the dealer sees the number.
        public void ApplyNetworkHit(int attackerId, int damage, int newShield, int newHealth, bool critical, int element,
                                    int kind, int damageType)
        {
            ApplyServerHit(attackerId, damage, newShield, newHealth, critical, element, kind, damageType);
            OnHitTaken();
        }

        void ApplyServerHit(int attackerId, int damage, int newShield, int newHealth, bool critical, int element, int kind,
                            int damageType)
        {
            if (!IsInPlay())
                return;
            bool byLocal = localPlayer != null && localPlayer.playerId == attackerId;
            if (byLocal)
            {
                UserStateHUD.Instance.AddFloatingEntry(damage, critical, element, GetHudAnchor());
                FeedLifeSteal(damage);
                if (kind != 9)
                    AchievementManager.Instance.AddProgress(AchievementProgress.Create(37, 1));
            }
            if (damageType == kDotDamageType)
                FlowLog.Write("enemy " + unitName + " burn ticks: the room's answer applied, " + damage + " of element " + element + ", health " +
                              newHealth + ", shield " + newShield);
            killerId = attackerId;
            AddThreat(attackerId, damage);
            if (newShield < ValuePool)
            {
                OnShieldHit();
                ShowShieldHitEffect();
            }
            ValuePool = newShield;
            if (IsUnaware && !GroupSkipsAlert && byLocal)
                EngageTarget(localPlayer);
            if (newHealth < Health)
            {
                Health = newHealth < 0 ? 0 : newHealth;
                if (Health > 0)
                {
                    if (isActive && transform != null)
                        SpawnHitEffect(transform.position);
                    if (!IsUnaware && state != AlertedState && state != ReturnHomeState)
                    {
                        if (canStagger && staggerTimer.IsReady())
                        {
                            staggerTimer.Restart();
                            ExitState();
                            EnterHurt();
                        }
                        else if (isAuthority)
                            TryCustomBehaviour();
                    }
                }
            }
            if (Health <= 0)
            {
                if ((IsUnaware || state == AlertedState) && group != null)
                    group.AlertMembers(byLocal ? localPlayer : FindPlayer(attackerId));
                SetLastHitFlag(critical);
                Die();
                if (byLocal)
                    ReportKillAchievements(kind, damageType, element);
            }
        }

        public void AddThreat(int attackerId, int damage)
        {
            if (!IsInPlay())
                return;
            wasDamaged = true;
            foreach (Player player in new List<Player>(damageByPlayer.Keys))
                if (player != null && player.playerId == attackerId)
                    damageByPlayer[player] += damage;
            // Any hit delays the shield's regeneration, whoever dealt it.
            RestartRegenDelay();
        }

        // 105: the target the authority chose, so that the others attack the same unit.
        public void SendTargetReport()
        {
            if (App.netClient == null || target == null)
                return;
            var player = target as Player;
            var companion = target as ControlledUnit;
            if (player != null)
                App.netClient.Send(new UnitStateMessage(GroupId, memberIndex, 1, player.playerId, 0, 0));
            else if (companion != null && companion.owner != null)
                App.netClient.Send(new UnitStateMessage(GroupId, memberIndex, 4, 0, (byte)companion.owner.playerId, companion.netFlag));
        }

        void Engage(Player player)
        {
            if (player == null)
                return;
            if (!engagedPlayers.Contains(player))
                engagedPlayers.Add(player);
            if (!damageByPlayer.ContainsKey(player))
                damageByPlayer[player] = 0;
        }

        int LocalPlayerId()
        {
            return localPlayer != null ? localPlayer.playerId : GameFlags.Instance.playerId;
        }

        Player FindPlayer(int id)
        {
            if (localPlayer != null && localPlayer.playerId == id)
                return localPlayer;
            return worldState == null ? null : worldState.FindUnitById(id);
        }
    }
}
