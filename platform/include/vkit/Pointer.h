/* Which pointer the display shows: the one of the view under it, else the program's. */
#ifndef _VKIT_POINTER_H
#define _VKIT_POINTER_H

class BView;

namespace vkit {

/* The pointer is over the view now (NULL: over none of the program's). */
void PointerOver(const BView* view);
/* The view's cursor changed (or the view leaves its window). */
void ViewCursorChanged(const BView* view, bool leaving);

} // namespace vkit

#endif /* _VKIT_POINTER_H */
