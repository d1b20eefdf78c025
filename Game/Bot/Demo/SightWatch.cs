using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // What the fighter's player sees and hears besides the fight, told once a level: scenery the
    // camera fades as it comes between camera and hero, and the drones' engine and hover sounds as
    // they start. The first fade is photographed the next frame (FadedShot), while the faded object
    // still stands before the camera. It reads the camera's fading slots and the sound manager's
    // children only.
    sealed class SightWatch
    {
        public const string FadedShot = "faded.png";

        readonly HashSet<string> told = new HashSet<string>();
        string level;
        float shotAt = -1f;
        bool shot;

        public void Look()
        {
            if (shotAt >= 0f && Time.time >= shotAt)
            {
                shotAt = -1f;
                string name = level + "-" + FadedShot;
                Application.CaptureScreenshot(name);
                FlowLog.Write("battle: " + name + " shows the faded scenery behind the hero");
            }
            if (Application.loadedLevelName != level)
            {
                level = Application.loadedLevelName;
                told.Clear();
            }
            Camera main = Camera.main;
            var view = main == null ? null : main.GetComponent<HeroCamera>();
            if (view != null && view.viewEntries != null)
            {
                foreach (ViewEntry entry in view.viewEntries)
                {
                    if (entry == null || entry.fadedObject == null)
                        continue;
                    TellOnce("the camera fades " + entry.fadedObject.name + ", which stands between it and the hero");
                    if (!shot)
                    {
                        shot = true;
                        shotAt = Time.time;
                    }
                }
            }
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds == null)
                return;
            Transform t = sounds.transform;
            for (int i = 0; i < t.childCount; ++i)
            {
                string name = t.GetChild(i).name;
                if (name.EndsWith(DroneLiterals.EngineLoop))
                    TellOnce("a drone's engine hums (" + DroneLiterals.EngineLoop + ")");
                else if (name.EndsWith(DroneLiterals.HoverLoop))
                    TellOnce("a drone hovers (" + DroneLiterals.HoverLoop + ")");
            }
        }

        void TellOnce(string what)
        {
            if (told.Add(what))
                FlowLog.Write("battle: " + level + ": " + what);
        }
    }
}
