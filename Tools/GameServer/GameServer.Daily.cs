namespace TarneGameServer
{
    // The control's daily marks: the next login that a mark names is a new day's. A mark names a
    // user, any user ("*"), or, as "text=T", a login whose second text is T: runs beside each other
    // on one server share the installation's user, and a run that sets its login text apart is
    // told from the others by it.
    public sealed partial class GameServer
    {
        public const string LoginTextMark = "text=";

        bool TakeDaily(string user, string loginText)
        {
            return dailyLogins.Remove(user) || dailyLogins.Remove(LoginTextMark + loginText) || dailyLogins.Remove(AnyUser);
        }
    }
}
