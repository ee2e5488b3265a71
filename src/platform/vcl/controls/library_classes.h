#pragma once

// The class library's own classes, with the stored properties each takes: the bases of the
// controls (TControl, TGraphicControl, TWinControl), TForm and TRadioGroup. The registry enters
// them when it is first used.

namespace vcl {

class ClassRegistry;

void register_library_classes(ClassRegistry&);

} // namespace vcl
