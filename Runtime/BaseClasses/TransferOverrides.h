#pragma once
// Defines a class's four transfer overrides over its one Transfer routine and instantiates that
// routine for the four visitors, so that derived classes compiled elsewhere can run it as their
// Super::Transfer. Used once per class, in the class's .cpp, after the routine's definition.

#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"

#define TARNE_IMPLEMENT_TRANSFERS(Class)                                                                               \
    template void Class::Transfer(::Tarne::BinaryWriteTransfer&);                                                      \
    template void Class::Transfer(::Tarne::BinaryReadTransfer&);                                                       \
    template void Class::Transfer(::Tarne::PPtrRemapTransfer&);                                                        \
    template void Class::Transfer(::Tarne::TypeTreeTransfer&);                                                         \
    void Class::TransferWrite(::Tarne::BinaryWriteTransfer& transfer) { Transfer(transfer); }                          \
    void Class::TransferRead(::Tarne::BinaryReadTransfer& transfer) { Transfer(transfer); }                            \
    void Class::TransferRemapPPtrs(::Tarne::PPtrRemapTransfer& transfer) { Transfer(transfer); }                       \
    void Class::TransferTypeTree(::Tarne::TypeTreeTransfer& transfer) { ::Tarne::TransferTypeTreeRoot(*this, transfer); }
