// Feeds arbitrary bytes to the project file reader as a file's text, and checks what must hold
// whatever the bytes: a refusal says why, and what is accepted is exactly what the writer
// makes of the values read (all nine lines or the first six, the last line feed perhaps
// missing), so that saving writes the file back as it was.

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "ProjectFile.h"

namespace {

bool
RefuseDotNames(const char* name)
{
	return strcmp(name, ".") != 0 && strcmp(name, "..") != 0 && strchr(name, '/') == NULL;
}

} // namespace


extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const char* text = (const char*)data;
	ProjectFileContents contents;
	BString problem;
	if (!ParseProjectFile(text, size, &contents, &problem, RefuseDotNames)) {
		if (problem.Length() == 0)
			abort();
		return 0;
	}
	if (!RefuseDotNames(contents.name.String()))
		abort();
	BString nine = ProjectFileText(
		contents.appDir.String(), contents.name.String(), contents.author.String());
	std::string written(nine.String(), nine.Length());
	size_t six = 0;
	for (int line = 0; line < 6; line++)
		six = written.find('\n', six) + 1;
	std::string expected = contents.listsSources ? written : written.substr(0, six);
	std::string input(text, size);
	if (input != expected && input + "\n" != expected)
		abort();
	return 0;
}
