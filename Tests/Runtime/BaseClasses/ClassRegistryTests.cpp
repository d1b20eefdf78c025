#include "Runtime/BaseClasses/ClassRegistration.h"

#include "Tests/Runtime/BaseClasses/TestEnvironment.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
// The whole engine table registered into a separate registry, as start-up would with every
// subsystem present.
// Bases first, as the register functions do.
void RegisterWithBases(ClassRegistryTables& tables, const EngineClassRecord& r)
{
    if (r.baseClassID >= 0 && tables.GetClassInfo(r.baseClassID) == nullptr)
        RegisterWithBases(tables, *FindEngineClass(r.baseClassID));
    tables.RegisterClassInfo(r.classID, r.baseClassID, std::string(r.name), 8, nullptr, r.isAbstract);
}

ClassRegistryTables TablesOfAllEngineClasses(int maximum)
{
    ClassRegistryTables tables;
    tables.SetMaximumClassID(maximum);
    for (const EngineClassRecord& r : kEngineClasses)
        RegisterWithBases(tables, r);
    return tables;
}

TEST(ClassRegistry, DerivationMatrixFollowsTheClassTable)
{
    ClassRegistryTables tables = TablesOfAllEngineClasses(kMaximumClassID);
    ASSERT_TRUE(tables.BuildDerivationTables());

    struct Case
    {
        int derived, base;
        bool expected;
    };
    const Case cases[] = {
        {4, 2, true},     {2, 4, false},   {1, 0, true},    {1, 18, true},   {28, 130, true}, {28, 27, true},
        {84, 28, false},  {114, 8, true},  {114, 2, true},  {74, 207, true}, {74, 130, true}, {3, 6, false},
        {29, 9, true},    {21, 2, false},  {0, 18, false},  {5, 6, true},
        // ids outside the matrix, as a crafted file might give, derive from nothing
        {-1, 0, false},   {0, -1, false},  {221, 0, false}, {4000, 2, false}, {2, 4000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tables.IsDerivedFrom(c.derived, c.base), c.expected) << c.derived << " from " << c.base;

    for (const EngineClassRecord& r : kEngineClasses)
    {
        EXPECT_TRUE(tables.IsDerivedFrom(r.classID, r.classID)) << r.name;
        EXPECT_TRUE(tables.IsDerivedFrom(r.classID, 0)) << r.name;
        EXPECT_TRUE(tables.IsRegistered(r.classID));
    }
    EXPECT_FALSE(tables.IsRegistered(7));
}

TEST(ClassRegistry, TooLowMaximumIsRefusedAndQueriesStayInBounds)
{
    TestSupport::LogCapture capture;
    ClassRegistryTables tables = TablesOfAllEngineClasses(100);
    EXPECT_FALSE(tables.BuildDerivationTables());
    EXPECT_TRUE(capture.Contains("Predefined maximum classID is too low. Please change RegisterMaximumClassID in "
                                 "RegisterAllClasses to the highest possible classID used in a player + 1."));
    // The classes above the stated maximum are still answered correctly, never read out of bounds.
    EXPECT_TRUE(tables.IsDerivedFrom(207, 130));
    EXPECT_TRUE(tables.IsDerivedFrom(199, 25));
    EXPECT_TRUE(tables.IsDerivedFrom(209, 130));
    EXPECT_FALSE(tables.IsDerivedFrom(210, 0));
}

TEST(ClassRegistry, UnsetMaximumBecomesTheHighestIDPlusOne)
{
    ClassRegistryTables tables = TablesOfAllEngineClasses(0);
    EXPECT_TRUE(tables.BuildDerivationTables());
    EXPECT_EQ(tables.GetMaximumClassID(), 210);
}

TEST(ClassRegistry, NamesAndIDs)
{
    EXPECT_EQ(ClassRegistry::StringToClassID("EditorExtension"), 18);
    EXPECT_EQ(ClassRegistry::StringToClassID(std::string("Object")), 0);
    EXPECT_EQ(ClassRegistry::StringToClassID("NoSuchClass"), -1);
    EXPECT_EQ(ClassRegistry::StringToClassID("editorextension"), -1);
    EXPECT_EQ(ClassRegistry::ClassIDToString(18), "EditorExtension");
    EXPECT_EQ(ClassRegistry::ClassIDToString(7), "");
    EXPECT_EQ(ClassRegistry::ClassIDToString(-3), "");
    EXPECT_EQ(ClassRegistry::GetSuperClassID(18), 0);
    EXPECT_EQ(ClassRegistry::GetSuperClassID(0), 0);
    EXPECT_EQ(ClassRegistry::GetSuperClassID(7), 0);

    const ClassInfo* info = ClassRegistry::GetClassInfo(TestSupport::TestObject::kClassID);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->size, static_cast<int>(sizeof(TestSupport::TestObject)));
    EXPECT_EQ(info->base, ClassRegistry::GetClassInfo(18));
    EXPECT_FALSE(info->isAbstract);
    EXPECT_TRUE(ClassRegistry::GetClassInfo(0)->isAbstract);
    EXPECT_EQ(ClassRegistry::GetClassInfo(0)->factory, nullptr);
}

TEST(ClassRegistry, DuplicateClassInfoKeepsTheFirstSilently)
{
    TestSupport::LogCapture capture;
    ClassRegistry::RegisterClassInfo(18, 0, "Impostor", 1, nullptr, true);
    EXPECT_EQ(ClassRegistry::ClassIDToString(18), "EditorExtension");
    EXPECT_EQ(ClassRegistry::StringToClassID("Impostor"), -1);
    EXPECT_TRUE(capture.Text().empty());
}

int s_CallbackMarks = 0;
void MarkFirst() { s_CallbackMarks += 1; }
void MarkSecond() { s_CallbackMarks += 10; }

TEST(ClassRegistry, DuplicateCallbacksAreReportedOnceAndTheLaterWins)
{
    constexpr int id = 219;
    TestSupport::LogCapture capture;
    ClassRegistry::RegisterClassCallbacks(id, nullptr, &MarkFirst, nullptr, nullptr);
    EXPECT_TRUE(capture.Text().empty());
    ClassRegistry::RegisterClassCallbacks(id, nullptr, &MarkSecond, nullptr, nullptr);
    const std::string text = capture.Text();
    const std::string message = "ClassID: 219 is already registered. ClassID's have to be unique";
    EXPECT_NE(text.find(message), std::string::npos);
    EXPECT_EQ(text.find(message), text.rfind(message));

    s_CallbackMarks = 0;
    ClassRegistry::Tables().Callbacks()[id].initialize();
    EXPECT_EQ(s_CallbackMarks, 10);
    ClassRegistry::Tables().Callbacks()[id] = ClassCallbacks{};
}

TEST(ClassRegistry, ProduceRefusesAbstractAndUnknownClasses)
{
    EXPECT_EQ(Object::Produce(0, 0, kMemBaseObject, CreateNormal), nullptr);
    EXPECT_EQ(Object::Produce(7, 0, kMemBaseObject, CreateNormal), nullptr);
    EXPECT_EQ(Object::Produce(-5, 0, kMemBaseObject, CreateNormal), nullptr);
    EXPECT_EQ(Object::Produce(5000, 0, kMemBaseObject, CreateNormal), nullptr);
}

TEST(ClassRegistry, ProducedEditorExtensionIsAPlainObjectWithAFreshID)
{
    Object* object = Object::Produce(18, 0, kMemBaseObject, CreateNormal);
    ASSERT_NE(object, nullptr);
    EXPECT_LT(object->GetInstanceID(), 0);
    EXPECT_EQ(object->GetInstanceID() % 2, 0);
    EXPECT_EQ(object->GetClassID(), 18);
    EXPECT_EQ(object->GetClassName(), "EditorExtension");
    EXPECT_EQ(object->GetMemoryLabel(), kMemBaseObject);
    EXPECT_EQ(Object::FindLoadedObject(object->GetInstanceID()), object);
    Object::DestroyAndUnregister(object);
}
} // namespace
} // namespace Tarne
