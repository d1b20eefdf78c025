using TarneEngine;

namespace TarneGame
{
    // How a figure's body is shown beyond its clips: the aiming pose of a remote figure, the hit
    // splash, the team badge and the layers of the player clips.
    public partial class Player
    {
        const float kAimLimit = 36f;
        const float kPivotHeight = 0.5f;
        const float kSplashHeight = 1.2f;
        const float kDecalLift = 0.1f;

        // After the clips: bends the upper body about half a unit up the aim root by the aim
        // angle (at most 36 degrees either way), rolls the aim bones by half of it and sends the
        // hands after the bent root. Only remote figures carry the arm chains.
        public void ApplyAimPose(float dt)
        {
            if (limbChains == null || aimAngle == 0f || aimRoot == null || transform == null)
                return;
            float a = Mathf.Clamp(aimAngle, -kAimLimit, kAimLimit) * 0.0174532924f;

            Matrix4x4 roll = Matrix4x4.identity;
            roll[0, 0] = Mathf.Cos(a / 2f);
            roll[0, 1] = -Mathf.Sin(a / 2f);
            roll[1, 0] = Mathf.Sin(a / 2f);
            roll[1, 1] = Mathf.Cos(a / 2f);

            Matrix4x4 root = aimRoot.localToWorldMatrix;
            Vector4 pivot = (root * MatrixHelpers.TranslationMatrix(new Vector3(0f, kPivotHeight, 0f))).GetColumn(3);
            Matrix4x4 frame = MatrixHelpers.MatrixFromAxes(aimRoot.right, aimRoot.up, aimRoot.forward, new Vector3(pivot.x, pivot.y, pivot.z));
            Matrix4x4 pitch = Matrix4x4.identity;
            pitch[1, 1] = Mathf.Cos(a);
            pitch[1, 2] = Mathf.Sin(a);
            pitch[2, 1] = -Mathf.Sin(a);
            pitch[2, 2] = Mathf.Cos(a);
            Matrix4x4 bent = frame * pitch * frame.inverse * root;

            Matrix4x4 body = transform.localToWorldMatrix;
            RollBone(aimBoneA, body, roll);
            RollBone(aimBoneB, body, roll);

            foreach (LimbChain chain in limbChains)
            {
                if (chain == null || chain.upper == null || chain.middle == null || chain.end == null)
                    continue;
                chain.endPose = MatrixHelpers.RelativeMatrix(chain.end, aimRoot);
                Matrix4x4 hand = bent * chain.endPose;
                limbSolver.Solve(chain, hand.MultiplyPoint3x4(Vector3.zero));
                chain.end.rotation = MatrixHelpers.RotationFromMatrix(bent * chain.endPose);
            }
        }

        void RollBone(Transform bone, Matrix4x4 body, Matrix4x4 roll)
        {
            if (bone == null)
                return;
            Matrix4x4 m = body * MatrixHelpers.RelativeMatrix(bone, transform) * roll;
            bone.rotation = MatrixHelpers.RotationFromMatrix(m);
        }

        // The splash above the figure and one of the decals flat on the ground below it; the
        // profile's hit-effects switch turns both off.
        public void SpawnHitSplash()
        {
            PlayerProfile profile = GameApp.Instance.profile;
            if (profile == null || !profile.switch4 || transform == null)
                return;
            var splash = Resources.Load(GameLiterals.Hero.HitSplashPrefab) as GameObject;
            int r = Random.Range(0, 100);
            GroundSample ground = ProbeGround();
            string decalPath = GameLiterals.Hero.HitDecalPrefix + (r % GameLiterals.Hero.HitDecalVariants + 1);
            var decal = Resources.Load(decalPath) as GameObject;
            if (splash == null || decal == null)
            {
                if (s_SplashMissing)
                    return;
                s_SplashMissing = true;
                Debug.LogError(kLog + "no hit splash " + GameLiterals.Hero.HitSplashPrefab + " or " + decalPath);
                return;
            }
            Vector3 at = Position;
            Object.Instantiate(splash, at + Vector3.up * kSplashHeight, Quaternion.identity);
            var laid = (GameObject)Object.Instantiate(decal, new Vector3(at.x, ground.height + kDecalLift, at.z), Quaternion.Euler(270f, 0f, 0f));
            laid.transform.rotation = Quaternion.FromToRotation(Vector3.up, ground.normal) * laid.transform.rotation;
        }

        static bool s_SplashMissing;

        // A figure that falls in an online versus match splashes where it stands.
        protected void SplashOnVersusDeath()
        {
            NetSessionState session = GameApp.Instance.netSession;
            if (session != null && session.IsOnline() && session.IsVersusMode())
                SpawnHitSplash();
        }

        // The badge of team 0 or 1 under the figure's badge root, made once per root.
        public void AttachTeamBadge()
        {
            teamBadgeRoot = transform == null ? null : transform.Find(GameLiterals.Hero.TeamBadgeRoot);
            if (teamBadgeRoot == null || teamBadgeRoot.childCount != 0)
                return;
            if (team < 0 || team >= GameLiterals.Hero.TeamBadgePrefabs.Length)
                return;
            var prefab = Resources.Load(GameLiterals.Hero.TeamBadgePrefabs[team]) as GameObject;
            if (prefab == null)
            {
                Debug.LogError(kLog + "no team badge " + GameLiterals.Hero.TeamBadgePrefabs[team]);
                return;
            }
            var badge = (GameObject)Object.Instantiate(prefab);
            badge.transform.parent = teamBadgeRoot;
            badge.transform.rotation = Quaternion.identity;
            badge.transform.localPosition = Vector3.zero;
            badge.transform.localScale = Vector3.one;
            badge.name = GameLiterals.Hero.TeamBadgeName;
        }

        public void SetTeamBadgeVisible(bool visible)
        {
            if (teamBadgeRoot != null)
                teamBadgeRoot.gameObject.SetActive(visible);
        }

        // The team whose badge the figure wears, -1 for none: a player whose team changed takes
        // the old badge off before the new one goes on.
        int badgeTeam = -1;

        public void RefreshTeamBadge()
        {
            Transform root = transform == null ? null : transform.Find(GameLiterals.Hero.TeamBadgeRoot);
            if (root == null)
                return;
            if (badgeTeam != team)
                while (root.childCount > 0)
                {
                    Transform old = root.GetChild(0);
                    old.parent = null;
                    Object.Destroy(old.gameObject);
                }
            AttachTeamBadge();
            badgeTeam = root.childCount > 0 ? team : -1;
            SetTeamBadgeVisible(true);
        }

        // The body clips under every other layer, each weapon kind's locomotion with them, and
        // its actions on the upper body alone, so that a figure fires while its legs run.
        public void SetupAnimationLayers()
        {
            if (animation == null)
                return;
            foreach (string clip in GameLiterals.Hero.BaseLayerClips)
            {
                AnimationState state = animation[clip];
                if (state != null)
                    state.layer = -1;
            }
            foreach (string suffix in GameLiterals.Hero.WeaponClipSuffixes)
                SetWeaponClipLayers(suffix, -1);
            foreach (string suffix in GameLiterals.Hero.WeaponClipSuffixes)
                AddUpperBodyMixing(suffix);
            Transform upper = UpperBodyBone();
            foreach (string suffix in GameLiterals.Hero.MixedClipSuffixes)
            {
                AnimationState state = animation[GameLiterals.Hero.MixedClipBase + suffix];
                if (state != null && upper != null)
                    state.AddMixingTransform(upper);
            }
        }

        public void SetWeaponClipLayers(string suffix, int layer)
        {
            if (animation == null)
                return;
            foreach (string clip in GameLiterals.Hero.LocomotionClips)
            {
                AnimationState state = animation[clip + suffix];
                if (state != null)
                    state.layer = layer;
            }
        }

        public void AddUpperBodyMixing(string suffix)
        {
            Transform upper = UpperBodyBone();
            if (animation == null || upper == null)
                return;
            foreach (string clip in GameLiterals.Hero.UpperBodyClips)
            {
                AnimationState state = animation[clip + suffix];
                if (state != null)
                    state.AddMixingTransform(upper);
            }
        }

        Transform UpperBodyBone()
        {
            return animationObject == null ? null : animationObject.transform.Find(GameLiterals.Hero.UpperBodyBone);
        }
    }
}
