/*
 * How the application shows on the desktop: the icon that its windows carry (taskbars and
 * window switchers show it) and the class that a desktop entry matches them by. On the
 * platform the icons come from the program file's resources; here the program hands them
 * over, before it shows its first window. Until then its windows carry the kit's own icon.
 */
#ifndef _VKIT_APP_IDENTITY_H
#define _VKIT_APP_IDENTITY_H

#include <SupportDefs.h>

namespace vkit {

// The icon of this size (16 or 32, say): size x size pixels as 0xAARRGGBB, rows from the top.
// Each size replaces the one set before; windows shown afterwards carry it.
void SetApplicationIcon(int32 size, const uint32* pixels);

// The class of the application's windows (an X window's WM_CLASS class): the name in its
// signature after "x-vnd." ("application/x-vnd.VILO" gives "VILO"), else after the slash;
// the program's file name without a signature.
void GetApplicationClass(const char* signature, char* name, size_t capacity);

} // namespace vkit

#endif // _VKIT_APP_IDENTITY_H
