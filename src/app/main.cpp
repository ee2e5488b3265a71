#include "platform/vcl/controls/run_program.h"
#include "program.h"

int main(int, char** argv) {
    return vcl::run_program({.program_path = argv[0]}, app::program);
}
