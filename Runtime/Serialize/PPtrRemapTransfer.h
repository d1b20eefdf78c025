#pragma once
// The visitor that touches only object references: each is passed, with the field flags in
// force, through a GenerateIDFunctor, and with write-back the reference takes the answer.
// Fields that cannot hold a reference are skipped without being walked.

#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tarne
{
class PPtrRemapTransfer : public TransferBase<PPtrRemapTransfer>
{
public:
    PPtrRemapTransfer(GenerateIDFunctor* functor, uint32_t options, bool writeBack)
        : TransferBase(options), m_Functor(functor), m_WriteBack(writeBack)
    {
    }

    static constexpr bool IsRemapping() { return true; }
    bool IsWritingBack() const { return m_WriteBack; }
    GenerateIDFunctor* GetFunctor() const { return m_Functor; }

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0);
    void TransferTypeless(uint32_t*, const char*, uint32_t = 0) {}
    void TransferTypelessData(uint32_t, const void*, uint32_t = 0) {}
    void Align() {}

    // The new id for one reference under the current field flags.
    int RemapInstanceID(int instanceID) { return m_Functor->GenerateInstanceID(instanceID, GetFieldFlags()); }

private:
    template <class Container>
    void RemapContainer(Container& data);

    GenerateIDFunctor* m_Functor;
    bool m_WriteBack;
};

template <class T>
void PPtrRemapTransfer::Transfer(T& data, const char*, uint32_t metaFlags)
{
    using Traits = SerializeTraits<T>;
    if constexpr (!Traits::kMightContainPPtr)
    {
        return;
    }
    else
    {
        if (metaFlags != 0)
            PushFieldFlags(metaFlags);
        if constexpr (Traits::kKind == SerializeKind::Reference)
        {
            const int remapped = RemapInstanceID(Traits::GetInstanceID(data));
            if (m_WriteBack)
                Traits::SetInstanceID(data, remapped);
        }
        else if constexpr (Traits::kKind == SerializeKind::Container)
        {
            RemapContainer(data);
        }
        else
        {
            Traits::Transfer(data, *this);
        }
        if (metaFlags != 0)
            PopFieldFlags();
    }
}

template <class Container>
void PPtrRemapTransfer::RemapContainer(Container& data)
{
    using Element = ContainerElementType<Container>;
    if constexpr (SerializeTraits<Container>::kIsResizable)
    {
        for (auto& element : data)
            Transfer(element, "data");
    }
    else
    {
        // Keys of sets and maps cannot change in place: remap copies and rebuild the container.
        std::vector<Element> elements(data.begin(), data.end());
        for (Element& element : elements)
            Transfer(element, "data");
        if (m_WriteBack)
        {
            data.clear();
            for (Element& element : elements)
                data.insert(data.end(), std::move(element));
        }
    }
}
} // namespace Tarne
