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

        // The regeneration tick's report: the authority sends the shield gained since the last one.
        public override void ReportValuePool()
        {
            if (isAuthority && App.netClient != null)
                App.netClient.Send(new Message135(GroupId, memberIndex, ValuePool - lastSyncedValue));
            lastSyncedValue = ValuePool;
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
