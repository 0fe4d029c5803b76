/* Which pointer the display shows: the one of the view under it, else the program's. */
#ifndef _VKIT_POINTER_H
#define _VKIT_POINTER_H

#include <SupportDefs.h>

class BView;

namespace vkit {

struct PointerShape;

/* The pointer is over the view now (NULL: over none of the program's). */
void PointerOver(const BView* view);
/* The view's cursor changed (or the view leaves its window). */
void ViewCursorChanged(const BView* view, bool leaving);
/* While a message is dragged, its image is the pointer: shown for the drag numbered serial,
 * or (NULL) taken away when that drag ends, the cursor of the moment coming back. A drag that
 * has already ended shows nothing. */
void DragImage(uint32 serial, const PointerShape* image);

} // namespace vkit

#endif /* _VKIT_POINTER_H */
