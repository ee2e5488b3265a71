#pragma once

// The main window of the demonstration: its members reach the controls its stored
// description makes (Unit1.form, built in as TFORM1), bound to them by name.

#include "panes/TImage.h"
#include "panes/TLabel.h"
#include "platform/vcl/controls/TForm.h"
#include "platform/vcl/controls/TRadioGroup.h"

using panes::TImage;
using panes::TLabel;
using vcl::TRadioGroup;

class TForm1 : public vcl::TForm {
public:
    explicit TForm1(vcl::TComponent* AOwner);

    TImage* A = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TImage* Fond = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TImage* Image4 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;

    void RadioGroup1Click(vcl::TObject* Sender);

    void publish(vcl::PublishedTable&) override;
};

extern TForm1* Form1;
