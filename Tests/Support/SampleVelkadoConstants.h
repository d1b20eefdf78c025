/*
 * Assembles animation constants bottom up in one arena: a caller makes conditions, then
 * transitions, trees, states, state machines and a controller, passing the pointers from one
 * builder call to the next. The results belong to the builder's arena and are to be used only
 * while the builder lives. The sample functions at the end run that path with fixed values.
 * Separately, a heap-backed allocator lets a test refuse allocations from a chosen point on, and a
 * helper repeats a create and destroy pair under it to count the blocks left behind.
 */
#pragma once
// Small avatar and controller constants for the runtime's tests, fuzz seeds and benchmarks,
// built in an arena with every reference inside it, and an allocator double that counts, records
// and can refuse allocations.

#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/BlendTree.h"
#include "Runtime/Velkado/ChainedAllocator.h"
#include "Runtime/Velkado/ClipMuscle.h"
#include "Runtime/Velkado/ControllerConstant.h"
#include "Runtime/Velkado/Memory.h"
#include "Runtime/Velkado/ValueArray.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace velkado::TestSupport
{
// Serves blocks from the heap; counts every call, records the reports of the typed routines, and
// answers null from the allocation numbered failAt (0-based) on when set.
class CountingAllocator final : public memory::Allocator
{
public:
    struct Report
    {
        size_t bytes, count, alignment;
        std::string typeName;
    };
    std::vector<Report> reports;
    // Refused calls count too, so after a run this is the number of requests made, not of blocks
    // served.
    size_t allocations = 0;
    size_t live = 0;
    // Any negative value turns refusal off. With 2, calls 0 and 1 are served and every later one
    // is refused.
    long failAt = -1;

    ~CountingAllocator() override = default;
    void* Allocate(size_t size, size_t alignment) override
    {
        const size_t number = allocations++;
        if (failAt >= 0 && number >= size_t(failAt))
            return nullptr;
        void* block = nullptr;
        // posix_memalign needs an alignment that is a multiple of the pointer size, so a smaller
        // one is raised: 4 becomes 8 on a 64-bit platform. A request for 0 bytes asks for 1,
        // because a zero size may give back null, which would look like a refusal.
        if (posix_memalign(&block, alignment < sizeof(void*) ? sizeof(void*) : alignment, size == 0 ? 1 : size) != 0)
            return nullptr;
        // Fills the block with a nonzero pattern, so code that counts on fresh memory being zero
        // shows up in tests.
        std::memset(block, 0xCD, size);
        ++live;
        return block;
    }
    void Deallocate(void* address) override
    {
        // Null was never counted, so it must leave before the decrement, which would wrap the
        // unsigned count at 0.
        if (address == nullptr)
            return;
        --live;
        std::free(address);
    }
    void Track(size_t bytes, size_t count, size_t alignment, const char* typeName, const char*, int) override
    {
        // The name is copied into a string, so it must not be null; the last two arguments are not
        // kept.
        reports.push_back({bytes, count, alignment, typeName});
    }
};

// Creates with allocation n refused, for n = 0, 1, ... until creation succeeds; the blocks still
// held after each destroy, one entry per n (all 0 when every failure tears down what it built).
template <class Create, class Destroy>
std::vector<size_t> LeftOverAfterRefusals(Create create, Destroy destroy)
{
    std::vector<size_t> left;
    for (long failAt = 0;; ++failAt)
    {
        // A new allocator each round starts both counters at 0, so an entry holds only that
        // round's blocks.
        CountingAllocator allocator;
        allocator.failAt = failAt;
        auto* object = create(allocator);
        // Runs after a failed create too, so destroy must accept null.
        destroy(object, allocator);
        left.push_back(allocator.live);
        // Only a non-null object ends the loop. A create that makes three allocations and gives up
        // on any refusal fails for 0, 1 and 2 and succeeds for 3, which leaves four entries.
        if (object != nullptr)
            return left;
    }
}

// Arena-built constants: every target is allocated from the same arena, so offsets stay short.
class ConstantBuilder
{
public:
    explicit ConstantBuilder(uint32_t blockSize = 1 << 16) : m_Arena(blockSize) {}
    memory::ChainedAllocator& Arena() { return m_Arena; }

    template <class T>
    T* New()
    {
        return memory::AllocateObject<T>(m_Arena);
    }
    template <class T>
    void Fill(BlobArray<T>& array, std::initializer_list<T> items)
    {
        Fill(array, std::vector<T>(items));
    }
    template <class T>
    void Fill(BlobArray<T>& array, const std::vector<T>& items)
    {
        array.count = uint32_t(items.size());
        array.data = memory::AllocateArray<T>(m_Arena, items.size());
        for (size_t i = 0; i < items.size(); ++i)
            array[i] = items[i];
    }
    // Each pointer is assigned straight into its slot in the arena, so no OffsetPtr is built
    // elsewhere and then moved.
    template <class T>
    void FillRefs(BlobArray<OffsetPtr<T>>& array, std::initializer_list<T*> items)
    {
        array.count = uint32_t(items.size());
        array.data = memory::AllocateArray<OffsetPtr<T>>(m_Arena, items.size());
        size_t i = 0;
        for (T* item : items)
            array[i++] = item;
    }

    animation::ValueArrayConstant* Values(std::initializer_list<animation::ValueConstant> entries)
    {
        auto* constant = New<animation::ValueArrayConstant>();
        Fill(constant->m_ValueArray, entries);
        return constant;
    }
    // Pools laid out for the constant, every value 0.
    animation::ValueArray* DefaultValues(const animation::ValueArrayConstant& constant)
    {
        auto* values = New<animation::ValueArray>();
        auto pool = [&](uint32_t type, uint32_t& count, auto& pointer) {
            // Sizes each pool by the number of entries of its type. For the sample controller's
            // parameters that gives one bool, one float and no ints or vectors.
            count = animation::CountValuesOfType(constant, type);
            using Element = std::remove_pointer_t<decltype(pointer.Get())>;
            Element* items = memory::AllocateArray<Element>(m_Arena, count);
            // Keeps memset away from a null pointer; the null is still stored below.
            if (items != nullptr)
                std::memset(static_cast<void*>(items), 0, sizeof(Element) * count);
            pointer = items;
        };
        pool(animation::kBoolType, values->m_BoolCount, values->m_BoolValues);
        pool(animation::kIntType, values->m_IntCount, values->m_IntValues);
        pool(animation::kFloatType, values->m_FloatCount, values->m_FloatValues);
        pool(animation::kVectorType, values->m_VectorCount, values->m_VectorValues);
        return values;
    }

    // A chain of nodes: node i's parent is parents[i].
    skeleton::Skeleton* Skeleton(std::initializer_list<int32_t> parents)
    {
        auto* skeleton = New<skeleton::Skeleton>();
        std::vector<skeleton::Node> nodes;
        std::vector<uint32_t> ids;
        for (int32_t parent : parents)
        {
            nodes.push_back({parent, -1});
            // The size is read before the push, so ids run 1000, 1001, 1002 in node order.
            ids.push_back(uint32_t(1000 + ids.size()));
        }
        Fill(skeleton->m_Node, nodes);
        Fill(skeleton->m_ID, ids);
        return skeleton;
    }

    animation::BlendTreeNodeConstant* Leaf(int32_t clip, float duration = 1.0f)
    {
        auto* node = New<animation::BlendTreeNodeConstant>();
        node->m_ClipID = clip;
        node->m_Duration = duration;
        return node;
    }
    // A one-dimensional root over leaves clip 0, 1, ... at the thresholds, reading parameter id.
    animation::BlendTreeConstant* Tree1d(uint32_t id, std::initializer_list<float> thresholds)
    {
        auto* tree = New<animation::BlendTreeConstant>();
        auto* root = New<animation::BlendTreeNodeConstant>();
        root->m_BlendEventID = id;
        root->m_Blend1dData = New<animation::Blend1dDataConstant>();
        Fill(root->m_Blend1dData->m_ChildThresholdArray, thresholds);
        std::vector<uint32_t> children;
        // Node 0 is the root and leaf i sits at i + 1, so thresholds {0, 1} give three nodes,
        // child indices {1, 2} and clips 0 and 1.
        tree->m_NodeArray.count = uint32_t(thresholds.size() + 1);
        tree->m_NodeArray.data = memory::AllocateArray<OffsetPtr<animation::BlendTreeNodeConstant>>(
            m_Arena, thresholds.size() + 1);
        tree->m_NodeArray[0] = root;
        for (uint32_t i = 0; i < thresholds.size(); ++i)
        {
            children.push_back(i + 1);
            tree->m_NodeArray[i + 1] = Leaf(int32_t(i));
        }
        Fill(root->m_ChildIndices, children);
        tree->m_BlendEventArrayConstant = Values({{id, 0, animation::kFloatType, 0}});
        return tree;
    }
    // A tree whose root is one leaf of clip.
    animation::BlendTreeConstant* SingleClip(int32_t clip, float duration = 1.0f)
    {
        auto* tree = New<animation::BlendTreeConstant>();
        FillRefs(tree->m_NodeArray, {Leaf(clip, duration)});
        return tree;
    }

    animation::ConditionConstant* Condition(uint32_t mode, uint32_t id, float threshold, float exitTime = 0.0f)
    {
        auto* condition = New<animation::ConditionConstant>();
        *condition = {mode, id, threshold, exitTime};
        return condition;
    }
    // destination is the position of the target in the list later given to StateMachine, so a
    // transition can be made before the state it leads to.
    animation::TransitionConstant* Transition(uint32_t destination, float duration,
                                              std::initializer_list<animation::ConditionConstant*> conditions,
                                              float offset = 0.0f, bool atomic = false)
    {
        auto* transition = New<animation::TransitionConstant>();
        FillRefs(transition->m_ConditionConstantArray, conditions);
        transition->m_DestinationState = destination;
        transition->m_TransitionDuration = duration;
        transition->m_TransitionOffset = offset;
        transition->m_Atomic = atomic;
        return transition;
    }
    // A state of one motion set playing tree, whose leaf table lists leafIds from base.
    animation::StateConstant* State(animation::BlendTreeConstant* tree, std::initializer_list<uint32_t> leafIds,
                                    uint32_t base, std::initializer_list<animation::TransitionConstant*> transitions)
    {
        auto* state = New<animation::StateConstant>();
        FillRefs(state->m_TransitionConstantArray, transitions);
        // 0 points at the only tree slot, filled below; a null tree gives -1 and leaves the tree
        // array unfilled.
        Fill(state->m_BlendTreeConstantIndexArray, {tree != nullptr ? 0 : -1});
        Fill(state->m_LeafInfoArray, {animation::LeafInfoConstant{}});
        // The ids are attached to the element already in the arena rather than to the temporary
        // above.
        Fill(state->m_LeafInfoArray[0].m_IDArray, leafIds);
        state->m_LeafInfoArray[0].m_IndexOffset = base;
        if (tree != nullptr)
            FillRefs(state->m_BlendTreeConstantArray, {tree});
        return state;
    }
    animation::StateMachineConstant* StateMachine(std::initializer_list<animation::StateConstant*> states,
                                                  std::initializer_list<animation::TransitionConstant*> anyState = {})
    {
        auto* stateMachine = New<animation::StateMachineConstant>();
        FillRefs(stateMachine->m_StateConstantArray, states);
        FillRefs(stateMachine->m_AnyStateTransitionConstantArray, anyState);
        // One, because State fills exactly one entry in its tree index and leaf tables.
        stateMachine->m_MotionSetCount = 1;
        return stateMachine;
    }
    // One layer per state machine; parameters with their zero defaults.
    animation::ControllerConstant* Controller(std::initializer_list<animation::StateMachineConstant*> stateMachines,
                                              animation::ValueArrayConstant* parameters)
    {
        auto* controller = New<animation::ControllerConstant>();
        FillRefs(controller->m_StateMachineArray, stateMachines);
        controller->m_LayerArray.count = uint32_t(stateMachines.size());
        controller->m_LayerArray.data =
            memory::AllocateArray<OffsetPtr<animation::LayerConstant>>(m_Arena, stateMachines.size());
        for (uint32_t i = 0; i < stateMachines.size(); ++i)
        {
            auto* layer = New<animation::LayerConstant>();
            // Pairs layer i with state machine i, in the order in which the caller listed them.
            layer->m_StateMachineIndex = i;
            layer->m_SkeletonMask = New<skeleton::SkeletonMask>();
            controller->m_LayerArray[i] = layer;
        }
        controller->m_Values = parameters;
        // Reads the entries to size the pools, so parameters must be non-null and already filled.
        controller->m_DefaultValues = DefaultValues(*parameters);
        return controller;
    }
    // A generic avatar over the skeleton, with an empty human.
    animation::AvatarConstant* Avatar(skeleton::Skeleton* skeleton)
    {
        auto* avatar = New<animation::AvatarConstant>();
        avatar->m_AvatarSkeleton = skeleton;
        avatar->m_AvatarSkeletonPose = New<skeleton::SkeletonPose>();
        avatar->m_Human = New<human::Human>();
        avatar->m_Human->m_Skeleton = New<skeleton::Skeleton>();
        avatar->m_Human->m_SkeletonPose = New<skeleton::SkeletonPose>();
        return avatar;
    }

private:
    memory::ChainedAllocator m_Arena;
};

// Parameter ids of the sample controller.
constexpr uint32_t kSpeedParameter = 11;
constexpr uint32_t kJumpParameter = 12;

// Two states: a one-dimensional walk/run tree on "speed" and a single clip; the walk leaves to the
// jump on a bool, the jump returns at its exit time.
inline animation::ControllerConstant* SampleController(ConstantBuilder& b)
{
    using namespace animation;
    ValueArrayConstant* parameters = b.Values({{kSpeedParameter, 0, kFloatType, 0}, {kJumpParameter, 0, kBoolType, 0}});
    TransitionConstant* toJump = b.Transition(1, 0.25f, {b.Condition(kConditionIf, kJumpParameter, 0.0f)});
    TransitionConstant* back = b.Transition(0, 0.5f, {b.Condition(kConditionExitTime, 0, 0.0f, 0.9f)});
    StateConstant* locomotion = b.State(b.Tree1d(kSpeedParameter, {0.0f, 1.0f}), {0, 1}, 0, {toJump});
    // The base follows the two leaves of the first state: clips 0 and 1 take places 0 and 1, and
    // clip 2 starts at 2.
    StateConstant* jump = b.State(b.SingleClip(2), {2}, 2, {back});
    // This order fixes the state numbers used above: locomotion is 0, the target of back, and jump
    // is 1, the target of toJump.
    return b.Controller({b.StateMachine({locomotion, jump})}, parameters);
}

inline animation::AvatarConstant* SampleAvatar(ConstantBuilder& b)
{
    // Node 0 is the root, node 1 its child, and nodes 2 and 3 both hang from node 1.
    return b.Avatar(b.Skeleton({-1, 0, 1, 1}));
}
} // namespace velkado::TestSupport
