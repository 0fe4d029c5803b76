/* A fresh folder for one test, under the system's temporary directory. */
#ifndef TEMP_FOLDER_H
#define TEMP_FOLDER_H

#include <stdlib.h>

#include <filesystem>
#include <string>

inline std::string
MakeTempFolder(const char* prefix)
{
	std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
	if (mkdtemp(&pattern[0]) == NULL)
		return "";
	return pattern;
}

#endif /* TEMP_FOLDER_H */
