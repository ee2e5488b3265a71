// The reader of a window's text description: every kind of value, the shape of the tree, the
// accessors' messages, and a precise message for each way the text can be broken. The window
// is built from this tree, so a value read wrongly is a control drawn wrongly.

#include "form_text_writer.h"
#include "platform/vcl/readers/form_text_reader.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace vcl {
namespace {

// The helpers down to bytes() build expected values. The std::int64_t parameter turns a plain
// literal such as 202 into the integer alternative before it is wrapped, so the comparison with
// what was read is between the same kinds.
FormValue integer(std::int64_t value) {
    return {value};
}
// An identifier and a string both hold text, but the FormIdentifier wrapper makes them different
// alternatives. A reader that took clBlack for 'clBlack' would fail the comparison although the
// letters agree.
FormValue identifier(std::string name) {
    return {FormIdentifier{std::move(name)}};
}
FormValue string(std::string text) {
    return {std::move(text)};
}
FormValue set(std::vector<std::string> elements) {
    return {FormSet{std::move(elements)}};
}
FormValue list(std::vector<FormValue> items) {
    return {FormList{std::move(items)}};
}
FormValue bytes(std::vector<std::uint8_t> bytes) {
    return {FormBytes{std::move(bytes)}};
}

std::string with_property(const std::string& value) {
    return "object F: T\n  P = " + value + "\nend\n";
}

// Puts one object on each line, so the object at depth i, counted from 0, opens at line i + 1,
// column 2 * i + 1. NestsUpToItsLimit relies on this for the position it expects.
std::string nested_objects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += std::string(2 * i, ' ') + "object O" + std::to_string(i) + ": T\n";
    // Runs inward to outward, so that each "end" stands under the "object" it closes.
    for (int i = depth - 1; i >= 0; --i)
        text += std::string(2 * i, ' ') + "end\n";
    return text;
}

std::string nested_lists(int depth) {
    return with_property(std::string(depth, '(') + std::string(depth, ')'));
}

TEST(FormTextReader, ReadsEveryKindOfValue) {
    // The text is the value alone, and the loop below wraps it with with_property. The name
    // appears only in a failure's trace.
    struct Case {
        const char* name;
        std::string text;
        FormValue expected;
    };
    // Some rows sit on an edge. The digits of the most negative integer exceed the largest
    // positive one, so the sign must count before the range is judged. Code 128512 is 0x1F600,
    // four bytes in UTF-8. The code zero row gives its expected string a length of 3, since the
    // constructor without one would stop at the zero byte. The hex digits over two lines, ten and
    // then six, make a single run of eight bytes.
    const Case cases[] = {
        {"integer", "202", integer(202)},
        {"negative integer", "-19", integer(-19)},
        {"integer with plus sign", "+7", integer(7)},
        {"most negative integer", "-9223372036854775808",
         integer(std::numeric_limits<std::int64_t>::min())},
        {"most positive integer", "9223372036854775807",
         integer(std::numeric_limits<std::int64_t>::max())},
        {"identifier", "clBlack", identifier("clBlack")},
        {"dotted identifier", "Form1.Button1", identifier("Form1.Button1")},
        {"string", "'Arial'", string("Arial")},
        {"empty string", "''", string("")},
        {"doubled quote", "'l''ordre'", string("l'ordre")},
        {"only a doubled quote", "''''", string("'")},
        {"character codes between parts", "'Op'#233'rations '#224' l'#39'ordre'",
         string("Opérations à l'ordre")},
        {"character codes alone", "#65#66", string("AB")},
        {"code past the basic plane", "#128512", string("\xF0\x9F\x98\x80")},
        {"code zero", "'a'#0'b'", string(std::string("a\0b", 3))},
        {"UTF-8 inside quotes", "'Opérations à effectuer'", string("Opérations à effectuer")},
        {"parts joined across lines", "'Cr'#233'er ' +\n    'un masque' + #33",
         string("Créer un masque!")},
        {"set", "[fsBold, fsItalic]", set({"fsBold", "fsItalic"})},
        {"set without spaces", "[fsBold,fsItalic]", set({"fsBold", "fsItalic"})},
        {"empty set", "[]", set({})},
        {"list of strings", "(\n    'a'\n    'b')", list({string("a"), string("b")})},
        {"empty list", "()", list({})},
        {"list of mixed values", "(1 'x' #39 [a] (2 ()) {FF})",
         list({integer(1), string("x"), string("'"), set({"a"}), list({integer(2), list({})}),
               bytes({0xFF})})},
        {"binary data", "{0754}", bytes({0x07, 0x54})},
        {"binary data over lines", "{\n    0754426974\n    6D6170}",
         bytes({0x07, 0x54, 0x42, 0x69, 0x74, 0x6D, 0x61, 0x70})},
        {"lower-case hex digits", "{ff0a}", bytes({0xFF, 0x0A})},
        {"empty binary data", "{}", bytes({})},
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto tree = read_form_text(with_property(test.text));
        // A failed ASSERT leaves the whole test, so value() is not reached on an error and the
        // rows after it do not run. The streamed message is evaluated only on failure, so error()
        // is not called on a good result.
        ASSERT_FALSE(tree.is_error()) << tree.error().message;
        // Must come before the index below, which has no bounds check of its own.
        ASSERT_EQ(tree.value().properties.size(), 1u);
        // On a mismatch gtest prints both sides through PrintTo of form_text_writer.h, in the
        // syntax of the form text.
        EXPECT_EQ(tree.value().properties[0].value, test.expected);
    }
}

TEST(FormTextReader, BuildsTheTreeInTheOrderWritten) {
    auto tree = read_form_text("object Form1: TForm1\n"
                               "  Font.Name = 'Arial'\n"
                               "  object Panel1: TPanel\n"
                               "    Left = 1\n"
                               "    object Button1: TButton\n"
                               "      Caption = 'OK'\n"
                               "    end\n"
                               "  end\n"
                               "  object Label1: TLabel\n"
                               "  end\n"
                               "  Top = 2\n"
                               "end\n");
    ASSERT_FALSE(tree.is_error()) << tree.error().message;
    // A reference, not a copy: the address comparison with find_property below needs the very node
    // that the tree holds.
    auto& form = tree.value();
    EXPECT_EQ(form.name, "Form1");
    EXPECT_EQ(form.class_name, "TForm1");
    EXPECT_EQ(form.line, 1);
    ASSERT_EQ(form.properties.size(), 2u);
    EXPECT_EQ(form.properties[0].name, "Font.Name");
    EXPECT_EQ(form.properties[0].line, 2);
    EXPECT_EQ(form.properties[1].name, "Top");
    EXPECT_EQ(form.properties[1].line, 11);
    ASSERT_EQ(form.children.size(), 2u);
    auto& panel = form.children[0];
    EXPECT_EQ(panel.name, "Panel1");
    EXPECT_EQ(panel.class_name, "TPanel");
    EXPECT_EQ(panel.line, 3);
    ASSERT_EQ(panel.children.size(), 1u);
    EXPECT_EQ(panel.children[0].name, "Button1");
    EXPECT_EQ(panel.children[0].line, 5);
    EXPECT_EQ(panel.children[0].properties[0].line, 6);
    EXPECT_EQ(form.children[1].name, "Label1");
    EXPECT_TRUE(form.children[1].properties.empty());
    // Comparing addresses proves that the lookup returns the element inside the node rather than
    // an equal copy.
    EXPECT_EQ(form.find_property("Top"), &form.properties[1]);
    // Property names are matched with their case, unlike the keywords, which
    // AcceptsTheVariantsEditorsWrite shows in other cases.
    EXPECT_EQ(form.find_property("top"), nullptr);
}

TEST(FormTextReader, AcceptsTheVariantsEditorsWrite) {
    // The first text also ends without a line break. The last has the object, a property and the
    // end on one line, so a line break is not needed to separate them.
    const char* texts[] = {
        "OBJECT F: T\nEnd",                       // keywords in any case
        "\xEF\xBB\xBFobject F: T\nend\n",         // a byte order mark
        "object F: T\r\n  Left = 1\r\nend\r\n",   // CR LF line ends
        "\n\n  object F: T  Left = 1  end  \n\n", // one line, blank lines around
    };
    for (auto* text : texts) {
        SCOPED_TRACE(text);
        auto tree = read_form_text(text);
        ASSERT_FALSE(tree.is_error()) << tree.error().message;
        EXPECT_EQ(tree.value().name, "F");
    }
}

// Every tree can be written back and read again unchanged, a second route to the same tree.
TEST(FormTextReader, ReadsBackWhatIsWritten) {
    // The text written back is not this text. The apostrophe given as #39 returns as a doubled
    // quote, and #233 as a plain é inside the quotes, while #13#10 stays as codes:
    // 'l''ordre'#13#10'Opération'. The second reading thus takes other paths to the same string.
    auto tree = read_form_text("object F: T\n"
                               "  Caption = 'l'#39'ordre'#13#10'Op'#233'ration'\n"
                               "  Items.Strings = ('a' (1 -2) [x, y] {00FF})\n"
                               "  object G: U\n"
                               "    OnClick = GClick\n"
                               "  end\n"
                               "end\n");
    ASSERT_FALSE(tree.is_error()) << tree.error().message;
    auto again = read_form_text(test::written(tree.value()));
    ASSERT_FALSE(again.is_error()) << again.error().message;
    // The writer puts a node's properties ahead of its children, so in general its lines need not
    // match those of the source. Line numbers are therefore cleared on both sides before the
    // comparison.
    EXPECT_EQ(test::without_lines(again.value()), test::without_lines(tree.value()));
}

// Checks the limit from both sides, for objects and for lists: the deepest tree allowed is read,
// and one level more is an error. The expected messages spell out 64 and positions derived from
// it, so a change to max_form_nesting calls for new texts here.
TEST(FormTextReader, NestsUpToItsLimit) {
    EXPECT_FALSE(read_form_text(nested_objects(max_form_nesting)).is_error());
    auto objects = read_form_text(nested_objects(max_form_nesting + 1));
    ASSERT_TRUE(objects.is_error());
    EXPECT_EQ(objects.error().message,
              "line 65, column 129: objects and lists nest deeper than 64 levels");

    // The object holding the property is one level already.
    EXPECT_FALSE(read_form_text(nested_lists(max_form_nesting - 1)).is_error());
    // With the object as level 1, the 64th bracket opens level 65. It stands at column 6 + 64 =
    // 70.
    auto lists = read_form_text(nested_lists(max_form_nesting));
    ASSERT_TRUE(lists.is_error());
    EXPECT_EQ(lists.error().message,
              "line 2, column 70: objects and lists nest deeper than 64 levels");
}

// Messages are compared whole, so both wording and position are fixed. The position is that of the
// fault itself where there is one, such as a bad byte or digit. For something never closed, a
// string or binary data, it is where that began.
TEST(FormTextReader, NamesTheFirstFaultAndWhereItIs) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"empty input", "", "line 1, column 1: expected 'object', got end of input"},
        {"only blank lines", "\n\n", "line 3, column 1: expected 'object', got end of input"},
        {"another keyword first", "inherited F: T\nend",
         "line 1, column 1: expected 'object', got 'inherited'"},
        {"missing end", "object F: T\n  Left = 1\n",
         "line 3, column 1: object F of line 1 has no 'end'"},
        {"missing end of a child", "object F: T\n  object G: T\nend\n",
         "line 4, column 1: object F of line 1 has no 'end'"},
        {"trailing garbage", "object F: T\nend\nx",
         "line 3, column 1: expected end of input after the last 'end', got 'x'"},
        {"second root object", "object F: T\nend\nobject G: T\nend\n",
         "line 3, column 1: expected end of input after the last 'end', got 'object'"},
        {"missing colon", "object F T\nend",
         "line 1, column 10: expected ':' after the object name, got 'T'"},
        {"dotted object name", "object F.G: T\nend",
         "line 1, column 8: expected an object name, got 'F.G'"},
        {"missing class name", "object F:\nend",
         "line 2, column 1: expected a class name, got 'end'"},
        {"keyword as object name", "object end: T\nend",
         "line 1, column 8: expected an object name, got 'end'"},
        {"missing equals sign", "object F: T\r\n  Left 1\r\nend",
         "line 2, column 8: expected '=' after Left, got an integer"},
        {"missing value", "object F: T\n  Left =\nend",
         "line 3, column 1: expected a value, got 'end'"},
        {"stray token in an object", "object F: T\n  = 1\nend",
         "line 2, column 3: expected a property, 'object' or 'end', got '='"},
        {"unterminated string", with_property("'abc"), "line 2, column 7: unterminated string"},
        {"string broken by a line end", with_property("'ab\ncd'"),
         "line 2, column 7: unterminated string"},
        {"unterminated second part", with_property("'ab'#13'cd"),
         "line 2, column 14: unterminated string"},
        {"invalid UTF-8 in a string", with_property("'caf\xC3('"),
         "line 2, column 11: invalid UTF-8 in a string"},
        {"overlong UTF-8", with_property("'\xC0\xAF'"),
         "line 2, column 8: invalid UTF-8 in a string"},
        {"surrogate in UTF-8", with_property("'a\xED\xA0\x80'"),
         "line 2, column 9: invalid UTF-8 in a string"},
        {"character code without digits", with_property("'a'#$41"),
         "line 2, column 11: expected a decimal character code after '#', got '$'"},
        {"surrogate character code", with_property("#55296"),
         "line 2, column 7: #55296 is not a Unicode character"},
        {"character code too large", with_property("'a'#1114112"),
         "line 2, column 10: #1114112 is not a Unicode character"},
        {"plus without a string", with_property("'a' + 1"),
         "line 2, column 13: expected a string after '+', got an integer"},
        {"integer out of range", with_property("9223372036854775808"),
         "line 2, column 7: integer out of range"},
        {"negative integer out of range", with_property("-9223372036854775809"),
         "line 2, column 7: integer out of range"},
        {"fractional number", with_property("1.5"), "line 2, column 8: unexpected '.' in a number"},
        {"letters after digits", with_property("12px"),
         "line 2, column 9: unexpected 'p' in a number"},
        {"name ending in a dot", "object F: T\n  Font. = 1\nend",
         "line 2, column 8: expected a name after 'Font.', got ' '"},
        {"unknown character", with_property("@bitmap('A.bmp')"),
         "line 2, column 7: unexpected character '@'"},
        {"non-ASCII letter outside quotes", with_property("été"),
         "line 2, column 7: unexpected character 'é'"},
        {"columns count characters, not bytes", with_property("'été' = 1"),
         "line 2, column 13: expected a property, 'object' or 'end', got '='"},
        {"control character", with_property("\x01"),
         "line 2, column 7: unexpected character byte 0x01"},
        {"bad hex digit", with_property("{07G4}"),
         "line 2, column 10: expected a hex digit or '}' in binary data, got 'G'"},
        {"odd number of hex digits", with_property("{0754\n    426}"),
         "line 3, column 5: odd number of hex digits (3) in binary data"},
        {"unclosed binary data", "object F: T\n  P = {0754\n",
         "line 2, column 7: binary data has no closing '}'"},
        {"binary data running into the next line", with_property("{0754"),
         "line 3, column 1: odd number of hex digits (1) in binary data"},
        {"set element not a name", with_property("[1]"),
         "line 2, column 8: expected a set element, got an integer"},
        {"set without comma", with_property("[a b]"),
         "line 2, column 10: expected ',' or ']', got 'b'"},
        {"unclosed set", with_property("[a,"),
         "line 3, column 1: expected a set element, got 'end'"},
        {"unclosed list", "object F: T\n  P = (1 2",
         "line 2, column 11: expected a value or ')', got end of input"},
        {"stray token in a list", with_property("(1 = 2)"),
         "line 2, column 10: expected a value or ')', got '='"},
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto tree = read_form_text(test.text);
        // Reading error() makes sense only on a failed result, so a text wrongly accepted stops
        // the test here.
        ASSERT_TRUE(tree.is_error());
        EXPECT_EQ(tree.error().message, test.message);
    }
}

// The tree keeps whatever kind was written, and a mismatch shows only when an accessor asks for
// another kind. The message then carries the line of the property, without a column.
TEST(FormTextReader, AccessorsNameThePropertyAndTheKindFound) {
    // Each property stands on its own line, Width on 2 down to Data on 9, and the messages below
    // quote those numbers. A property added in between shifts the ones after it.
    auto tree = read_form_text("object F: T\n"
                               "  Width = 'wide'\n"
                               "  Left = 3000000000\n"
                               "  AutoSize = Yes\n"
                               "  Visible = True\n"
                               "  Enabled = False\n"
                               "  Items.Strings = ('a' 1)\n"
                               "  Lines = ('a' 'b')\n"
                               "  Data = [x]\n"
                               "end\n");
    ASSERT_FALSE(tree.is_error()) << tree.error().message;
    auto& form = tree.value();
    // The return type is spelled out because a lambda would otherwise deduce a plain FormProperty
    // and return a copy. EXPECT is used since ASSERT contains a bare return, which does not
    // compile in a function that returns a value. The names passed must be ones in the text above.
    auto property = [&](const char* name) -> const FormProperty& {
        auto* found = form.find_property(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    };
    // Generic because the accessors return results of different types. An accessor that wrongly
    // succeeds gives "no error", which then shows up as an ordinary mismatch of texts.
    auto message = [](const auto& result) {
        return result.is_error() ? result.error().message : std::string("no error");
    };

    EXPECT_EQ(message(property("Width").as_integer()),
              "line 2: Width expects an integer, got a string");
    EXPECT_EQ(message(property("Width").as_boolean()),
              "line 2: Width expects True or False, got a string");
    // One property serves both widths: 3000000000 fits 64 bits but is above 2147483647, so
    // as_integer returns it and as_int reports it.
    EXPECT_EQ(property("Left").as_integer().value(), 3000000000);
    EXPECT_EQ(message(property("Left").as_int()),
              "line 3: Left expects an integer that fits 32 bits, got 3000000000");
    // Yes is of the right kind, an identifier, but the wrong word, so the message quotes the word
    // itself. For Width, which is a string, it names the kind instead.
    EXPECT_EQ(message(property("AutoSize").as_boolean()),
              "line 4: AutoSize expects True or False, got Yes");
    EXPECT_TRUE(property("Visible").as_boolean().value());
    EXPECT_FALSE(property("Enabled").as_boolean().value());
    // Items are counted from 1 in the message: the integer is at index 1 of the list.
    EXPECT_EQ(message(property("Items.Strings").as_string_list()),
              "line 7: Items.Strings expects a list of strings, got an integer as item 2");
    // The result holds string views, which own no text, so the strings they refer to must outlive
    // the comparison.
    EXPECT_EQ(property("Lines").as_string_list().value(),
              (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(message(property("Data").as_bytes()), "line 9: Data expects binary data, got a set");
    EXPECT_EQ(message(property("Data").as_identifier()),
              "line 9: Data expects an identifier, got a set");
}

} // namespace
} // namespace vcl
