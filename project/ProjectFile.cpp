// The project file <name>.vprj: its nine lines and its two writers.
#include "ProjectFile.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include <Errors.h>

#include "ProjectState.h"
#include "TextFile.h"
#include "TextTemplate.h"


// D the application directory, N the project name, A the author.
static const Fragment kProjectFileLines[] = {
	{"## VILO Project File for %s ##\n", "N", kAlways},
	{"ProjectName=%s\n", "N", kAlways},
	{"ProjectDir=%s/projects/%s\n", "DN", kAlways},
	{"Author=%s\n", "A", kAlways},
	{"Language=%s\n", "L", kAlways},
	{"### Files\n", NULL, kAlways},
	{"%s.cpp\n", "N", kAlways},
	{"%sWindow.cpp\n", "N", kAlways},
	{"%sView.cpp\n", "N", kAlways},
};


// The lines of the file before its list of sources.
static const int32 kHeaderLineCount = 6;
// Must equal the number of entries in kProjectFileLines: ParseProjectFile uses it to index the
// lines expanded from that table.
static const int32 kLineCount = 9;
// Has to stay the start of the table's first entry, up to its %s; otherwise files that the writer
// makes would be refused on reading.
static const char kFirstLineStart[] = "## VILO Project File for ";

// Held while a project file is written or read, so that a reader never sees
// one half-written by another thread.
static std::mutex sProjectFileLock;


BString
ProjectFilePath(const char* appDir, const char* name)
{
	BString path(appDir);
	path << "/projects/" << name << ".vprj";
	return path;
}


BString
ProjectFileText(const char* appDir, const char* name, const char* author)
{
	TemplateValues values;
	values.Set('D', appDir).Set('N', name).Set('A', author).Set('L', "C/C++");
	return ExpandTemplate(kProjectFileLines, values);
}


WriteResult
WriteProjectFile(const char* appDir, const char* name, const char* author)
{
	BString text = ProjectFileText(appDir, name, author);
	// The text is made before the lock is taken, so only the write is held up. The mutex is not
	// recursive: code that already holds it must not call this function.
	std::lock_guard<std::mutex> hold(sProjectFileLock);
	return WriteTextFile(ProjectFilePath(appDir, name).String(), text);
}


WriteResult
SaveProjectFile()
{
	// One copy serves the test, the path and the text, so all three speak of the same project.
	CurrentProjectInfo project = CurrentProject();
	if (IsNoProject(project.name.String())) {
		return WriteResult::Failure(
			ProjectFilePath(project.path.String(), project.name.String()).String(), B_NO_INIT,
			"No project is open.");
	}
	return WriteProjectFile(project.path.String(), project.name.String(), project.author.String());
}


namespace {

bool
StartsWith(const BString& text, const char* start)
{
	return text.Compare(start, (int32)strlen(start)) == 0;
}


// The value of a "Key=value" line, when the line begins with the key.
bool
ValueOf(const BString& line, const char* key, BString* value)
{
	if (!StartsWith(line, key))
		return false;
	// Nothing after the key gives an empty value and still succeeds. An empty author is therefore
	// accepted, while ParseProjectFile tests the name for emptiness itself.
	value->SetTo(line.String() + strlen(key));
	return true;
}


bool
EndsWith(const BString& text, const BString& end)
{
	// The length is compared first, since a text shorter than the end would put the pointer before
	// its buffer.
	return text.Length() >= end.Length()
		&& strcmp(text.String() + text.Length() - end.Length(), end.String()) == 0;
}


// The text cut at its line feeds; a last line without one counts as a line.
std::vector<BString>
SplitLines(const char* text, size_t length)
{
	std::vector<BString> lines;
	size_t start = 0;
	// A closing line feed adds no empty line: "a\nb" and "a\nb\n" both give two lines, while
	// "a\n\n" gives "a" and an empty one. Empty text gives no lines at all, so a caller must rule
	// it out before it looks at the first.
	while (start < length) {
		const char* end = (const char*)memchr(text + start, '\n', length - start);
		size_t stop = end != NULL ? (size_t)(end - text) : length;
		lines.push_back(BString(text + start, (int32)(stop - start)));
		start = stop + 1;
	}
	return lines;
}


// Answers false so that a caller can set the problem and leave in one statement. A NULL problem is
// allowed, as LooksLikeProjectFile passes one.
bool
Fail(BString* problem, const char* text)
{
	if (problem != NULL)
		*problem = text;
	return false;
}


bool
FailForLine(BString* problem, int32 line, const char* should, const char* text)
{
	if (problem != NULL)
		problem->SetToFormat("Line %d should %s \"%s\".", (int)line, should, text);
	return false;
}


bool
FailForError(BString* problem, const char* what, int error)
{
	if (problem != NULL)
		problem->SetToFormat("%s: %s.", what, strerror(error));
	return false;
}


// The same folder, whatever the path's spelling.
bool
SameFolder(const char* a, const char* b)
{
	struct stat first, second;
	// Device and inode together identify a folder, so a path through a link matches its target. A
	// relative path is turned down because its meaning would depend on the current directory.
	return a[0] == '/' && stat(a, &first) == 0 && stat(b, &second) == 0 && S_ISDIR(first.st_mode)
		&& first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}


BString
ParentOf(const BString& path)
{
	int32 slash = path.FindLast('/');
	// Covers both no slash (-1) and a slash only at the start (0): "/a" gives "/", while "/a/b"
	// gives "/a".
	if (slash <= 0)
		return BString("/");
	return BString(path.String(), slash);
}


BString
LeafOf(const BString& path)
{
	// With no slash FindLast() answers -1, so the copy starts at 0 and the whole path is the leaf.
	int32 slash = path.FindLast('/');
	return BString(path.String() + slash + 1);
}


// Opens a regular file for reading without waiting for a writer of a pipe or
// a device, and answers its descriptor, or -1 with problem set.
int
OpenRegularFile(const char* path, struct stat* info, BString* problem)
{
	int descriptor;
	do {
		descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
	} while (descriptor < 0 && errno == EINTR);
	if (descriptor < 0) {
		if (errno == ENOENT)
			Fail(problem, "The file does not exist.");
		else
			FailForError(problem, "The file cannot be opened", errno);
		return -1;
	}
	// Asks the open descriptor, not the path, so the type and size belong to the file that will be
	// read even if the path is replaced meanwhile.
	if (fstat(descriptor, info) != 0) {
		FailForError(problem, "The file cannot be read", errno);
		close(descriptor);
		return -1;
	}
	if (!S_ISREG(info->st_mode)) {
		Fail(problem,
			S_ISDIR(info->st_mode) ? "It is a folder, not a project file."
								   : "It is not a regular file.");
		close(descriptor);
		return -1;
	}
	return descriptor;
}

} // namespace


bool
ParseProjectFile(const char* text, size_t length, ProjectFileContents* contents, BString* problem,
	ProjectNameRule nameRule)
{
	if (length == 0)
		return Fail(problem, "The file is empty.");
	for (size_t i = 0; i < length; i++) {
		unsigned char c = (unsigned char)text[i];
		// Tested before the control characters below, which would otherwise report such a file as
		// not being text. A carriage return standing alone does fall through to that answer.
		if (c == '\r' && i + 1 < length && text[i + 1] == '\n') {
			return Fail(problem,
				"Its lines end in a carriage return and a line feed; a project file's lines "
				"end in a line feed alone.");
		}
		// Zero bytes are refused here too, so the string functions further on see whole lines.
		// Bytes from 0x80 up pass, which lets UTF-8 names and authors through.
		if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f)
			return Fail(problem, "It is not a text file.");
	}
	std::vector<BString> lines = SplitLines(text, length);
	if (!StartsWith(lines[0], kFirstLineStart)) {
		return Fail(problem,
			"It does not begin as a project file does, with "
			"\"## VILO Project File for\".");
	}
	if (lines.size() < 2)
		return Fail(problem, "Line 2 is missing.");

	BString name;
	if (!ValueOf(lines[1], "ProjectName=", &name))
		return FailForLine(problem, 2, "name the project, as", "ProjectName=...");
	if (name.Length() == 0)
		return Fail(problem, "Line 2 names no project.");
	if (nameRule != NULL && !nameRule(name.String())) {
		if (problem != NULL) {
			problem->SetToFormat(
				"The project name \"%s\" is one that New Project refuses.", name.String());
		}
		return false;
	}
	if (lines.size() < 3)
		return Fail(problem, "Line 3 is missing.");

	const char kFolderStart[] = "ProjectDir=";
	BString folderEnd("/projects/");
	folderEnd << name;
	BString folderPattern("ProjectDir=.../projects/");
	folderPattern << name;
	const BString& folderLine = lines[2];
	// The length test keeps the count for appDir from going negative. For the project Demo,
	// "ProjectDir=/apps/projects/Demo" has 30 characters: 11 for the key and 14 for
	// "/projects/Demo" leave 5, which is "/apps".
	if (!StartsWith(folderLine, kFolderStart) || !EndsWith(folderLine, folderEnd)
		|| folderLine.Length() < (int32)strlen(kFolderStart) + folderEnd.Length()) {
		return FailForLine(problem, 3, "name the project's folder, as", folderPattern.String());
	}
	BString appDir(folderLine.String() + strlen(kFolderStart),
		folderLine.Length() - (int32)strlen(kFolderStart) - folderEnd.Length());
	if (lines.size() < 4)
		return Fail(problem, "Line 4 is missing.");

	BString author;
	if (!ValueOf(lines[3], "Author=", &author))
		return FailForLine(problem, 4, "name the author, as", "Author=...");

	// Every line against the writer's own, so that reading accepts exactly
	// what writing makes.
	BString written = ProjectFileText(appDir.String(), name.String(), author.String());
	std::vector<BString> expected = SplitLines(written.String(), written.Length());
	for (int32 k = 0; k < kLineCount; k++) {
		if ((size_t)k == lines.size()) {
			if (k == kHeaderLineCount)
				break;
			BString missing;
			missing.SetToFormat("Line %d is missing.", (int)k + 1);
			return Fail(problem, missing.String());
		}
		if (lines[k] != expected[k])
			return FailForLine(problem, k + 1, "read", expected[k].String());
	}
	if (lines.size() > (size_t)kLineCount) {
		BString more;
		more.SetToFormat("The file goes on after line %d.", (int)kLineCount);
		return Fail(problem, more.String());
	}

	contents->name = name;
	contents->appDir = appDir;
	contents->author = author;
	contents->listsSources = lines.size() == (size_t)kLineCount;
	return true;
}


// Works in three stages: the bytes are read under the lock, the text is parsed, and then the
// file's real place on disk is checked against the name found in it. Results gather in a local
// value, so contents is unchanged on every failure.
bool
ReadProjectFile(
	const char* path, ProjectFileContents* contents, BString* problem, ProjectNameRule nameRule)
{
	std::vector<char> text;
	{
		// Held for the reading alone; parsing and the checks on disk work on the private copy.
		// Each way out of this block after a successful open closes the descriptor.
		std::lock_guard<std::mutex> hold(sProjectFileLock);
		struct stat info;
		int descriptor = OpenRegularFile(path, &info, problem);
		if (descriptor < 0)
			return false;
		if (info.st_size > kProjectFileSizeLimit) {
			close(descriptor);
			if (problem != NULL) {
				problem->SetToFormat(
					"It is %lld bytes long; a project file is at most %lld bytes.",
					(long long)info.st_size, (long long)kProjectFileSizeLimit);
			}
			return false;
		}
		// Room for one byte more than the file's size tells a file that
		// grows meanwhile; it may grow up to the limit and one byte.
		const size_t kMost = (size_t)kProjectFileSizeLimit + 1;
		// A file of 300 bytes gets a buffer of 301: one read can take the 300 and the next finds
		// the end in the spare byte. The extra byte also keeps the buffer from being empty, so
		// that doubling it makes progress and read() is never asked for zero bytes, whose answer
		// would look like the end.
		text.resize((size_t)info.st_size + 1);
		size_t length = 0;
		while (true) {
			if (length == text.size()) {
				// A full buffer of this size already holds one byte too many, so reading stops and
				// the length test after the loop refuses the file.
				if (text.size() == kMost)
					break;
				text.resize(std::min(text.size() * 2, kMost));
			}
			ssize_t got = read(descriptor, text.data() + length, text.size() - length);
			if (got < 0 && errno == EINTR)
				continue;
			if (got < 0) {
				// Kept before close(), which may change errno.
				int error = errno;
				close(descriptor);
				return FailForError(problem, "The file cannot be read", error);
			}
			if (got == 0)
				break;
			length += (size_t)got;
		}
		close(descriptor);
		if (length > (size_t)kProjectFileSizeLimit) {
			if (problem != NULL) {
				problem->SetToFormat("It is longer than a project file can be (%lld bytes).",
					(long long)kProjectFileSizeLimit);
			}
			return false;
		}
		text.resize(length);
	}

	ProjectFileContents found;
	if (!ParseProjectFile(text.data(), text.size(), &found, problem, nameRule))
		return false;

	// Follows links and makes the path absolute, so the checks below judge where the file really
	// stands. A link under another name is accepted if its target is named properly. The buffer
	// comes from malloc(), hence the free().
	char* real = realpath(path, NULL);
	if (real == NULL)
		return FailForError(problem, "The file's folder cannot be found", errno);
	BString file(real);
	free(real);

	BString leaf = LeafOf(file);
	BString expectedLeaf(found.name);
	expectedLeaf << ".vprj";
	if (leaf != expectedLeaf) {
		if (problem != NULL) {
			problem->SetToFormat("It holds the project \"%s\", so it should be named \"%s\".",
				found.name.String(), expectedLeaf.String());
		}
		return false;
	}
	BString projects = ParentOf(file);
	if (LeafOf(projects) != "projects") {
		return Fail(
			problem, "It does not stand in a projects folder, beside the project's own folder.");
	}
	// For "/apps/projects/Demo.vprj", projects is "/apps/projects", appDir is "/apps" and the
	// folder that must exist is "/apps/projects/Demo".
	BString appDir = ParentOf(projects);
	BString folder = projects;
	folder << "/" << found.name;
	struct stat info;
	if (stat(folder.String(), &info) != 0) {
		if (problem != NULL) {
			problem->SetToFormat("The project's folder %s does not exist.", folder.String());
		}
		return false;
	}
	if (!S_ISDIR(info.st_mode)) {
		if (problem != NULL)
			problem->SetToFormat("The project's folder %s is not a folder.", folder.String());
		return false;
	}

	// The folder as the file spells it, when that is where the file is.
	if (!SameFolder(found.appDir.String(), appDir.String()))
		found.appDir = appDir;
	// Parsing cannot know the path; it is set here, with links already resolved.
	found.path = file;
	*contents = found;
	return true;
}


bool
LooksLikeProjectFile(const char* path)
{
	struct stat info;
	int descriptor = OpenRegularFile(path, &info, NULL);
	if (descriptor < 0)
		return false;
	// Sized without the terminating zero, which the file does not hold; the bytes are therefore
	// compared with memcmp(), not as a string.
	char start[sizeof(kFirstLineStart) - 1];
	ssize_t got;
	do {
		got = read(descriptor, start, sizeof(start));
	} while (got < 0 && errno == EINTR);
	close(descriptor);
	// A file shorter than the expected start gives a smaller count, and a failed read gives -1;
	// both answer false before the buffer is looked at.
	return got == (ssize_t)sizeof(start) && memcmp(start, kFirstLineStart, sizeof(start)) == 0;
}
