/*
 * xres: puts resources into a file, as the platform's tool of that name does.
 *
 *   xres -o OUTPUT [-a TYPE:ID[:NAME] (FILE | -s STRING)]... [INPUT...]
 *   xres -l FILE...
 *
 * -o merges the resources of every INPUT (resource files, or programs that carry some) into
 * OUTPUT, which is made as a resource file when it does not exist and keeps its own bytes when
 * it is a program; a resource of the same type and id is replaced. -a adds one resource: the
 * bytes of FILE, or the STRING with its NUL; TYPE is four characters (MIMS, ICON, ...). -l
 * lists the resources of each FILE. A resource file in the platform's own binary format cannot
 * be read here: it is left out with a warning. Any other failure names the file and ends with
 * status 1.
 */

#include <File.h>
#include <Resources.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Added {
	type_code type;
	int32 id;
	std::string name;
	std::string data;
};

int
Usage()
{
	fprintf(stderr,
		"usage: xres -o OUTPUT [-a TYPE:ID[:NAME] (FILE | -s STRING)]... [INPUT...]\n"
		"       xres -l FILE...\n");
	return 2;
}

int
Fail(const char* file, const char* what)
{
	fprintf(stderr, "xres: %s: %s\n", file, what);
	return 1;
}

bool
ParseSpec(const char* spec, Added* added)
{
	// TYPE:ID[:NAME], TYPE four characters.
	if (strlen(spec) < 6 || spec[4] != ':')
		return false;
	added->type = ((type_code)(uint8)spec[0] << 24) | ((type_code)(uint8)spec[1] << 16)
		| ((type_code)(uint8)spec[2] << 8) | (type_code)(uint8)spec[3];
	char* end;
	long id = strtol(spec + 5, &end, 0);
	if (end == spec + 5 || (*end != '\0' && *end != ':'))
		return false;
	added->id = (int32)id;
	added->name = *end == ':' ? end + 1 : "";
	return true;
}

std::string
TypeText(type_code type)
{
	std::string text;
	for (int shift = 24; shift >= 0; shift -= 8) {
		char c = (char)((type >> shift) & 0xff);
		text.push_back(c >= 32 && c < 127 ? c : '.');
	}
	return text;
}

int
List(int count, char** files)
{
	int status = 0;
	for (int i = 0; i < count; i++) {
		BFile file(files[i], B_READ_ONLY);
		BResources resources(&file);
		if (resources.InitCheck() != B_OK) {
			status = Fail(files[i], _vkit_status_string(resources.InitCheck()));
			continue;
		}
		printf("%s:\n", files[i]);
		type_code type;
		int32 id;
		const char* name;
		size_t length;
		for (int32 index = 0; resources.GetResourceInfo(index, &type, &id, &name, &length);
			 index++)
			printf("  '%s' %6d %8zu  %s\n", TypeText(type).c_str(), (int)id, length, name);
	}
	return status;
}

// The resources of an input, into the output's; false when it failed (and said so).
bool
Merge(BResources& output, const char* input, int* status)
{
	BFile file(input, B_READ_ONLY);
	BResources from(&file);
	if (from.InitCheck() == B_UNSUPPORTED) {
		fprintf(stderr,
			"xres: %s: a resource file of the platform's own format, which the kit cannot "
			"read; left out\n",
			input);
		return true;
	}
	if (file.InitCheck() != B_OK || from.InitCheck() != B_OK) {
		*status = Fail(input,
			_vkit_status_string(file.InitCheck() != B_OK ? file.InitCheck() : from.InitCheck()));
		return false;
	}
	type_code type;
	int32 id;
	const char* name;
	size_t length;
	for (int32 index = 0; from.GetResourceInfo(index, &type, &id, &name, &length); index++) {
		const void* data = from.LoadResource(type, id, &length);
		output.RemoveResource(type, id);
		status_t added = output.AddResource(type, id, data, length, name);
		if (added != B_OK) {
			*status = Fail(input, _vkit_status_string(added));
			return false;
		}
	}
	return true;
}

} // namespace


int
main(int argc, char** argv)
{
	if (argc >= 3 && strcmp(argv[1], "-l") == 0)
		return List(argc - 2, argv + 2);
	if (argc < 3 || strcmp(argv[1], "-o") != 0)
		return Usage();
	const char* outputPath = argv[2];
	std::vector<Added> added;
	std::vector<const char*> inputs;
	for (int i = 3; i < argc; i++) {
		if (strcmp(argv[i], "-a") == 0) {
			Added resource;
			if (i + 1 >= argc || !ParseSpec(argv[i + 1], &resource))
				return Usage();
			i += 2;
			if (i >= argc)
				return Usage();
			if (strcmp(argv[i], "-s") == 0) {
				if (++i >= argc)
					return Usage();
				resource.data.assign(argv[i], strlen(argv[i]) + 1);
			} else {
				std::ifstream in(argv[i], std::ios::binary);
				if (!in)
					return Fail(argv[i], "cannot be read");
				resource.data.assign(
					(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
			}
			added.push_back(resource);
		} else {
			inputs.push_back(argv[i]);
		}
	}

	BFile output(outputPath, B_READ_WRITE | B_CREATE_FILE);
	if (output.InitCheck() != B_OK)
		return Fail(outputPath, _vkit_status_string(output.InitCheck()));
	BResources resources(&output);
	if (resources.InitCheck() != B_OK)
		return Fail(outputPath, _vkit_status_string(resources.InitCheck()));
	int status = 0;
	for (const char* input : inputs) {
		if (!Merge(resources, input, &status))
			return status;
	}
	for (const Added& resource : added) {
		resources.RemoveResource(resource.type, resource.id);
		status_t result = resources.AddResource(resource.type, resource.id, resource.data.data(),
			resource.data.size(), resource.name.empty() ? NULL : resource.name.c_str());
		if (result != B_OK)
			return Fail(outputPath, _vkit_status_string(result));
	}
	status_t synced = resources.Sync();
	if (synced != B_OK)
		return Fail(outputPath, _vkit_status_string(synced));
	return 0;
}
