#pragma once
// The project builder's values of the animation classes (Tools/SampleProjectBuilder/SampleProjectBuilder.h):
// legacy animations and clips, clips compiled into dense muscle clips (generic or human), humanoid
// and generic avatars, animator controllers and animators. Kept apart from the builder: the
// animation runtime's headers are heavy to compile.

#include "Runtime/Utilities/Vector3f.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace Tarne
{
class Animation;
class AnimationClip;
class Animator;
class AnimatorController;
class Avatar;
class Object;

namespace SampleValues
{
// The object a described reference names; throws for an undescribed one.
using ResolveDescribedObject = std::function<Object*(const nlohmann::json& reference)>;

// [x, y, z].
Vector3f ReadVector(const nlohmann::json& values);

// "clips" and "defaultClip" (references), "wrapMode", "playAutomatically", "animatePhysics",
// "userBounds" ([centre, extent]), "cullingType".
void ApplyAnimationValues(Animation& animation, const nlohmann::json& values, const ResolveDescribedObject& resolve);
// "sampleRate", "wrapMode", "compressed", "curves" ([{"path", "property", "classID", "keys",
// "preWrapMode", "postWrapMode"}]) and "events".
void ApplyClipValues(AnimationClip& clip, const nlohmann::json& values);
// The clip's curves into a dense muscle clip: transform curves by node path, or the Animator's
// muscle curves of a human clip.
void CompileGenericMuscleClip(AnimationClip& clip);
void CompileHumanMuscleClip(AnimationClip& clip);
void ApplyAvatarValues(Avatar& avatar, const nlohmann::json& values);
void ApplyAnimatorControllerValues(AnimatorController& controller, const nlohmann::json& values,
                                   const ResolveDescribedObject& resolve);
// "avatar" and "controller" (references), "cullingMode", "applyRootMotion", "animatePhysics".
void ApplyAnimatorValues(Animator& animator, const nlohmann::json& values, const ResolveDescribedObject& resolve);
} // namespace SampleValues
} // namespace Tarne
