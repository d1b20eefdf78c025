using TarneEngine;

namespace TarneGame
{
    // The companion model that follows a unit: it walks with the clip of its owner's movement mode
    // while the owner's command moves him and idles while he stands; its extras (the first child of
    // each of its first two children) show for a second every 30 seconds, starting shown.
    public class CompanionAnimator : MonoBehaviour
    {
        public const float FadeSeconds = 1f;
        public const float ShownSeconds = 1f;
        public const float HiddenSeconds = 30f;

        public Player owner;
        public CooldownTimer shownTimer = new CooldownTimer();
        public CooldownTimer hiddenTimer = new CooldownTimer();
        public bool shown;
        // The clip last faded to; null before the first.
        public string currentClip;

        void Start()
        {
            Animation clips = animation;
            if (clips != null)
            {
                foreach (string name in GameLiterals.SceneEffects.CompanionMoveClips)
                    Loop(clips, name);
                Loop(clips, GameLiterals.SceneEffects.CompanionIdleClip);
            }
            ShowExtras();
            shownTimer.Start(ShownSeconds, false);
            hiddenTimer.Start(HiddenSeconds, false);
        }

        static void Loop(Animation clips, string name)
        {
            AnimationState state = clips[name];
            if (state != null)
                state.wrapMode = WrapMode.Loop;
        }

        void Update()
        {
            if (owner != null && owner.controller != null)
            {
                PlayerControl command = owner.controller.command;
                string[] moves = GameLiterals.SceneEffects.CompanionMoveClips;
                if (command.GetSpeed() == 0f)
                    FadeTo(GameLiterals.SceneEffects.CompanionIdleClip);
                else if (command.moveDirection >= 0 && command.moveDirection < moves.Length)
                    FadeTo(moves[command.moveDirection]);
            }
            if (!shown && hiddenTimer.IsReady())
            {
                ShowExtras();
                shownTimer.Restart();
            }
            if (shown && shownTimer.IsReady())
            {
                HideExtras();
                hiddenTimer.Restart();
            }
        }

        void FadeTo(string clip)
        {
            currentClip = clip;
            Animation clips = animation;
            if (clips != null && clips[clip] != null)
                clips.CrossFade(clip, FadeSeconds);
        }

        public void ShowExtras()
        {
            SetExtras(true);
        }

        public void HideExtras()
        {
            SetExtras(false);
        }

        void SetExtras(bool on)
        {
            Transform root = transform;
            for (int i = 0; i < 2 && i < root.childCount; ++i)
            {
                Transform holder = root.GetChild(i);
                if (holder.childCount == 0)
                    continue;
                GameObject extra = holder.GetChild(0).gameObject;
                if (extra.particleEmitter != null)
                    extra.particleEmitter.emit = on;
                if (extra.renderer != null)
                    extra.renderer.enabled = on;
            }
            shown = on;
        }
    }
}
