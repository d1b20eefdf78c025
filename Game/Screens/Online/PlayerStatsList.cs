using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A fixed set of statistics lines in a prefab, one per record: the lines past the records are
    // hidden, records past the lines are not shown.
    public class PlayerStatsList : MonoBehaviour
    {
        public GameObject root;
        public PlayerStatsRow[] rows = new PlayerStatsRow[0];

        void Start()
        {
            FindRows();
        }

        public void FindRows()
        {
            GameObject from = root != null ? root : gameObject;
            rows = from.GetComponentsInChildren<PlayerStatsRow>(true);
        }

        public void ShowUsers(IEnumerable<VersusUser> users)
        {
            var records = new List<PlayerStatsRecord>();
            foreach (VersusUser user in users)
                records.Add(PlayerStatsRow.FromVersusUser(user));
            Fill(records);
        }

        public void Fill(IList<PlayerStatsRecord> records)
        {
            for (int i = 0; i < rows.Length; ++i)
            {
                GameObject line = rows[i].gameObject;
                if (i < records.Count)
                {
                    if (!line.activeSelf)
                        line.SetActive(true);
                    rows[i].SetRecord(records[i]);
                }
                else if (line.activeSelf)
                {
                    line.SetActive(false);
                }
            }
        }
    }
}
