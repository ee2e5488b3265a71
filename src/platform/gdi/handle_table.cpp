#include "handle_table.h"

#include <cassert>
#include <cstdint>

namespace gdi::detail {
namespace {

// A handle's value: the slot's generation in the high half, its index plus one in the low
// half, so that no handle is NULL. Pointers of 64 bits give each half 32 bits; those of 32 bits
// (WebAssembly's) 16, for up to 65535 live objects.
constexpr int index_bits = sizeof(std::uintptr_t) >= sizeof(std::uint64_t) ? 32 : 16;
constexpr std::uint64_t index_mask = (std::uint64_t(1) << index_bits) - 1;
constexpr std::uint32_t last_generation = std::uint32_t(index_mask);

std::uint64_t value_of(const void* handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

HGDIOBJ handle_of(std::uint32_t index, std::uint32_t generation) {
    const std::uint64_t value =
        (std::uint64_t(generation) << index_bits) | (std::uint64_t(index) + 1);
    return reinterpret_cast<HGDIOBJ>(std::uintptr_t(value));
}

} // namespace

HandleTable& HandleTable::instance() {
    // Never destroyed, so that objects released by other layers' static destructors at exit
    // still find their table. It stays reachable, so leak checkers do not report it.
    static HandleTable& s_table = *new HandleTable;
    return s_table;
}

HGDIOBJ HandleTable::add(ObjectKind kind, std::unique_ptr<Object> object, Ownership ownership) {
    assert(object);
    std::uint32_t index = 0;
    try {
        if (m_free.empty()) {
            if (m_slots.size() >= std::size_t(index_mask))
                return nullptr;
            // The free list can hold every slot, so remove() never needs memory.
            if (m_free.capacity() <= m_slots.size())
                m_free.reserve(2 * m_slots.size() + 16);
            m_slots.emplace_back();
            index = std::uint32_t(m_slots.size() - 1);
        } else {
            index = m_free.back();
            m_free.pop_back();
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    Slot& slot = m_slots[index];
    slot.object = std::move(object);
    slot.selections = 0;
    slot.kind = kind;
    slot.ownership = ownership;
    if (ownership == Ownership::Caller)
        ++m_live[std::size_t(kind)];
    return handle_of(index, slot.generation);
}

void HandleTable::remove(const void* handle) {
    Slot& slot = slot_of(handle);
    assert(slot.selections == 0 || slot.ownership != Ownership::Caller);
    if (slot.ownership == Ownership::Caller)
        --m_live[std::size_t(slot.kind)];
    slot.object.reset();
    slot.generation = slot.generation == last_generation ? 1 : slot.generation + 1;
    m_free.push_back(std::uint32_t(&slot - m_slots.data())); // reserved in add()
}

const HandleTable::Slot* HandleTable::live_slot(const void* handle) const {
    const std::uint64_t value = value_of(handle);
    const std::uint64_t low = value & index_mask;
    if (low == 0 || low > m_slots.size())
        return nullptr;
    const Slot& slot = m_slots[low - 1];
    if (!slot.object || slot.generation != std::uint32_t(value >> index_bits))
        return nullptr;
    return &slot;
}

HandleTable::Slot& HandleTable::slot_of(const void* handle) {
    const Slot* slot = live_slot(handle);
    assert(slot);
    return *const_cast<Slot*>(slot);
}

std::optional<ObjectKind> HandleTable::kind_of(const void* handle) const {
    const Slot* slot = live_slot(handle);
    return slot ? std::optional(slot->kind) : std::nullopt;
}

Ownership HandleTable::ownership(const void* handle) const {
    const Slot* slot = live_slot(handle);
    assert(slot);
    return slot->ownership;
}

void HandleTable::retain(const void* handle) {
    ++slot_of(handle).selections;
}

void HandleTable::release(const void* handle) {
    Slot& slot = slot_of(handle);
    assert(slot.selections > 0);
    --slot.selections;
}

bool HandleTable::is_selected(const void* handle) const {
    const Slot* slot = live_slot(handle);
    return slot && slot->selections > 0;
}

std::size_t HandleTable::live(ObjectKind kind) const {
    return m_live[std::size_t(kind)];
}

} // namespace gdi::detail

namespace gdi {

std::size_t live_objects(ObjectKind kind) {
    return detail::HandleTable::instance().live(kind);
}

std::size_t live_objects() {
    std::size_t total = 0;
    for (ObjectKind kind :
         {ObjectKind::DeviceContext, ObjectKind::Bitmap, ObjectKind::Brush, ObjectKind::Font})
        total += live_objects(kind);
    return total;
}

} // namespace gdi
