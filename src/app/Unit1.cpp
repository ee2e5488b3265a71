#include "Unit1.h"

#include "demo/compositing_steps.h"
#include "platform/vcl/controls/published_table.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(vcl::TComponent* AOwner) : TForm(AOwner) {}

// Items 0 to 3 are steps 1 to 4; any other index (-1 while nothing is marked) is no step. The
// steps cover A's picture, not A's pane: the density adaptation scales the pane and never the
// picture, so below 96 dots per inch the pane would crop the mask and the copies.
void TForm1::RadioGroup1Click(vcl::TObject* /*Sender*/) {
    const demo::CompositingPanes panes{
        .A = A->Picture(),
        .Fond = Fond->Picture(),
        .Image1 = Image1->Picture(),
        .Image2 = Image2->Picture(),
        .Image3 = Image3->Picture(),
        .Image4 = Image4->Picture(),
        .width = A->Picture().Width(),
        .height = A->Picture().Height(),
    };
    switch (RadioGroup1->ItemIndex()) {
    case 0:
        return demo::make_mask(panes);
    case 1:
        return demo::cut_hole(panes);
    case 2:
        return demo::prepare_picture(panes);
    case 3:
        return demo::fill_hole(panes);
    default:
        return;
    }
}

void TForm1::publish(vcl::PublishedTable& table) {
    table.set_class_name("TForm1");
    table.field("A", A);
    table.field("RadioGroup1", RadioGroup1);
    table.field("Fond", Fond);
    table.field("Image1", Image1);
    table.field("Image2", Image2);
    table.field("Image3", Image3);
    table.field("Image4", Image4);
    table.field("Label1", Label1);
    table.field("Label2", Label2);
    table.field("Label3", Label3);
    table.field("Label4", Label4);
    table.method("RadioGroup1Click", this, &TForm1::RadioGroup1Click);
}
