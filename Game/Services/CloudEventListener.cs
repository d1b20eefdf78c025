using System.Collections.Generic;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // Listens to the cloud's three events while enabled: logs them, marks the missing
    // entitlements and hands changed documents to the cloud save manager.
    public class CloudEventListener : MonoBehaviour
    {
        const string kLog = "cloud events: ";

        void OnEnable()
        {
            iCloudManager.keyValueStoreDidChangeEvent += OnKeysChanged;
            iCloudManager.entitlementsMissingEvent += OnEntitlementsMissing;
            iCloudManager.documentStoreUpdatedEvent += OnDocumentsUpdated;
        }

        void OnDisable()
        {
            iCloudManager.keyValueStoreDidChangeEvent -= OnKeysChanged;
            iCloudManager.entitlementsMissingEvent -= OnEntitlementsMissing;
            iCloudManager.documentStoreUpdatedEvent -= OnDocumentsUpdated;
        }

        void OnKeysChanged(List<string> keys)
        {
            Debug.Log(kLog + "key-value store changed");
            if (keys == null)
                return;
            foreach (string key in keys)
                Debug.Log(kLog + "key " + key);
        }

        void OnEntitlementsMissing()
        {
            Debug.Log(kLog + "entitlements missing");
            CloudSaveManager.entitlementsMissing = true;
        }

        void OnDocumentsUpdated(List<iCloudManager.iCloudDocument> documents)
        {
            Debug.Log(kLog + "documents updated: " + (documents == null ? 0 : documents.Count));
            CloudSaveManager.Instance.OnDocumentsChanged(documents);
        }
    }
}
