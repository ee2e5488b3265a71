#include "pixel_memory.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace gdi::detail {
namespace {

// Enough for the pictures one step releases and the next ones take (with four, a round of the
// lesson's steps still met a few blocks the C library had returned); larger blocks are not
// kept.
constexpr std::size_t kept_blocks = 8;
constexpr std::size_t largest_kept = std::size_t(4) << 20;

class KeptBlocks {
public:
    KeptBlocks() = default;
    ~KeptBlocks() {
        for (const Kept& kept : m_kept)
            std::free(kept.block);
    }
    KeptBlocks(const KeptBlocks&) = delete;
    KeptBlocks& operator=(const KeptBlocks&) = delete;

    void* take(std::size_t bytes) {
        for (Kept& kept : m_kept) {
            if (kept.block && kept.bytes == bytes) {
                void* block = kept.block;
                kept = {};
                return block;
            }
        }
        return nullptr;
    }

    // False when the block is not kept, for the caller to free.
    bool keep(void* block, std::size_t bytes) {
        if (bytes > largest_kept)
            return false;
        for (Kept& kept : m_kept) {
            if (!kept.block) {
                kept = {block, bytes};
                return true;
            }
        }
        // The oldest goes: the most recent blocks are the likeliest to be asked for again.
        std::free(m_kept[0].block);
        for (std::size_t i = 1; i < kept_blocks; ++i)
            m_kept[i - 1] = m_kept[i];
        m_kept[kept_blocks - 1] = {block, bytes};
        return true;
    }

private:
    struct Kept {
        void* block = nullptr;
        std::size_t bytes = 0;
    };
    std::array<Kept, kept_blocks> m_kept{};
};

KeptBlocks& kept_blocks_of_this_process() {
    static KeptBlocks s_kept;
    return s_kept;
}

} // namespace

void* take_pixel_memory(std::size_t bytes, bool zeroed) {
    if (void* block = kept_blocks_of_this_process().take(bytes)) {
        if (zeroed)
            std::memset(block, 0, bytes);
        return block;
    }
    // calloc hands out fresh pages without writing them.
    return zeroed ? std::calloc(bytes, 1) : std::malloc(bytes);
}

void give_back_pixel_memory(void* block, std::size_t bytes) {
    if (block && !kept_blocks_of_this_process().keep(block, bytes))
        std::free(block);
}

} // namespace gdi::detail
