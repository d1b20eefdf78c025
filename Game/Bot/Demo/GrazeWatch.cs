using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The team peer's grazes as the hero takes them (197): one in the round pushes her back,
    // knocks her down and chills her. Each push she is put into is told once, with its speed,
    // whether she fell and whether the hit's timed effect is on her. It only reads, until the
    // match is left or two pushes were told.
    public static class GrazeWatch
    {
        public static IEnumerator Run(string prefix)
        {
            string level = Application.loadedLevelName;
            int told = 0;
            bool pushed = false;
            while (Application.loadedLevelName == level && told < 2)
            {
                WorldState world = GameApp.Instance.GetWorldState();
                LocalHero hero = world != null ? world.LocalPlayer : null;
                bool now = hero != null && hero.State == Player.KnockbackState;
                if (now && !pushed)
                {
                    ++told;
                    TimedEffect chill = hero.skillSet.timedEffects.Find(t => t.id == ChillEffect);
                    FlowLog.Write(prefix + "a graze by the peer pushes the hero back at " + hero.knockbackSpeed.ToString("0.0") + " a second"
                                  + (hero.IsPlaying(hero.GetWeaponClipPrefix() + AnimationNames.knockDown) ? ", knocked down" : "")
                                  + (chill != null ? ", its effect " + ChillEffect + " on her for " + chill.duration.ToString("0") + " s" : "") + " (197)");
                }
                pushed = now;
                yield return null;
            }
        }

        // The chill the peer's first graze brings: its effect record.
        const int ChillEffect = 4;
    }
}
