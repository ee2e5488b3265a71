// The keyboard as a compositor describes it, under two layouts: the keys the program uses are
// found by their symbols wherever a layout puts them, letters where the layout puts them, and
// a keymap that cannot be read leaves the last good one.

#include "platform/ui/wayland/xkb_keyboard.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

namespace ui::wayland {
namespace {

// Evdev's codes of the keys, as the compositor sends them.
constexpr std::uint32_t key_q = 16;
constexpr std::uint32_t key_a = 30;
constexpr std::uint32_t key_tab = 15;
constexpr std::uint32_t key_space = 57;
constexpr std::uint32_t key_up = 103;
constexpr std::uint32_t key_down = 108;
constexpr std::uint32_t key_left = 105;
constexpr std::uint32_t key_right = 106;
constexpr std::uint32_t key_enter = 28;
constexpr std::uint32_t key_left_shift = 42;

// A keymap's text in a descriptor, the way the compositor hands it over, NUL included.
int keymap_fd(const char* layout, std::uint32_t* size) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    int fd = -1;
    if (text) {
        *size = std::uint32_t(std::strlen(text) + 1);
        fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, *size) != ssize_t(*size)) {
            close(fd);
            fd = -1;
        }
    }
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return fd;
}

struct Layout {
    const char* name;
    Key at_q; // what the key in the place of the US Q gives
    Key at_a;
};

class XkbKeyboardTest : public testing::TestWithParam<Layout> {};

TEST_P(XkbKeyboardTest, KeysAreToldByTheirSymbols) {
    XkbKeyboard keyboard;
    std::uint32_t size = 0;
    const int fd = keymap_fd(GetParam().name, &size);
    ASSERT_GE(fd, 0) << "no keymap for layout " << GetParam().name;
    ASSERT_TRUE(keyboard.load_keymap(fd, size));
    const struct {
        std::uint32_t code;
        Key key;
    } keys[] = {
        {key_up, Key::Up},       {key_down, Key::Down},    {key_left, Key::Left},
        {key_right, Key::Right}, {key_space, Key::Space},  {key_tab, Key::Tab},
        {key_enter, Key::Enter}, {key_q, GetParam().at_q}, {key_a, GetParam().at_a},
    };
    for (const auto& key : keys)
        EXPECT_EQ(keyboard.key(key.code), key.key) << "key code " << key.code;
    EXPECT_TRUE(keyboard.repeats(key_down));
    EXPECT_FALSE(keyboard.repeats(key_left_shift));
}

INSTANTIATE_TEST_SUITE_P(Layouts, XkbKeyboardTest,
                         testing::Values(Layout{"us", letter_key('Q'), letter_key('A')},
                                         Layout{"fr", letter_key('A'), letter_key('Q')}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shift held: Tab gives the left tab symbol, still the Tab key, with Shift among the modifiers.
TEST(XkbKeyboard, ShiftTabIsTabWithShift) {
    XkbKeyboard keyboard;
    std::uint32_t size = 0;
    const int fd = keymap_fd("us", &size);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(keyboard.load_keymap(fd, size));
    keyboard.update_modifiers(1, 0, 0, 0); // Shift is the keymap's first modifier
    EXPECT_EQ(keyboard.key(key_tab), Key::Tab);
    EXPECT_TRUE(keyboard.modifiers().contains(Modifier::Shift));
}

// Before a keymap and after a broken one, keys are unknown or as before; nothing crashes.
TEST(XkbKeyboard, AKeymapThatCannotBeReadLeavesTheLastGoodOne) {
    XkbKeyboard keyboard;
    EXPECT_EQ(keyboard.key(key_down), Key::Unknown);
    const int garbage = memfd_create("garbage", MFD_CLOEXEC);
    ASSERT_GE(garbage, 0);
    const char text[] = "xkb_keymap { this is not one };";
    ASSERT_EQ(write(garbage, text, sizeof text), ssize_t(sizeof text));
    EXPECT_FALSE(keyboard.load_keymap(garbage, sizeof text));
    EXPECT_EQ(keyboard.key(key_down), Key::Unknown);

    std::uint32_t size = 0;
    const int fd = keymap_fd("us", &size);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(keyboard.load_keymap(fd, size));
    const int empty = memfd_create("empty", MFD_CLOEXEC);
    EXPECT_FALSE(keyboard.load_keymap(empty, 0));
    EXPECT_EQ(keyboard.key(key_down), Key::Down);
}

} // namespace
} // namespace ui::wayland
