// The application's resources, as compiled into the program and written to its desktop entry.
#include "Resources.h"

#include <Point.h>

#include "interface/Png.h"
#include "server/AppIdentity.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string rather
// than an error, so a missing file shows up as a failed comparison or search in the caller.
std::string
ReadFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a program to its end and returns its exit status: 127 when it could not be executed, -1
// when the fork failed or the child did not exit normally. The first argument is the program's
// path, since execv does not search PATH.
int
RunTool(const std::vector<std::string>& arguments)
{
	// These pointers borrow the strings in arguments, which outlive the call; execv needs the
	// closing NULL to find the end.
	std::vector<char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(NULL);
	pid_t child = fork();
	if (child == 0) {
		execv(argv[0], argv.data());
		// _exit skips the exit handlers and stdio buffers copied from the test process, which exit
		// would run and flush a second time.
		_exit(127);
	}
	int status = 0;
	// A failed fork must be caught before waitpid, where -1 would mean any child.
	if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

// A PNG icon read back must show the palette colour of every pixel, and leave out index 255.
void
ExpectIconPng(const std::string& path, const uint8* bits, int32 size)
{
	SCOPED_TRACE(path);
	vkit::Image image;
	ASSERT_EQ(vkit::read_png(path.c_str(), &image), B_OK);
	// The size is settled before the loop, which indexes size * size pixels. A failed ASSERT
	// leaves only this helper, and the calling test goes on.
	ASSERT_EQ(image.width, size);
	ASSERT_EQ(image.height, size);
	const rgb_color* palette = SystemPalette();
	for (int32 i = 0; i < size * size; i++) {
		uint32 pixel = image.pixels[i];
		if (bits[i] == B_TRANSPARENT_MAGIC_CMAP8) {
			// Only the alpha byte counts here; the colour beneath a fully transparent pixel is
			// free.
			EXPECT_EQ(pixel >> 24, 0u) << i;
			continue;
		}
		rgb_color color = palette[bits[i]];
		// Pixels are laid out as alpha, red, green, blue from the top byte down: 255, 203, 0
		// becomes 0xffffcb00.
		EXPECT_EQ(pixel, 0xff000000u | color.red << 16 | color.green << 8 | color.blue) << i;
	}
}

} // namespace


TEST(Resources, DescribeTheProgram)
{
	const ApplicationResources& resources = kApplicationResources;
	EXPECT_STREQ(resources.signature, "application/x-vnd.VILO");
	EXPECT_STREQ(resources.fileType, "application/x-vnd.Be-elfexecutable");
	EXPECT_EQ(resources.flags, 0u);

	const ResourceVersion& version = resources.appVersion;
	EXPECT_EQ(version.major, 0u);
	EXPECT_EQ(version.middle, 3u);
	EXPECT_EQ(version.minor, 5u);
	EXPECT_EQ(version.variety, 1u);
	EXPECT_EQ(version.internal, 0u);
	EXPECT_STREQ(version.shortInfo, "VILO");
	EXPECT_STREQ(version.longInfo, "VILO Application Workbench");

	ResourceVersion zero = {};
	EXPECT_EQ(memcmp(&resources.systemVersion, &zero, sizeof(zero)), 0);
	EXPECT_EQ(resources.supportedTypeCount, 0);
}


TEST(Resources, IconsUseThePaletteWithATransparentGround)
{
	const rgb_color* palette = SystemPalette();
	EXPECT_EQ(palette[0], make_color(0, 0, 0));
	EXPECT_EQ(palette[215], make_color(255, 255, 255));
	// The index is 36 * red step + 6 * green step + blue step, with steps of 51: 180 + 24 = 204
	// gives 5 * 51 = 255 and 4 * 51 = 204. White above is 180 + 30 + 5 = 215.
	EXPECT_EQ(palette[36 * 5 + 6 * 4], make_color(255, 204, 0));
	EXPECT_EQ(palette[216], make_color(0, 0, 0));
	EXPECT_EQ(palette[247], make_color(255, 255, 255));
	rgb_color transparent = palette[B_TRANSPARENT_MAGIC_CMAP8];
	EXPECT_EQ(transparent.red, B_TRANSPARENT_32_BIT.red);
	EXPECT_EQ(transparent.green, B_TRANSPARENT_32_BIT.green);
	EXPECT_EQ(transparent.blue, B_TRANSPARENT_32_BIT.blue);
	// Every colour but the transparent one is its own nearest entry; the grey of the
	// transparent colour maps to a real grey.
	for (int i = 0; i < 255; i++) {
		uint8 index = IndexForColor(palette[i].red, palette[i].green, palette[i].blue);
		// Colours are compared, not indexes, because the palette repeats some: 0 and 216 are both
		// black, and either is a right answer.
		EXPECT_EQ(palette[index], palette[i]) << i;
	}
	EXPECT_NE(IndexForColor(0x77, 0x74, 0x77), B_TRANSPARENT_MAGIC_CMAP8);

	// Both icons: a yellow document window with a shadow, the corners left out.
	struct {
		const uint8* bits;
		int32 size;
		BPoint tab;
		BPoint page;
		BPoint shadow;
	} icons[] = {
		{kApplicationResources.largeIcon, kLargeIconSize, BPoint(10, 6), BPoint(15, 15),
			BPoint(20, 29)},
		{kApplicationResources.miniIcon, kMiniIconSize, BPoint(6, 3), BPoint(8, 9), BPoint(8, 14)},
	};
	for (const auto& icon : icons) {
		SCOPED_TRACE(icon.size);
		ASSERT_NE(icon.bits, nullptr);
		// Icons hold one index per pixel, row by row: in an icon 32 wide, the point (10, 6) is
		// entry 6 * 32 + 10 = 202.
		auto at = [&](BPoint where) {
			return palette[icon.bits[(int)where.y * icon.size + (int)where.x]];
		};
		int32 last = icon.size - 1;
		for (BPoint corner :
			{BPoint(0, 0), BPoint(last, 0), BPoint(0, last), BPoint(last, last)}) {
			EXPECT_EQ(
				icon.bits[(int)corner.y * icon.size + (int)corner.x], B_TRANSPARENT_MAGIC_CMAP8);
		}
		// This yellow is not entry 204, whose green is 204, but another entry of the palette.
		EXPECT_EQ(at(icon.tab), make_color(255, 203, 0));
		EXPECT_EQ(at(icon.page), make_color(255, 255, 255));
		EXPECT_EQ(at(icon.shadow), make_color(0, 0, 0));
		// Counts distinct indexes, the transparent one included, as the corners have shown it is
		// used.
		std::set<uint8> used(icon.bits, icon.bits + icon.size * icon.size);
		EXPECT_GE(used.size(), 7u);
		EXPECT_LE(used.size(), 8u);
	}
}


TEST(Resources, TheProgramCarriesThem)
{
	std::string program = ReadFile(VILO_PROGRAM);
	ASSERT_FALSE(program.empty());
	const ApplicationResources& resources = kApplicationResources;
	// The length is given because the bits are not text: index 0, black, would otherwise end the
	// string early.
	std::string large((const char*)resources.largeIcon, kLargeIconSize * kLargeIconSize);
	std::string mini((const char*)resources.miniIcon, kMiniIconSize * kMiniIconSize);
	EXPECT_NE(program.find(large), std::string::npos);
	EXPECT_NE(program.find(mini), std::string::npos);
	EXPECT_NE(program.find("application/x-vnd.Be-elfexecutable"), std::string::npos);
	EXPECT_NE(program.find("VILO Application Workbench"), std::string::npos);

	// The build wrote the desktop entry and its icons beside it.
	std::string folder = VILO_PROGRAM;
	folder.erase(folder.rfind('/'));
	std::string entry = ReadFile(folder + "/vilo.desktop");
	// The newlines on both sides tie the match to a whole line, so a longer key ending in "Name"
	// cannot satisfy it.
	EXPECT_NE(entry.find("\nName=VILO Application Workbench\n"), std::string::npos) << entry;
	EXPECT_NE(entry.find("\nCategories=Development;IDE;\n"), std::string::npos) << entry;
	EXPECT_NE(entry.find("\nIcon=" + folder + "/vilo-32x32.png\n"), std::string::npos) << entry;
	ExpectIconPng(folder + "/vilo-32x32.png", resources.largeIcon, kLargeIconSize);
	ExpectIconPng(folder + "/vilo-16x16.png", resources.miniIcon, kMiniIconSize);
}


TEST(Resources, TheDesktopEntryNamesAnyProgramPathExactly)
{
	// mkdtemp writes the real name over the X's in place, so folder keeps its length and names the
	// new directory afterwards.
	std::string folder = testing::TempDir() + "/desktop-entry-XXXXXX";
	ASSERT_NE(mkdtemp(&folder[0]), nullptr);
	struct {
		const char* program;
		// Two layers of escaping meet here. Quoting puts a backslash before a quote, dollar,
		// backtick or backslash, then the entry's own string rule doubles each backslash: a quote
		// ends up behind two, and one backslash becomes four. A percent sign is doubled because a
		// single one starts a field code such as %F.
		const char* exec;
	} cases[] = {
		{"/opt/vilo/vilo-ide", "/opt/vilo/vilo-ide"},
		{"/home/a b/vilo-ide", "\"/home/a b/vilo-ide\""},
		{"/x/100%/vilo", "/x/100%%/vilo"},
		{"/x/\"q\"$`/vilo", "\"/x/\\\\\"q\\\\\"\\\\$\\\\`/vilo\""},
		{"/x/back\\slash", "\"/x/back\\\\\\\\slash\""},
	};
	for (const auto& each : cases) {
		SCOPED_TRACE(each.program);
		ASSERT_EQ(RunTool({DESKTOP_ENTRY_TOOL, folder, each.program}), 0);
		// The whole text is compared, so a key added, dropped or moved fails too. Every case
		// writes to the same folder, so each run must replace the entry before it.
		EXPECT_EQ(ReadFile(folder + "/vilo.desktop"),
			"[Desktop Entry]\n"
			"Type=Application\n"
			"Name=VILO Application Workbench\n"
			"Exec="
				+ std::string(each.exec)
				+ " %F\n"
				  "Icon="
				+ folder
				+ "/vilo-32x32.png\n"
				  "Categories=Development;IDE;\n"
				  "Keywords=IDE;RAD;Be API;C++;\n"
				  "Terminal=false\n"
				  "MimeType=application/x-vilo-project;\n"
				  "StartupWMClass=VILO\n");
	}

	// The installed entry names the program on PATH and the icon by its name in the theme.
	ASSERT_EQ(RunTool({DESKTOP_ENTRY_TOOL, folder, "vilo-ide", "vilo"}), 0);
	std::string entry = ReadFile(folder + "/vilo.desktop");
	EXPECT_NE(entry.find("\nExec=vilo-ide %F\nIcon=vilo\n"), std::string::npos) << entry;
	ExpectIconPng(folder + "/vilo-32x32.png", kApplicationResources.largeIcon, kLargeIconSize);

	// A folder that cannot be written fails with a status, leaving no entry behind.
	std::string missing = folder + "/missing";
	// Exactly 1 tells the tool's own failure from the 127 or -1 that RunTool returns when the
	// program did not run properly.
	EXPECT_EQ(RunTool({DESKTOP_ENTRY_TOOL, missing, "/opt/vilo/vilo-ide"}), 1);
	struct stat info;
	EXPECT_NE(stat(missing.c_str(), &info), 0);
}

TEST(Resources, EveryWindowCarriesBothIconsAndTheClass)
{
	InstallApplicationIcons();
	vkit::SurfaceSpec spec;
	vkit::DescribeApplication(kApplicationResources.signature, &spec);
	// The same text as StartupWMClass in the desktop entry, by which a desktop ties a window to
	// its launcher; the two must change together.
	EXPECT_STREQ(spec.appClass.String(), "VILO");
	ASSERT_EQ(spec.icons.size(), 2u);
	// Small icon first, in the order the spec is expected to list them.
	const uint8* bits[] = {kApplicationResources.miniIcon, kApplicationResources.largeIcon};
	const int32 sizes[] = {kMiniIconSize, kLargeIconSize};
	for (int i = 0; i < 2; i++) {
		const vkit::Image& icon = spec.icons[i];
		ASSERT_EQ(icon.width, sizes[i]);
		ASSERT_EQ(icon.height, sizes[i]);
		// Each pixel is its palette colour, opaque, or nothing where the index says so.
		for (int32 p = 0; p < sizes[i] * sizes[i]; p++) {
			rgb_color color = SystemPalette()[bits[i][p]];
			// Stricter than the PNG check: a transparent pixel must be zero throughout, not just
			// in its alpha.
			uint32 expected = bits[i][p] == B_TRANSPARENT_MAGIC_CMAP8
				? 0
				: 0xff000000u | (uint32)color.red << 16 | (uint32)color.green << 8 | color.blue;
			ASSERT_EQ(icon.pixels[p], expected) << sizes[i] << " at " << p;
		}
	}
}
