using System;
using System.Globalization;
using TarneEngine;

namespace TarneGame
{
    // The HUD's view of one unit: an enemy (kind 1), another player's unit (2), the local player
    // (3) or nothing (0). Every answer has a fallback for a unit that is not of the kind that has
    // it, a null unit included. Owns the name colour tables.
    public class HudTarget
    {
        public const int KindNone = 0;
        public const int KindEnemy = 1;
        public const int KindUser = 2;
        public const int KindLocal = 3;

        // By enemy level minus player level: -2 or less, -1, 0, 1, 2 or more.
        public static readonly Color[] LevelColors;
        // By party slot 0-7.
        public static readonly Color[] PlayerColors;

        static HudTarget()
        {
            LevelColors = new[] { Rgb(191, 191, 191), Rgb(146, 208, 80), Rgb(255, 255, 80), Rgb(226, 107, 10), Rgb(255, 0, 0) };
            PlayerColors = new[] { Rgb(255, 0, 252), Rgb(255, 240, 0), Rgb(0, 228, 255), Rgb(138, 0, 255),
                                   Rgb(255, 0, 120), Rgb(255, 120, 0), Rgb(0, 120, 255), Rgb(138, 0, 120) };
        }

        static Color Rgb(int r, int g, int b)
        {
            return new Color(r / 255f, g / 255f, b / 255f, 1f);
        }

        public HudTarget()
        {
        }

        public HudTarget(GameUnit unit, int kind)
        {
            Unit = unit;
            Kind = kind;
        }

        // May be null.
        public GameUnit Unit { get; set; }
        public int Kind { get; set; }

        Enemy AsEnemy { get { return Unit as Enemy; } }
        Player AsPlayer { get { return Unit as Player; } }

        static CharacterRecord RecordOf(Player player)
        {
            return player.data != null ? player.data.record : null;
        }

        static int LocalLevel()
        {
            PlayerData data = GameApp.Instance.playerData;
            return data != null ? data.record.Level : 0;
        }

        public string GetTitle()
        {
            if (Unit == null)
                return GameLiterals.Hud.NoTargetName;
            string name = Unit.displayName ?? "";
            return Kind == KindEnemy ? LocalizationManager.Instance.GetText(name) : name;
        }

        public string GetName()
        {
            return AsEnemy != null || AsPlayer != null ? GameLiterals.Hud.TargetPrefix + GetLevel() : GameLiterals.Hud.NoTargetName;
        }

        public int GetLevel()
        {
            if (AsEnemy != null)
                return AsEnemy.Level;
            CharacterRecord record = AsPlayer != null ? RecordOf(AsPlayer) : null;
            return record != null ? record.Level : 0;
        }

        public float GetHealthRatio()
        {
            if (Unit == null || Unit.maxHealth == 0)
                return 0f;
            return (float)Unit.Health / Unit.maxHealth;
        }

        public float GetEnergyRatio()
        {
            if (Unit == null || Unit.maxValue == 0)
                return 0f;
            return (float)Unit.ValuePool / Unit.maxValue;
        }

        public bool HasEnergyBar()
        {
            return Unit != null && Unit.maxValue != 0;
        }

        public Transform GetTransform()
        {
            return Unit != null && Unit.gameObject != null ? Unit.transform : null;
        }

        // Zero once the unit's transform is gone.
        public Vector3 GetPosition()
        {
            Transform t = GetTransform();
            return t != null ? t.position : Vector3.zero;
        }

        public Vector3 GetScale()
        {
            Transform t = GetTransform();
            return t != null ? t.localScale : Vector3.one;
        }

        public bool IsAlive()
        {
            if (AsPlayer != null)
                return AsPlayer.State != Player.DeadState;
            return GetHealthRatio() != 0f;
        }

        public bool IsPresent()
        {
            if (AsEnemy != null)
                return AsEnemy.isActive;
            if (AsPlayer == null)
                return false;
            // Another player is here when its area and level are the local ones; the local player
            // always is.
            var remote = AsPlayer as RemotePlayer;
            return remote == null || remote.IsInLocalScene();
        }

        public bool IsHighLevel()
        {
            return AsEnemy != null && AsEnemy.Level - LocalLevel() > 2;
        }

        public Color GetTeamColour()
        {
            return GetTeamColour(Unit);
        }

        // The tables are indexed by a party slot and a team number that come from peers: white
        // outside them.
        public static Color GetTeamColour(GameUnit unit)
        {
            var enemy = unit as Enemy;
            if (enemy != null)
                return LevelColors[LevelColourIndex(enemy.Level - LocalLevel())];
            var player = unit as Player;
            if (player == null)
                return Color.white;
            NetSessionState session = GameApp.Instance.netSession;
            if (session != null && session.IsVersusMode())
                return Pick(GameConstants.PlayerColours, player.team);
            return Pick(PlayerColors, player.playerSlot);
        }

        static Color Pick(Color[] table, int index)
        {
            return index >= 0 && index < table.Length ? table[index] : Color.white;
        }

        public static int LevelColourIndex(int difference)
        {
            if (difference <= -2)
                return 0;
            if (difference >= 2)
                return 4;
            return difference + 2;
        }

        public int GetPartySlot()
        {
            return AsPlayer != null ? AsPlayer.playerSlot : -1;
        }

        public int GetTeam()
        {
            return AsPlayer != null ? AsPlayer.team : 2;
        }

        public bool GetNetworkFlag()
        {
            return AsPlayer != null && AsPlayer.teamA != 0;
        }

        public bool GetSecondNetworkFlag()
        {
            return AsPlayer != null && AsPlayer.teamB != 0;
        }

        public string GetPortraitSprite()
        {
            CharacterRecord record = AsPlayer != null ? RecordOf(AsPlayer) : null;
            return record != null ? UserStateHUD.GetPortraitSpriteOfClass(record.Job) : "";
        }

        public string GetClassName()
        {
            CharacterRecord record = AsPlayer != null ? RecordOf(AsPlayer) : null;
            return record != null ? ClassName(record.Job) : "";
        }

        // The class's name by its number; a number past the names shows as itself.
        public static string ClassName(int job)
        {
            string[] names = GameLiterals.Models.JobNames;
            return job >= 0 && job < names.Length ? names[job] : job.ToString();
        }

        public int GetRecordValue()
        {
            return AsPlayer != null && AsPlayer.data != null ? AsPlayer.data.GetGold() : 0;
        }

        public int CompareByTitle(HudTarget other)
        {
            return string.Compare(GetTitle(), other.GetTitle(), StringComparison.CurrentCulture);
        }
    }
}
