/*
 * Small file helpers for tests: a scratch folder removed afterwards, and
 * whole-file reads.
 */
#ifndef VILO_TEST_FILES_H
#define VILO_TEST_FILES_H

#include <dirent.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Makes a uniquely named folder and removes it with all its contents on destruction. Path() is
// empty when making it failed, so check it before building paths on it.
class ScratchFolder {
public:
	ScratchFolder()
	{
		const char* base = getenv("TMPDIR");
		std::string pattern =
			std::string(base != NULL && base[0] != '\0' ? base : "/tmp") + "/vilo-test-XXXXXX";
		char buffer[4096];
		strncpy(buffer, pattern.c_str(), sizeof(buffer) - 1);
		// strncpy adds no terminator when it fills its space. A pattern cut short loses its
		// closing X's, so mkdtemp refuses it and fPath stays empty.
		buffer[sizeof(buffer) - 1] = '\0';
		if (mkdtemp(buffer) != NULL)
			fPath = buffer;
	}

	~ScratchFolder()
	{
		if (!fPath.empty())
			RemoveTree(fPath);
	}

	const std::string& Path() const { return fPath; }
	const char* c_str() const { return fPath.c_str(); }

	static void RemoveTree(const std::string& path)
	{
		// lstat does not follow links: a link is removed itself and its target is left alone.
		struct stat info;
		if (lstat(path.c_str(), &info) != 0)
			return;
		if (S_ISDIR(info.st_mode)) {
			// A test may have taken rights away, and listing or emptying the folder needs them.
			chmod(path.c_str(), 0700);
			if (DIR* dir = opendir(path.c_str())) {
				while (struct dirent* entry = readdir(dir)) {
					if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
						continue;
					RemoveTree(path + "/" + entry->d_name);
				}
				closedir(dir);
			}
			rmdir(path.c_str());
		} else {
			unlink(path.c_str());
		}
	}

private:
	std::string fPath;
};


inline bool
FileExists(const std::string& path)
{
	// A link counts as existing even when its target is gone.
	struct stat info;
	return lstat(path.c_str(), &info) == 0;
}


inline std::string
ReadFile(const std::string& path)
{
	// A file that cannot be opened reads as an empty string.
	std::ifstream in(path, std::ios::binary);
	std::ostringstream out;
	out << in.rdbuf();
	return out.str();
}


inline bool
WriteFile(const std::string& path, const std::string& text)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out << text;
	return bool(out);
}

// The names in a folder, sorted, without "." and "..".
inline std::vector<std::string>
Listing(const std::string& folder)
{
	std::vector<std::string> names;
	if (DIR* dir = opendir(folder.c_str())) {
		while (struct dirent* entry = readdir(dir)) {
			if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
				names.push_back(entry->d_name);
		}
		closedir(dir);
	}
	// readdir gives names in no set order, and tests compare against a fixed list.
	std::sort(names.begin(), names.end());
	return names;
}

#endif // VILO_TEST_FILES_H
