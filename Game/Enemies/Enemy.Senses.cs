using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // What the enemy notices, whom it fights, its distance and angle queries, its navigation agent
    // and speeds, its manual turns and the leash to its home. Distances compare squared; timers
    // gate the costly checks.
    public partial class Enemy
    {
        // Answer of the unit forms when the unit or a transform is missing.
        public const float kFar = 99999f;
        const int kPlayerMask = 1 << LayerNumbers.playerBodyLayer | 1 << LayerNumbers.unitLayer;
        const int kSceneryMask = 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.groundLayer;
        const int kSightMask = kPlayerMask | kSceneryMask;

        // Reused by the candidate lists: nothing allocates in a frame.
        readonly List<GameUnit> m_Candidates = new List<GameUnit>();

        // Perception.
        public virtual bool CanSeeOrHear(GameUnit unit)
        {
            if (unit == null || unit.transform == null || transform == null)
                return false;
            float d2 = SqrDistanceTo(unit);
            bool noticed = d2 < hearRange * hearRange || d2 < sightRange * sightRange && AngleTo(unit) < sightAngle;
            if (!noticed)
                return false;
            Vector3 from = transform.position;
            probeRay = new Ray(from + new Vector3(0f, 0.5f, 0f), unit.transform.position - from);
            if (!Physics.Raycast(probeRay, out lastRayHit, DistanceTo(unit), kSightMask))
                return false;
            return IsPlayerLayer(lastRayHit.collider);
        }

        static bool IsPlayerLayer(Collider c)
        {
            if (c == null)
                return false;
            int layer = c.gameObject.layer;
            return layer == LayerNumbers.playerBodyLayer || layer == LayerNumbers.unitLayer;
        }

        bool GroupSkipsAlert { get { return group != null && group.skipAlertReaction; } }
        bool IsUnaware { get { return state == IdleState || state == WanderState; } }

        // Only the local player is tested: in online play each client tests its own.
        public virtual bool AlertCheck()
        {
            if (GroupSkipsAlert || !alertCheckTimer.IsReady())
                return false;
            alertCheckTimer.Restart();
            if (localPlayer != null && CanSeeOrHear(localPlayer))
            {
                EngageTarget(localPlayer);
                return true;
            }
            return false;
        }

        bool MayBeWoken { get { return spawnMode != 2 && isActive && !GroupSkipsAlert && IsUnaware; } }

        public virtual void HearNoise(Vector3 point)
        {
            if (!MayBeWoken || SqrDistanceToPoint(point) >= hearRange * hearRange)
                return;
            Vector3 from = transform.position + new Vector3(0f, 0.5f, 0f);
            Vector3 to = point - transform.position;
            RaycastHit hit;
            if (!Physics.Raycast(from, to, out hit, to.magnitude - 0.1f, kSceneryMask))
                EngageTarget(localPlayer);
        }

        public virtual void ShouldEngage()
        {
            if (MayBeWoken && localPlayer != null && SqrDistanceTo(localPlayer) < 900f)
                EngageTarget(localPlayer);
        }

        public bool HasClearShot()
        {
            if (transform == null)
                return false;
            Vector3 to = targetPoint - transform.position;
            RaycastHit hit;
            if (!Physics.Raycast(transform.position + new Vector3(0f, eyeHeight, 0f), to, out hit, to.magnitude, kSightMask))
                return false;
            return IsPlayerLayer(hit.collider);
        }

        public virtual bool HasLineOfSight()
        {
            if (transform == null)
                return false;
            Vector3 from = transform.position + new Vector3(0f, 0.5f, 0f);
            return Physics.Raycast(from, targetPoint + new Vector3(0f, 0.5f, 0f) - from, out lastRayHit, 100f, kSightMask);
        }

        // Engagement.
        public virtual void EngageTarget(GameUnit unit)
        {
            if (unit == null)
                return;
            ExitState();
            EnterAlerted();
            SetTarget(unit);
            // The others learn whom it attacks before they copy its alert.
            if (isAuthority && InCoop)
                SendTargetReport();
            SendPose(6);
        }

        // The group's alert: only an unaware member turns on the unit.
        public virtual void EngageIfUnaware(GameUnit unit)
        {
            if (!IsUnaware)
                return;
            ExitState();
            SetTarget(unit);
            EnterCombatReady();
        }

        public void SetTarget(GameUnit unit)
        {
            target = unit;
            if (unit != null && unit.CanAct() && unit.transform != null)
                targetPoint = unit.transform.position;
        }

        public virtual void SelectTarget(bool force)
        {
            if (!force)
            {
                if (!targetSelectTimer.IsReady())
                    return;
                targetSelectTimer.Restart();
            }
            Player candidate = null;
            if (!App.netSession.IsOnline())
                candidate = localPlayer;
            else
            {
                Player nearest = null;
                float nearestDistance = float.MaxValue, best = 0f;
                foreach (KeyValuePair<Player, int> entry in damageByPlayer)
                {
                    Player p = entry.Key;
                    if (p == null || !p.CanAct())
                        continue;
                    float d = DistanceTo(p);
                    if (d < nearestDistance)
                    {
                        nearestDistance = d;
                        nearest = p;
                    }
                    float score = entry.Value / d;
                    if (score > best)
                    {
                        best = score;
                        candidate = p;
                    }
                }
                if (candidate == null)
                    candidate = nearest;
            }
            if (candidate == null)
            {
                target = null;
                return;
            }
            GameUnit choice = candidate;
            float choiceDistance = DistanceTo(candidate);
            foreach (ControlledUnit unit in candidate.RebuildLiveUnits().Values)
            {
                float d = DistanceTo(unit);
                if (d < choiceDistance)
                {
                    choice = unit;
                    choiceDistance = d;
                }
            }
            if (choice != target)
            {
                SetTarget(choice);
                if (InCoop)
                    SendTargetReport();
            }
        }

        // Candidate lists for the kinds; the list is reused, so callers read it before the next call.
        public List<GameUnit> GetLivePlayers()
        {
            m_Candidates.Clear();
            if (!App.netSession.IsOnline())
            {
                if (localPlayer != null && localPlayer.CanAct())
                    m_Candidates.Add(localPlayer);
            }
            else
                foreach (Player p in engagedPlayers)
                    if (p != null && p.CanAct())
                        m_Candidates.Add(p);
            return m_Candidates;
        }

        public List<GameUnit> GetLiveTargets()
        {
            GetLivePlayers();
            for (int i = m_Candidates.Count - 1; i >= 0; --i)
            {
                var p = (Player)m_Candidates[i];
                int at = i + 1;
                foreach (ControlledUnit unit in p.RebuildLiveUnits().Values)
                    m_Candidates.Insert(at++, unit);
            }
            return m_Candidates;
        }

        public GameUnit PickRandomTarget()
        {
            List<GameUnit> all = GetLiveTargets();
            return all.Count == 0 ? null : all[Random.Range(0, all.Count)];
        }

        public GameUnit PickNearestTarget()
        {
            GameUnit pick = null;
            float best = kFar;
            foreach (GameUnit u in GetLiveTargets())
            {
                float d = DistanceTo(u);
                if (d < best)
                {
                    best = d;
                    pick = u;
                }
            }
            return pick;
        }

        public GameUnit PickFarthestTarget()
        {
            GameUnit pick = null;
            float best = 0f;
            foreach (GameUnit u in GetLiveTargets())
            {
                float d = DistanceTo(u);
                if (d > best)
                {
                    best = d;
                    pick = u;
                }
            }
            return pick;
        }

        public virtual float NearestOtherPlayerDistance()
        {
            if (!App.netSession.IsOnline())
                return kFar;
            float best = kFar;
            foreach (Player p in engagedPlayers)
                if (p != null && p != target && p.CanAct() && p.transform != null)
                    best = Mathf.Min(best, Vector3.Distance(targetPoint, p.transform.position));
            return best;
        }

        public virtual float SumFlatDistanceToPlayers()
        {
            if (!App.netSession.IsOnline())
                return DistanceToLocalPlayer();
            float sum = 0f;
            foreach (Player p in engagedPlayers)
                if (p != null && p.CanAct() && p.transform != null)
                    sum += Mathf.Sqrt(FlatSqr(transform.position, p.transform.position));
            return sum;
        }

        public virtual Vector3 GetPlayersCentre()
        {
            if (!App.netSession.IsOnline())
                return localPlayer != null && localPlayer.transform != null ? localPlayer.transform.position : Vector3.zero;
            Vector3 sum = Vector3.zero;
            int n = 0;
            foreach (Player p in engagedPlayers)
                if (p != null && p.CanAct() && p.transform != null)
                {
                    sum += p.transform.position;
                    ++n;
                }
            Vector3 centre = n > 0 ? sum / n : sum;
            RaycastHit hit;
            if (Physics.Raycast(centre + new Vector3(0f, 3f, 0f), Vector3.down, out hit, 10f, 1 << LayerNumbers.groundLayer))
                return hit.point + new Vector3(0f, 0.1f, 0f);
            return centre;
        }

        // The distance and angle family.
        protected static float FlatSqr(Vector3 a, Vector3 b)
        {
            float x = a.x - b.x, z = a.z - b.z;
            return x * x + z * z;
        }

        bool HasTransforms(GameUnit unit)
        {
            return unit != null && unit.transform != null && transform != null;
        }

        float SqrDistanceToPoint(Vector3 p)
        {
            return transform == null ? kFar * kFar : (p - transform.position).sqrMagnitude;
        }

        public float DistanceTo(GameUnit unit)
        {
            return HasTransforms(unit) ? Vector3.Distance(transform.position, unit.transform.position) : kFar;
        }

        public float DistanceToLocalPlayer() { return DistanceTo(localPlayer); }
        public float DistanceToTarget() { return Mathf.Sqrt(SqrDistanceToPoint(targetPoint)); }
        public float FlatDistanceToTarget() { return Mathf.Sqrt(SqrFlatDistanceToTarget()); }

        public float SqrDistanceTo(GameUnit unit)
        {
            return HasTransforms(unit) ? (unit.transform.position - transform.position).sqrMagnitude : kFar;
        }

        public float SqrDistanceToLocalPlayer() { return SqrDistanceTo(localPlayer); }
        public float SqrDistanceToTarget() { return SqrDistanceToPoint(targetPoint); }
        public float SqrDistanceFromTarget() { return SqrDistanceToPoint(targetPoint); }

        public float FlatSqrDistanceTo(GameUnit unit)
        {
            return HasTransforms(unit) ? FlatSqr(transform.position, unit.transform.position) : kFar;
        }

        public float SqrFlatDistanceToLocalPlayer() { return FlatSqrDistanceTo(localPlayer); }
        public float SqrFlatDistanceToTarget() { return transform == null ? kFar : FlatSqr(transform.position, targetPoint); }

        // Vector3.Angle between the flat forward and the flat direction, negative to the left.
        float SignedFlatAngle(Vector3 point)
        {
            Vector3 forward = transform.forward;
            forward.y = 0f;
            Vector3 to = point - transform.position;
            to.y = 0f;
            float angle = Vector3.Angle(forward, to);
            return Vector3.Cross(forward, to).y < 0f ? -angle : angle;
        }

        public float SignedAngleTo(GameUnit unit) { return HasTransforms(unit) ? SignedFlatAngle(unit.transform.position) : 0f; }
        public float SignedAngleToLocalPlayer() { return SignedAngleTo(localPlayer); }
        public float SignedAngleToTarget() { return transform == null ? 0f : SignedFlatAngle(targetPoint); }
        public float AngleTo(GameUnit unit) { return Mathf.Abs(SignedAngleTo(unit)); }
        public float AngleToLocalPlayer() { return AngleTo(localPlayer); }
        public float AngleToTarget() { return Mathf.Abs(SignedAngleToTarget()); }

        // Navigation.
        public virtual void CreateNavAgent()
        {
            if (navAgent != null || gameObject == null)
                return;
            AddNavAgent(characterController != null ? characterController.radius : 0.4f, 1f);
        }

        // The agent of the enemy's own movement settings, of the size given, standing still.
        protected void AddNavAgent(float radius, float height)
        {
            navAgent = gameObject.AddComponent<NavMeshAgent>();
            navAgent.radius = radius;
            navAgent.height = height;
            navAgent.baseOffset = navBaseOffset;
            navAgent.speed = runSpeed;
            navAgent.angularSpeed = turnRate;
            navAgent.acceleration = 100000f;
            navAgent.walkableMask = navWalkableMask;
            navAgent.obstacleAvoidanceType = 1;
            navAgent.stoppingDistance = navStoppingDistance;
            StopNavigation();
        }

        public virtual void StopNavigation()
        {
            if (navAgent != null)
                navAgent.Stop();
        }

        // For the kinds that keep their agent off while it does not walk them: stops it (with its
        // updates too, when asked) and turns it off; nothing when it is off already.
        protected void TurnNavAgentOff(bool stopUpdates)
        {
            if (navAgent == null || !navAgent.enabled)
                return;
            navAgent.Stop(stopUpdates);
            navAgent.enabled = false;
        }

        public void StopNavAgent()
        {
            if (navAgent != null)
                Object.Destroy(navAgent);
            navAgent = null;
        }

        // A faster enemy refreshes its path more often: every 6 / runSpeed seconds unless forced.
        public virtual void NavigateToTarget(bool force)
        {
            if (!force && Time.time - lastRepathTime <= 6f / runSpeed)
                return;
            lastRepathTime = Time.time;
            if (target != null && navAgent != null)
                Walk(targetPoint, runSpeed);
        }

        public virtual void NavigateToMoveTarget()
        {
            if (navAgent != null)
                Walk(moveTarget, walkSpeed);
        }

        public virtual void NavigateHome()
        {
            if (navAgent != null)
                Walk(moveTarget, 2f * runSpeed);
        }

        void Walk(Vector3 destination, float speed)
        {
            navAgent.Resume();
            navAgent.SetDestination(destination);
            navAgent.speed = speed;
            SetManualRotation(false);
        }

        public virtual bool CanNavigateTo(Vector3 point)
        {
            if (navAgent == null)
                return false;
            NavMeshHit hit;
            if (navAgent.Raycast(point, out hit))
                return false;
            navAgent.Resume();
            return true;
        }

        public virtual Vector3 GetGroundNormal()
        {
            groundHeight = GameLimits.defaultGroundHeight;
            if (transform == null)
                return Vector3.up;
            RaycastHit hit;
            if (Physics.Raycast(transform.position + new Vector3(0f, 0.5f, 0f), Vector3.down, out hit, 100f, 1 << LayerNumbers.groundLayer))
            {
                groundHeight = hit.point.y;
                return hit.normal;
            }
            return Vector3.up;
        }

        // Turning: a turn covers a tenth of its starting angle per frame.
        public void SetManualRotation(bool on)
        {
            manualRotation = on;
            if (navAgent != null)
                navAgent.updateRotation = !on;
        }

        public virtual bool IsManualRotationActive()
        {
            return manualRotation && state != DeadState && state != RemovedState;
        }

        public virtual void TurnTowards(Vector3 point)
        {
            if (transform == null || !turnTimer.IsReady())
                return;
            turnTimer.Restart();
            lookPoint = point;
            turnStep = Mathf.Abs(Vector3.Angle(point - transform.position, transform.forward)) * Mathf.Deg2Rad * turnSpeedFactor;
            SetManualRotation(true);
        }

        public virtual void TurnTowardsFlat(Vector3 point)
        {
            if (transform == null)
                return;
            point.y = transform.position.y;
            TurnTowards(point);
        }

        // The clip of a kind that walks in any direction while facing its own way: back beyond
        // 135 degrees from its facing, a side step beyond 45 (by the side the velocity points to),
        // else forward. A zero velocity (90 degrees, no cross product) is the second side step.
        public string WalkClipFor(Vector3 velocity, string forwardClip, string backClip, string sideA, string sideB)
        {
            Vector3 forward = transform.forward;
            float a = Vector3.Angle(velocity, forward);
            if (a > 135f)
                return backClip;
            if (a > 45f)
                return Vector3.Cross(velocity, forward).y > 0f ? sideA : sideB;
            return forwardClip;
        }

        public virtual void FaceTarget() { TurnTowardsFlat(targetPoint); }
        public virtual void TurnToTargetPoint() { TurnTowards(targetPoint); }

        // A unit facing the enemy is pushed back, one facing away forward.
        public void PushUnit(GameUnit unit, float strength)
        {
            if (!HasTransforms(unit))
                return;
            Vector3 forward = unit.transform.forward;
            forward.y = 0f;
            Vector3 toEnemy = transform.position - unit.transform.position;
            toEnemy.y = 0f;
            if (Vector3.Angle(forward, toEnemy) < 90f)
                strength = -strength;
            unit.ApplyKnockback(new Vector3(strength, 0f, 0f));
        }

        // Home and leash.
        public virtual Vector3 GetHomePoint()
        {
            return group != null ? group.transform.position : spawnPosition;
        }

        // At most once a second, so an enemy may run up to a second's travel past its leash.
        public virtual bool CheckLeash()
        {
            if (spawnMode == 2 || !leashCheckTimer.IsReady())
                return false;
            leashCheckTimer.Restart();
            Vector3 v = GetHomePoint() - transform.position;
            v.y = 0f;
            if (v.sqrMagnitude <= leashRange * leashRange)
                return false;
            ExitState();
            EnterReturnHome(GetHomePoint());
            SendPose(3, GetHomePoint(), 0);
            return true;
        }

        public virtual bool CheckTargetPresent()
        {
            if (target == null)
                SelectTarget(true);
            if (target != null)
                return true;
            if (spawnMode != 2)
            {
                ExitCombatReady();
                EnterReturnHome(GetHomePoint());
                SendPose(3, GetHomePoint(), 0);
            }
            return false;
        }

        public virtual bool CheckChaseTarget()
        {
            if (target == null)
                SelectTarget(true);
            if (target != null)
                return true;
            ExitChase();
            if (spawnMode == 2)
            {
                EnterCombatReadyAfterAttack();
                SendPose(1);
            }
            else
            {
                EnterReturnHome(GetHomePoint());
                SendPose(3, GetHomePoint(), 0);
            }
            return false;
        }
    }
}
