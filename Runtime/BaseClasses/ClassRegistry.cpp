/*
 * Keeps one process-wide set of class tables and drives the class callbacks of start-up and
 * shutdown. Callbacks are filed by class id first; InitializeClasses then runs the register
 * callbacks and turns the recorded base links into a bit matrix. Until that build, derivation and
 * IsRegistered queries answer false, while lookups by id or name work as soon as a class is
 * recorded. A maximum class id has to be set before the build to have an effect on it.
 */
#include "Runtime/BaseClasses/ClassRegistry.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cstring>

namespace Tarne
{
namespace
{
// Log mode of reports made while classes register.
constexpr int kClassRegistrationLogMode = 0x8011;
// Room of the instance-id map at start-up.
constexpr uint32_t kInitialInstanceIDMapEntries = 0x20000;

void ReportRegistrationError(const std::string& message, int line)
{
    LogMessageEntry(message.c_str(), 0, __FILE__, line, kClassRegistrationLogMode, 0, 0);
}

// Runs the non-null callbacks picked by member in ascending class id. The bounds are re-read after
// each call because a callback may grow the table.
void CallCallbacks(ClassCallback ClassCallbacks::*member)
{
    // The callback pointer is copied out of the table before the call, so a reallocation during
    // the call does no harm. An entry added at an index the loop has already passed is not run in
    // this pass.
    std::vector<ClassCallbacks>& table = ClassRegistry::Tables().Callbacks();
    for (size_t i = 0; i < table.size(); ++i)
        if (ClassCallback callback = table[i].*member)
            callback();
}
} // namespace

bool ClassRegistryTables::NameLess::operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }

void ClassRegistryTables::RegisterClassInfo(int classID, int baseClassID, const std::string& name, int size,
                                            ObjectFactory factory, bool isAbstract)
{
    // The first registration of an id wins; a repeat is dropped without a report.
    if (m_Classes.count(classID) != 0)
        return;
    ClassInfo& info = m_Classes[classID];
    // The base is looked up now and not again, so it must be registered before its derived
    // classes. Otherwise the link stays null and the class counts as a root.
    info.base = GetClassInfo(baseClassID);
    info.factory = factory;
    info.name = name;
    info.classID = classID;
    info.size = size;
    info.isAbstract = isAbstract;
    // The key is the text of the stored name, not of the parameter, because it must live as long
    // as the map node. If two ids share a name, emplace keeps the first.
    m_Names.emplace(info.name.c_str(), classID);
}

const ClassInfo* ClassRegistryTables::GetClassInfo(int classID) const
{
    auto it = m_Classes.find(classID);
    return it != m_Classes.end() ? &it->second : nullptr;
}

int ClassRegistryTables::StringToClassID(const char* name) const
{
    if (name == nullptr)
        return -1;
    auto it = m_Names.find(name);
    return it != m_Names.end() ? it->second : -1;
}

int ClassRegistryTables::GetHighestClassIDPlusOne() const
{
    // The map is ordered by id, so its last key is the largest.
    return m_Classes.empty() ? 0 : m_Classes.rbegin()->first + 1;
}

bool ClassRegistryTables::IsRegistered(int classID) const
{
    // The cast turns a negative id into a huge value, so one comparison rejects both ends of the
    // range. Id 37 is bit 5 of word 1.
    const unsigned id = static_cast<unsigned>(classID);
    if (id >= static_cast<unsigned>(m_MatrixStride))
        return false;
    return (m_Registered[id >> 5] >> (id & 31)) & 1u;
}

bool ClassRegistryTables::BuildDerivationTables()
{
    const int highest = GetHighestClassIDPlusOne();
    // Zero means that no maximum was set, so the registered ids decide it. The value is kept for
    // later builds.
    if (m_Maximum == 0)
        m_Maximum = highest;
    bool ok = true;
    // With a maximum of 50 and a highest id of 80, highest is 81: the tables get side 81 and the
    // result is false.
    if (m_Maximum < highest)
    {
        ReportRegistrationError("Predefined maximum classID is too low. Please change RegisterMaximumClassID in "
                                "RegisterAllClasses to the highest possible classID used in a player + 1.",
                                __LINE__);
        ok = false;
    }
    // Never smaller than the registered ids, so no query can index past the tables.
    const int side = m_Maximum > highest ? m_Maximum : highest;
    m_MatrixStride = side;
    const size_t cells = static_cast<size_t>(side) * static_cast<size_t>(side);
    // One bit per pair of classes, rounded up to whole words: side 100 gives 10000 bits in 313
    // words. Assigning also clears the bits of an earlier build.
    m_Derivation.assign((cells + 31) / 32, 0u);
    m_Registered.assign((static_cast<size_t>(side) + 31) / 32, 0u);
    for (const auto& [id, info] : m_Classes)
    {
        if (id < 0 || id >= side)
            continue;
        m_Registered[static_cast<size_t>(id) >> 5] |= 1u << (id & 31);
        // The walk starts at the class itself, so every class in range derives from itself.
        for (const ClassInfo* ancestor = &info; ancestor != nullptr; ancestor = ancestor->base)
        {
            if (ancestor->classID < 0 || ancestor->classID >= side)
                continue;
            // Rows are derived classes and columns are bases, the layout IsDerivedFrom reads. With
            // side 100, class 5 deriving from class 2 sets bit 2 + 5 * 100 = 502, which is bit 22
            // of word 15.
            const size_t bit = static_cast<size_t>(ancestor->classID) + static_cast<size_t>(id) * side;
            m_Derivation[bit >> 5] |= 1u << (bit & 31);
        }
    }
    return ok;
}

ClassRegistryTables& ClassRegistry::Tables()
{
    static ClassRegistryTables tables;
    return tables;
}

void RegisterMaximumClassID(int maximum) { ClassRegistry::Tables().SetMaximumClassID(maximum); }

void ClassRegistry::RegisterClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initialize,
                                           ClassCallback postInitialize, ClassCallback cleanup)
{
    if (classID < 0)
        return;
    std::vector<ClassCallbacks>& table = Tables().Callbacks();
    // Growing for id 4 in an empty table makes five entries, the first four with null callbacks
    // that CallCallbacks skips.
    if (table.size() <= static_cast<size_t>(classID))
        table.resize(static_cast<size_t>(classID) + 1);
    ClassCallbacks& entry = table[static_cast<size_t>(classID)];
    // A duplicate is reported, yet the new callbacks still replace the old ones. An earlier
    // registration with four null callbacks goes unnoticed.
    if (entry.registerClass || entry.initialize || entry.postInitialize || entry.cleanup)
        ReportRegistrationError(Format("ClassID: %d is already registered. ClassID's have to be unique", classID),
                                __LINE__);
    entry = ClassCallbacks{registerClass, initialize, postInitialize, cleanup};
}

void ClassRegistry::RegisterClassInfo(int classID, int baseClassID, const std::string& name, int size,
                                      ObjectFactory factory, bool isAbstract)
{
    Tables().RegisterClassInfo(classID, baseClassID, name, size, factory, isAbstract);
}

const ClassInfo* ClassRegistry::GetClassInfo(int classID) { return Tables().GetClassInfo(classID); }

const std::string& ClassRegistry::ClassIDToString(int classID)
{
    // Static, so that the returned reference stays valid for an unknown id.
    static const std::string empty;
    const ClassInfo* info = GetClassInfo(classID);
    return info != nullptr ? info->name : empty;
}

int ClassRegistry::StringToClassID(const char* name) { return Tables().StringToClassID(name); }

int ClassRegistry::GetSuperClassID(int classID)
{
    const ClassInfo* info = GetClassInfo(classID);
    // 0 stands for both an unknown class and a class without a base.
    return info != nullptr && info->base != nullptr ? info->base->classID : 0;
}

void ClassRegistry::FindAllDerivedClasses(int base, std::list<int>& out, bool onlyNonAbstract)
{
    // Appends in ascending id without clearing out. The base itself is included, unless it is
    // abstract and only non-abstract classes are wanted.
    for (const auto& [id, info] : Tables().Classes())
        if (IsDerivedFrom(id, base) && !(onlyNonAbstract && info.isAbstract))
            out.push_back(id);
}

bool ClassRegistry::InitializeClasses()
{
    Object::CreateInstanceIDMap(kInitialInstanceIDMapEntries);
    CallCallbacks(&ClassCallbacks::registerClass);
    // Must come last: it reads the classes recorded so far, and one registered later has no bits
    // until another build.
    return Tables().BuildDerivationTables();
}

void ClassRegistry::CallInitializeCallbacks()
{
    CallCallbacks(&ClassCallbacks::initialize);
    // The former field names of the engine's classes, registered with the classes themselves.
    if (TransferNameConversions* conversions = TransferNameConversions::Get())
        conversions->RegisterEngineRenamedFields();
}
void ClassRegistry::CallPostInitializeCallbacks() { CallCallbacks(&ClassCallbacks::postInitialize); }

void ClassRegistry::CleanupClasses()
{
    CallCallbacks(&ClassCallbacks::cleanup);
    // Swapping with an empty vector releases the storage, which clear() would keep. The class
    // records and the matrix stay.
    std::vector<ClassCallbacks>().swap(Tables().Callbacks());
    Object::DestroyInstanceIDMap();
}
} // namespace Tarne
