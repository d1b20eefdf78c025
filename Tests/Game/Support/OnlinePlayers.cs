using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Tests
{
    // An online session for summon tests (versus play unless told another mode): a recording
    // connection, the play mode, and the other devices' players in the world's table, each a figure
    // named by its id with a 1 m body standing on the ground on the remote-player layer, and their
    // summons as remote copies with a hit box as tall on the summon layer. Dispose puts the session
    // and the table back.
    public sealed class OnlinePlayers : System.IDisposable
    {
        public readonly RecordingConnection connection;
        readonly WeaponRange range;
        readonly int previousMode;
        readonly List<Player> added = new List<Player>();

        public OnlinePlayers(WeaponRange range, int playMode = 3)
        {
            this.range = range;
            NetSessionState session = GameApp.Instance.netSession;
            previousMode = session.playMode;
            session.playMode = playMode;
            connection = RecordingConnection.Install(true);
        }

        public Player Player(int id, Vector3 at, int team = 0)
        {
            var player = new Player { playerId = id, team = team };
            GameObject figure = range.Make(id.ToString(), at);
            player.Bind(figure);
            GameObject body = range.Box(GameLiterals.Hero.BodyColliderChild, at + new Vector3(0f, 0.5f, 0f), LayerNumbers.remotePlayerLayer);
            body.transform.parent = figure.transform;
            GameApp.Instance.GetWorldState().players.Add(player);
            added.Add(player);
            return player;
        }

        // An active remote copy of the owner's summon at the point, tracked by him.
        public RangedSummon Summon(Player owner, byte index, Vector3 at, int maxHealth = 20)
        {
            var summon = new RangedSummon { summonIndex = index, maxHealth = maxHealth, isLocal = false };
            summon.Health = maxHealth;
            GameObject model = range.Make(GameLiterals.LevelKinds.UnitKeyPrefix + index, at);
            summon.Bind(model);
            summon.unitId = index;
            summon.SetOwner(owner);
            GameObject hitBox = range.Box(SummonAlly.kHitBoxChild, at + new Vector3(0f, 0.5f, 0f), LayerNumbers.summonLayer);
            hitBox.transform.parent = model.transform;
            summon.SetState(SummonedUnit.ActiveState);
            owner.TrackUnit(index, summon);
            return summon;
        }

        public List<T> Sent<T>() where T : NetMessage
        {
            var found = new List<T>();
            foreach (NetMessage message in connection.sent)
                if (message is T)
                    found.Add((T)message);
            return found;
        }

        public void Dispose()
        {
            RecordingConnection.Uninstall();
            GameApp.Instance.netSession.playMode = previousMode;
            foreach (Player player in added)
                GameApp.Instance.GetWorldState().players.Remove(player);
        }
    }
}
