using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The co-op leg's quest drop (after the ambush): the farmer's relic a fallen trooper carries is
    // a quest item, which online the server hands out (119) to the whole room; the hero walks up to
    // where it landed and takes it at the HUD's pickup prompt by a tap. The
    // take is the server's to grant: it tells the room (120), the drop leaves the level, and the
    // relic comes into her stock (169).
    static class CoopDropTake
    {
        public const string Shot = "Coop-Drop.png";
        const float TimeoutSeconds = 30f;
        // The quest items' category, the only drops the server hands out.
        const int QuestCategory = 7;
        // Metres from the drop the walk ends at: online a touch takes nothing, and the prompt shows
        // the nearest drop, which the kills' other drops around it must not be. Metres around the
        // hero the drop is looked for within, and frames the prompt shows before its shot.
        const float StandOff = 0.5f;
        const float Around = 20f;
        const int ShowFrames = 20;

        static void Tell(string line)
        {
            FlowLog.Write("co-op: " + line);
        }

        // A landed quest item near the hero that the server handed out: named by its number. The
        // kills' other table items (a map, a medal) lie in the same category, this device's own.
        static ItemPickup Landed(Vector3 at)
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(ItemPickup)))
            {
                var p = (ItemPickup)o;
                if (p.category == QuestCategory && p.effectsShown && Relayed(p.gameObject.name)
                    && StickWalk.Flat(p.transform.position - at).magnitude <= Around)
                    return p;
            }
            return null;
        }

        static bool Relayed(string name)
        {
            int at = name.LastIndexOf('_');
            short number;
            return at >= 0 && short.TryParse(name.Substring(at + 1), out number) && name == DropGenerator.RemoteDropName(number);
        }

        // done is told null, or why the take failed; a kill that left no quest item is told and
        // passes (the killing hit may be the peer's, whose client then asks for the drop).
        internal static IEnumerator Take(WorldState world, StickWalk thumbs, System.Action<string> done)
        {
            float since = Time.realtimeSinceStartup;
            LocalHero hero = world.LocalPlayer;
            ItemPickup drop = null;
            while (hero != null && (drop = Landed(hero.Position)) == null && Time.realtimeSinceStartup - since <= TimeoutSeconds / 3f)
                yield return null;
            if (drop == null)
            {
                Tell("no quest item from the ambush's kills to take");
                done(null);
                yield break;
            }
            string dropName = drop.gameObject.name;
            string item = drop.data.GetDisplayName();
            int held = GameApp.Instance.playerData.itemBag.CountItems(drop.itemId);
            short itemId = drop.itemId;
            Tell("the " + item + " a trooper carried came from the server as " + dropName);
            thumbs.WalkTo(drop.transform.position, StandOff);
            PickupPrompt prompt = null;
            int cleared = 0;
            while (drop != null && (thumbs.Walking || (prompt = Shown(drop)) == null) && Time.realtimeSinceStartup - since <= TimeoutSeconds)
            {
                // Another item lying in touch may hold the prompt first (a kill's key beside it):
                // she takes that one, as a player would, and the prompt moves on to the drop.
                PickupPrompt other = thumbs.Walking || cleared == MaxCleared ? null : ShownForAnother(drop);
                Vector2 otherAt;
                if (other != null && BotScreen.CentreOf(other.gameObject, out otherAt))
                {
                    ++cleared;
                    Tell("the prompt shows " + other.shownData.GetDisplayName() + " lying beside it first: taken");
                    IEnumerator take = BotGestures.Tap(otherAt);
                    while (take.MoveNext())
                        yield return take.Current;
                    for (int i = 0; i < ShowFrames; ++i)
                        yield return null;
                    continue;
                }
                yield return null;
            }
            thumbs.LetGo();
            // The prompt may have moved on to the drop as the other item's tap came: that tap then
            // took the drop itself.
            if (drop == null && cleared > 0)
                Tell("the prompt moved on to the " + item + " as it was tapped: the server asked for it");
            else if (drop == null || prompt == null)
            {
                done(drop == null ? "the " + item + " went before the prompt showed it" : "no prompt for the " + item + " at " + drop.transform.position
                     + ", the hero at " + hero.Position + (thumbs.Stuck ? ", stuck" : "") + "; " + Showing());
                yield break;
            }
            else
            {
                for (int i = 0; i < ShowFrames; ++i)
                    yield return null;
                Application.CaptureScreenshot(Shot);
                Vector2 at;
                if (!BotScreen.CentreOf(prompt.gameObject, out at))
                {
                    done("the prompt for the " + item + " is not on the screen");
                    yield break;
                }
                IEnumerator tap = BotGestures.Tap(at);
                while (tap.MoveNext())
                    yield return tap.Current;
                Tell("the prompt for the " + item + " tapped (" + Shot + "): the server asked for it");
            }
            ItemBag bag = GameApp.Instance.playerData.itemBag;
            while ((drop != null || bag.CountItems(itemId) <= held) && Time.realtimeSinceStartup - since <= TimeoutSeconds)
                yield return null;
            if (drop != null)
            {
                done("the " + item + " stayed after its take");
                yield break;
            }
            bool granted = bag.CountItems(itemId) > held;
            Tell("the room heard " + dropName + " taken, gone from the level" + (granted ? "; the server granted the " + item + ", "
                 + bag.CountItems(itemId) + " held" : ", not granted"));
            done(granted ? null : "the server did not grant the " + item);
        }

        static string Showing()
        {
            var prompt = (PickupPrompt)Object.FindObjectOfType(typeof(PickupPrompt));
            var near = UserStateHUD.Instance == null ? null : UserStateHUD.Instance.NearbyObject as ItemPickup;
            return (prompt == null ? "no prompt" : "the prompt " + (prompt.gameObject.activeInHierarchy ? "shown" : "hidden"))
                   + (near == null ? ", nothing near" : ", near: " + near.name);
        }

        const int MaxCleared = 2;

        // The prompt while it shows another item than the drop.
        static PickupPrompt ShownForAnother(ItemPickup drop)
        {
            var prompt = (PickupPrompt)Object.FindObjectOfType(typeof(PickupPrompt));
            ItemDetailPopup popup = ItemDetailPopup.Instance;
            return prompt != null && prompt.gameObject.activeInHierarchy && popup != null && popup.IsOpen && prompt.shownData != null
                   && prompt.shownData != drop.data ? prompt : null;
        }

        // The prompt once it shows the drop.
        static PickupPrompt Shown(ItemPickup drop)
        {
            var prompt = (PickupPrompt)Object.FindObjectOfType(typeof(PickupPrompt));
            ItemDetailPopup popup = ItemDetailPopup.Instance;
            return prompt != null && prompt.gameObject.activeInHierarchy && popup != null && popup.IsOpen && prompt.shownData == drop.data ? prompt : null;
        }
    }
}
