/*
 * The real display, through SDL2: one SDL window per surface, with window surfaces (no
 * renderer, so no OpenGL). Exactly one display thread makes every SDL call; other threads
 * queue work for it and wake it with SDL_PushEvent.
 *
 * Keys: Ctrl is the Command key (B_COMMAND_KEY), Alt is B_OPTION_KEY and the logo key
 * B_CONTROL_KEY. Typed text comes from SDL's text events, except while Ctrl, Alt or the logo
 * key is held, when a key gives its unshifted character instead, so that shortcuts never
 * type. The raw key is the platform's key code, the key's place on a US keyboard, whatever
 * the layout types with it.
 *
 * Placement: a surface's frame is its content in screen coordinates. Under a window manager
 * the decoration goes around it: when the manager first places the window by its decoration,
 * the content is moved back to where it was asked to be.
 */
#ifndef _VKIT_SDL_BACKEND_H
#define _VKIT_SDL_BACKEND_H

#include "server/DisplayBackend.h"

namespace vkit {

// Starts the display thread and SDL's video on it; NULL (and the reason) when there is no
// display to open. Deleting the backend closes its windows and ends the thread.
DisplayBackend* create_sdl_backend(status_t* error);

} // namespace vkit

#endif // _VKIT_SDL_BACKEND_H
