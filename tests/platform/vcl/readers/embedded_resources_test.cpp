// What the build embeds in this test's executable exactly as it does in the program's: the
// window's description with its pictures resolved, and the program icon. The window the
// program shows is this tree, so every value and every accent of it is checked here.

#include "platform/vcl/readers/form_text_reader.h"
#include "platform/vcl/readers/icon_reader.h"
#include "platform/vcl/readers/picture_data.h"
#include "platform/vcl/readers/resource.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#ifndef TB_SOURCE_DIR
#error "TB_SOURCE_DIR must name the root of the source tree"
#endif

namespace vcl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The expected strings below are written in UTF-8, as this file is.
static_assert(std::string_view("é") == "\xC3\xA9");

// Reads a whole file, its path given from the root of the source tree, in binary mode so that no
// byte is translated. A file that cannot be opened fails the test and gives an empty result, which
// then also differs from any embedded data that is not empty.
Bytes source_file(const std::string& path) {
    std::ifstream in(std::string(TB_SOURCE_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Finds and parses the description anew at each call, so no test depends on a tree another one
// used. The EXPECT lines record a failure without leaving the function; the plain checks after
// them return an empty node, so that neither a missing resource nor a failed parse is
// dereferenced.
FormNode embedded_form() {
    auto resource = find_resource("TFORM1");
    EXPECT_TRUE(resource.has_value());
    if (!resource)
        return {};
    auto tree = read_form_text(*resource);
    EXPECT_FALSE(tree.is_error()) << tree.error().message;
    return tree.is_error() ? FormNode{} : tree.release_value();
}

// Keeps the stored order and any duplicates, so comparing the result with a full list also catches
// a property that is added, dropped or moved.
std::vector<std::string> property_names(const FormNode& node) {
    std::vector<std::string> names;
    for (auto& property : node.properties)
        names.push_back(property.name);
    return names;
}

// Reads one property through the accessor given, whose return type decides T:
// &FormProperty::as_int makes it int. A missing property or one of another type adds a failure and
// gives T{}; the test fails even where T{} happens to equal the expected value, as 0 does for
// TabOrder.
template <typename T>
T value_of(const FormNode& node, const char* name,
           ReadResult<T> (FormProperty::*accessor)() const) {
    auto* property = node.find_property(name);
    if (!property) {
        ADD_FAILURE() << node.name << " has no " << name;
        return T{};
    }
    // The parentheses are needed, since a call binds tighter than ->*.
    auto value = (property->*accessor)();
    if (value.is_error()) {
        ADD_FAILURE() << value.error().message;
        return T{};
    }
    return value.release_value();
}

TEST(EmbeddedForm, HoldsTheWindow) {
    FormNode form = embedded_form();
    EXPECT_EQ(form.name, "Form1");
    EXPECT_EQ(form.class_name, "TForm1");
    // Font properties are stored flat, under dotted names, and not as a child node.
    EXPECT_EQ(property_names(form),
              (std::vector<std::string>{"Left", "Top", "Width", "Height", "Caption", "Font.Color",
                                        "Font.Height", "Font.Name", "Font.Style", "PixelsPerInch",
                                        "TextHeight"}));
    EXPECT_EQ(value_of(form, "Left", &FormProperty::as_int), 202);
    EXPECT_EQ(value_of(form, "Top", &FormProperty::as_int), 96);
    EXPECT_EQ(value_of(form, "Width", &FormProperty::as_int), 620);
    EXPECT_EQ(value_of(form, "Height", &FormProperty::as_int), 614);
    EXPECT_EQ(value_of(form, "Caption", &FormProperty::as_string),
              "Afficher un Bitmap transparent");
    EXPECT_EQ(value_of(form, "Font.Color", &FormProperty::as_identifier), "clBlack");
    EXPECT_EQ(value_of(form, "Font.Height", &FormProperty::as_int), -19);
    EXPECT_EQ(value_of(form, "Font.Name", &FormProperty::as_string), "Arial");
    auto style = value_of(form, "Font.Style", &FormProperty::as_set);
    // Copied into strings so that the elements compare by their text; the order of the set's
    // elements counts too.
    EXPECT_EQ(std::vector<std::string>(style.begin(), style.end()),
              (std::vector<std::string>{"fsBold", "fsItalic"}));
    EXPECT_EQ(value_of(form, "PixelsPerInch", &FormProperty::as_int), 96);
    EXPECT_EQ(value_of(form, "TextHeight", &FormProperty::as_int), 23);
}

TEST(EmbeddedForm, HoldsTheControlsInCreationOrder) {
    struct Control {
        const char* name;
        const char* class_name;
        int left, top, width, height;
    };
    // The order is part of what is checked, and the tests below index by it: labels at 0 to 3,
    // images at 4 to 9, the radio group at 10. The images form a grid of 192-pixel squares 8 apart
    // (8 + 192 + 8 = 208, 208 + 192 + 8 = 408), and each numbered label lies inside the image of
    // the same number: Label1 at 304, 256 is within Image1, which spans 208 to 400 and 184 to 376.
    const Control controls[] = {
        {"Label1", "TLabel", 304, 256, 11, 23},
        {"Label2", "TLabel", 96, 472, 11, 23},
        {"Label3", "TLabel", 296, 464, 11, 23},
        {"Label4", "TLabel", 504, 456, 11, 23},
        {"A", "TImage", 8, 184, 192, 192},
        {"Fond", "TImage", 408, 184, 192, 192},
        {"Image1", "TImage", 208, 184, 192, 192},
        {"Image2", "TImage", 8, 384, 192, 192},
        {"Image3", "TImage", 208, 384, 192, 192},
        {"Image4", "TImage", 408, 384, 192, 192},
        {"RadioGroup1", "TRadioGroup", 8, 8, 593, 169},
    };
    FormNode form = embedded_form();
    // This has to be an ASSERT: with fewer children the loop would index past the end.
    ASSERT_EQ(form.children.size(), std::size(controls));
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        auto& expected = controls[i];
        auto& node = form.children[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(node.name, expected.name);
        EXPECT_EQ(node.class_name, expected.class_name);
        EXPECT_TRUE(node.children.empty());
        EXPECT_EQ(value_of(node, "Left", &FormProperty::as_int), expected.left);
        EXPECT_EQ(value_of(node, "Top", &FormProperty::as_int), expected.top);
        EXPECT_EQ(value_of(node, "Width", &FormProperty::as_int), expected.width);
        EXPECT_EQ(value_of(node, "Height", &FormProperty::as_int), expected.height);
    }
}

TEST(EmbeddedForm, HoldsTheLabelsAndImages) {
    FormNode form = embedded_form();
    ASSERT_EQ(form.children.size(), 11u);
    for (int i = 0; i < 4; ++i) {
        auto& label = form.children[i];
        SCOPED_TRACE(label.name);
        EXPECT_EQ(property_names(label),
                  (std::vector<std::string>{"Left", "Top", "Width", "Height", "Caption"}));
        // The captions count from one, so the child at index 0 shows "1" and the one at index 3
        // shows "4".
        EXPECT_EQ(value_of(label, "Caption", &FormProperty::as_string), std::to_string(i + 1));
    }
    // A null path means that the image must have no Picture.Data property at all, not an empty
    // one; the list of names below is built accordingly.
    const std::pair<const char*, const char*> pictures[] = {
        {"A", "src/panes/A.bmp"}, {"Fond", "src/panes/Fond.bmp"},
        {"Image1", nullptr},      {"Image2", nullptr},
        {"Image3", nullptr},      {"Image4", nullptr},
    };
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        auto& [name, bmp] = pictures[i];
        // The images follow the four labels, so entry 0 here, A, is child 4 and the last, Image4,
        // is child 9.
        auto& image = form.children[4 + i];
        SCOPED_TRACE(name);
        std::vector<std::string> names{"Left", "Top", "Width", "Height", "AutoSize"};
        if (bmp)
            names.push_back("Picture.Data");
        EXPECT_EQ(property_names(image), names);
        EXPECT_TRUE(value_of(image, "AutoSize", &FormProperty::as_boolean));
        if (!bmp)
            continue;
        // The property's bytes hold a class name as well as the graphic, so they have to be taken
        // apart before the graphic can be compared with a file.
        auto picture =
            decode_picture_data(value_of(image, "Picture.Data", &FormProperty::as_bytes));
        ASSERT_FALSE(picture.is_error()) << picture.error().message;
        EXPECT_EQ(picture.value().class_name, "TBitmap");
        // Compared byte for byte, headers included, so a build step that rewrote the bitmap would
        // fail here even if it showed the same picture.
        EXPECT_EQ(Bytes(picture.value().graphic.begin(), picture.value().graphic.end()),
                  source_file(bmp));
    }
}

TEST(EmbeddedForm, HoldsTheFrenchTextsExactly) {
    FormNode form = embedded_form();
    ASSERT_EQ(form.children.size(), 11u);
    // The radio group is the last of the eleven children, after four labels and six images.
    auto& group = form.children[10];
    EXPECT_EQ(property_names(group),
              (std::vector<std::string>{"Left", "Top", "Width", "Height", "Caption",
                                        "Items.Strings", "TabOrder", "OnClick"}));
    EXPECT_EQ(value_of(group, "Caption", &FormProperty::as_string),
              "Opérations à effectuer dans l'ordre");
    // The elements are string views, which own no text, so the form is kept in a local variable
    // while they are compared.
    EXPECT_EQ(value_of(group, "Items.Strings", &FormProperty::as_string_list),
              (std::vector<std::string_view>{
                  "1- Créer un masque correspondant à l'image",
                  "2- Découper avec le masque le contour de l'image (AND)",
                  "3- Préparer l'image à être dessinée",
                  "4- Remplir le trou avec l'image (OR)",
              }));
    EXPECT_EQ(value_of(group, "TabOrder", &FormProperty::as_int), 0);
    // The handler is stored as a bare identifier, not as a quoted string, hence the different
    // accessor from Caption.
    EXPECT_EQ(value_of(group, "OnClick", &FormProperty::as_identifier), "RadioGroup1Click");
}

// The description as written refers to its pictures with a syntax the program's reader
// refuses, so an unresolved description can never pass for a window without pictures.
TEST(EmbeddedForm, TheUnresolvedSourceIsRefused) {
    auto source = source_file("src/app/Unit1.form");
    auto tree = read_form_text(source);
    ASSERT_TRUE(tree.is_error());
    // The position belongs to the first picture reference the reader meets, so adding or removing
    // lines above it in Unit1.form means changing the expected text here.
    EXPECT_EQ(tree.error().message, "line 47, column 20: unexpected character '@'");
}

// The program gives the description's pages back once its window is made; read again, the
// bytes are those built in.
TEST(EmbeddedForm, ReadsTheSameAfterItsPagesAreGivenBack) {
    const auto resource = find_resource("TFORM1");
    ASSERT_TRUE(resource.has_value());
    // A copy made before the release; a view would only compare the pages with themselves
    // afterwards.
    const Bytes before(resource->begin(), resource->end());
    release_resource_pages("TFORM1");
    // The resource found before the release is read again on purpose: its address and length must
    // stay valid. Giving both ends of both ranges makes a difference in length count as unequal.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), resource->begin(), resource->end()));
    EXPECT_FALSE(embedded_form().children.empty());
}

// The lookup neither folds case nor accepts a prefix, and an empty name finds nothing instead of
// the first entry.
TEST(EmbeddedResources, AreFoundByTheirExactName) {
    EXPECT_TRUE(find_resource("TFORM1").has_value());
    EXPECT_FALSE(find_resource("tform1").has_value());
    EXPECT_FALSE(find_resource("TFORM").has_value());
    EXPECT_FALSE(find_resource("").has_value());
}

TEST(EmbeddedIcon, IsTheCommittedFile) {
    auto resource = find_resource("MAINICON");
    ASSERT_TRUE(resource.has_value());
    EXPECT_EQ(Bytes(resource->begin(), resource->end()), source_file("src/app/MAINICON.ico"));
}

// Every pixel is either fully transparent or one of the 16 standard colours, the corners of
// the rounded tile are transparent and its inside is opaque.
TEST(EmbeddedIcon, IsAThirtyTwoPixelTileWithTransparentCorners) {
    auto resource = find_resource("MAINICON");
    ASSERT_TRUE(resource.has_value());
    auto decoded = decode_icon(*resource);
    ASSERT_FALSE(decoded.is_error()) << decoded.error().message;
    auto& icon = decoded.value();
    // The size is asserted first because the lookup below counts 32 pixels to a row: pixel (31,
    // 31) is element 31 * 32 + 31 = 1023, the last of 1024.
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    const std::uint32_t standard[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                      0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                      0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    auto at = [&](int x, int y) { return icon.pixels[y * 32 + x]; };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            auto pixel = at(x, y);
            SCOPED_TRACE(testing::Message() << "pixel (" << x << ", " << y << ")");
            // Transparent means the whole value is 0. A pixel with no alpha but some colour left
            // in it goes on to the check below and fails there.
            if (pixel == 0)
                continue;
            // Alpha is the top byte, and nothing between 0 and 0xFF is allowed, so a smoothed edge
            // would fail; the low 24 bits are then looked up in the table.
            EXPECT_EQ(pixel >> 24, 0xFFu);
            EXPECT_NE(std::find(std::begin(standard), std::end(standard), pixel & 0xFFFFFF),
                      std::end(standard));
        }
    }
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {31, 0}, {30, 1}, {0, 31}, {1, 30}, {31, 31}})
        EXPECT_EQ(at(x, y), 0u) << "corner (" << x << ", " << y << ")";
    // Covers the 24 by 24 square from 4 to 27. In the four-pixel border around it, apart from the
    // corner pixels listed above, either kind of pixel is accepted, which leaves room for the
    // rounding.
    for (int y = 4; y < 28; ++y) {
        for (int x = 4; x < 28; ++x)
            EXPECT_EQ(at(x, y) >> 24, 0xFFu) << "inside (" << x << ", " << y << ")";
    }
}

} // namespace
} // namespace vcl
