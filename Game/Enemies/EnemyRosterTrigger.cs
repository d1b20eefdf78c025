using TarneEngine;

namespace TarneGame
{
    // The trigger that starts a roster: its collider is on only while some player has an active
    // quest that targets the roster (checked every second), and a player entering it starts the
    // roster once.
    public class EnemyRosterTrigger : MonoBehaviour
    {
        public EnemyRoster roster;
        public CooldownTimer checkTimer = new CooldownTimer();

        void Start()
        {
            Init();
        }

        void Update()
        {
            Tick();
        }

        void OnTriggerEnter(Collider other)
        {
            OnPlayerEnter(other);
        }

        public void Init()
        {
            checkTimer.Start(1f, false);
            SetColliderEnabled(false);
        }

        public void Tick()
        {
            if (!checkTimer.IsReady())
                return;
            checkTimer.Restart();
            SetColliderEnabled(roster != null && HasTargetingQuest(roster.questTargetId));
        }

        // Online the other players' quest logs count too.
        static bool HasTargetingQuest(int target)
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            return GameApp.Instance.netSession.IsOnline() ? log.PartyHasCounter(target) : log.HasCounter(target);
        }

        public void SetColliderEnabled(bool on)
        {
            Collider c = GetComponent<Collider>();
            if (c != null)
                c.enabled = on;
        }

        public void OnPlayerEnter(Collider other)
        {
            if (other != null && other.gameObject.layer == LayerNumbers.playerBodyLayer && roster != null)
                roster.StartRoutine();
        }
    }
}
