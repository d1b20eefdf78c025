#pragma once
// Two-level segregated fit allocator working inside one caller-supplied memory pool: constant-time
// allocate and free, blocks split on allocation and coalesced with both physical neighbours on free.
// 24 first-level classes up to 2^30 bytes with 32 second-level lists each; sizes below 128 bytes
// fall in 4-byte steps. 4-byte granularity, minimum block 12 bytes, 8-byte block header. Links are
// 32-bit offsets from the pool start, so the layout is the same with 4- and 8-byte pointers and the
// control structure takes 3188 bytes at the front of the pool. Blocks are 4-byte aligned; callers
// needing more align within the block. Not thread-safe: the owner locks.

#include <cstddef>

namespace Tarne
{
using TlsfHandle = void*;
// Called for every block of a pool in address order; used is 0 for free blocks.
using TlsfWalker = void (*)(void* block, size_t size, int used, void* user);

constexpr size_t kTlsfControlSize = 3188;
constexpr size_t kTlsfMinPoolBytes = 3208;
constexpr size_t kTlsfMaxPoolBytes = 1073745020;

// The handle is memory itself; null (after a console message) when bytes is outside
// kTlsfMinPoolBytes..kTlsfMaxPoolBytes. memory must be 4-byte aligned.
TlsfHandle tlsf_create(void* memory, size_t bytes);
// The pool owns no other resource; the caller frees the memory.
void tlsf_destroy(TlsfHandle handle);
void* tlsf_allocate(TlsfHandle handle, size_t size);
void tlsf_free(TlsfHandle handle, void* block);
// Grows in place into a free next neighbour or shrinks in place; otherwise moves within the pool.
// Null when no block can be had; the old block then stays.
void* tlsf_reallocate(TlsfHandle handle, void* block, size_t size);
// Usable bytes of a block.
size_t tlsf_block_size(const void* block);
void tlsf_walk(TlsfHandle handle, TlsfWalker walker, void* user);
// Number of inconsistencies found in the pool's blocks and lists; 0 for a sound pool.
int tlsf_check(TlsfHandle handle);
} // namespace Tarne
