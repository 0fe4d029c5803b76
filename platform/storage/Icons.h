/*
 * Icons as the storage kit keeps them: B_CMAP8 pixels, 32 x 32 (1024
 * bytes) or 16 x 16 (256 bytes), rows from the top. Bitmaps of another
 * colour space are converted through ImportBits().
 */
#ifndef _VKIT_ICONS_H
#define _VKIT_ICONS_H

#include <Mime.h>

#include <string>

namespace vkit {

/* B_BAD_VALUE for a bitmap that is not of the icon's size, or a size that is no icon's. */
status_t IconBits(const BBitmap* icon, icon_size which, std::string* bits);
status_t SetIconFromBits(const std::string& bits, icon_size which, BBitmap* icon);

} // namespace vkit

#endif /* _VKIT_ICONS_H */
