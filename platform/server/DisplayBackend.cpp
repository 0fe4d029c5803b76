/* The display backends: the one chosen for the program, SDL on a display, headless otherwise. */

#include "server/DisplayBackend.h"

#include "server/headless/HeadlessBackend.h"
#include "server/sdl/SdlBackend.h"

#include <atomic>
#include <mutex>

namespace vkit {

namespace {

// Settles on one display backend for the process and hands out that same pointer from then on. The
// pointer leaves null once, under the lock: through set_display_backend() if it comes first, else
// through the first display_backend() call, which chooses by the environment. Later readers skip
// the lock.
std::mutex sBackendLock;
std::atomic<DisplayBackend*> sBackend(nullptr);

DisplayBackend*
choose_backend()
{
	const char* choice = getenv("VILO_BACKEND");
	bool wantSdl;
	if (choice != NULL && strcmp(choice, "headless") == 0) {
		wantSdl = false;
	} else if (choice != NULL && strcmp(choice, "sdl") == 0) {
		wantSdl = true;
	} else {
		// An empty value counts as unset; an unknown one is reported, then the display variables
		// decide.
		if (choice != NULL && choice[0] != '\0')
			fprintf(stderr, "VILO_BACKEND=%s is neither headless nor sdl\n", choice);
		const char* display = getenv("DISPLAY");
		const char* wayland = getenv("WAYLAND_DISPLAY");
		wantSdl =
			(display != NULL && display[0] != '\0') || (wayland != NULL && wayland[0] != '\0');
	}
	// Even an explicit "sdl" falls back to the headless screen when SDL fails to start.
	if (wantSdl) {
		status_t status;
		DisplayBackend* backend = create_sdl_backend(&status);
		if (backend != NULL)
			return backend;
		fprintf(
			stderr, "no display (%s); using the headless screen\n", _vkit_status_string(status));
	}
	return HeadlessBackend::FromEnvironment();
}

} // namespace

uint32
modal_border_pixel(int32 x, int32 y, int32 width, int32 height)
{
	const uint32 kDark = 0xff606060, kShadow = 0xff989898, kLight = 0xffffffff,
				 kPanel = 0xffd8d8d8;
	// Distance to the nearest outer edge. In a 100 by 50 border, point (1, 20) gives min(1, 20,
	// 98, 29) = 1, on the left side, so kLight.
	int32 ring = min_c(min_c(x, y), min_c(width - 1 - x, height - 1 - y));
	// The top and left sides of a ring are lit, the bottom and right ones in shadow.
	bool lit = (x == ring || y == ring) && x != width - 1 - ring && y != height - 1 - ring;
	if (ring == 0)
		return kDark;
	if (ring == 1)
		return lit ? kLight : kShadow;
	if (ring == kModalBorderWidth - 1)
		return lit ? kShadow : kLight;
	return kPanel;
}

DisplayBackend*
display_backend()
{
	DisplayBackend* backend = sBackend.load(std::memory_order_acquire);
	if (backend != nullptr)
		return backend;
	std::lock_guard<std::mutex> guard(sBackendLock);
	// Another thread may have stored a backend while this one waited for the lock.
	backend = sBackend.load(std::memory_order_relaxed);
	if (backend == nullptr) {
		backend = choose_backend();
		// Pairs with the acquire load above, so lock-free readers see a fully built backend.
		sBackend.store(backend, std::memory_order_release);
	}
	return backend;
}

status_t
set_display_backend(DisplayBackend* backend)
{
	if (backend == NULL)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sBackendLock);
	if (sBackend.load(std::memory_order_relaxed) != nullptr)
		return B_NOT_ALLOWED;
	sBackend.store(backend, std::memory_order_release);
	return B_OK;
}

} // namespace vkit
