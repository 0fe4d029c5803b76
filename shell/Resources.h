/*
 * The program's application resources: its signature, file type, launch
 * flags, version, supported types and its two icons. On the platform they are
 * attached to the program file; here they are data compiled into the program,
 * and the build draws the icons from the same data into PNG files for the
 * program's desktop entry.
 *
 * The icons have 8 bits per pixel: each byte is an index into the system
 * palette below, and index 255 (B_TRANSPARENT_MAGIC_CMAP8) leaves the pixel out.
 */
#ifndef VILO_RESOURCES_H
#define VILO_RESOURCES_H

#include <GraphicsDefs.h>
#include <SupportDefs.h>

// The kinds of release a version can be.
enum version_variety {
	kVersionDevelopment = 0,
	kVersionAlpha = 1,
	kVersionBeta = 2,
	kVersionGamma = 3,
	kVersionGoldenMaster = 4,
	kVersionFinal = 5
};

struct ResourceVersion {
	uint32 major;
	uint32 middle;
	uint32 minor;
	uint32 variety;
	uint32 internal;
	char shortInfo[64];
	char longInfo[256];
};

static const int32 kLargeIconSize = 32;
static const int32 kMiniIconSize = 16;

struct ApplicationResources {
	const char* signature;
	const char* fileType;
	uint32 flags;
	ResourceVersion appVersion;
	ResourceVersion systemVersion;
	const char* const* supportedTypes;
	int32 supportedTypeCount;
	const uint8* largeIcon; // kLargeIconSize x kLargeIconSize, rows from the top
	const uint8* miniIcon;  // kMiniIconSize x kMiniIconSize
};

extern const ApplicationResources kApplicationResources;

// The system palette, 256 colours: a 6 x 6 x 6 colour cube (index 36 r + 6 g + b, steps of
// 51), a ramp of 32 greys from black to white, seven colours of the interface, and
// B_TRANSPARENT_32_BIT at 255.
const rgb_color* SystemPalette();

// The palette entry nearest to a colour, never the transparent one.
uint8 IndexForColor(uint8 red, uint8 green, uint8 blue);

// Hands both icons to the kit, so that every window of the program carries them on the
// desktop (taskbars, window switchers).
void InstallApplicationIcons();

#endif // VILO_RESOURCES_H
