/*
 * The real display, through SDL2: one SDL window per shown surface.
 */
#ifndef _VKIT_SDL_BACKEND_H
#define _VKIT_SDL_BACKEND_H

#include "server/DisplayBackend.h"

namespace vkit {

// Starts the display thread and SDL's video on it; NULL (and the reason) when there is no
// display to open.
DisplayBackend* create_sdl_backend(status_t* error);

} // namespace vkit

#endif // _VKIT_SDL_BACKEND_H
