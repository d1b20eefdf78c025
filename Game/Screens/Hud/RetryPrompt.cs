using TarneEngine;

namespace TarneGame
{
    // The retry question of control 1: free once the HUD state's 300 s refresh timer has run out
    // (or on a map level), otherwise for 5 of the profile's balance. An accepted retry respawns the
    // running wave or leaves the level through the exit transition, whose end respawns the hero and
    // enters the level the left one leads to.
    public class RetryPrompt : IMessageBoxHandler, ITransitionListener
    {
        public const int Price = 5;
        const byte kQuestionBox = 3;
        const byte kNoticeBox = 2;
        const int kYes = 0;
        const int kNo = 1;
        const byte kRetryAction = 2;
        const string kLog = "retry: ";

        static RetryPrompt sInstance;

        public bool freeRetryPending;
        public bool paidRetryPending;

        public static RetryPrompt Instance
        {
            get
            {
                if (sInstance == null)
                    sInstance = new RetryPrompt();
                return sInstance;
            }
        }

        static LocalHero Hero { get { return GameApp.Instance.GetWorldState().LocalPlayer as LocalHero; } }

        // False, with a notice, in a tutorial level (a level that leads to itself); true once the
        // question is shown with play paused.
        public bool Ask()
        {
            LocalHero hero = Hero;
            LevelConfig level = hero != null ? hero.GetCurrentLevelConfig() : null;
            if (level != null && level.nextLevelId == level.levelId)
            {
                UserStateHUD.Instance.MessageQueue.PostText(Text(GameLiterals.HudWidgets.RetryRefusedKey));
                Debug.Log(kLog + "refused in level " + level.levelId);
                return false;
            }
            Pause(true);
            MessageBox box = MessageBox.Instance;
            if (UserStateHUD.Instance.IsRefreshReady() || MapProgressTracker.IsCurrentLevelMapLevel())
            {
                if (box != null)
                    box.Show(this, Text(GameLiterals.HudWidgets.RetryFreeKey), kQuestionBox, MessageId.RetryFree);
                FlowLog.Write("retry: free question");
            }
            else
            {
                string text = Text(GameLiterals.HudWidgets.RetryPaidKey).Replace(GameLiterals.HudWidgets.PricePlaceholder, Price.ToString());
                if (box != null)
                    box.Show(this, text, kQuestionBox, MessageId.RetryPaid);
                FlowLog.Write("retry: paid question");
            }
            return true;
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (panel == null)
                return;
            switch (panel.MessageId)
            {
                case MessageId.RetryFree:
                    if (value == kYes)
                    {
                        freeRetryPending = true;
                        Close();
                        Retry();
                    }
                    else if (value == kNo)
                        Decline();
                    break;
                case MessageId.RetryPaid:
                    if (value == kYes)
                    {
                        if (GameApp.Instance.profile.GetValue() >= Price)
                        {
                            freeRetryPending = true;
                            paidRetryPending = true;
                            Close();
                            Retry();
                        }
                        else
                        {
                            MessageBox box = MessageBox.Instance;
                            if (box != null)
                                box.Show(this, Text(GameLiterals.HudWidgets.RetryShortKey), kNoticeBox, MessageId.NotEnoughPremium);
                            FlowLog.Write("retry: balance short");
                        }
                    }
                    else if (value == kNo)
                        Decline();
                    break;
                case MessageId.NotEnoughPremium:
                    if (value == kYes)
                    {
                        Close();
                        ShopPanel.OpenShopEx(0, true, false);
                    }
                    break;
            }
        }

        void Decline()
        {
            Close();
            FlowLog.Write("retry declined");
        }

        public void Close()
        {
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.Hide();
            Pause(false);
        }

        // Online the server answers and the costs are applied then; offline at once.
        void Retry()
        {
            GameApp app = GameApp.Instance;
            NetworkConnection link = app.netClient;
            if (app.netSession.IsOnline() && link != null)
            {
                LocalHero hero = Hero;
                LevelConfig level = app.worldState != null ? app.worldState.ListFlaggedLevels(app.worldState.levelId) : null;
                link.Send(new SceneStatusRequest(hero != null ? hero.playerId : 0, kRetryAction, 0, level != null ? level.nextLevelId : (byte)0, 0));
                FlowLog.Write("retry: asked the server");
                return;
            }
            ApplyCosts();
            if (app.netSession.IsMatchActive())
            {
                if (BattleWaveManager.Instance != null)
                    BattleWaveManager.Instance.SpawnWaveAgain();
                FlowLog.Write("retry: the wave again");
                return;
            }
            FlowLog.Write("retry: leaving");
            PanelSwitcher.Instance.ShowWithData(PanelSwitcher.ExitPanel, this);
        }

        // The screen is black now: the level is left for the one it leads to, whose entry fades
        // back in. Only resetting the hero would leave the player before a black screen for good.
        public void OnTransitionDone(bool entered)
        {
            PanelSwitcher.Instance.ClearData();
            LocalHero hero = Hero;
            if (hero != null)
                hero.ResetState(true);
            FlowLog.Write("retry: hero respawned");
            WorldState world = GameApp.Instance.GetWorldState();
            if (world != null)
                world.EnterScene();
        }

        public void ApplyCosts()
        {
            if (paidRetryPending)
            {
                paidRetryPending = false;
                GameApp.Instance.profile.TrySpend(Price);
            }
            if (freeRetryPending)
            {
                freeRetryPending = false;
                if (!MapProgressTracker.IsCurrentLevelMapLevel())
                    UserStateHUD.Instance.RestartRefresh();
            }
        }

        public void Reset()
        {
            ClearFlags();
        }

        public void ClearFlags()
        {
            freeRetryPending = false;
            paidRetryPending = false;
        }

        static void Pause(bool paused)
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null)
                context.SetPaused(paused);
            LocalHero hero = Hero;
            if (hero != null && hero.controller != null)
                hero.controller.Paused = paused;
        }

        static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }
    }
}
