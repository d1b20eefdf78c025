using TarneEngine;

namespace TarneGame
{
    // The desktop's keys for the HUD skill strip's buttons that the locked cursor cannot click:
    // the two button skills, the summon and the level map, each pressed as a tap on its button
    // presses it (a skill the hero lacks says why), and only while that button shows.
    public static class SkillStripKeys
    {
        public static void Update()
        {
            if (Input.GetButtonDown(GameLiterals.Buttons.SkillA) && Shown(SkillHudButtonA.instance))
                SkillHudButtonA.instance.Press();
            if (Input.GetButtonDown(GameLiterals.Buttons.SkillB) && Shown(SkillHudButtonB.instance))
                SkillHudButtonB.instance.Press();
            if (Input.GetButtonDown(GameLiterals.Buttons.Summon) && Shown(SummonHudButton.instance))
                SummonHudButton.instance.Press();
            if (Input.GetButtonDown(GameLiterals.Buttons.LevelMap) && Shown((Component)Object.FindObjectOfType(typeof(LevelMapButton))))
                LevelMapButton.Press();
        }

        static bool Shown(Component button)
        {
            return button != null && button.gameObject.activeInHierarchy;
        }
    }
}
