namespace TarneGame
{
    // The one table of the literals by which the game's code names its content: resource paths,
    // text keys, tags, layers, setting keys and the numbers the game chooses. The content test
    // resolves every entry against the built project, so an entry is added here, never written
    // in place. Hosts, ports and URLs are settings (GameSettings), not literals.
    public static class GameLiterals
    {
        // Resource folders: a resource's path is its folder followed by its name.
        public static class Folders
        {
            // The record-table store's header, archives and materials; a material is named by the
            // decimal text of its slot ("records/0").
            public const string Records = "records/";
            // The language assets, each named after its SystemLanguage value ("texts/English").
            public const string Languages = "texts/";
        }

        // The record-table store's resources in Folders.Records.
        public static class Records
        {
            public const string Header = "header";
            public const string Tables = "tables";
            public const string Blobs = "blobs";
            public const string Layouts = "layouts";
        }

        // The language assets in Folders.Languages: the names of the SystemLanguage values that
        // the start-up chooses between.
        public static class Languages
        {
            public const string English = "English";
            public const string Chinese = "Chinese";
        }

        // Resources at paths of their own.
        public static class ResourcePaths
        {
            public const string Settings = "settings/game";
            // The widget kit's root (UI camera and widget camera), atlas and fonts.
            public const string UiRoot = "Ui/UiRoot";
            public const string GameAtlas = "Ui/GameAtlas";
            public const string GameFont = "Ui/GameFont";
            public const string GameFontBold = "Ui/GameFontBold";
        }

        // The widget kit's canvas and layer: the UI camera draws and hits layer 5 only, which no
        // other layer of the game uses.
        public static class Ui
        {
            public const int Layer = 5;
            public const int CanvasWidth = 960;
            public const int CanvasHeight = 640;
            // Seconds of the boot screen before its title card shows.
            public const float TitleCardDelay = 1f;
        }

        // Tags of the content's tag list (Game/Content/tags.json).
        public static class Tags
        {
            // The root object of every object pool.
            public const string Pool = "ObjectPool";
            // TagNames; "Player" is the engine's own tag.
            public const string Player = "Player";
            public const string Enemy = "Enemy";
            public const string HeroStart = "HeroStart";
            public const string TeamSpawn = "TeamSpawn";
            public const string EnemySpawn = "EnemySpawn";
            public const string SpawnGroup = "SpawnGroup";
            public const string RespawnPoint = "RespawnPoint";
            public const string Npc = "Npc";
            public const string Chest = "Chest";
            public const string ExploreItem = "ExploreItem";
            public const string Portal = "Portal";
            public const string CapturePoint = "CapturePoint";
            public const string BattleSpawnA = "BattleSpawnA";
            public const string BattleSpawnB = "BattleSpawnB";
            public const string Endpoint = "LinkEndpoint";
            public const string Pair = "LinkPair";
            public const string Group = "LinkGroup";
            public const string Member = "LinkMember";
            public const string Route = "LinkRoute";
            public const string FirstPoint = "LinkFirst";
            public const string SecondPoint = "LinkSecond";
            public const string Start = "LinkStart";
            public const string Path = "LinkPath";
        }

        // Text keys of the game's own code.
        public static class TextKeys
        {
            // The text the boot echoes once the language is chosen.
            public const string BootText = "level.Area1.title";
        }

        // The pieces of a bundle's URL: scheme, Application.dataPath, folder, key, extension, so that
        // a bundle is read from Data/Bundles/<key>.tarne3d.
        public static class BundleUrl
        {
            public const string Scheme = "file://";
            public const string Folder = "/Bundles/";
            public const string Extension = ".tarne3d";

            public static string Of(string key)
            {
                return Scheme + TarneEngine.Application.dataPath + Folder + key + Extension;
            }
        }

        // Keys of the settings asset (GameSettings.Get).
        public static class Settings
        {
            // The game server's host; the loopback address unless the environment says otherwise.
            public const string ServerHost = "server.host";
            // "1" makes the cloud documents available; the game's own value is "0".
            public const string CloudAvailable = "cloud.available";
            // The cloud documents' stand-in folder, under the documents folder.
            public const string CloudFolder = "cloud.folder";
            // The login server, "host:port"; the login reply names the game server to go on to.
            public const string NetLogin = "net.login";
            // The host that replaces the login reply's with result 11 (only its port is used).
            public const string NetResult11Host = "net.result11Host";
            // The host of the asynchronous transport's connections.
            public const string NetAsyncHost = "net.asyncHost";
            // The robots' endpoint, "host:port".
            public const string NetRobot = "net.robot";
            // The game's web service, "host:port".
            public const string NetWeb = "net.web";
            // The largest payload a frame may carry, both ways, in bytes.
            public const string NetMaxPayload = "net.maxPayload";
            // The asynchronous socket's keep-alive: on (1 or 0), idle ms, interval ms.
            public const string NetKeepAlive = "net.keepAlive";
            // The level in which the game's dispatch stops at an in-game reply, and the driver's.
            public const string NetQuietLevel = "net.quietLevel";
            public const string NetQuietLevelFor = "net.quietLevelFor";
            // The login texts: the user prefix off the phone, the fixed text of the login and
            // the game login's text when no platform player is signed in.
            public const string NetLoginUserPrefix = "net.loginUserPrefix";
            public const string NetLoginText = "net.loginText";
            public const string NetGameLoginText = "net.gameLoginText";
            // The notification report's fixed texts: the app, its shown name, the kind and the tail.
            public const string NetNotifyApp = "net.notifyApp";
            public const string NetNotifyName = "net.notifyName";
            public const string NetNotifyKind = "net.notifyKind";
            public const string NetNotifyTail = "net.notifyTail";
            // "1": the demo visits the game server after the title card (scripts/play sets it).
            public const string DemoOnline = "demo.online";
            // The game data's text of the login.
            public const string NetLoginData = "net.loginData";
        }

        // Keys that the shipped settings leave unset, so that they are off until the environment
        // sets them; the settings asset names each in a comment line.
        public static class OffSettings
        {
            // The format of the notification registration's URL.
            public const string NetNotifyUrl = "net.notifyUrl";
            // The loopback server's control port, "host:port"; tests and the debug tools only.
            public const string NetControl = "net.control";
        }
    }
}
