using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The hero in Area1 driven through the touch controls of PlayerControl.input: a 200-point drag
    // on the right turns the view, the attack zone held fires his weapon at a training dummy 10 m
    // ahead, 2 s on the stick pushed forward walk him along the view, the release stands him idle;
    // then knocked out, revived by an ally's revival, killed offline and revived at the checkpoint.
    [Scenario("PlayerControl")]
    public sealed class PlayerControlScenario : Scenario
    {
        // The drag of the input script: 200 canvas points in a move a refresh over 1 s; its first
        // move only starts the drag.
        const float kDragPoints = 200f;
        const float kDragMoves = 60f;
        const int kCheckpoint = 1;
        static readonly Color Tracer = new Color(0.1f, 1f, 1f);

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            // PlayerControl.input makes "Aria" on the character screen and starts, as HeroInArea1.input.
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => Application.loadedLevelName == "Area1" && app.levelContext != null, 5, "Area1");
            LocalHero hero = app.worldState.LocalPlayer;
            FirstPersonCamera view = app.levelContext.cameraController;
            PlayerInputController control = hero.controller;
            driver.Check(view != null && control.stickRadius > 0f, "the view and a laid-out stick: " + control.stickRadius);
            // A new character carries no rounds for her pistol: the magazine is filled for the burst.
            driver.Check(hero.currentWeapon != null, "the hero holds his loadout weapon");
            hero.currentWeapon.AddRounds(hero.currentWeapon.ClipSize);

            yield return driver.WaitFor(() => Input.touchCount > 0, 20, "the drag on the right");
            float yaw = view.yaw;
            yield return driver.WaitFor(() => Input.touchCount == 0, 3, "the drag's end");
            float turned = Mathf.DeltaAngle(yaw, view.yaw);
            float points = kDragPoints * (kDragMoves - 1f) / kDragMoves;
            float expected = points * Screen.height / 640f * 0.3f * control.GetLookSensitivity() * view.lookSensitivity * (view.InvertYaw() ? -1f : 1f);
            driver.Check(Mathf.Abs(turned - expected) <= Mathf.Abs(expected) * 0.1f, "the drag turned the view by " + turned + ", expected " + expected);
            FlowLog.Write("control: turned " + turned.ToString("0") + " degrees");

            // A training dummy 10 m ahead of the view, at the crosshair's height.
            Transform eye = view.CameraTransform;
            Vector3 ahead = Vector3.Scale(eye.forward, new Vector3(1f, 0f, 1f)).normalized;
            var body = GameObject.CreatePrimitive(PrimitiveType.Cube);
            body.transform.position = eye.position + ahead * 10f;
            body.transform.localScale = new Vector3(0.8f, 1.8f, 0.8f);
            TrainingDummy dummy = TrainingDummy.Place(body, "Dummy", 1, 100);

            // The attack zone held: the loadout weapon fires at the dummy (its tracers in the shot),
            // through the attack chain and back to the move state.
            yield return driver.WaitFor(() => control.command.attackHeld, 5, "the attack zone held");
            Weapon weapon = hero.currentWeapon;
            bool attacked = false, ended = false;
            for (int i = 0; i < 20; ++i)
            {
                attacked |= hero.state == Player.IdleStepState;
                yield return null;
            }
            ScreenshotCheck shot = driver.Shot("control-fire.png");
            yield return shot;
            float tracer = shot.Share(new Rect(shot.Width / 2, 0, shot.Width / 2, shot.Height / 2 + 1), Tracer, 40);
            driver.Check(tracer > 0f, "the tracer colour between the lower right and the centre");
            while (control.command.attackHeld)
            {
                attacked |= hero.state == Player.IdleStepState;
                ended |= hero.state == Player.IdleReturnState;
                yield return null;
            }
            yield return driver.WaitFor(() => hero.state == Player.IdleState, 2, "back on the move after the attack");
            driver.Check(dummy.hits.Count > 0 && FlowLog.Recent.Exists(line => line.StartsWith("dummy: hit")), "the dummy ahead was hit: " + dummy.hits.Count);
            driver.Check(attacked && (ended || weapon.IsAutomatic), "the attack chain: attack" + (weapon.IsAutomatic ? "" : ", attack-end") + ", move");
            FlowLog.Write("control: fired " + weapon.GetType().Name);

            yield return driver.WaitFor(() => control.command.stickActive, 5, "the stick held");
            Vector3 from = hero.Position;
            Vector3 along = Vector3.Scale(view.CameraTransform.forward, new Vector3(1f, 0f, 1f)).normalized;
            float began = Time.time;
            yield return driver.WaitFor(() => !control.command.stickActive, 5, "the stick let go");
            float walked = Vector3.Dot(hero.Position - from, along);
            driver.Check(Time.time - began > 1.9f && walked >= 5f, "2 s on the stick walk 5 m along the view: " + walked + " m in " + (Time.time - began) + " s");
            GroundSample ground = hero.ProbeGround();
            driver.Check(ground.hit && Mathf.Abs(hero.Position.y - ground.height) < 0.1f, "on the ground: " + hero.Position.y + " over " + ground.height);
            FlowLog.Write("control: walked " + walked.ToString("0.0") + " m");
            yield return driver.WaitFor(() => hero.IsPlaying(AnimationNames.idle), 1, "the idle clip after the release");
            driver.Check(hero.state == Player.IdleState, "standing in the move state");

            // Down in co-op fashion, up again with the revival's values.
            hero.SetHealth(0);
            driver.Check(hero.state == Player.ProtectedState, "knocked out: " + hero.state);
            yield return driver.WaitFor(() => hero.actionGuard.active, 2, "the revive window open");
            hero.actionGuard.ReviveWith(50, 0);
            yield return null;
            driver.Check(hero.Health == 50 && !hero.actionGuard.active && hero.state == Player.IdleState, "stood up with 50: " + hero.Health);

            // Killed offline, revived at the checkpoint.
            hero.ApplyDamage(hero.Health + hero.ValuePool);
            driver.Check(hero.state == Player.DeadState, "defeated: " + hero.state);
            yield return null;
            Player.DeadState.Revive(hero, kCheckpoint);
            yield return null;
            Vector3 checkpoint = GameObject.Find("Respawns/Respawn1").transform.position;
            driver.Check(hero.state == Player.IdleState && hero.Health == hero.maxHealth, "moving again with full health");
            driver.Check(Vector3.Distance(Vector3.Scale(hero.Position, new Vector3(1f, 0f, 1f)), Vector3.Scale(checkpoint, new Vector3(1f, 0f, 1f))) < 0.5f,
                         "at the checkpoint: " + hero.Position);
            FlowLog.Write("control: revived at the checkpoint");
        }
    }
}
