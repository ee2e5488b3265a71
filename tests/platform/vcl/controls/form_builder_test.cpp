// A form is built from its stored description by names alone: classes from the registry,
// properties from each class's table, members and handlers from the form's published table.
// Every name that does not resolve must stop the building with a message that names it,
// since that message is all a broken program shows.

#include "controls_test.h"
#include "platform/vcl/controls/form_builder.h"
#include "platform/vcl/readers/form_text_reader.h"

namespace vcl::test {
namespace {

// Needs neither a display nor an application: forms are built with no owner directly from text.
// Each form must be gone before the test body ends, since LeakCheck counts the graphics objects
// again in TearDown.
class FormBuilder : public LeakCheck {
protected:
    // Parses the text, then lets build_form fill a new form. A parse error is only recorded,
    // because gtest's ASSERT macros cannot be used in a function that returns a value; the form
    // then comes back unbuilt, with First and Box still null. Errors thrown by build_form pass
    // through to the test.
    std::unique_ptr<TTestForm> build(const std::string& text) {
        auto form = std::make_unique<TTestForm>(nullptr);
        auto root = read_form_text(text);
        EXPECT_FALSE(root.is_error()) << (root.is_error() ? root.error().message : "");
        if (!root.is_error())
            build_form(*form, root.value());
        return form;
    }
};

TEST_F(FormBuilder, MakesEachObjectInItsContainerWithItsProperties) {
    auto form = build(test_description);
    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(form->Caption(), "Essai");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{form->Left(), form->Top(), form->Width(), form->Height()}),
              (std::array{202, 96, 620, 614}));
    EXPECT_EQ(form->Font().Name(), "Arial");
    EXPECT_EQ(form->Font().Height(), -19);
    EXPECT_EQ(form->Font().Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(form->TextHeight(), 23);
    // The description gives the form no Color, so this is the default.
    EXPECT_EQ(form->Color(), clBtnFace);

    // Inner is not counted, because its parent is the box. The count is asserted first since the
    // next lines index the list, which follows the order of the description.
    ASSERT_EQ(form->ControlCount(), 2);
    EXPECT_EQ(form->Controls()[0], form->First);
    EXPECT_EQ(form->Controls()[1], form->Box);
    EXPECT_EQ(form->First->Caption(), "un");
    EXPECT_EQ(form->First->Color(), clRed);
    EXPECT_EQ(form->Box->TabOrder(), 0);

    // Owned by the form, placed in the box.
    auto* inner = dynamic_cast<TProbe*>(form->FindComponent("Inner"));
    // Inner has no published member, so it can only be found by its component name.
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Parent(), form->Box);
    // 1 + 2 + 3 + 4 from the description.
    EXPECT_EQ(inner->Left() + inner->Top() + inner->Width() + inner->Height(), 10);
    EXPECT_EQ(form->First->loads + inner->loads, 2);
}

TEST_F(FormBuilder, BindsEventsToTheFormsHandlersByName) {
    auto form = build(test_description);
    ASSERT_TRUE(form->Box->OnClick);
    // Called directly, without any mouse input; BoxClick records the sender it is given.
    form->Box->OnClick(form->Box);
    EXPECT_EQ(form->clicks, (std::vector<TObject*>{form->Box}));
}

TEST_F(FormBuilder, ControlsShowTheirParentsFontUntilTheyHaveTheirOwn) {
    auto form = build(test_description);
    auto* inner = dynamic_cast<TProbe*>(form->FindComponent("Inner"));
    EXPECT_TRUE(form->First->ParentFont());
    EXPECT_EQ(form->First->Font().Height(), -19);
    EXPECT_EQ(form->Box->Font().Name(), "Arial");
    EXPECT_FALSE(inner->ParentFont());
    EXPECT_EQ(inner->Font().Height(), -11);
    EXPECT_EQ(inner->Font().Name(), "Arial"); // the box's, before its own height was set

    // A change after the building still reaches First and Box, which follow their parent, but not
    // Inner, whose stored Font.Height gave it a font of its own.
    form->Font().set_Height(-24);
    EXPECT_EQ(form->First->Font().Height(), -24);
    EXPECT_EQ(form->Box->Font().Height(), -24);
    EXPECT_EQ(inner->Font().Height(), -11);
}

TEST_F(FormBuilder, AnythingUnresolvedStopsTheBuildingWithItsName) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Each `from` must occur exactly once in the description, hence the two-line entry: "Left = 8"
    // alone stands in both First and Box. Line numbers count from the "object Form1" line as 1,
    // after the replacement. Mismatches with the published members carry the form's class and the
    // member instead of a line.
    const Case cases[] = {
        {"object First: TProbe", "object First: TNothing",
         "line 13: First: the class TNothing is not registered"},
        {"Caption = 'un'", "Colour = 'un'", "line 19: First.Colour: a TProbe has no such property"},
        {"    Left = 8\n    Top = 184", "    Left = 'huit'\n    Top = 184",
         "line 14: Left expects an integer, got a string"},
        {"Color = clRed", "Color = clRouge", "line 18: Color expects a colour, got clRouge"},
        {"[fsBold, fsItalic]", "[fsBold, fsOblique]", "line 10: Font.Style has no style fsOblique"},
        {"TextHeight = 23", "TextHeight = 0",
         "line 12: TextHeight expects a positive integer, got 0"},
        {"TextHeight = 23", "BorderStyle = bsDialog\n  TextHeight = 23",
         "line 12: BorderStyle expects one of bsSizeable, got bsDialog"},
        {"OnClick = BoxClick", "OnClick = BoxClic",
         "line 27: Box.OnClick: TTestForm has no method BoxClic"},
        {"object Box: TBox", "object Boite: TBox",
         "TTestForm.Box: the description has no object of that name"},
        {"object First: TProbe", "object First: TBox",
         "TTestForm.First: First is a TBox, not a TProbe"},
        {"object Form1: TTestForm", "object Form1: TForm2",
         "line 1: the description is of a TForm2, not of a TTestForm"},
        {"    Caption = 'un'\n", "    Caption = 'un'\n    object Sub: TProbe\n    end\n",
         "line 20: First: a TProbe cannot hold controls"},
    };
    // A new form for each case, so nothing a stopped building left behind reaches the next one.
    for (const Case& c : cases) {
        auto form = std::make_unique<TTestForm>(nullptr);
        // The altered text must still parse: the error under test has to come from the building.
        auto root = read_form_text(replaced(test_description, c.from, c.to));
        ASSERT_FALSE(root.is_error()) << root.error().message;
        try {
            build_form(*form, root.value());
            ADD_FAILURE() << "built despite " << c.to;
        } catch (const EReadError& error) {
            // The whole message is compared, and an exception of another type is not caught here,
            // so it fails the test.
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

TEST_F(FormBuilder, BadPictureDataNamesThePropertyAndItsLine) {
    // The same probe class under a second name, with a setter that throws whatever the data. The
    // builder must turn that EInvalidGraphic into an EReadError that keeps its text behind the
    // line and the property's path.
    RegisterClass<TProbe, TGraphicControl>("TPictured")
        .property("Picture.Data",
                  [](TProbe&, const FormProperty&) { throw EInvalidGraphic("not a bitmap"); });
    auto form = std::make_unique<TTestForm>(nullptr);
    auto text = replaced(test_description, "Caption = 'un'", "Picture.Data = {00}");
    auto root = read_form_text(replaced(text, "First: TProbe", "First: TPictured"));
    try {
        build_form(*form, root.value());
        ADD_FAILURE() << "built despite the bad picture";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), "line 19: First.Picture.Data: not a bitmap");
    }
}

} // namespace
} // namespace vcl::test
