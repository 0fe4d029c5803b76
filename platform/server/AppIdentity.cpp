/* The application's identity as a window's surface is made with it: its name, class and icons. */

#include "server/AppIdentity.h"

#include <string.h>
#include <strings.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>

namespace vkit {

namespace {

// Fills in the name, class and icons of a surface's spec. The class comes from the application's
// signature, or from the program's file name when the signature yields nothing. Icons set by the
// application wait in a map shared under this lock, and reach the specs described after they were
// set.
std::mutex sIconLock;
std::map<int32, Image> sIcons; // by size

std::string
program_name()
{
	char path[4096];
	ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
	if (length <= 0)
		return "program";
	// readlink() writes no terminator; the byte held back from its size leaves room for this one.
	path[length] = '\0';
	const char* slash = strrchr(path, '/');
	return slash != NULL ? slash + 1 : path;
}

// The kit's own icon: a panel-grey window with a yellow tab, on nothing.
Image
default_icon(int32 size)
{
	const uint32 kClear = 0x00000000, kOutline = 0xff606060, kPanel = 0xffd8d8d8,
				 kLight = 0xffffffff, kTab = 0xffffcb00, kTabEdge = 0xffc48c00;
	Image icon;
	icon.width = icon.height = size;
	icon.pixels.assign((size_t)size * size, kClear);
	// At size 16 the tab is 4 rows high and 10 pixels wide; the rest of those rows stays clear.
	int32 tabHeight = size / 4;
	int32 tabWidth = size * 5 / 8;
	for (int32 y = 0; y < size; y++) {
		for (int32 x = 0; x < size; x++) {
			uint32 pixel = kClear;
			if (y < tabHeight) {
				if (x < tabWidth)
					pixel = x == 0 || y == 0 || x == tabWidth - 1 ? kTabEdge : kTab;
			} else if (x == 0 || x == size - 1 || y == tabHeight || y == size - 1) {
				pixel = kOutline;
			} else {
				pixel = x == 1 || y == tabHeight + 1 ? kLight : kPanel;
			}
			icon.pixels[(size_t)y * size + x] = pixel;
		}
	}
	return icon;
}

} // namespace

void
SetApplicationIcon(int32 size, const uint32* pixels)
{
	if (size <= 0 || size > 256 || pixels == NULL)
		return;
	Image icon;
	icon.width = icon.height = size;
	// Reads size * size pixels, which the caller must provide; copied before the lock is taken.
	icon.pixels.assign(pixels, pixels + (size_t)size * size);
	std::lock_guard<std::mutex> guard(sIconLock);
	sIcons[size] = std::move(icon);
}

void
GetApplicationClass(const char* signature, char* name, size_t capacity)
{
	if (name == NULL || capacity == 0)
		return;
	std::string result;
	if (signature != NULL) {
		const char* vendor = strcasestr(signature, "x-vnd.");
		const char* slash = strchr(signature, '/');
		// The prefix is six characters long, in either case: "application/x-vnd.Foo-Edit" gives
		// "Foo-Edit", "application/edit" gives "edit".
		result = vendor != NULL ? vendor + 6 : slash != NULL ? slash + 1 : signature;
	}
	if (result.empty())
		result = program_name();
	strncpy(name, result.c_str(), capacity - 1);
	// strncpy() leaves a name that fills the buffer unterminated: with capacity 4, "editor"
	// becomes "edi".
	name[capacity - 1] = '\0';
}

void
DescribeApplication(const char* signature, SurfaceSpec* spec)
{
	char name[256];
	GetApplicationClass(signature, name, sizeof(name));
	spec->appClass = name;
	spec->appName = program_name().c_str();
	std::lock_guard<std::mutex> guard(sIconLock);
	spec->icons.clear();
	for (const auto& icon : sIcons)
		spec->icons.push_back(icon.second);
	if (spec->icons.empty()) {
		spec->icons.push_back(default_icon(16));
		spec->icons.push_back(default_icon(32));
	}
}

} // namespace vkit
