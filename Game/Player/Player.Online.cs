using TarneEngine;

namespace TarneGame
{
    // What the server's unit messages set on a player that the player's own play does not.
    public partial class Player
    {
        // The first flag of the player's 103 as the server relays it: its device's attack held,
        // which a remote figure's firing control follows.
        public bool MotionLocked;
        public byte Grade;
        public byte GradeTier;
        public float NetScale;
        // The six combat attributes, numbered 1 to 6 in this order.
        public int[] Attributes = new int[6];
        public float RescueValue;

        // Kneeling beside a downed player while the rescue runs.
        public static readonly PlayerRescueState RescueState = new PlayerRescueState();
        const float kRescueSeconds = 3f;
        // The rescuer's three seconds, and the downed player's while someone rescues him.
        public readonly CooldownTimer rescueTimer = new CooldownTimer();
        public readonly CooldownTimer rescuedTimer = new CooldownTimer();

        public void StartRescueTimer()
        {
            rescueTimer.Start(kRescueSeconds, false);
            rescueTimer.Restart();
        }

        public void StartRescuedTimer()
        {
            rescuedTimer.Start(kRescueSeconds, false);
            rescuedTimer.Restart();
        }

        // A weapon switch another device reported (111): the slot's weapon in hand.
        public virtual void PerformNetAction(int action)
        {
            SelectWeapon(action);
        }

        // Neither dead nor down: the player can be asked to follow an invitation.
        public bool CanReceiveInvite()
        {
            return state != DeadState && !IsDown;
        }

        // The marker above the head, in the colour of the player's team in team play and of its
        // slot otherwise (white offline); it replaces any marker the player shows.
        public void ShowHeadMarker()
        {
            HideHeadMarker();
            if (transform == null)
                return;
            string path = GameLiterals.Hero.HeadMarkerPrefix + (playerSlot + 1);
            var prefab = Resources.Load(path) as GameObject;
            if (prefab == null)
            {
                Debug.LogError("player " + playerId + ": no head marker " + path);
                return;
            }
            var marker = (GameObject)Object.Instantiate(prefab, Position + Vector3.up * GameLiterals.Hero.HeadMarkerHeight, Quaternion.identity);
            marker.name = GameLiterals.Hero.HeadMarkerName;
            marker.transform.parent = transform;
            Renderer renderer = marker.GetComponent<Renderer>();
            if (renderer != null)
                renderer.material.SetColor(GameLiterals.Hero.HeadMarkerColorProperty, HeadMarkerColour());
        }

        public Color HeadMarkerColour()
        {
            NetSessionState session = GameApp.Instance.netSession;
            if (session == null || !session.IsOnline())
                return Color.white;
            Color[] table = session.IsTeamMode() ? GameConstants.SideColours : GameConstants.PlayerColours;
            int entry = session.IsTeamMode() ? team : playerSlot;
            return entry >= 0 && entry < table.Length ? table[entry] : Color.white;
        }

        public void HideHeadMarker()
        {
            Transform marker = transform == null ? null : transform.Find(GameLiterals.Hero.HeadMarkerName);
            if (marker != null)
                Object.Destroy(marker.gameObject);
        }

        public void SetGrade(byte grade)
        {
            Grade = grade;
            GradeTier = (byte)(grade / 4);
        }

        // The grade tier's insignia on the shoulder mount, once: a mount that carries one keeps
        // it, and a figure without the mount shows none.
        public void AttachGradeModel()
        {
            Transform mount = transform == null ? null : transform.Find(GameLiterals.Hero.GradeMount);
            if (mount == null || mount.childCount > 0)
                return;
            GameObject model = Made(GameLiterals.Hero.GradeModelPrefix, GradeTier, GameLiterals.Hero.GradeModelCount);
            if (model == null)
                return;
            model.name = GameLiterals.Hero.GradeModelName;
            model.transform.parent = mount;
            model.transform.localPosition = Vector3.zero;
            model.transform.localRotation = Quaternion.identity;
        }

        // The emblem of the figure's grade above its head, in place of the one shown before.
        public void UpdateGradeEmblem()
        {
            if (transform == null)
                return;
            Transform shown = transform.Find(GameLiterals.Hero.GradeEmblemName);
            if (shown != null)
            {
                shown.parent = null;
                Object.Destroy(shown.gameObject);
            }
            GameObject emblem = Made(GameLiterals.Hero.GradeEmblemPrefix, Grade, GameLiterals.Hero.GradeEmblemCount);
            if (emblem == null)
                return;
            emblem.name = GameLiterals.Hero.GradeEmblemName;
            emblem.transform.position = Position + Vector3.up * GameLiterals.Hero.GradeEmblemHeight;
            emblem.transform.rotation = Quaternion.identity;
            emblem.transform.parent = transform;
        }

        // A copy of the prefab numbered by the value, the last one for a value past it; an error
        // line and null when the content lacks it.
        static GameObject Made(string prefix, int value, int count)
        {
            string path = prefix + Mathf.Min(value, count - 1);
            var prefab = Resources.Load(path) as GameObject;
            if (prefab == null)
            {
                Debug.LogError(kLog + "no grade model " + path);
                return null;
            }
            return (GameObject)Object.Instantiate(prefab);
        }
    }
}
