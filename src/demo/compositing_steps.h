#pragma once

// The four steps that draw A transparently over Fond, one raster operation each:
//
//   1. make_mask        pane 1 = 1 where A has its key colour (its pixel at (0, 0)), else 0
//   2. cut_hole         pane 2 = Fond AND the mask      (SRCAND)
//   3. prepare_picture  pane 3 = A with its background made black (DSPDxax through a black brush)
//   4. fill_hole        pane 4 = pane 2 OR pane 3       (SRCPAINT)
//
// Each step copies its source into a picture of its own, works on that copy only, puts it in
// its result pane and then empties the result panes after its own, so A, Fond and the earlier
// panes never change. A step works
// on what the panes hold when it runs: with an empty pane 1, steps 2 and 3 copy their source
// unchanged; with an empty pane 3, step 4 copies pane 2; with an empty pane 2, pane 4 stays
// empty.
//
// Step 1 gives pane 1's canvas the mask surface, a memory context holding a 1-bit bitmap; the
// canvas owns both from then on, and pane 1 shows and gives the mask rather than the copy of A
// its bitmap holds. Steps 1 and 3 draw straight on canvas handles, which reports nothing;
// their panes repaint because their pictures were assigned.
//
// Failures are the picture layer's exceptions, thrown on to the caller: EOutOfResources when
// the mask context, the mask's bitmap or the black brush cannot be made, and whatever the
// picture layer throws when it cannot copy pixels or make a context. Everything that can fail
// comes before the result is put in its pane, so a step that fails changes no pane: what it
// made for itself is released, and the panes show what they showed before.

#include "platform/vcl/graphics/TPicture.h"

namespace demo {

// The pictures of the panes the steps work on, named after the panes, and the size of A's
// picture: the area every step covers.
struct CompositingPanes {
    vcl::TPicture& A;
    vcl::TPicture& Fond;
    vcl::TPicture& Image1;
    vcl::TPicture& Image2;
    vcl::TPicture& Image3;
    vcl::TPicture& Image4;
    int width;
    int height;
};

void make_mask(const CompositingPanes&);
void cut_hole(const CompositingPanes&);
void prepare_picture(const CompositingPanes&);
void fill_hole(const CompositingPanes&);

} // namespace demo
