/*
 * Checks the weights of one- and two-dimensional blend nodes, first through the weight functions
 * alone and then through whole trees. The small helpers build the constant data, call one weight
 * function and return its result for comparison. For whole trees, Evaluation creates the memory,
 * output and workspace that BlendTreeEvaluate needs, sets the blend parameter before a run, and
 * releases everything at the end of the test. Its output is reused from run to run, so leaves have
 * to be read before the next one.
 */
#include "Runtime/Velkado/BlendTree.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkado::animation
{
namespace
{
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;

std::vector<float> Weights1d(ConstantBuilder& b, std::initializer_list<float> thresholds, float x)
{
    Blend1dDataConstant* data = b.New<Blend1dDataConstant>();
    b.Fill(data->m_ChildThresholdArray, thresholds);
    // Starting at -1, which no expected result contains, exposes a child whose weight is never
    // written.
    std::vector<float> weights(thresholds.size(), -1.0f);
    ComputeBlend1dWeights(*data, x, weights.data());
    return weights;
}

Blend2dDataConstant* Positions(ConstantBuilder& b, std::initializer_list<math::float2> positions)
{
    Blend2dDataConstant* data = b.New<Blend2dDataConstant>();
    b.Fill(data->m_ChildPositionArray, positions);
    return data;
}

std::vector<float> SimpleDirectional(const Blend2dDataConstant& data, math::float2 parameter)
{
    std::vector<float> weights(data.m_ChildPositionArray.count, -1.0f);
    ComputeBlend2dSimpleDirectionalWeights(data, parameter, weights.data());
    return weights;
}

void ExpectWeights(const std::vector<float>& expected, const std::vector<float>& actual)
{
    // The size check comes first because the loop indexes both vectors by the expected size. As an
    // ASSERT in a helper it leaves this function, not the calling test.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], actual[i], 1e-5f) << i;
}

struct Evaluation
{
    // Declared before the pointers because members are initialised in declaration order and their
    // initialisers already allocate from it.
    CountingAllocator allocator;
    // Held by reference: the tree must outlive this object, and changes made to it are visible to
    // later runs.
    const BlendTreeConstant& tree;
    BlendTreeMemory* memory;
    BlendTreeOutput* output;
    BlendTreeWorkspace* workspace;
    explicit Evaluation(const BlendTreeConstant& t)
        : tree(t), memory(BlendTreeMemoryCreate(t, allocator)),
          output(BlendTreeOutputCreate(t, BlendTreeMaxLeafCount(t), allocator)),
          workspace(BlendTreeWorkspaceCreate(t, allocator))
    {
    }
    // The leak check sits here, so a test that uses this type makes it without any code of its
    // own.
    ~Evaluation()
    {
        BlendTreeMemoryDestroy(memory, allocator);
        BlendTreeOutputDestroy(output, allocator);
        BlendTreeWorkspaceDestroy(workspace, allocator);
        EXPECT_EQ(0u, allocator.live);
    }
    uint32_t Run(float x)
    {
        // A tree without parameters, such as a single leaf or an empty tree, may have no value
        // array or no floats; x is then ignored. Otherwise x goes into the first float value.
        if (memory->m_BlendValues != nullptr && memory->m_BlendValues->m_FloatCount != 0)
            memory->m_BlendValues->m_FloatValues.Get()[0] = x;
        return BlendTreeEvaluate(tree, *memory, *output, *workspace);
    }
};
} // namespace

TEST(BlendTrees, OneDimensionalWeightsShareBetweenNeighbours)
{
    ConstantBuilder b;
    // 1.5 lies halfway between thresholds 1 and 2, so their children get 0.5 each. Outside the
    // range the nearest end child takes all, as the next two lines check.
    ExpectWeights({0, 0.5f, 0.5f}, Weights1d(b, {0, 1, 2}, 1.5f));
    ExpectWeights({1, 0, 0}, Weights1d(b, {0, 1, 2}, -3.0f));
    ExpectWeights({0, 0, 1}, Weights1d(b, {0, 1, 2}, 5.0f));
    ExpectWeights({0, 1, 0}, Weights1d(b, {0, 1, 2}, 1.0f));
}

TEST(BlendTrees, EqualNeighbouringThresholdsGiveTheLowerChildTheWeight)
{
    ConstantBuilder b;
    ExpectWeights({0, 1, 0, 0}, Weights1d(b, {0, 1, 1, 2}, 1.0f));
    // Above the doubled threshold the upper twin takes part: child 2 at 1 and child 3 at 2 share
    // the weight, and child 1 gets 0.
    ExpectWeights({0, 0, 0.5f, 0.5f}, Weights1d(b, {0, 1, 1, 2}, 1.5f));
    // The interval has no width, so dividing by it would give NaN; the first child must come out
    // with exactly the whole weight.
    ExpectWeights({1, 0}, Weights1d(b, {3, 3}, 3.0f));
}

TEST(BlendTrees, SimpleDirectionalAroundACentre)
{
    ConstantBuilder b;
    const Blend2dDataConstant* cross = Positions(b, {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}});
    // (0.5, 0.5) is 0.5 × (1, 0) + 0.5 × (0, 1). The two weights already sum to 1, which leaves
    // nothing for the centre.
    ExpectWeights({0, 0.5f, 0.5f, 0, 0}, SimpleDirectional(*cross, {0.5f, 0.5f}));
    // 0.25 of the way to (1, 0) gives that child 0.25, and the centre gets the remaining 0.75.
    ExpectWeights({0.75f, 0.25f, 0, 0, 0}, SimpleDirectional(*cross, {0.25f, 0}));
    // Beyond the neighbours: their weights normalised, the centre 0.
    ExpectWeights({0, 0.5f, 0.5f, 0, 0}, SimpleDirectional(*cross, {2, 2}));
    ExpectWeights({1, 0, 0, 0, 0}, SimpleDirectional(*cross, {0, 0}));
    // Two children at the origin: nothing.
    ExpectWeights({0, 0, 0}, SimpleDirectional(*Positions(b, {{0, 0}, {1, 0}, {0, 0}}), {0.5f, 0.5f}));
}

TEST(BlendTrees, CollinearDirectionalNeighboursCountAsMissing)
{
    ConstantBuilder b;
    // (1, 0) and (-1, 0) lie on either side of b on one line through the origin: they span no
    // plane, and the centre takes it all.
    const std::vector<float> weights = SimpleDirectional(*Positions(b, {{0, 0}, {1, 0}, {-1, 0}}), {0.0f, 1.0f});
    // The determinant of the two neighbours, 1 × 0 - 0 × (-1), is 0, so there is no solution to
    // split the weight by.
    ExpectWeights({1, 0, 0}, weights);
}

TEST(BlendTrees, FreeformWeightsWithNoneLeftGiveTheFirstChildAll)
{
    ConstantBuilder b;
    // Two children, each the other's neighbour, with pair data that rules both out.
    Blend2dDataConstant* data = Positions(b, {{1, 0}, {-1, 0}});
    b.Fill(data->m_ChildMagnitudeArray, {1.0f, 1.0f});
    // Two children need 2 × 2 pair entries. Those of a child with itself are zero, and the other
    // two are equal, so the order of the pair index does not matter here.
    b.Fill(data->m_ChildPairVectorArray, {{0, 0}, {1, 0}, {1, 0}, {0, 0}});
    b.Fill(data->m_ChildPairAvgMagInvArray, {0.0f, 10.0f, 10.0f, 0.0f});
    // The lists must exist before the next two lines can fill the neighbour arrays inside them.
    b.Fill(data->m_ChildNeighborListArray, {MotionNeighborList{}, MotionNeighborList{}});
    b.Fill(data->m_ChildNeighborListArray[0].m_NeighborArray, {1u});
    b.Fill(data->m_ChildNeighborListArray[1].m_NeighborArray, {0u});
    std::vector<float> weights(2, -1.0f);
    // The function wants room for one vector per child; the test does not read it back.
    std::vector<math::float2> inputs(2);
    ComputeBlend2dFreeformCartesianWeights(*data, {5.0f, 0.0f}, weights.data(), inputs.data());
    ExpectWeights({1, 0}, weights);
    // A point between them splits the weight.
    ComputeBlend2dFreeformCartesianWeights(*data, {0.0f, 0.0f}, weights.data(), inputs.data());
    EXPECT_NEAR(1.0f, weights[0] + weights[1], 1e-6f);
}

TEST(BlendTrees, EvaluationListsWeightedLeavesInNodeOrder)
{
    ConstantBuilder b;
    BlendTreeConstant* tree = b.Tree1d(7, {0, 1, 2});
    tree->m_NodeArray[2]->m_Duration = -2.0f; // clip 1 plays backward
    tree->m_NodeArray[2]->m_Mirror = true;
    tree->m_NodeArray[2]->m_CycleOffset = 0.25f;
    Evaluation run(*tree);
    // Three leaves but a capacity of 2, since a one-dimensional node weights two neighbours at
    // most.
    ASSERT_EQ(2u, run.output->m_MaxBlendedClip);
    ASSERT_EQ(2u, run.Run(0.5f));
    const BlendTreeLeaf* leaves = run.output->m_Leaves;
    EXPECT_EQ(0, leaves[0].m_ID);
    EXPECT_FLOAT_EQ(0.5f, leaves[0].m_Weight);
    EXPECT_EQ(1, leaves[1].m_ID);
    EXPECT_TRUE(leaves[1].m_Reverse && leaves[1].m_Mirror);
    EXPECT_EQ(0.25f, leaves[1].m_CycleOffset);
    // The backward clip counts with the size of its duration: 0.5 × 1 + 0.5 × 2 = 1.5. Using the
    // sign would give -0.5.
    EXPECT_FLOAT_EQ(0.5f * 1.0f + 0.5f * 2.0f, run.output->m_Duration);
    ASSERT_EQ(1u, run.Run(2.0f));
    EXPECT_EQ(2, leaves[0].m_ID);
    // The second slot held clip 1 after the first run, so it has to be reset to -1 when fewer
    // leaves carry weight.
    EXPECT_EQ(-1, leaves[1].m_ID);
}

TEST(BlendTrees, ARootLeafAndAnEmptyTree)
{
    ConstantBuilder b;
    Evaluation leaf(*b.SingleClip(4, 3.0f));
    ASSERT_EQ(1u, leaf.Run(0.0f));
    EXPECT_EQ(1.0f, leaf.output->m_Leaves[0].m_Weight);
    EXPECT_EQ(3.0f, leaf.output->m_Duration);
    Evaluation empty(*b.New<BlendTreeConstant>());
    EXPECT_EQ(0u, empty.Run(0.0f));
    // An empty tree reports a duration of 1, not 0, so dividing by it stays defined.
    EXPECT_EQ(1.0f, empty.output->m_Duration);
}

TEST(BlendTrees, AParameterTheTreeDoesNotNameReadsZero)
{
    ConstantBuilder b;
    BlendTreeConstant* tree = b.Tree1d(7, {0, 1});
    // With x = 1 a parameter that was found would pick clip 1; getting clip 0 shows that the
    // unknown id reads as 0.
    tree->m_NodeArray[0]->m_BlendEventID = 99;
    Evaluation run(*tree);
    ASSERT_EQ(1u, run.Run(1.0f));
    EXPECT_EQ(0, run.output->m_Leaves[0].m_ID);
    // Changed before the second Evaluation is created, so its memory is built for a tree with no
    // parameter list at all.
    tree->m_BlendEventArrayConstant = nullptr;
    Evaluation without(*tree);
    ASSERT_EQ(1u, without.Run(1.0f));
    EXPECT_EQ(0, without.output->m_Leaves[0].m_ID);
}

TEST(BlendTrees, MaxLeafCountOfOneAndTwoDimensionalNodes)
{
    ConstantBuilder b;
    EXPECT_EQ(2u, BlendTreeMaxLeafCount(*b.Tree1d(1, {0, 1, 2})));
    EXPECT_EQ(1u, BlendTreeMaxLeafCount(*b.Tree1d(1, {0})));
    EXPECT_EQ(0u, BlendTreeMaxLeafCount(*b.New<BlendTreeConstant>()));
    BlendTreeConstant* planar = b.Tree1d(1, {0, 1, 2, 3, 4});
    // Switching the type alone raises the maximum from 2 to 5, as a two-dimensional node can
    // weight all its children.
    planar->m_NodeArray[0]->m_BlendType = kBlend2dSimpleDirectional;
    EXPECT_EQ(5u, BlendTreeMaxLeafCount(*planar));
}
} // namespace velkado::animation
