using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The per-enemy hit-rate timers and the player's controlled units. An enemy asks its timer before
    // it hits the player and restarts it after, so one enemy hits one player at most once a second;
    // every timer change reaches the live units, which keep timers of their own.
    public partial class Player
    {
        const float kEnemyHitPeriod = 1f;

        // Not ready at once: a newly registered enemy can hit only a period after its registration.
        public void AddEnemyTimer(Enemy enemy)
        {
            if (enemyTimers.ContainsKey(enemy))
            {
                Debug.Log(kLog + "enemy timer of " + enemy + " already held");
                return;
            }
            var timer = new CooldownTimer();
            timer.Start(kEnemyHitPeriod, false);
            enemyTimers.Add(enemy, timer);
            foreach (ControlledUnit unit in RebuildLiveUnits().Values)
                unit.AddEnemyTimer(enemy);
        }

        public bool IsEnemyTimerReady(Enemy enemy)
        {
            CooldownTimer timer;
            if (enemy != null && enemyTimers.TryGetValue(enemy, out timer))
                return timer.IsReady();
            Debug.Log(kLog + "no enemy timer of " + enemy + " to ask");
            return false;
        }

        public void RestartEnemyTimer(Enemy enemy)
        {
            CooldownTimer timer;
            if (enemy != null && enemyTimers.TryGetValue(enemy, out timer))
                timer.Restart();
            else
                Debug.Log(kLog + "no enemy timer of " + enemy + " to restart");
        }

        public void RemoveEnemyTimer(Enemy enemy)
        {
            if (enemy == null || !enemyTimers.Remove(enemy))
            {
                Debug.Log(kLog + "no enemy timer of " + enemy + " to remove");
                return;
            }
            foreach (ControlledUnit unit in RebuildLiveUnits().Values)
                unit.RemoveEnemyTimer(enemy);
        }

        public void TrackUnit(int unitId, ControlledUnit unit)
        {
            if (!trackedUnits.ContainsKey(unitId))
                trackedUnits.Add(unitId, unit);
        }

        public void UntrackUnit(int unitId)
        {
            trackedUnits.Remove(unitId);
        }

        public ControlledUnit FindTrackedUnit(int unitId)
        {
            ControlledUnit unit;
            return trackedUnits.TryGetValue(unitId, out unit) ? unit : null;
        }

        // A cache, valid only right after this call.
        public Dictionary<int, ControlledUnit> RebuildLiveUnits()
        {
            liveUnits.Clear();
            foreach (ControlledUnit unit in trackedUnits.Values)
                if (unit.lifeState != 2)
                    liveUnits[unit.unitId] = unit;
            return liveUnits;
        }

        public void ReleaseTrackedUnits()
        {
            foreach (ControlledUnit unit in trackedUnits.Values)
            {
                unit.End();
                unit.Release();
            }
            trackedUnits.Clear();
            liveUnits.Clear();
        }

        // Only the local hero reports his units to the server; every figure's table is emptied.
        public void FlushTrackedUnits()
        {
            ReportTrackedUnitsLeft();
            trackedUnits.Clear();
        }

        // Online, the local hero tells the server of each unit he leaves with the level (175).
        public void ReportTrackedUnitsLeft()
        {
            if (!IsLocalPlayer() || !GameApp.Instance.netSession.IsOnline() || GameApp.Instance.netClient == null)
                return;
            foreach (ControlledUnit unit in trackedUnits.Values)
                GameApp.Instance.netClient.Send(new TrackedUnitRequest(unit.netId, unit.netFlag));
            if (trackedUnits.Count != 0)
                FlowLog.Write("units: " + trackedUnits.Count + " of the hero's told to the server as left with the level");
        }
    }
}
