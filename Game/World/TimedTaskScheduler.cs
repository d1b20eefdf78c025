using System.Collections.Generic;

namespace TarneGame
{
    // The level's deferred actions, ticked once a frame by the level context.
    public class TimedTaskScheduler
    {
        // In order of scheduling.
        public readonly List<TimedTask> tasks = new List<TimedTask>();
        // The tasks a tick walks: an action may add or remove tasks while it runs, so the walk goes
        // over the tasks as they stood when it began. Kept so a tick allocates nothing.
        readonly List<TimedTask> mWalk = new List<TimedTask>();

        public void Add(TimedTask task)
        {
            if (task == null)
                return;
            task.Stamp();
            tasks.Add(task);
        }

        public void Remove(TimedTask task)
        {
            tasks.Remove(task);
        }

        // Latest scheduled first. A task added by an action is first considered on the next tick; a
        // task an action removed is skipped; a one-shot task leaves by identity, since its action
        // may have moved it in the list.
        public void Tick()
        {
            if (tasks.Count == 0)
                return;
            mWalk.Clear();
            mWalk.AddRange(tasks);
            for (int i = mWalk.Count - 1; i >= 0; --i)
            {
                TimedTask task = mWalk[i];
                if (!tasks.Contains(task) || !task.IsDue())
                    continue;
                task.Execute();
                if (task.repeat)
                    task.Stamp();
                else
                    tasks.Remove(task);
            }
            mWalk.Clear();
        }
    }
}
