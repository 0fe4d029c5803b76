/* find_directory(): the platform's folders on a Linux system (the table is in FindDirectory.h). */

#include <FindDirectory.h>

#include <Directory.h>
#include <Path.h>
#include <vkit/Launcher.h>

#include "PathUtil.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace {

// The one source of the home path for the helpers below, so the XDG fallbacks and Local() agree on
// it.
std::string
HomeDirectory()
{
	return vkit::HomePath();
}

// An XDG base directory: the variable when it holds an absolute path, else the fallback under $HOME.
std::string
XdgDirectory(const char* variable, const char* fallback)
{
	// A relative value is ignored, as is an empty one: XDG_CACHE_HOME set to "cache" still gives
	// ".cache" below the home folder. The environment is read on each call, so a later change
	// takes effect.
	const char* value = getenv(variable);
	if (value != NULL && value[0] == '/')
		return value;
	return HomeDirectory() + "/" + fallback;
}

std::string
Config()
{
	return XdgDirectory("XDG_CONFIG_HOME", ".config");
}
std::string
Data()
{
	return XdgDirectory("XDG_DATA_HOME", ".local/share");
}
std::string
Cache()
{
	return XdgDirectory("XDG_CACHE_HOME", ".cache");
}
std::string
State()
{
	return XdgDirectory("XDG_STATE_HOME", ".local/state");
}
// No variable is consulted for this tree, so moving XDG_DATA_HOME does not move the bin, lib and
// include folders built on it.
std::string
Local()
{
	return HomeDirectory() + "/.local";
}

// The desktop as user-dirs.dirs names it: XDG_DESKTOP_DIR="$HOME/Desktop".
std::string
Desktop()
{
	return vkit::UserDirectory("DESKTOP", "Desktop");
}

std::string
Temporary()
{
	// As with the XDG variables, only an absolute TMPDIR counts; otherwise the C library's
	// P_tmpdir is used.
	const char* temp = getenv("TMPDIR");
	return temp != NULL && temp[0] == '/' ? temp : P_tmpdir;
}

// The kit's development folder: the one above its tools' bin folder.
std::string
Develop()
{
	std::string tools = vkit::ToolDirectory();
	size_t slash = tools.rfind('/');
	// Tools in "/opt/kit/bin" have their last slash at 8, which gives "/opt/kit". A slash at 0, as
	// in "/bin", would leave an empty string, so it falls through to "/usr/share", as does a tools
	// folder that does not exist.
	if (!tools.empty() && slash != std::string::npos && slash > 0
		&& access(tools.c_str(), F_OK) == 0)
		return tools.substr(0, slash);
	return "/usr/share";
}

// The folders below a tree of the Linux kind (/usr, /usr/local, ~/.local).
std::string
Below(const std::string& root, const char* leaf)
{
	return root + "/" + leaf;
}

// Lays out one tree below root, so that the same cases serve both "/usr" and "/usr/local":
// B_SYSTEM_LIB_DIRECTORY gives "/usr/lib" or "/usr/local/lib". For a constant it does not know it
// returns false and leaves *path alone; PathFor() turns that into B_BAD_VALUE.
bool
SystemFolder(int which, const std::string& root, std::string* path)
{
	switch (which) {
		case B_SYSTEM_DIRECTORY:
		case B_SYSTEM_SYSTEM_DIRECTORY:
			*path = root;
			return true;
		case B_SYSTEM_ADDONS_DIRECTORY:
			*path = Below(root, "lib/vilo/add-ons");
			return true;
		case B_SYSTEM_TRANSLATORS_DIRECTORY:
			*path = Below(root, "lib/vilo/add-ons/Translators");
			return true;
		case B_SYSTEM_MEDIA_NODES_DIRECTORY:
			*path = Below(root, "lib/vilo/add-ons/media");
			return true;
		case B_SYSTEM_FONTS_DIRECTORY:
			*path = Below(root, "share/fonts");
			return true;
		case B_SYSTEM_LIB_DIRECTORY:
			*path = Below(root, "lib");
			return true;
		case B_SYSTEM_SERVERS_DIRECTORY:
			*path = Below(root, "libexec");
			return true;
		// Programs are not sorted by kind in this layout, so applications, preferences and tools
		// share one folder with the commands.
		case B_SYSTEM_APPS_DIRECTORY:
		case B_SYSTEM_BIN_DIRECTORY:
		case B_SYSTEM_PREFERENCES_DIRECTORY:
		case B_SYSTEM_DEVELOP_TOOLS_DIRECTORY:
		case B_SYSTEM_PACKAGE_LINKS_DIRECTORY:
			*path = Below(root, "bin");
			return true;
		case B_SYSTEM_DOCUMENTATION_DIRECTORY:
			*path = Below(root, "share/doc");
			return true;
		case B_SYSTEM_SOUNDS_DIRECTORY:
			*path = Below(root, "share/sounds");
			return true;
		case B_SYSTEM_DATA_DIRECTORY:
		case B_SYSTEM_PACKAGES_DIRECTORY:
			*path = Below(root, "share");
			return true;
		case B_SYSTEM_HEADERS_DIRECTORY:
			*path = Below(root, "include");
			return true;
		default:
			return false;
	}
}

// Works in three steps: a "common" constant is first exchanged for its system counterpart, then
// the switch answers those with a path of their own, and what is left goes to SystemFolder() with
// the fitting root. *path is written only on success. Nothing is created here; that is up to
// find_directory().
status_t
PathFor(directory_which which, std::string* path)
{
	int kind = which;
	// The "common" folders of the first releases are the system's.
	if (kind >= B_COMMON_DIRECTORY && kind < B_USER_DIRECTORY) {
		// Indexed by the distance from B_COMMON_DIRECTORY, so the order must match the enumeration
		// in FindDirectory.h. Distance 4, for example, yields B_SYSTEM_FONTS_DIRECTORY. A constant
		// added or moved on one side only would shift the ones after it to wrong folders.
		static const int kSystem[] = {B_SYSTEM_DIRECTORY, B_SYSTEM_SYSTEM_DIRECTORY,
			B_SYSTEM_ADDONS_DIRECTORY, B_SYSTEM_BOOT_DIRECTORY, B_SYSTEM_FONTS_DIRECTORY,
			B_SYSTEM_LIB_DIRECTORY, B_SYSTEM_SERVERS_DIRECTORY, B_SYSTEM_BIN_DIRECTORY,
			B_SYSTEM_ETC_DIRECTORY, B_SYSTEM_DOCUMENTATION_DIRECTORY, B_SYSTEM_SETTINGS_DIRECTORY,
			B_SYSTEM_DEVELOP_DIRECTORY, B_SYSTEM_LOG_DIRECTORY, B_SYSTEM_SPOOL_DIRECTORY,
			B_SYSTEM_TEMP_DIRECTORY, B_SYSTEM_VAR_DIRECTORY, B_SYSTEM_TRANSLATORS_DIRECTORY,
			B_SYSTEM_MEDIA_NODES_DIRECTORY, B_SYSTEM_SOUNDS_DIRECTORY, B_SYSTEM_DATA_DIRECTORY,
			B_SYSTEM_CACHE_DIRECTORY, B_SYSTEM_PACKAGES_DIRECTORY, B_SYSTEM_HEADERS_DIRECTORY,
			B_SYSTEM_NONPACKAGED_DIRECTORY, B_SYSTEM_NONPACKAGED_ADDONS_DIRECTORY,
			B_SYSTEM_NONPACKAGED_TRANSLATORS_DIRECTORY, B_SYSTEM_NONPACKAGED_MEDIA_NODES_DIRECTORY,
			B_SYSTEM_NONPACKAGED_BIN_DIRECTORY, B_SYSTEM_NONPACKAGED_DATA_DIRECTORY,
			B_SYSTEM_NONPACKAGED_FONTS_DIRECTORY, B_SYSTEM_NONPACKAGED_SOUNDS_DIRECTORY,
			B_SYSTEM_NONPACKAGED_DOCUMENTATION_DIRECTORY, B_SYSTEM_NONPACKAGED_LIB_DIRECTORY,
			B_SYSTEM_NONPACKAGED_HEADERS_DIRECTORY, B_SYSTEM_NONPACKAGED_DEVELOP_DIRECTORY};
		size_t index = (size_t)(kind - B_COMMON_DIRECTORY);
		// The range tested above reaches up to B_USER_DIRECTORY and may be wider than the table,
		// so a value past its end is refused instead of read.
		if (index >= sizeof(kSystem) / sizeof(kSystem[0]))
			return B_BAD_VALUE;
		kind = kSystem[index];
	}
	// Must run before the lookup at the end: B_SYSTEM_NONPACKAGED_DEVELOP_DIRECTORY, for one, is
	// neither in kNonPackaged nor known to SystemFolder(), and would fail there.
	switch (kind) {
		case B_DESKTOP_DIRECTORY:
			*path = Desktop();
			return B_OK;
		// The desktop trash layout keeps the discarded files in "files", beside an "info" folder
		// with their records, so the path goes one level below "Trash".
		case B_TRASH_DIRECTORY:
			*path = Data() + "/Trash/files";
			return B_OK;

		case B_SYSTEM_BOOT_DIRECTORY:
			*path = "/";
			return B_OK;
		// Configuration and settings are one place on this system; the user's counterparts
		// likewise share Config().
		case B_SYSTEM_ETC_DIRECTORY:
		case B_SYSTEM_SETTINGS_DIRECTORY:
			*path = "/etc";
			return B_OK;
		case B_SYSTEM_DEVELOP_DIRECTORY:
			*path = Develop();
			return B_OK;
		case B_SYSTEM_TEMP_DIRECTORY:
			*path = Temporary();
			return B_OK;
		case B_SYSTEM_LOG_DIRECTORY:
			*path = "/var/log";
			return B_OK;
		case B_SYSTEM_SPOOL_DIRECTORY:
			*path = "/var/spool";
			return B_OK;
		case B_SYSTEM_VAR_DIRECTORY:
			*path = "/var";
			return B_OK;
		case B_SYSTEM_CACHE_DIRECTORY:
			*path = "/var/cache";
			return B_OK;
		case B_SYSTEM_NONPACKAGED_DIRECTORY:
			*path = "/usr/local";
			return B_OK;
		case B_SYSTEM_NONPACKAGED_DEVELOP_DIRECTORY:
			*path = "/usr/local/share";
			return B_OK;

		// The user's folders follow. Data, settings, cache and state obey the XDG variables, while
		// programs, libraries and headers sit below "~/.local". With no variable set, fonts are in
		// ".local/share/fonts" below the home folder.
		case B_USER_DIRECTORY:
			*path = HomeDirectory();
			return B_OK;
		case B_USER_CONFIG_DIRECTORY:
		case B_USER_SETTINGS_DIRECTORY:
		case B_USER_ETC_DIRECTORY:
			*path = Config();
			return B_OK;
		case B_USER_BOOT_DIRECTORY:
			*path = Config() + "/autostart";
			return B_OK;
		case B_USER_PRINTERS_DIRECTORY:
			*path = Config() + "/vilo/printers";
			return B_OK;
		// The user's tree makes no difference between packaged and other files, so both constants
		// share a case here and in the cases below.
		case B_USER_DATA_DIRECTORY:
		case B_USER_NONPACKAGED_DATA_DIRECTORY:
			*path = Data();
			return B_OK;
		case B_USER_FONTS_DIRECTORY:
		case B_USER_NONPACKAGED_FONTS_DIRECTORY:
			*path = Data() + "/fonts";
			return B_OK;
		case B_USER_SOUNDS_DIRECTORY:
		case B_USER_NONPACKAGED_SOUNDS_DIRECTORY:
			*path = Data() + "/sounds";
			return B_OK;
		case B_USER_DOCUMENTATION_DIRECTORY:
		case B_USER_NONPACKAGED_DOCUMENTATION_DIRECTORY:
			*path = Data() + "/doc";
			return B_OK;
		case B_USER_DESKBAR_DIRECTORY:
			*path = Data() + "/applications";
			return B_OK;
		case B_USER_ADDONS_DIRECTORY:
		case B_USER_NONPACKAGED_ADDONS_DIRECTORY:
			*path = Data() + "/vilo/add-ons";
			return B_OK;
		case B_USER_TRANSLATORS_DIRECTORY:
		case B_USER_NONPACKAGED_TRANSLATORS_DIRECTORY:
			*path = Data() + "/vilo/add-ons/Translators";
			return B_OK;
		case B_USER_MEDIA_NODES_DIRECTORY:
		case B_USER_NONPACKAGED_MEDIA_NODES_DIRECTORY:
			*path = Data() + "/vilo/add-ons/media";
			return B_OK;
		case B_USER_PACKAGES_DIRECTORY:
			*path = Data() + "/vilo/packages";
			return B_OK;
		case B_USER_DEVELOP_DIRECTORY:
		case B_USER_NONPACKAGED_DEVELOP_DIRECTORY:
			*path = Data() + "/vilo/develop";
			return B_OK;
		case B_USER_SERVERS_DIRECTORY:
			*path = Local() + "/libexec";
			return B_OK;
		case B_USER_CACHE_DIRECTORY:
			*path = Cache();
			return B_OK;
		case B_USER_VAR_DIRECTORY:
			*path = State();
			return B_OK;
		case B_USER_LOG_DIRECTORY:
			*path = State() + "/log";
			return B_OK;
		case B_USER_SPOOL_DIRECTORY:
			*path = State() + "/spool";
			return B_OK;
		case B_USER_NONPACKAGED_DIRECTORY:
			*path = Local();
			return B_OK;
		case B_USER_BIN_DIRECTORY:
		case B_USER_APPS_DIRECTORY:
		case B_USER_PREFERENCES_DIRECTORY:
		case B_USER_NONPACKAGED_BIN_DIRECTORY:
			*path = Local() + "/bin";
			return B_OK;
		case B_USER_LIB_DIRECTORY:
		case B_USER_NONPACKAGED_LIB_DIRECTORY:
			*path = Local() + "/lib";
			return B_OK;
		case B_USER_HEADERS_DIRECTORY:
		case B_USER_NONPACKAGED_HEADERS_DIRECTORY:
			*path = Local() + "/include";
			return B_OK;

		// These constants belong to neither the system nor the user range handled above and have
		// one fixed answer, the folder that B_SYSTEM_APPS_DIRECTORY also reaches through
		// SystemFolder().
		case B_APPS_DIRECTORY:
		case B_PREFERENCES_DIRECTORY:
		case B_UTILITIES_DIRECTORY:
		case B_PACKAGE_LINKS_DIRECTORY:
			*path = "/usr/bin";
			return B_OK;
		// Not a failure yet: the system folders with a regular layout are looked up below.
		default:
			break;
	}
	// The rest of the system's folders, below /usr or, not from a package, /usr/local.
	static const int kNonPackaged[][2] = {
		{B_SYSTEM_NONPACKAGED_ADDONS_DIRECTORY, B_SYSTEM_ADDONS_DIRECTORY},
		{B_SYSTEM_NONPACKAGED_TRANSLATORS_DIRECTORY, B_SYSTEM_TRANSLATORS_DIRECTORY},
		{B_SYSTEM_NONPACKAGED_MEDIA_NODES_DIRECTORY, B_SYSTEM_MEDIA_NODES_DIRECTORY},
		{B_SYSTEM_NONPACKAGED_BIN_DIRECTORY, B_SYSTEM_BIN_DIRECTORY},
		{B_SYSTEM_NONPACKAGED_DATA_DIRECTORY, B_SYSTEM_DATA_DIRECTORY},
		{B_SYSTEM_NONPACKAGED_FONTS_DIRECTORY, B_SYSTEM_FONTS_DIRECTORY},
		{B_SYSTEM_NONPACKAGED_SOUNDS_DIRECTORY, B_SYSTEM_SOUNDS_DIRECTORY},
		{B_SYSTEM_NONPACKAGED_DOCUMENTATION_DIRECTORY, B_SYSTEM_DOCUMENTATION_DIRECTORY},
		{B_SYSTEM_NONPACKAGED_LIB_DIRECTORY, B_SYSTEM_LIB_DIRECTORY},
		{B_SYSTEM_NONPACKAGED_HEADERS_DIRECTORY, B_SYSTEM_HEADERS_DIRECTORY},
	};
	// Exchanges the constant for its packaged twin and changes the root instead:
	// B_SYSTEM_NONPACKAGED_FONTS_DIRECTORY becomes B_SYSTEM_FONTS_DIRECTORY below "/usr/local",
	// hence "/usr/local/share/fonts". A new constant of this kind needs a pair here.
	for (const auto& pair : kNonPackaged) {
		if (kind == pair[0])
			return SystemFolder(pair[1], "/usr/local", path) ? (status_t)B_OK
															 : (status_t)B_BAD_VALUE;
	}
	// Unknown values end here as well and come back as B_BAD_VALUE.
	return SystemFolder(kind, "/usr", path) ? (status_t)B_OK : (status_t)B_BAD_VALUE;
}

} // namespace


// The volume is ignored, since the folders do not depend on it. Without createIt a successful
// result says nothing about whether the folder exists.
status_t
find_directory(directory_which which, BPath* path, bool createIt, BVolume*)
{
	if (path == NULL)
		return B_BAD_VALUE;
	std::string found;
	status_t status = PathFor(which, &found);
	// Missing parents are created too, with the same mode less the umask. A folder that cannot be
	// made turns the whole call into an error.
	if (status == B_OK && createIt)
		status = create_directory(found.c_str(), 0755);
	if (status != B_OK) {
		// Cleared so that a path left from an earlier call is not taken for the answer.
		path->Unset();
		return status;
	}
	return path->SetTo(found.c_str());
}


// The variant for plain buffers; it ignores the device and leaves the lookup to the function
// above. pathString is written only on success.
status_t
find_directory(directory_which which, dev_t, bool createIt, char* pathString, int32 length)
{
	if (pathString == NULL || length <= 0)
		return B_BAD_VALUE;
	BPath path;
	status_t status = find_directory(which, &path, createIt);
	if (status != B_OK)
		return status;
	// length includes the NUL: "/usr/lib" has 8 characters and needs 9. With createIt the folder
	// may already have been made when this error is returned.
	if ((int32)strlen(path.Path()) >= length)
		return B_NAME_TOO_LONG;
	strcpy(pathString, path.Path());
	return B_OK;
}
