/*
 * Cross-checks the counts and indices inside a muscle constant without changing it. Index entries,
 * value deltas and the binding are held against the streamed and dense curve counts added
 * together, while the walk over the streamed blocks uses the streamed count alone. The first
 * mismatch puts its reason in error and returns false; on success error is left as it was.
 */
#include "Runtime/Velkado/ClipMuscle.h"

namespace velkado::animation
{
namespace
{
// Words of a streamed block before its keys (time, key count) and of one key (curve index, four
// coefficients).
constexpr uint32_t kBlockHeaderWords = 2;
constexpr uint32_t kKeyWords = 5;

// Steps from block to block by each block's own key count, so it succeeds only when the last block
// ends exactly at size; empty data passes.
bool ValidateStreamedClip(const StreamedClip& streamed, std::string& error)
{
    const uint32_t* words = streamed.data.begin();
    const uint32_t size = streamed.data.count;
    uint32_t at = 0;
    while (at < size)
    {
        if (size - at < kBlockHeaderWords)
        {
            error = "a streamed block is cut short";
            return false;
        }
        const uint32_t keyCount = words[at + 1];
        // Dividing the words left avoids a product that could wrap in 32 bits: with 12 words left,
        // (12 - 2) / 5 = 2 keys fit, so a count of 3 fails.
        if (keyCount == 0 || keyCount > (size - at - kBlockHeaderWords) / kKeyWords)
        {
            error = "a streamed block's key count runs past the data";
            return false;
        }
        at += kBlockHeaderWords;
        for (uint32_t key = 0; key < keyCount; ++key, at += kKeyWords)
        {
            if (words[at] >= streamed.curveCount)
            {
                error = "a streamed key names a curve the clip does not have";
                return false;
            }
        }
    }
    return true;
}
} // namespace

bool ValidateClipMuscleConstant(const ClipMuscleConstant& constant, std::string& error)
{
    const Clip* clip = constant.m_Clip.Get();
    if (clip == nullptr)
    {
        error = "it has no clip";
        return false;
    }
    // Widened before adding, so two large 32-bit counts cannot wrap to a small total.
    const uint64_t curveCount = uint64_t(clip->m_StreamedClip.curveCount) + clip->m_DenseClip.m_CurveCount;
    for (uint32_t i = 0; i < constant.m_IndexArray.count; ++i)
    {
        const int32_t index = constant.m_IndexArray[i];
        if (index < -1 || (index >= 0 && uint64_t(index) >= curveCount))
        {
            error = "an index entry names a curve the clip does not have";
            return false;
        }
    }
    for (int32_t index : constant.m_AdditionalCurveIndexArray)
    {
        if (index < 0 || uint64_t(index) >= curveCount)
        {
            error = "an additional curve index names a curve the clip does not have";
            return false;
        }
    }
    if (curveCount != 0 && constant.m_ValueArrayDelta.count != curveCount)
    {
        error = "its value deltas do not match its curves";
        return false;
    }
    const DenseClip& dense = clip->m_DenseClip;
    // The sign is tested first because a negative count would become huge in the cast. 3 frames of
    // 4 curves need exactly 12 samples.
    if (dense.m_FrameCount < 0 || uint64_t(dense.m_FrameCount) * dense.m_CurveCount != dense.m_SampleArray.count)
    {
        error = "its dense samples do not fill its frames";
        return false;
    }
    if (!ValidateStreamedClip(clip->m_StreamedClip, error))
        return false;
    if (curveCount != 0)
    {
        const ValueArrayConstant* binding = clip->m_Binding.Get();
        // Slots of other types are skipped, spare float slots are accepted, and a missing binding
        // counts as none.
        uint64_t floatSlots = 0;
        if (binding != nullptr)
            for (const ValueConstant& value : binding->m_ValueArray)
                floatSlots += value.m_Type == kFloatType ? 1 : 0;
        if (floatSlots < curveCount)
        {
            error = "its binding lacks a float slot for every curve";
            return false;
        }
    }
    return true;
}
} // namespace velkado::animation
