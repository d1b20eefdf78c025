#include "Runtime/Utilities/IntSet.h"

namespace Tarne
{
namespace
{
// Learns the size of the node type a set rebinds its allocator to, from its first allocation.
size_t s_ProbedNodeSize = 0;

template <class T>
struct NodeSizeProbe
{
    using value_type = T;
    NodeSizeProbe() = default;
    template <class U>
    NodeSizeProbe(const NodeSizeProbe<U>&)
    {
    }
    T* allocate(size_t n)
    {
        s_ProbedNodeSize = sizeof(T);
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) { std::allocator<T>().deallocate(p, n); }
    template <class U>
    bool operator==(const NodeSizeProbe<U>&) const
    {
        return true;
    }
};

size_t IntSetNodeSize()
{
    std::set<int, std::less<int>, NodeSizeProbe<int>> probe;
    probe.insert(0);
    return s_ProbedNodeSize;
}
} // namespace

MemoryPool* GetIntSetNodePool()
{
    static const size_t nodeSize = IntSetNodeSize();
    return GetSharedMemoryPool(nodeSize);
}
} // namespace Tarne
