using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A HUD button of the first (A) or second (B) button skill: its name and cooldown. Until the
    // player has such a skill it looks unavailable, and a tap says why.
    public abstract class SkillHudButton : MonoBehaviour
    {
        public UiLabel label;
        public ActiveSkill skill;
        public Player player;
        public bool refreshing;
        string shown;
        readonly ControlDimmer mNoSkill = new ControlDimmer();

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
            mNoSkill.Set(gameObject, skill == null || player == null);
            if (label == null || skill == null || player == null)
                return;
            string text = LocalizationManager.Instance.GetText(skill.name) + " (" + skill.RemainingSeconds() + ")";
            if (text != shown)
                label.text = shown = text;
        }

        void OnClick()
        {
            Press();
        }

        // A tap, or the desktop's key for the button (SkillStripKeys).
        public void Press()
        {
            if (skill == null || player == null)
                ControlDimmer.TellWhy(gameObject, GameLiterals.TextKeys.HudNoSkill);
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

    // Activates the player's summon skill; looks unavailable while the player has none, and a
    // tap then says why.
    public class SummonHudButton : MonoBehaviour
    {
        public static SummonHudButton instance;
        readonly ControlDimmer mNoSummon = new ControlDimmer();

        void Start() { instance = this; }
        void OnDestroy() { if (instance == this) instance = null; }

        void Update()
        {
            mNoSummon.Set(gameObject, Summon() == null);
        }

        void OnClick()
        {
            Press();
        }

        // A tap, or the desktop's key for the button (SkillStripKeys).
        public void Press()
        {
            if (Summon() == null)
                ControlDimmer.TellWhy(gameObject, GameLiterals.TextKeys.HudNoSummon);
            Activate();
        }

        static ActiveSkill Summon()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero player = world == null ? null : world.LocalPlayer;
            return player == null ? null : player.skillBar.FindByEffectCode(PlayerUi.kSummonEffectCode);
        }

        public void Activate()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero player = world == null ? null : world.LocalPlayer;
            ActiveSkill summon = Summon();
            if (summon != null)
                summon.Activate(player);
        }
    }
}
