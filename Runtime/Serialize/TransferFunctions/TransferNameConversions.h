#pragma once
// The registry of former names: the old field names a class's current field was once stored
// under, and the old type names a current type may be read from. Filled at start-up (classes
// register their renamed fields when they are initialised), released at shutdown. Keys are the
// registering code's string literals, compared by content and never copied.

#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Tarne
{
class TransferNameConversions
{
public:
    struct CompareCString
    {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };
    // (class name, current field name), ordered by class name, then field name.
    struct CompareClassAndField
    {
        bool operator()(const std::pair<const char*, const char*>& a, const std::pair<const char*, const char*>& b) const
        {
            const int byClass = std::strcmp(a.first, b.first);
            return byClass != 0 ? byClass < 0 : std::strcmp(a.second, b.second) < 0;
        }
    };
    using OldFieldNames = std::set<const char*, CompareCString>;
    using RenamedFields = std::map<std::pair<const char*, const char*>, OldFieldNames, CompareClassAndField>;
    using TypeConversions = std::multimap<const char*, const char*, CompareCString>;

    // A second registration of the same old name changes nothing.
    void AddRenamedField(const char* className, const char* oldFieldName, const char* currentFieldName);
    // Duplicates are kept.
    void AddTypeConversion(const char* oldTypeName, const char* currentTypeName);
    // The engine's type renames; called once by the persistent manager's constructor.
    void RegisterTypeNameConversions();
    // The engine's field renames, registered by the classes that own the fields.
    void RegisterEngineRenamedFields();

    // Lookups for a reader that matches fields by name. Null when none is registered.
    const OldFieldNames* GetOldFieldNames(const char* className, const char* currentFieldName) const;
    // The current type names an old type name may be read as, in registration order.
    std::vector<const char*> GetCurrentTypeNames(const char* oldTypeName) const;

    const RenamedFields& GetRenamedFields() const { return m_RenamedFields; }
    const TypeConversions& GetTypeConversions() const { return m_TypeConversions; }

    // The one instance, between the runtime initialise and cleanup callbacks; null outside.
    static TransferNameConversions* Get();
    static void StaticInitialize();
    static void StaticDestroy();

private:
    RenamedFields m_RenamedFields;
    TypeConversions m_TypeConversions;
};
} // namespace Tarne
