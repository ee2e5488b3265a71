/*
 * Registers the pane classes before Form1 is created, then returns what the application's Run
 * returns.
 */
#include "program.h"

#include "Unit1.h"
#include "panes/register_classes.h"
#include "platform/vcl/controls/TApplication.h"

namespace app {

using vcl::Application;

int program() {
    panes::register_classes();
    Application->Initialize();
    Application->CreateForm(Form1);
    return Application->Run();
}

} // namespace app
