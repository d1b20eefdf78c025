#pragma once
// Poses a game object's hierarchy as a legacy clip would at one time, without an Animation
// component or a state: each curve binds on its own and is written once.

namespace Tarne
{
class AnimationClip;
class GameObject;

void SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time, int wrapMode);
} // namespace Tarne
