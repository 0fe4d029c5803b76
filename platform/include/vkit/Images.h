/*
 * The kit's side of the images of image.h: the add-ons loaded with load_add_on(), looked
 * through for symbols (instantiate_object() finds classes in them).
 */
#ifndef _VKIT_IMAGES_H
#define _VKIT_IMAGES_H

#include <image.h>

namespace vkit {

// The symbol's address in the first loaded add-on that defines it, and that add-on's id; NULL
// when none does.
void* FindAddOnSymbol(const char* symbol, image_id* image);

} // namespace vkit

#endif /* _VKIT_IMAGES_H */
