/* The user's MIME database: a file per type. */

#include "MimeDatabase.h"

#include <Directory.h>
#include <File.h>
#include <FindDirectory.h>
#include <Mime.h>
#include <Path.h>

#include <dirent.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>

namespace vkit {

namespace {

// Keeps one flattened BMessage per MIME type in a folder tree with one folder per supertype.
// FileFor() turns a type into its folder and file for reading, writing and deleting, while
// Escaped() and Unescaped() map between type parts and file names. The listing functions walk the
// tree through Names(). Nothing is cached, so each call goes to the disk again. The parentheses in
// kSupertypeFile keep it apart from any subtype, as BMimeType::IsValid() rejects them.
const char kSupertypeFile[] = "(supertype)";

// The percent sign is escaped too, so that decoding is unambiguous: "a%2eb" is stored as "a%252eb"
// and comes back as "a%2eb", not as "a.b".
std::string
Escaped(const std::string& part)
{
	std::string out;
	for (char c : part) {
		char lower = (char)tolower((unsigned char)c);
		if (lower == '.')
			out += "%2e";
		else if (lower == '%')
			out += "%25";
		else
			out.push_back(lower);
	}
	return out;
}

std::string
Unescaped(const std::string& part)
{
	std::string out;
	for (size_t i = 0; i < part.size(); i++) {
		if (part.compare(i, 3, "%2e") == 0) {
			out.push_back('.');
			i += 2;
		} else if (part.compare(i, 3, "%25") == 0) {
			out.push_back('%');
			i += 2;
		} else {
			out.push_back(part[i]);
		}
	}
	return out;
}

status_t
FileFor(const char* type, std::string* folder, std::string* file)
{
	if (!BMimeType::IsValid(type))
		return B_BAD_VALUE;
	std::string text = type;
	// IsValid() allows at most one slash, so each part is a single path component.
	size_t slash = text.find('/');
	*folder = MimeRoot() + "/" + Escaped(text.substr(0, slash));
	*file = *folder + "/"
		+ (slash == std::string::npos ? std::string(kSupertypeFile)
									  : Escaped(text.substr(slash + 1)));
	return B_OK;
}

std::vector<std::string>
Names(const std::string& folder)
{
	// A folder that cannot be opened gives an empty list. Escaped() leaves no dot in a name, so
	// the ".new" filter cannot hide a type.
	std::vector<std::string> names;
	DIR* dir = opendir(folder.c_str());
	if (dir == NULL)
		return names;
	while (struct dirent* item = readdir(dir)) {
		// Neither the folder's own entries nor files half written (".new").
		if (item->d_name[0] != '.' && strstr(item->d_name, ".new") == NULL)
			names.push_back(item->d_name);
	}
	closedir(dir);
	std::sort(names.begin(), names.end());
	return names;
}

} // namespace


std::string
MimeRoot()
{
	BPath path;
	if (find_directory(B_USER_DATA_DIRECTORY, &path) != B_OK)
		return "/nonexistent";
	return std::string(path.Path()) + "/vilo/mime";
}


status_t
ReadMimeRecord(const char* type, BMessage* record)
{
	std::string folder, file;
	status_t status = FileFor(type, &folder, &file);
	if (status != B_OK)
		return status;
	// Any failure to open counts as not installed; B_BAD_DATA means the file opened but did not
	// unflatten.
	BFile in(file.c_str(), B_READ_ONLY);
	if (in.InitCheck() != B_OK)
		return B_ENTRY_NOT_FOUND;
	return record->Unflatten(&in) == B_OK ? (status_t)B_OK : (status_t)B_BAD_DATA;
}


status_t
WriteMimeRecord(const char* type, const BMessage& record)
{
	std::string folder, file;
	status_t status = FileFor(type, &folder, &file);
	if (status != B_OK)
		return status;
	status = create_directory(folder.c_str(), 0755);
	if (status != B_OK)
		return status;
	// The temporary file sits beside its target because rename() replaces a file in one step only
	// within one file system.
	std::string temporary = file + ".new" + std::to_string((long)getpid());
	{
		BFile out(temporary.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
		status = out.InitCheck();
		if (status == B_OK)
			status = record.Flatten(&out);
		// The data is synced, and the file closed by the end of the block, before the rename gives
		// up the old record.
		if (status == B_OK)
			status = out.Sync();
	}
	if (status == B_OK && rename(temporary.c_str(), file.c_str()) != 0)
		status = _vkit_status_for_errno(errno);
	if (status != B_OK)
		unlink(temporary.c_str());
	return status;
}


status_t
DeleteMimeRecord(const char* type)
{
	std::string folder, file;
	status_t status = FileFor(type, &folder, &file);
	if (status != B_OK)
		return status;
	if (unlink(file.c_str()) != 0)
		return errno == ENOENT ? (status_t)B_ENTRY_NOT_FOUND : _vkit_status_for_errno(errno);
	// rmdir() refuses a folder that still holds files, so the supertype's folder goes only with
	// its last record.
	rmdir(folder.c_str());
	return B_OK;
}


std::vector<std::string>
InstalledTypes(const char* supertype)
{
	std::vector<std::string> types;
	std::vector<std::string> supertypes;
	if (supertype != NULL)
		supertypes.push_back(Escaped(supertype));
	else
		supertypes = Names(MimeRoot());
	for (const std::string& super : supertypes) {
		for (const std::string& name : Names(MimeRoot() + "/" + super)) {
			// The record knows how the type was written; the file name only its lower case.
			std::string type = Unescaped(super);
			if (name != kSupertypeFile)
				type += "/" + Unescaped(name);
			// A record that cannot be read still has its type listed, in the lower case of the
			// file name.
			BMessage record;
			if (ReadMimeRecord(type.c_str(), &record) == B_OK)
				type = record.GetString("type", type.c_str());
			types.push_back(type);
		}
	}
	return types;
}


std::vector<std::string>
InstalledSupertypes()
{
	std::vector<std::string> supertypes;
	for (const std::string& name : Names(MimeRoot()))
		supertypes.push_back(Unescaped(name));
	return supertypes;
}

} // namespace vkit
