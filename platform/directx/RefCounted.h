// Reference counting shared by every software DirectX object: one count per object however
// many interfaces it exposes; the last Release deletes it.
#pragma once

#include "platform/directx/DirectX.h"

namespace aseview::directx {

template <class... Interfaces> class RefCounted : public Interfaces... {
  public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

  protected:
    virtual ~RefCounted() = default;

  private:
    ULONG references_ = 1;  // the creator's reference
};

// Hands `pointer` out through a QueryInterface-style out parameter with a new reference.
template <class Interface> HRESULT HandOut(Interface* pointer, void** object) {
    pointer->AddRef();
    *object = pointer;
    return S_OK;
}

// The object behind an interface pointer if it is one of ours of type T, else nullptr
// (a pointer from another implementation, such as a test double, is never misread).
template <class T, class Interface> T* ImplementationOf(Interface* pointer) {
    return pointer == nullptr ? nullptr : dynamic_cast<T*>(pointer);
}

}  // namespace aseview::directx
