#pragma once

// Builds a form from the tree of its stored description: the form's own properties, then
// each object in creation order, made by its class name through the class registry, owned by
// the form, placed in the control that holds it in the description, and given its stored
// properties by name. Events name methods of the form. Once every object is made, the form's
// members are pointed at the controls of their names, in declaration order, and every
// component is told that loading is over (Loaded), in creation order, the form last.
//
// Anything the form cannot take (an unregistered class, an unknown property, a bad value, a
// method or member without its counterpart) throws EReadError naming it. What was made before
// stays owned by the form, for whoever destroys the half-built form.

namespace vcl {

class TForm;
struct FormNode;

void build_form(TForm&, const FormNode& root);

} // namespace vcl
