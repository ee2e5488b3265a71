#pragma once

// The table behind every handle. A handle is a slot's index and the generation the slot had
// when the object was put there; deleting an object bumps the generation, so a stale handle,
// a handle of another kind and any made-up value all fail to find an object, and never reach
// freed memory. The table also keeps what DeleteObject needs to refuse: whether an object is
// stock, part of a context, or still selected in some context state.

#include "gdi.h"
#include "live_objects.h"

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace gdi::detail {

// What a handle names. The objects are plain data; the bookkeeping stays in the table.
class Object {
public:
    virtual ~Object() = default;
};

enum class Ownership : std::uint8_t {
    Caller,  // made by a Create... call: counted, and deleted by the caller
    Stock,   // made once by the layer: never counted, never deleted
    Context, // a memory context's default bitmap: not counted, deleted with its context
};

class HandleTable {
public:
    [[nodiscard]] static HandleTable& instance();

    // Takes the object and returns its new handle; NULL if the table cannot grow.
    [[nodiscard]] HGDIOBJ add(ObjectKind, std::unique_ptr<Object>, Ownership);
    // Destroys the object that a live handle names (asserted).
    void remove(const void* handle);

    // The object that a handle names if it is live and of kind T::kind; nullptr otherwise.
    template <class T>
    [[nodiscard]] T* find(const void* handle) const {
        const Slot* slot = live_slot(handle);
        return slot && slot->kind == T::kind ? static_cast<T*>(slot->object.get()) : nullptr;
    }
    [[nodiscard]] std::optional<ObjectKind> kind_of(const void* handle) const;
    [[nodiscard]] Ownership ownership(const void* handle) const; // of a live handle

    // How many context states, current or saved, hold the object.
    void retain(const void* handle);
    void release(const void* handle);
    [[nodiscard]] bool is_selected(const void* handle) const;

    [[nodiscard]] std::size_t live(ObjectKind) const;

private:
    struct Slot {
        std::unique_ptr<Object> object; // null while the slot is free
        std::uint32_t generation = 1;
        std::uint32_t selections = 0;
        ObjectKind kind = ObjectKind::Bitmap;
        Ownership ownership = Ownership::Caller;
    };

    [[nodiscard]] const Slot* live_slot(const void* handle) const;
    [[nodiscard]] Slot& slot_of(const void* handle); // of a live handle (asserted)

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
    std::array<std::size_t, 4> m_live{};
};

// Makes an object and registers it; NULL when memory or the table runs out.
template <class T, class... Args>
[[nodiscard]] HGDIOBJ make_object(Ownership ownership, Args&&... args) {
    std::unique_ptr<T> object(new (std::nothrow) T(std::forward<Args>(args)...));
    if (!object)
        return nullptr;
    return HandleTable::instance().add(T::kind, std::move(object), ownership);
}

template <class T>
[[nodiscard]] T* find(const void* handle) {
    return HandleTable::instance().find<T>(handle);
}

// Contexts and GDI objects share the table; their handle types differ only for callers.
inline HDC as_hdc(HGDIOBJ handle) {
    return reinterpret_cast<HDC>(handle);
}

} // namespace gdi::detail
