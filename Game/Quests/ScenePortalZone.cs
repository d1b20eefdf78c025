using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // Moves the player to another level: offline once, through the confirmation panel; online one
    // scene-change request per approach. A portal whose level has no record stays inert.
    public class ScenePortalZone : MonoBehaviour
    {
        const string kLog = "ScenePortalZone: ";
        const int kConfirmPage = 0;
        const byte kStatusChange = 2;

        public string TargetLevelName = GameLiterals.LevelKinds.Kind1;
        public float TriggerRadius = 2f;
        public int TargetSceneNumber;
        // The stage of the target level, sent with the move as the world gate sends its own: a
        // battle there runs it, not the stage the gate chose last.
        public int ExtraValue;
        public bool Armed = true;
        public bool Entered;
        // Set once the target proved to have no level record; the zone then does nothing.
        public bool Inert;

        LevelConfig Target()
        {
            LevelConfig level;
            if (TargetLevelName != null && GameConfig.Instance.levels.TryGetValue(TargetLevelName, out level))
                return level;
            Debug.LogError(kLog + name + ": level \"" + TargetLevelName + "\" has no record");
            Inert = true;
            return null;
        }

        void Update()
        {
            if (Entered || Inert)
                return;
            int where = SceneZoneProbe.Test(this, TriggerRadius);
            if (where == SceneZoneProbe.Outside)
            {
                Armed = true;
                return;
            }
            if (where != SceneZoneProbe.Inside || !Armed)
                return;
            LevelConfig level = Target();
            if (level == null)
                return;
            GameApp app = GameApp.Instance;
            if (!app.netSession.IsOnline())
            {
                app.netSession.MatchState = TargetSceneNumber;
                Debug.Log(kLog + "scene " + TargetSceneNumber);
                Entered = true;
                PanelSwitcher.Instance.ShowWithData(kConfirmPage, this);
                return;
            }
            LocalHero hero = SceneZoneProbe.Hero();
            BattleWaveManager.SelectedStage = ExtraValue;
            app.netClient.Send(new SceneStatusRequest(hero.playerId, kStatusChange, (byte)TargetSceneNumber, level.levelId, (short)ExtraValue));
            Armed = false;
        }

        // The confirmation panel's answer: the scene's fader goes black, then the level loads and
        // its own fader clears; without a fader the level loads at once.
        public void Confirm()
        {
            PanelSwitcher.Instance.ClearData();
            if (Target() == null)
                return;
            ScreenFader fader = ScreenFader.Find();
            if (fader == null)
            {
                Leave();
                return;
            }
            fader.FadeToBlack();
            ScreenFader.clearOnNextScene = true;
            StartCoroutine(LeaveWhenOpaque(fader));
        }

        IEnumerator LeaveWhenOpaque(ScreenFader fader)
        {
            while (fader != null && !fader.IsOpaque())
                yield return null;
            // The black frame is drawn before the load starts.
            yield return null;
            Leave();
        }

        void Leave()
        {
            BattleWaveManager.SelectedStage = ExtraValue;
            GameApp app = GameApp.Instance;
            if (app.levelContext != null)
                app.levelContext.SetupUnits();
            Application.LoadLevel(TargetLevelName);
        }
    }
}
