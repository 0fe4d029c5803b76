/*
 * Writes the program's desktop entry at build time: the two application icons
 * as PNG files, drawn from the resources compiled into the program, and
 * vilo.desktop naming the program, the large icon (or the icon name given,
 * for an installed entry whose icons are in the icon theme) and the project
 * file's type, whose files the program takes on its command line.
 *
 *	vilo-desktop-entry FOLDER PROGRAM [ICON_NAME]
 */
#include "Resources.h"

#include <png.h>

#include <stdio.h>
#include <string.h>

#include <vkit/AppIdentity.h>

#include <string>
#include <vector>

namespace {

// The project file's type, as the shared MIME database defines it (vilo.xml of the install).
const char* kProjectFileType = "application/x-vilo-project";

// An icon as an RGBA PNG file: palette colours, transparent where the index says so.
bool
WriteIconPng(const std::string& path, const uint8* bits, int32 size)
{
	const rgb_color* palette = SystemPalette();
	std::vector<png_byte> pixels((size_t)size * size * 4);
	for (int32 i = 0; i < size * size; i++) {
		rgb_color color = palette[bits[i]];
		bool transparent = bits[i] == B_TRANSPARENT_MAGIC_CMAP8;
		pixels[i * 4] = color.red;
		pixels[i * 4 + 1] = color.green;
		pixels[i * 4 + 2] = color.blue;
		pixels[i * 4 + 3] = transparent ? 0 : 255;
	}

	png_image image;
	memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	image.width = size;
	image.height = size;
	image.format = PNG_FORMAT_RGBA;
	bool written =
		png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), size * 4, NULL) != 0;
	png_image_free(&image);
	return written;
}

// A value of a desktop entry: backslash and control characters escaped.
std::string
EscapeValue(const std::string& text)
{
	std::string escaped;
	for (char c : text) {
		switch (c) {
			case '\\':
				escaped += "\\\\";
				break;
			case '\n':
				escaped += "\\n";
				break;
			case '\t':
				escaped += "\\t";
				break;
			case '\r':
				escaped += "\\r";
				break;
			default:
				escaped += c;
		}
	}
	return escaped;
}

// The program as the one argument of Exec: quoted when it holds a reserved character, and
// '%' doubled so that it is never taken for a field code.
std::string
ExecArgument(const std::string& program)
{
	bool quote = program.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
	std::string argument = quote ? "\"" : "";
	for (char c : program) {
		if (c == '%')
			argument += "%%";
		else if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
			argument += '\\';
			argument += c;
		} else
			argument += c;
	}
	if (quote)
		argument += '"';
	return EscapeValue(argument);
}

} // namespace


int
main(int argc, char** argv)
{
	if (argc != 3 && argc != 4) {
		fprintf(stderr, "usage: %s FOLDER PROGRAM [ICON_NAME]\n", argv[0]);
		return 2;
	}
	std::string folder = argv[1];
	std::string largeIcon = folder + "/vilo-32x32.png";
	std::string miniIcon = folder + "/vilo-16x16.png";
	std::string entryPath = folder + "/vilo.desktop";

	const ApplicationResources& resources = kApplicationResources;
	if (!WriteIconPng(largeIcon, resources.largeIcon, kLargeIconSize)
		|| !WriteIconPng(miniIcon, resources.miniIcon, kMiniIconSize)) {
		fprintf(stderr, "%s: cannot write the icons in %s\n", argv[0], folder.c_str());
		return 1;
	}

	std::string entry = "[Desktop Entry]\nType=Application\n";
	entry += "Name=" + std::string(resources.appVersion.longInfo) + "\n";
	entry += "Exec=" + ExecArgument(argv[2]) + " %F\n";
	entry += "Icon=" + EscapeValue(argc == 4 ? argv[3] : largeIcon) + "\n";
	entry += "Categories=Development;IDE;\nKeywords=IDE;RAD;Be API;C++;\nTerminal=false\n";
	entry += "MimeType=" + std::string(kProjectFileType) + ";\n";
	// The class of the program's windows, so that a taskbar puts them under this entry.
	char windowClass[256];
	vkit::GetApplicationClass(resources.signature, windowClass, sizeof(windowClass));
	entry += "StartupWMClass=" + EscapeValue(windowClass) + "\n";
	FILE* file = fopen(entryPath.c_str(), "w");
	bool written = file != NULL && fwrite(entry.data(), 1, entry.size(), file) == entry.size();
	if (file != NULL && fclose(file) != 0)
		written = false;
	if (!written) {
		fprintf(stderr, "%s: cannot write %s\n", argv[0], entryPath.c_str());
		remove(entryPath.c_str());
		return 1;
	}
	return 0;
}
