using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // The demo's battle-map stage from the World hub (setting demo.stage 1, beside demo.map, whose
    // walk opens the map stone's map): on the map a player's taps open the stage's area group,
    // select the Boss Yard and tap it again, which opens the level action dialog for it; there she
    // tries each difficulty, checks the party choice, then the lone one, and double-taps the lone
    // choice's quick button: the stage launches at the difficulty she left checked and its level
    // loads behind the exit fade. With the setting "party" (scripts/play's stageparty leg) the first
    // dialog is closed by the close-all button; the world gate brings the map up again, and in the
    // second dialog she leaves the party choice checked and taps the confirm: the stage launches
    // with a party, at no difficulty. A setting naming a level's scene (scripts/play's gatenet leg:
    // Area1) chooses that level instead; one off the battle map opens no dialog, and the second tap
    // hands it to the world gate, or with demo.stage.point naming a stage of its travel points the
    // taps on that point's marker do. Each step is a flow line; the dialog is photographed.
    public class StageDemoStep : MonoBehaviour
    {
        const string kLog = "stage: ";
        public const string Stage = "BossYard";
        public const string MapShot = "Stage-map.png";
        public const string DialogShot = "Stage-dialog.png";
        // Frames a screen is up before a player's tap on it lands.
        const int kSettle = 30;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoStage, "0") != "0"; }
        }

        // The setting "party": the stage goes with the party choice, by the dialog's confirm.
        public static bool Party
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoStage, "0") == kPartySetting; }
        }

        const string kPartySetting = "party";

        // The level chosen on the map: the Boss Yard unless the setting names another.
        public static string Chosen
        {
            get
            {
                string setting = GameSettings.Get(GameLiterals.Settings.DemoStage, "0");
                return setting == "1" || setting == kPartySetting ? Stage : setting;
            }
        }
        public const string PartyShot = "Stage-party.png";

        // Once the stage is launched the walk to the stone is over: the hub fades out behind it.
        public static bool Launched;

        bool busy;
        bool mapDone;
        bool dialogDone;
        bool closedOnce;

        void Start()
        {
            if (!Enabled)
                enabled = false;
        }

        void Update()
        {
            if (busy)
                return;
            if (!mapDone && WorldMapScreen.IsOpen)
            {
                var map = (WorldMapScreen)Object.FindObjectOfType(typeof(WorldMapScreen));
                if (map != null && map.StageEntries.Count > 0)
                    StartCoroutine(Run(OnTheMap(map)));
                return;
            }
            if (!dialogDone)
            {
                var dialog = (LevelActionDialog)Object.FindObjectOfType(typeof(LevelActionDialog));
                if (dialog != null && dialog.AutoClose)
                    StartCoroutine(Run(InTheDialog(dialog)));
            }
        }

        IEnumerator Run(IEnumerator steps)
        {
            busy = true;
            yield return StartCoroutine(steps);
            busy = false;
        }

        static IEnumerator Settle(int frames)
        {
            for (int i = 0; i < frames; ++i)
                yield return null;
        }

        IEnumerator Tap(GameObject control, string what)
        {
            Vector2 at;
            if (!BotScreen.CentreOf(control, out at))
            {
                FlowLog.Write(kLog + "failed: " + what + " is not on the screen");
                yield break;
            }
            yield return StartCoroutine(BotGestures.Tap(at));
        }

        IEnumerator OnTheMap(WorldMapScreen map)
        {
            mapDone = true;
            yield return Settle(kSettle);
            // The walk up to the stone passes a portal, whose question may stand over the map: the
            // player stays in the hub.
            MessageBox box = MessageBox.Instance;
            if (box != null && box.Exists() && box.Current != null)
            {
                FlowLog.Write(kLog + "a portal's question over the map, answered no");
                Transform no = WidgetTools.FindChild(box.Current.transform, "No");
                yield return StartCoroutine(Tap(no != null ? no.gameObject : null, "the question's No"));
                yield return Settle(kSettle);
            }
            string stage = Chosen;
            int index = -1;
            for (int i = 0; i < map.StageEntries.Count; ++i)
                if (map.StageEntries[i].Record.Level.sceneName == stage)
                    index = i;
            if (index < 0)
            {
                FlowLog.Write(kLog + "failed: the map lists no " + stage);
                yield break;
            }
            MapStageEntry entry = map.StageEntries[index];
            int area = entry.Record.Level.areaId;
            MapListGroup group = area < map.AreaEntries.Count ? map.AreaEntries[area].Entry.GetComponent<MapListGroup>() : null;
            if (group != null && group.Collapsed)
            {
                Vector2 header;
                BotScreen.CentreOf(group.HeaderButton, out header);
                FlowLog.Write(kLog + "opening the area's group at " + BotInput.ToCanvas(header));
                yield return StartCoroutine(Tap(group.HeaderButton, "the area's group"));
                for (int i = 0; i < 4 * kSettle && group.Collapsed; ++i)
                    yield return null;
            }
            // The opened group slides its entries into place: the tap waits until the entry stands
            // still, as a player's finger would, or it lands on the entry beside it.
            Vector2 seen;
            BotScreen.CentreOf(entry.Entry, out seen);
            for (int i = 0, still = 0; i < 8 * kSettle && still < kSettle; ++i)
            {
                yield return null;
                Vector2 now;
                BotScreen.CentreOf(entry.Entry, out now);
                still = (now - seen).sqrMagnitude < 0.25f ? still + 1 : 0;
                seen = now;
            }
            FlowLog.Write(kLog + "group " + (group != null && group.Collapsed ? "collapsed" : "open") + ", " + stage + "'s entry at " + BotInput.ToCanvas(seen));
            Application.CaptureScreenshot(MapShot);
            yield return null;
            // The map opens on the stage the save chose last; a tap on the selected entry starts it, so
            // an entry already selected takes the one tap that starts it.
            if (map.SelectedStage != index)
            {
                yield return StartCoroutine(Tap(entry.Entry, stage + "'s entry"));
                yield return Settle(kSettle);
            }
            else
                FlowLog.Write(kLog + stage + " already selected as the map opened");
            FlowLog.Write(kLog + (map.SelectedStage == index ? stage + " selected, a map level: " + MapProgressTracker.IsMapLevel(entry.Record.Level.levelId)
                                                            : "failed: " + stage + " not selected"));
            int point = PointOf(entry.Record);
            if (Point < 0)
            {
                yield return StartCoroutine(Tap(entry.Entry, stage + "'s entry again"));
                yield break;
            }
            if (point < 0 || point >= map.PointMarkers.Count)
            {
                FlowLog.Write(kLog + "failed: " + stage + " has no travel point of stage " + Point + " on the map");
                yield break;
            }
            // A tap on a travel point's marker selects it; a tap on the selected one starts there.
            if (entry.Record.SelectedPoint != point)
            {
                yield return StartCoroutine(Tap(map.PointMarkers[point], "the travel point's marker"));
                yield return Settle(kSettle);
            }
            FlowLog.Write(kLog + (entry.Record.SelectedPoint == point ? "travel point " + point + " selected, stage " + entry.Record.TravelPoints[point].stage
                                                                      : "failed: travel point " + point + " not selected"));
            yield return StartCoroutine(Tap(map.PointMarkers[point], "the travel point's marker again"));
        }

        // The travel point whose stage the setting demo.stage.point names (scripts/play's
        // longwaves leg: the Arena's stage 2), -1 when none is named or the level has none of it.
        const string kPointSetting = "demo.stage.point";

        static int Point
        {
            get
            {
                int stage;
                return int.TryParse(GameSettings.Get(kPointSetting, ""), out stage) ? stage : -1;
            }
        }

        static int PointOf(MapStageRecord record)
        {
            int wanted = Point;
            for (int i = 0; i < record.TravelPoints.Count; ++i)
                if (record.TravelPoints[i].stage == wanted)
                    return i;
            return -1;
        }

        IEnumerator InTheDialog(LevelActionDialog dialog)
        {
            dialogDone = true;
            yield return Settle(kSettle);
            var panel = dialog.choiceA.GetComponent<StageDifficultyPanel>();
            FlowLog.Write(kLog + "the level action dialog for level " + LevelActionDialog.PendingLevel + ", difficulty " + panel.difficulty + " at start");
            // The six difficulties, each a checkbox calling its own handler on the panel.
            var boxes = new System.Collections.Generic.List<UiCheckbox>();
            foreach (UiCheckbox box in dialog.transform.parent.GetComponentsInChildren<UiCheckbox>())
                if (box.functionName.StartsWith("OnDifficulty"))
                    boxes.Add(box);
            for (int i = boxes.Count - 1; i >= 0; --i)
            {
                yield return StartCoroutine(Tap(boxes[i].gameObject, "difficulty " + (i + 1)));
                yield return Settle(5);
            }
            yield return StartCoroutine(Tap(boxes[2].gameObject, "difficulty 3"));
            yield return Settle(5);
            FlowLog.Write(kLog + "difficulties tried, " + panel.difficulty + " checked");
            yield return StartCoroutine(Tap(dialog.choiceB, "the party choice"));
            yield return Settle(5);
            if (Party && !closedOnce)
            {
                // The first dialog is closed by the close-all button, back to the hub; the map is
                // opened again by the world gate walked into (GateVisitDemoStep), and the stage
                // chosen on it again.
                closedOnce = true;
                CloseAllButton close = CloseAllButton.Instance;
                yield return StartCoroutine(Tap(close == null ? null : close.Button, "the close-all button"));
                for (int i = 0; i < 4 * kSettle && Object.FindObjectOfType(typeof(LevelActionDialog)) != null; ++i)
                    yield return null;
                FlowLog.Write(kLog + (Object.FindObjectOfType(typeof(LevelActionDialog)) == null ? "the dialog closed by the close-all button"
                                                                                                : "failed: the dialog still open after the close-all button"));
                mapDone = false;
                dialogDone = false;
                yield break;
            }
            if (Party)
            {
                yield return StartCoroutine(Settle(kSettle));
                Application.CaptureScreenshot(PartyShot);
                yield return null;
                FlowLog.Write(kLog + "the party choice checked: " + (dialog.chosenAction == (ILevelAction)dialog.choiceB.GetComponent<StageLaunchButton>())
                              + " (" + PartyShot + ")");
                Launched = true;
                yield return StartCoroutine(Tap(dialog.confirmButton, "the dialog's confirm"));
                yield return Settle(5);
                MapProgressTracker tracker = MapProgressTracker.Instance;
                FlowLog.Write(kLog + "confirmed the party choice: stage " + tracker.stage + " in mode " + tracker.mode + ", difficulty " + tracker.difficulty);
                yield break;
            }
            yield return StartCoroutine(Tap(dialog.choiceA, "the lone choice"));
            yield return Settle(kSettle);
            Application.CaptureScreenshot(DialogShot);
            yield return null;
            FlowLog.Write(kLog + "the lone choice checked: " + (dialog.chosenAction == (ILevelAction)panel));
            Vector2 at;
            if (!BotScreen.CentreOf(dialog.quickButtonA, out at))
            {
                FlowLog.Write(kLog + "failed: the quick button is not on the screen");
                yield break;
            }
            Launched = true;
            yield return StartCoroutine(BotGestures.Tap(at));
            yield return StartCoroutine(BotGestures.Tap(at));
            FlowLog.Write(kLog + "double-tapped the lone choice's quick button: stage " + MapProgressTracker.Instance.Stage);
        }
    }
}
