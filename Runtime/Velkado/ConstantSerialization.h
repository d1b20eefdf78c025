#pragma once
// Avatar and controller constants as stored bytes: each OffsetPtr written as its target's fields,
// each array as its count and elements. Reading allocates the whole constant from an arena and
// checks it once (ConstantValidation.h); a damaged constant is reported and not returned.

#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/ChainedAllocator.h"
#include "Runtime/Velkado/ControllerConstant.h"

#include <cstdint>
#include <vector>

namespace velkado::animation
{
// A null reference is written as a default target, made in scratch.
bool WriteAvatarConstant(AvatarConstant& avatar, std::vector<uint8_t>& bytes, memory::Allocator& scratch);
bool WriteControllerConstant(ControllerConstant& controller, std::vector<uint8_t>& bytes, memory::Allocator& scratch);

// Null (with an error in the log) when the bytes run short or the constant fails its check; the
// arena keeps what was read either way until it is released.
AvatarConstant* ReadAvatarConstant(const std::vector<uint8_t>& bytes, memory::ChainedAllocator& arena);
ControllerConstant* ReadControllerConstant(const std::vector<uint8_t>& bytes, memory::ChainedAllocator& arena);
} // namespace velkado::animation
