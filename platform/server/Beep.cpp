/*
 * beep(): the X bell, through a connection of its own, so that it needs nothing from the
 * display thread. The X library is the one SDL loads; without it, or without an X display,
 * the beep is silent.
 */

#include <Beep.h>

#include <vkit/Launcher.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <mutex>

namespace {

typedef void* (*OpenDisplay)(const char*);
typedef int (*Bell)(void*, int);
typedef int (*Flush)(void*);

std::mutex sLock;
void* sDisplay = NULL;
Bell sBell = NULL;
Flush sFlush = NULL;
bool sTried = false;

} // namespace


status_t
beep()
{
	if (!vkit::HasDisplay() || getenv("DISPLAY") == NULL)
		return B_OK;
	std::lock_guard<std::mutex> guard(sLock);
	if (!sTried) {
		sTried = true;
		void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
		if (x11 != NULL) {
			OpenDisplay open = (OpenDisplay)dlsym(x11, "XOpenDisplay");
			sBell = (Bell)dlsym(x11, "XBell");
			sFlush = (Flush)dlsym(x11, "XFlush");
			if (open != NULL && sBell != NULL && sFlush != NULL)
				sDisplay = open(NULL);
		}
	}
	if (sDisplay == NULL)
		return B_ERROR;
	sBell(sDisplay, 0);
	sFlush(sDisplay);
	return B_OK;
}


status_t
system_beep(const char*)
{
	return beep();
}


status_t
add_system_beep_event(const char* eventName, uint32)
{
	return eventName != NULL ? B_OK : B_BAD_VALUE;
}
