// Stored picture data that cannot be read stops the program before its window shows: the
// window's building fails, the error box names the property and what is wrong with the data,
// and the program ends with exit code 1.

#include "platform/vcl/readers/form_text_reader.h"
#include "platform/vcl/readers/form_text_writer.h"
#include "platform/vcl/readers/resource.h"
#include "support/headless_program.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace panes::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Spoil = std::function<void(Bytes&)>;

// The description built into the test, with A's Picture.Data spoilt.
vcl::ResourceTable description_with(const Spoil& spoil) {
    auto form = vcl::read_form_text(*vcl::find_resource("TFORM1")).release_value();
    for (auto& child : form.children) {
        for (auto& property : child.properties) {
            if (child.name == "A" && property.name == "Picture.Data")
                spoil(std::get<vcl::FormBytes>(property.value.data).bytes);
        }
    }
    const std::string text = vcl::test::written(form);
    return {{"TFORM1", Bytes(text.begin(), text.end())}};
}

// The envelope is 12 bytes: the length byte, "TBitmap" and the 4-byte length of the file.
constexpr std::size_t file_at = 12;

void announce_length(Bytes& data, std::uint32_t length) {
    for (int i = 0; i < 4; ++i)
        data[8 + std::size_t(i)] = std::uint8_t(length >> (8 * i));
}

TEST(StartUp, UndecodablePictureDataFailsTheWindowsBuilding) {
    struct Case {
        const char* name;
        Spoil spoil;
        const char* fault;
    };
    const Case cases[] = {
        {"not a BMP file", [](Bytes& data) { data[file_at] = 'X'; },
         "Image bitmap incorrecte : la signature n'est pas BM"},
        {"shorter than the file announces",
         [](Bytes& data) {
             data.resize(file_at + 100000);
             announce_length(data, 100000);
         },
         "Image bitmap incorrecte : fichier tronqué (100000 octets sur les 110646 annoncés)"},
        {"shorter than the envelope announces", [](Bytes& data) { data.resize(file_at + 100000); },
         "picture data: bitmap of 110646 bytes runs past the end (100000 bytes left)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = app::test::run_program({}, {.resources = description_with(c.spoil)});
        EXPECT_EQ(run.exit_code, 1);
        ASSERT_EQ(run.boxes.size(), 1u);
        EXPECT_EQ(run.boxes[0].icon, ui::MessageBoxIcon::Stop);
        EXPECT_THAT(run.boxes[0].text,
                    testing::EndsWith(std::string("A.Picture.Data: ") + c.fault));
    }
}

} // namespace
} // namespace panes::test
