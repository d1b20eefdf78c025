#include "Runtime/Velkado/AvatarConstant.h"

namespace velkado::human
{
Human::Human()
{
    auto fill = [](auto& array, auto value) {
        array.count = array.kCapacity;
        for (auto& item : array.items)
            item = value;
    };
    fill(m_LeftHandBoneIndex, -1);
    fill(m_RightHandBoneIndex, -1);
    fill(m_HumanBoneIndex, -1);
    fill(m_HumanBoneMass, 0.0f);
}
} // namespace velkado::human

namespace velkado::animation
{
uint32_t AvatarNodeCount(const AvatarConstant& avatar)
{
    const skeleton::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    return skeleton != nullptr ? skeleton->NodeCount() : 0;
}

bool HumanHasCoreBones(const human::Human& human)
{
    constexpr uint32_t kHips = 0, kSpine = 7, kHead = 10;
    return human.m_HumanBoneIndex[kHips] >= 0 && human.m_HumanBoneIndex[kSpine] >= 0 &&
           human.m_HumanBoneIndex[kHead] >= 0;
}

const skeleton::Skeleton* HumanSkeletonOf(const AvatarConstant& avatar)
{
    const human::Human* human = avatar.m_Human.Get();
    if (human == nullptr)
        return nullptr;
    const skeleton::Skeleton* skeleton = human->m_Skeleton.Get();
    return skeleton != nullptr && skeleton->NodeCount() != 0 && HumanHasCoreBones(*human) ? skeleton : nullptr;
}
} // namespace velkado::animation
