namespace TarneGame
{
    // What runs before a create or join request: a player still in a room leaves it (message 6),
    // and the other players' units go.
    public static class LobbyJoin
    {
        public static void PrepareJoin()
        {
            GameApp app = GameApp.Instance;
            if (GameFlags.Instance.roomId != -1 && app.netClient != null)
                app.netClient.Send(new EnterSceneMessage());
            app.GetWorldState().ClearRemotePlayers();
        }
    }
}
