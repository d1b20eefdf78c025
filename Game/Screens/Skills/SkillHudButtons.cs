using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A HUD button of the first (A) or second (B) button skill: its name and cooldown.
    public abstract class SkillHudButton : MonoBehaviour
    {
        public UiLabel label;
        public ActiveSkill skill;
        public Player player;
        public bool refreshing;
        string shown;

        protected abstract int Index { get; }

        protected virtual void Start()
        {
            refreshing = true;
        }

        public void StartRefreshing()
        {
            refreshing = true;
        }

        // The button finds its player and skill again in its next update.
        public void Rebind()
        {
            player = null;
            skill = null;
            StartRefreshing();
        }

        public static void RebindAll()
        {
            if (SkillHudButtonA.instance != null)
                SkillHudButtonA.instance.Rebind();
            if (SkillHudButtonB.instance != null)
                SkillHudButtonB.instance.Rebind();
        }

        void Update()
        {
            if (!refreshing)
                return;
            if (player == null)
            {
                WorldState world = GameApp.Instance.worldState;
                player = world == null ? null : world.LocalPlayer;
            }
            if (skill == null && player != null)
                skill = player.skillBar.FindButtonSkill(Index);
            if (label == null || skill == null || player == null)
                return;
            string text = LocalizationManager.Instance.GetText(skill.name) + " (" + skill.RemainingSeconds() + ")";
            if (text != shown)
                label.text = shown = text;
        }

        void OnClick()
        {
            Activate();
        }

        public void Activate()
        {
            if (skill != null && player != null)
                skill.Activate(player);
        }
    }

    public class SkillHudButtonA : SkillHudButton
    {
        public static SkillHudButtonA instance;
        protected override int Index { get { return 0; } }
        protected override void Start() { base.Start(); instance = this; }
        void OnDestroy() { if (instance == this) instance = null; }
    }

    public class SkillHudButtonB : SkillHudButton
    {
        public static SkillHudButtonB instance;
        protected override int Index { get { return 1; } }
        protected override void Start() { base.Start(); instance = this; }
        void OnDestroy() { if (instance == this) instance = null; }
    }

    // Activates the player's summon skill.
    public class SummonHudButton : MonoBehaviour
    {
        void OnClick()
        {
            Activate();
        }

        public void Activate()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero player = world == null ? null : world.LocalPlayer;
            if (player == null)
                return;
            ActiveSkill summon = player.skillBar.FindByEffectCode(PlayerUi.kSummonEffectCode);
            if (summon != null)
                summon.Activate(player);
        }
    }
}
