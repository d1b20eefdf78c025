/*
 * Tests how animation clips take, merge, remove and cut curves, and how clips and packed curves
 * survive storage. A global environment starts the object model before the tests and stops it
 * afterwards, since clips are engine objects. Most tests build a clip through MakeClip and
 * SetCurve; the serialization tests then pass it through Write and Read and inspect the copy.
 * LogCapture objects are placed after the setup, so that they see messages from the step under
 * test. Several tests damage stored data on purpose and expect a report and an empty result.
 */
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/CompressedAnimationCurve.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectModelStartup.h"
#include "Tests/Support/SampleMuscleClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;
using namespace velkado;

// GoogleTest calls SetUp once before the first test and TearDown once after the last. A failed
// start is fatal, because no clip can be created without the object model.
class AnimationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(TestSupport::StartObjectModel(&RegisterAnimationClasses)); }
    void TearDown() override { TestSupport::StopObjectModel(); }
};
// Registered during static initialization, before the tests run. GoogleTest takes ownership of the
// environment, so it is not deleted here.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new AnimationEnvironment);

// Lets unique_ptr hand engine objects back through the object system, which also unregisters them;
// a plain delete would skip that.
struct Destroy
{
    void operator()(Object* object) const { Object::DestroyAndUnregister(object); }
};
using ScopedClip = std::unique_ptr<AnimationClip, Destroy>;

ScopedClip MakeClip(const char* name = "Clip")
{
    ScopedClip clip(CreateObject<AnimationClip>());
    clip->SetName(name);
    return clip;
}

// Keys are listed as time, value, in slope and out slope.
AnimationCurve Curve(std::initializer_list<Keyframe> keys)
{
    AnimationCurve curve;
    curve.Assign(keys.begin(), keys.end());
    return curve;
}

std::vector<uint8_t> Write(AnimationClip& clip)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(clip, bytes);
    return bytes;
}

// Starts from an empty name, so that a name found on the result must have come from the bytes.
ScopedClip Read(const std::vector<uint8_t>& bytes)
{
    ScopedClip clip = MakeClip("");
    ReadObjectFromVector(*clip, bytes);
    return clip;
}

// Stands for "no script" in the identity of a curve: path, type, script and attribute.
const PPtr<Object> kNoScript;
} // namespace

TEST(AnimationClip, TransformComponentsMergeIntoOneCompoundCurve)
{
    ScopedClip clip = MakeClip();
    const AnimationCurve x = Curve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 0.0f, 0.0f}});
    clip->SetCurve("Arm", 4, kNoScript, "m_LocalPosition.x", &x);
    ASSERT_EQ(1u, clip->GetPositionCurves().size());
    // This reference is used again after the next SetCurve. That works because the y curve merges
    // into the same record instead of adding one.
    const AnimationCurveVec3& position = clip->GetPositionCurves()[0].curve;
    ASSERT_EQ(2, position.GetKeyCount());
    EXPECT_EQ(Vector3f(3, 0, 0), position.GetKey(1).value);
    // With flat slopes the curve eases from 1 to 3: at a quarter of the way the Hermite weight is
    // 3/16 - 2/64 = 0.15625, so x is 1.3125. It is kept to show later that the split left the
    // shape alone.
    const Vector3f before = position.EvaluateClamp(0.25f);

    // The y curve's key at 0.5 splits the segment without changing its shape.
    const AnimationCurve y = Curve({{0.5f, 5.0f, 0.0f, 0.0f}});
    clip->SetCurve("Arm", 4, kNoScript, "localPosition.y", &y);
    ASSERT_EQ(3, position.GetKeyCount());
    EXPECT_EQ(0.5f, position.GetKey(1).time);
    // The inserted key takes the value the x curve already had there, halfway between 1 and 3.
    EXPECT_NEAR(2.0f, position.GetKey(1).value.x, 1e-5f);
    // A curve with one key is constant, so y is 5 at all three merged times.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(5.0f, position.GetKey(i).value.y) << i;
    EXPECT_NEAR(before.x, position.EvaluateClamp(0.25f).x, 1e-5f);

    // Rotations take four components; an unknown letter is refused but leaves the record.
    LogCapture log;
    clip->SetCurve("Arm", 4, kNoScript, "m_LocalRotation.q", &x);
    EXPECT_TRUE(log.Contains("Can't assign curve because m_LocalRotation.q is not a valid Transform property."));
    // The rotation record is created before the component letter is looked at, so it remains, with
    // no keys.
    EXPECT_EQ(1u, clip->GetRotationCurves().size());
    EXPECT_EQ(0, clip->GetRotationCurves()[0].curve.GetKeyCount());
}

TEST(AnimationClip, RemovingNeedsTheWholeTransformProperty)
{
    ScopedClip clip = MakeClip();
    const AnimationCurve w = Curve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    clip->SetCurve("", 4, kNoScript, "m_LocalRotation.w", &w);
    clip->SetCurve("", 4, kNoScript, "m_LocalScale.z", &w);
    LogCapture log;
    // A null curve asks for removal. One component cannot go alone, because the four share one set
    // of keys.
    clip->SetCurve("", 4, kNoScript, "m_LocalRotation.w", nullptr);
    EXPECT_TRUE(log.Contains("Can't remove individual animation rotation curve m_LocalRotation.w you must remove "
                             "the entire animation curve with m_LocalRotation."));
    EXPECT_EQ(1u, clip->GetRotationCurves().size());
    clip->SetCurve("", 4, kNoScript, "m_LocalRotation", nullptr);
    EXPECT_TRUE(clip->GetRotationCurves().empty());
    // The short name without the prefix works for removal too, although the curve was added as
    // m_LocalScale.
    clip->SetCurve("", 4, kNoScript, "localScale", nullptr);
    EXPECT_TRUE(clip->GetScaleCurves().empty());

    // A type of -1 is not a component, and the refused call must leave no float curve behind.
    clip->SetCurve("Lamp", -1, kNoScript, "intensity", &w);
    EXPECT_TRUE(log.Contains("Can't assign curve because the type does not inherit from Component."));
    EXPECT_TRUE(clip->GetFloatCurves().empty());
}

TEST(AnimationClip, FloatCurvesAreAddedReplacedAndRemovedByIdentity)
{
    ScopedClip clip = MakeClip();
    int notified = 0;
    // The callback lambda captures nothing, so it reaches the local counter through a static
    // pointer.
    static int* s_Notified;
    s_Notified = &notified;
    AnimationClip::SetClipChangedCallback([](AnimationClip* changed, AnimationClip::StateList&) {
        if (changed != nullptr)
            ++*s_Notified;
    });
    const AnimationCurve one = Curve({{0.0f, 1.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f, 0.0f}});
    const AnimationCurve two = Curve({{1.0f, 2.0f, 0.0f, 0.0f}, {3.0f, 2.0f, 0.0f, 0.0f}});
    clip->SetCurve("Lamp", 108, kNoScript, "m_Intensity", &one);
    // Same path, type, script and attribute as the call before, so it replaces that curve; a
    // different attribute on the next line adds one.
    clip->SetCurve("Lamp", 108, kNoScript, "m_Intensity", &two);
    clip->SetCurve("Lamp", 108, kNoScript, "m_Range", &one);
    ASSERT_EQ(2u, clip->GetFloatCurves().size());
    EXPECT_EQ(2.0f, clip->GetFloatCurves()[0].curve.GetKey(0).value);
    // The union of 1 to 3 and 0 to 2. Once m_Range is removed, 1 to 3 is left.
    EXPECT_EQ(std::make_pair(0.0f, 3.0f), clip->GetRange());
    clip->SetCurve("Lamp", 108, kNoScript, "m_Range", nullptr);
    clip->SetCurve("Lamp", 108, kNoScript, "m_Missing", nullptr); // nothing to remove: no notification
    EXPECT_EQ(1u, clip->GetFloatCurves().size());
    EXPECT_EQ(std::make_pair(1.0f, 3.0f), clip->GetRange());
    // Three assignments and one removal that found its curve make four.
    EXPECT_EQ(4, notified);
    // Must be cleared before the test ends, or a later change to a clip would count into a local
    // variable that no longer exists.
    AnimationClip::SetClipChangedCallback(nullptr);
}

TEST(AnimationClip, RangeEventsAndClipping)
{
    ScopedClip clip = MakeClip();
    // An empty clip reports 0 to 1 rather than an empty range.
    EXPECT_EQ(std::make_pair(0.0f, 1.0f), clip->GetRange());

    AnimationEvent first, second;
    first.time = 0.5f;
    first.functionName = "First";
    second.time = 0.5f;
    second.functionName = "Second";
    clip->AddEvent(first);
    clip->AddEvent(second);
    // Of two events at the same time, the one added later comes first.
    EXPECT_EQ("Second", clip->GetEvents()[0].functionName);
    // With no curves, the events alone give the range, and two at one time give it no length.
    EXPECT_EQ(std::make_pair(0.5f, 0.5f), clip->GetRange());

    // A straight line of slope 1, so the value at time t is t - 1.
    const AnimationCurve ramp = Curve({{1.0f, 0.0f, 1.0f, 1.0f}, {3.0f, 2.0f, 1.0f, 1.0f}});
    const AnimationCurve single = Curve({{2.0f, 7.0f, 0.0f, 0.0f}});
    clip->SetCurve("", 4, kNoScript, "m_LocalPosition.x", &ramp);
    clip->SetCurve("Lamp", 108, kNoScript, "m_Intensity", &single);
    // The start comes from the events and the end from the ramp's last key.
    EXPECT_EQ(std::make_pair(0.5f, 3.0f), clip->GetRange());

    ScopedClip cut = MakeClip("Cut");
    // The limits are given in reverse, and the cut still covers 1.5 to 2.5, moved to start at 0.
    // Time 0.5 in the copy is therefore 2.0 in the source, where the ramp is 1.
    AnimationClip::ClipAnimation(*clip, *cut, 2.5f, 1.5f, false);
    EXPECT_TRUE(cut->GetFloatCurves().empty()); // a one-key curve has nothing to cut
    ASSERT_EQ(1u, cut->GetPositionCurves().size());
    EXPECT_EQ(std::make_pair(0.0f, 1.0f), cut->GetRange());
    EXPECT_NEAR(1.0f, cut->GetPositionCurves()[0].curve.EvaluateClamp(0.5f).x, 1e-4f);
}

TEST(ClipSerialization, PlainAndCompressedClipsRoundTrip)
{
    // The same clip goes through both storage forms, so the checks below differ only where
    // compression loses precision.
    for (bool compressed : {false, true})
    {
        ScopedClip clip = MakeClip("Wave");
        clip->SetCompressed(compressed);
        clip->SetSampleRate(30.0f);
        clip->SetWrapMode(2);
        const AnimationCurve w = Curve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f, 0.0f}});
        const AnimationCurve z = Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.5f, 1.0f, 0.0f, 0.0f}});
        clip->SetCurve("Arm", 4, kNoScript, "m_LocalRotation.w", &w);
        clip->SetCurve("Arm", 4, kNoScript, "m_LocalRotation.z", &z);
        // The two curves are reused for position and intensity, so all tracks end at 1.5 and the
        // range is known.
        clip->SetCurve("", 4, kNoScript, "m_LocalPosition.y", &z);
        clip->SetCurve("Lamp", 108, kNoScript, "m_Intensity", &w);
        AnimationEvent event;
        event.time = 0.5f;
        event.functionName = "Wave";
        event.data = "hello";
        event.intParameter = 3;
        clip->AddEvent(event);

        const std::vector<uint8_t> bytes = Write(*clip);
        // After the name ("Wave"), the animation type and the switch: the plain rotation count.
        int32_t plainCount;
        // Offset 16 is four bytes of name length, four of "Wave", four of animation type and four
        // for the switch with its padding. A compressed clip stores its rotations in the packed
        // list, which leaves the plain count at 0.
        std::memcpy(&plainCount, bytes.data() + 16, 4);
        EXPECT_EQ(compressed ? 0 : 1, plainCount);

        LogCapture log;
        ScopedClip back = Read(bytes);
        // A sound clip must load without any message.
        EXPECT_EQ("", log.Text());
        EXPECT_STREQ("Wave", back->GetName());
        EXPECT_EQ(compressed, back->GetCompressed());
        EXPECT_EQ(30.0f, back->GetSampleRate());
        EXPECT_EQ(2, back->GetWrapMode());
        ASSERT_EQ(1u, back->GetRotationCurves().size());
        const AnimationCurveQuat& rotation = back->GetRotationCurves()[0].curve;
        EXPECT_EQ("Arm", back->GetRotationCurves()[0].path);
        // The w and z curves share their key times, so together they make two keys and not four.
        ASSERT_EQ(2, rotation.GetKeyCount());
        EXPECT_FLOAT_EQ(1.5f, rotation.GetKey(1).time);
        // Plain storage has to be exact, hence a tolerance of 0; packed values are rounded and may
        // be off by 0.01.
        EXPECT_NEAR(1.0f, rotation.GetKey(1).value.z, compressed ? 0.01f : 0.0f);
        EXPECT_NEAR(1.0f, rotation.GetKey(0).value.w, compressed ? 0.01f : 0.0f);
        ASSERT_EQ(1u, back->GetPositionCurves().size());
        ASSERT_EQ(1u, back->GetFloatCurves().size());
        EXPECT_EQ("m_Intensity", back->GetFloatCurves()[0].attribute);
        EXPECT_EQ(108, back->GetFloatCurves()[0].classID);
        ASSERT_EQ(1u, back->GetEvents().size());
        EXPECT_EQ("hello", back->GetEvents()[0].data);
        EXPECT_EQ(3, back->GetEvents()[0].intParameter);
        EXPECT_EQ(std::make_pair(0.0f, 1.5f), back->GetRange());
        // Everything read is written again the same.
        if (!compressed)
        {
            // Byte equality is asked of the plain form alone, as packing rounds the values.
            EXPECT_EQ(bytes, Write(*back));
        }
    }
}

TEST(ClipSerialization, NegativeKeyTimesInCompressedClipsAreReportedOnce)
{
    ScopedClip clip = MakeClip("Early");
    clip->SetCompressed(true);
    const AnimationCurve early = Curve({{-0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    clip->SetCurve("A", 4, kNoScript, "m_LocalRotation.w", &early);
    // A second curve with the same problem, to show that the message comes once for the clip and
    // not once for each curve.
    clip->SetCurve("B", 4, kNoScript, "m_LocalRotation.w", &early);
    LogCapture log;
    // Packing happens while writing, so that is when the warning appears; the bytes are not
    // needed.
    Write(*clip);
    const std::string message = "Animation Clip Early contains negative time keys. This may cause your animation to "
                                "look wrong, as negative time keys are not supported in compressed animation clips!";
    const std::string text = log.Text();
    const size_t at = text.find(message);
    ASSERT_NE(std::string::npos, at);
    // The search resumes one character past the first match, so a second copy anywhere later would
    // be found.
    EXPECT_EQ(std::string::npos, text.find(message, at + 1));
}

TEST(ClipSerialization, MuscleClipStartsFromItsDefaults)
{
    ScopedClip clip = MakeClip();
    ScopedClip back = Read(Write(*clip));
    // Reading leaves the muscle clip absent, and EditMuscleClip then makes one with its defaults.
    EXPECT_EQ(nullptr, back->GetMuscleClip()); // no curves
    const animation::ClipMuscleConstant* muscle = back->EditMuscleClip();
    ASSERT_NE(nullptr, muscle);
    EXPECT_EQ(animation::kClipIndexArrayCapacity, muscle->m_IndexArray.count);
    // In a fresh clip every index entry is -1, and the assert stops at the first that is not.
    for (int32_t index : muscle->m_IndexArray.items)
        ASSERT_EQ(-1, index);
    EXPECT_EQ(1.0f, muscle->m_StopTime);
    EXPECT_TRUE(muscle->m_KeepOriginalPositionY);
    EXPECT_FALSE(muscle->m_Mirror);
    EXPECT_EQ(math::xform{}, muscle->m_MotionStopX);
    ASSERT_NE(nullptr, muscle->m_Clip.Get());
    EXPECT_NE(nullptr, muscle->m_Clip->m_Binding.Get());
}

TEST(ClipSerialization, RecordedMuscleClipSizeIsBoundedByTheStoredBytes)
{
    ScopedClip clip = MakeClip();
    std::vector<uint8_t> bytes = Write(*clip);
    // The sample rate (60, the only such word of an empty clip) is followed by the wrap mode and the
    // bounds, then the recorded size.
    const float rate = 60.0f;
    // Finds the sample rate by its four bytes instead of a fixed offset, so the test does not
    // depend on what precedes it.
    const auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(&rate),
                                reinterpret_cast<const uint8_t*>(&rate) + 4);
    ASSERT_NE(bytes.end(), at);
    // Skips the rate (4), the wrap mode (4) and the bounds, which are six floats (24): 32 bytes
    // past the match.
    const size_t kMuscleClipSizeOffset = size_t(at - bytes.begin()) + 4 + 4 + 24;
    uint32_t recorded;
    std::memcpy(&recorded, bytes.data() + kMuscleClipSizeOffset, 4);
    // Finding 0 here confirms that the offset is right before the field is overwritten.
    ASSERT_EQ(0u, recorded);
    // 64 MiB, far more than the stored bytes. Memory would be available, so a failed allocation
    // cannot stand in for the missing check.
    const uint32_t huge = 64u << 20; // one the memory manager would give
    std::memcpy(bytes.data() + kMuscleClipSizeOffset, &huge, 4);
    ScopedClip back = Read(bytes);
    // Leaves room for a default clip besides the stored bytes, yet stays far below the forged
    // size.
    const size_t bound = bytes.size() + 4 * sizeof(animation::ClipMuscleConstant);
    EXPECT_LT(back->GetMuscleClipSize(), bound);
    // The reported size could be small while the arena still reserved the forged amount, so its
    // block is checked as well.
    auto& arena = static_cast<memory::ChainedAllocator&>(back->GetMuscleAllocator());
    EXPECT_LT(arena.GetCurrentBlockCapacity(), bound);
    EXPECT_NE(nullptr, back->EditMuscleClip());
}

using TestSupport::FillDenseMuscleClip;

TEST(ClipSerialization, DamagedMuscleClipsAreReportedAndNotUsed)
{
    // The undamaged clip has to load silently and keep its values. Otherwise the rejections below
    // could come from the sample clip itself and not from the damage.
    ScopedClip good = MakeClip("Walk");
    FillDenseMuscleClip(*good);
    {
        LogCapture log;
        ScopedClip back = Read(Write(*good));
        EXPECT_EQ("", log.Text());
        ASSERT_NE(nullptr, back->GetMuscleClip());
        EXPECT_EQ(1234u, back->GetMuscleClip()->m_Clip->m_Binding->m_ValueArray[0].m_ID);
        EXPECT_EQ(0.75f, back->GetMuscleClip()->m_Clip->m_DenseClip.m_SampleArray[1]);
    }

    using Damage = void (*)(animation::ClipMuscleConstant&, memory::Allocator&);
    // Streamed words: one block at time 0 whose keys are given by count and curve index.
    static auto stream = [](animation::ClipMuscleConstant& m, memory::Allocator& allocator, uint32_t keyCount) {
        // Taken from the clip's own allocator, since the clip keeps pointing at these words after
        // the helper returns.
        uint32_t* words = memory::AllocateArray<uint32_t>(allocator, 7);
        // The words are the time, the key count and five more, which is room for one key. A count
        // of 2 therefore runs past the end.
        const uint32_t block[7] = {0, keyCount, 0, 0, 0, 0, 0};
        std::memcpy(words, block, sizeof(block));
        m.m_Clip->m_StreamedClip.data.count = 7;
        m.m_Clip->m_StreamedClip.data.data = words;
    };
    // One defect for each entry, so the index printed on failure names it. The entries convert to
    // plain function pointers because they capture nothing; stream is static for that reason.
    const Damage damages[] = {
        [](animation::ClipMuscleConstant& m, memory::Allocator&) { m.m_IndexArray[3] = 1; },
        [](animation::ClipMuscleConstant& m, memory::Allocator&) { m.m_IndexArray[3] = -2; },
        [](animation::ClipMuscleConstant& m, memory::Allocator& a) {
            m.m_AdditionalCurveIndexArray.count = 1;
            m.m_AdditionalCurveIndexArray.data = memory::AllocateArray<int32_t>(a, 1);
            m.m_AdditionalCurveIndexArray[0] = 4;
        },
        [](animation::ClipMuscleConstant& m, memory::Allocator&) { m.m_Clip->m_DenseClip.m_FrameCount = 3; },
        [](animation::ClipMuscleConstant& m, memory::Allocator&) { m.m_ValueArrayDelta.count = 0; },
        [](animation::ClipMuscleConstant& m, memory::Allocator&) { m.m_Clip->m_Binding->m_ValueArray[0].m_Type = animation::kNoSlotType; },
        [](animation::ClipMuscleConstant& m, memory::Allocator& a) { stream(m, a, 1); }, // names curve 0 of none
        [](animation::ClipMuscleConstant& m, memory::Allocator& a) { stream(m, a, 2); }, // keys past the end
    };
    // A fresh clip for each round, so defects do not add up and one check cannot hide behind
    // another.
    for (size_t i = 0; i < std::size(damages); ++i)
    {
        ScopedClip bad = MakeClip("Limp");
        FillDenseMuscleClip(*bad);
        damages[i](*bad->EditMuscleClip(), bad->GetMuscleAllocator());
        // Writing happens before the log is captured, so the expected message must come from
        // reading.
        const std::vector<uint8_t> bytes = Write(*bad);
        LogCapture log;
        ScopedClip back = Read(bytes);
        EXPECT_TRUE(log.Contains("The muscle clip of AnimationClip 'Limp' is damaged")) << i << log.Text();
        // The damaged data is dropped as a whole; the rest of the clip is still returned.
        EXPECT_EQ(nullptr, back->GetMuscleClip()) << i;
    }
}

TEST(CompressedCurves, PackedRotationCurvesKeepTheirKeys)
{
    QuaternionCurve source;
    source.path = "Arm";
    // The second rotation has unit length (0.36 + 0.64 = 1), as packing a rotation needs.
    KeyframeTpl<Quaternionf> a(0.0f, Quaternionf(0, 0, 0, 1)), b(0.25f, Quaternionf(0, 0.6f, 0, 0.8f));
    b.inSlope = Quaternionf(0, 1, 0, -0.5f);
    b.outSlope = b.inSlope;
    source.curve.AddKey(a);
    source.curve.AddKey(b);
    source.curve.SetPostInfinity(2);
    CompressedAnimationCurve packed;
    packed.CompressQuatCurve(source);
    // Two keys of four components make 8 slopes; storing in and out slopes separately would make
    // 16.
    EXPECT_EQ(8u, packed.m_Slopes.m_NumItems); // equal in and out slopes are kept once

    QuaternionCurve back;
    ASSERT_TRUE(packed.DecompressQuatCurve(back));
    EXPECT_EQ("Arm", back.path);
    ASSERT_EQ(2, back.curve.GetKeyCount());
    EXPECT_FLOAT_EQ(0.25f, back.curve.GetKey(1).time);
    EXPECT_NEAR(0.6f, back.curve.GetKey(1).value.y, 0.01f);
    // Slopes span a wider range than the values here, so they are given a looser tolerance.
    EXPECT_NEAR(1.0f, back.curve.GetKey(1).outSlope.y, 0.05f);
    // Exact equality can be asked in spite of the rounding, because both slopes are unpacked from
    // the same stored numbers.
    EXPECT_EQ(back.curve.GetKey(1).inSlope, back.curve.GetKey(1).outSlope);
    EXPECT_EQ(2, back.curve.GetPostInfinity());
}

TEST(CompressedCurves, CountsThatDisagreeGiveAnEmptyCurve)
{
    QuaternionCurve source;
    source.curve.AddKey(KeyframeTpl<Quaternionf>(0.0f, Quaternionf(0, 0, 0, 1)));
    source.curve.AddKey(KeyframeTpl<Quaternionf>(1.0f, Quaternionf(0, 0, 0, 1)));
    using Damage = void (*)(CompressedAnimationCurve&);
    // The source has two keys. The first three entries change a stored count so that it no longer
    // fits them, and the last shortens the packed bytes while the count stays.
    const Damage damages[] = {
        [](CompressedAnimationCurve& c) { c.m_Values.m_NumItems = 1; },
        [](CompressedAnimationCurve& c) { c.m_Times.m_NumItems = 3; },
        [](CompressedAnimationCurve& c) { c.m_Slopes.m_NumItems = 5; },
        [](CompressedAnimationCurve& c) { c.m_Values.m_Data.resize(4); },
    };
    for (size_t i = 0; i < std::size(damages); ++i)
    {
        CompressedAnimationCurve packed;
        packed.CompressQuatCurve(source);
        damages[i](packed);
        QuaternionCurve back;
        // A key already in the target shows that a failed unpacking empties it, instead of leaving
        // old keys that look like a result.
        back.curve.AddKey(KeyframeTpl<Quaternionf>(9.0f, Quaternionf(0, 0, 0, 1)));
        LogCapture log;
        EXPECT_FALSE(packed.DecompressQuatCurve(back)) << i;
        EXPECT_EQ(0, back.curve.GetKeyCount()) << i;
        EXPECT_TRUE(log.Contains("do not match its keys")) << i;
    }
}
} // namespace Tarne
