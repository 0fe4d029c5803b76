// Writing a new project's nine files and the current project's build files.
#include "ProjectGenerator.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Errors.h>

#include "BuildFileTemplates.h"
#include "ProjectFile.h"
#include "SourceTemplates.h"
#include "TextFile.h"


// Turns the application directory and a project name into paths, and writes the generated texts to
// them. The path functions only build strings; the texts come from the build file and source
// templates. GenerateProject has to run PrepareProjectFolder first, since that makes and checks
// the folder the later steps write into. Then come the headers, the sources, the project file and
// the makefile, each answering a WriteResult. The first failure ends the run, and files from
// earlier steps are not removed here.
static BString
_ProjectFile(const char* appDir, const char* name, const char* suffix)
{
	BString path = ProjectFolderPath(appDir, name);
	path << "/" << name << suffix;
	return path;
}


// For files whose own name is fixed, whatever the project is called: Demo and "makefile" give
// projects/Demo/makefile under appDir.
static BString
_FolderFile(const char* appDir, const char* name, const char* file)
{
	BString path = ProjectFolderPath(appDir, name);
	path << "/" << file;
	return path;
}


BString
ProjectFolderPath(const char* appDir, const char* name)
{
	BString path(appDir);
	path << "/projects/" << name;
	return path;
}


BString
MakefilePath(const char* appDir, const char* name)
{
	return _FolderFile(appDir, name, "makefile");
}


BString
JamfilePath(const char* appDir, const char* name)
{
	return _FolderFile(appDir, name, "Jamfile");
}


BString
CompileScriptPath(const char* appDir, const char* name)
{
	return _FolderFile(appDir, name, "compile.sh");
}


std::vector<BString>
ProjectFilePaths(const char* appDir, const char* name)
{
	std::vector<BString> paths;
	// These suffixes must match the ones WriteProjectHeaders and WriteProjectSources use, in the
	// same order: PrepareProjectFolder checks the paths listed here, not the ones written later.
	for (const char* suffix :
		{".h", "Constants.h", "Windows.h", "Views.h", "View.cpp", ".cpp", "Window.cpp"}) {
		paths.push_back(_ProjectFile(appDir, name, suffix));
	}
	paths.push_back(ProjectFilePath(appDir, name));
	paths.push_back(MakefilePath(appDir, name));
	return paths;
}


bool
ProjectFilesExist(const char* appDir, const char* name)
{
	BString folder = ProjectFolderPath(appDir, name);
	// The slash keeps out the project file beside the folder: "projects/Demo" is also the start of
	// "projects/Demo.vprj", "projects/Demo/" is not.
	folder << "/";
	for (const BString& file : ProjectFilePaths(appDir, name)) {
		struct stat info;
		// lstat looks at a link itself, so a link whose target is gone still counts as a file in
		// the way.
		if (file.StartsWith(folder.String()) && lstat(file.String(), &info) == 0)
			return true;
	}
	return false;
}


bool
IsValidProjectName(const char* name)
{
	if (name == NULL || name[0] == '\0' || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) {
		return false;
	}
	// Read as unsigned, because with a signed char the bytes of UTF-8 letters would be negative,
	// fall below 0x20 and be refused.
	for (const unsigned char* c = (const unsigned char*)name; *c != '\0'; c++) {
		// make expands "$" in the makefile, where the name stands as it is.
		if (*c == '/' || *c == '$' || *c < 0x20 || *c == 0x7f)
			return false;
	}
	return true;
}


// failingPath is what the result names, which need not be the folder tested: for projects/ it is
// the project file that would go there.
static WriteResult
_CheckWritableFolder(const char* folder, const char* failingPath)
{
	struct stat info;
	if (stat(folder, &info) != 0)
		return WriteResult::Failure(failingPath, errno);
	if (!S_ISDIR(info.st_mode))
		return WriteResult::Failure(failingPath, ENOTDIR);
	// Making an entry in a folder takes both write and search permission.
	if (access(folder, W_OK | X_OK) != 0)
		return WriteResult::Failure(failingPath, errno);
	return WriteResult();
}


WriteResult
PrepareProjectFolder(const char* appDir, const char* name)
{
	BString folder = ProjectFolderPath(appDir, name);
	if (!IsValidProjectName(name)) {
		return WriteResult::Failure(
			folder.String(), B_BAD_VALUE, "The name can't be used as a folder name.");
	}
	BString projects(appDir);
	projects << "/projects";
	std::vector<BString> files = ProjectFilePaths(appDir, name);

	// Names the file system cannot take are refused before anything is made.
	long longest = pathconf(projects.String(), _PC_NAME_MAX);
	// pathconf answers -1 when projects/ can't be examined or has no fixed limit; NAME_MAX then
	// stands in.
	if (longest <= 0)
		longest = NAME_MAX;
	if ((long)strlen(name) > longest)
		return WriteResult::Failure(folder.String(), ENAMETOOLONG);
	for (const BString& file : files) {
		// Counts the bytes after the last slash: "/a/Demo.cpp" gives 11 - 2 - 1 = 8. The longest
		// suffix, "Constants.h", has 11 bytes, so a limit of 255 leaves 244 for the name.
		if (file.Length() - file.FindLast('/') - 1 > longest)
			return WriteResult::Failure(file.String(), ENAMETOOLONG);
	}

	// An existing folder is used again. EEXIST also comes back for a plain file of that name,
	// which the next check turns into ENOTDIR.
	if (mkdir(folder.String(), 0777) != 0 && errno != EEXIST)
		return WriteResult::Failure(folder.String(), errno);
	WriteResult result = _CheckWritableFolder(folder.String(), folder.String());
	if (!result.IsOk())
		return result;
	// The project file goes beside the folder, into projects/.
	result = _CheckWritableFolder(projects.String(), ProjectFilePath(appDir, name).String());
	if (!result.IsOk())
		return result;

	// A folder where one of the files goes would stop generation half-way.
	for (const BString& file : files) {
		struct stat info;
		// A path that doesn't exist yet passes, and so does an ordinary file from an earlier run.
		if (stat(file.String(), &info) == 0 && S_ISDIR(info.st_mode))
			return WriteResult::Failure(file.String(), EISDIR);
	}
	return WriteResult();
}


WriteResult
WriteSharedHeader(
	const char* path, const char* name, const char* title, const char* author, const BString& body)
{
	return WriteTextFile(path, SharedHeaderText(name, title, author, body));
}


WriteResult
WriteProjectHeaders(
	const char* appDir, const char* name, const char* author, const TemplateOptions& options)
{
	WriteResult result = WriteSharedHeader(_ProjectFile(appDir, name, ".h").String(), name,
		"Header", author, ApplicationHeaderBody(name));
	if (!result.IsOk())
		return result;
	result = WriteSharedHeader(_ProjectFile(appDir, name, "Constants.h").String(), name,
		"Constants", author, ConstantsHeaderBody(name, author));
	if (!result.IsOk())
		return result;
	result = WriteSharedHeader(_ProjectFile(appDir, name, "Windows.h").String(), name,
		"Windows Header", author, WindowsHeaderBody(name, options));
	if (!result.IsOk())
		return result;
	// Not through WriteSharedHeader: the views header's table brings its own comment block, and a
	// second one would be put above it.
	return WriteTextFile(
		_ProjectFile(appDir, name, "Views.h").String(), ViewsHeaderText(name, author));
}


WriteResult
WriteProjectSources(const char* appDir, const char* name, const char* author,
	const TemplateOptions& options, const std::function<void()>& openMenuCreator)
{
	WriteResult result = WriteTextFile(
		_ProjectFile(appDir, name, "View.cpp").String(), ViewSourceText(name, author));
	if (!result.IsOk())
		return result;
	result = WriteTextFile(
		_ProjectFile(appDir, name, ".cpp").String(), ApplicationSourceText(name, author));
	if (!result.IsOk())
		return result;

	BString head;
	BString tail;
	// Both halves are complete before the file is opened, so only the hook runs between the two
	// writes.
	WindowSourceText(name, author, options, head, tail);
	TextFile file(_ProjectFile(appDir, name, "Window.cpp").String());
	// The failure is answered through Close, which gives this function's result on each path once
	// the file is open.
	if (!file.Write(head))
		return file.Close();
	// The hook is tested first because calling an empty std::function throws. It runs while the
	// file is still open and before the tail with the menu bar code is written.
	if (options.menuBar && openMenuCreator)
		openMenuCreator();
	file.Write(tail);
	return file.Close();
}


WriteResult
GenerateProject(const char* appDir, const char* name, const char* author,
	const TemplateOptions& options, const GenerateHooks& hooks)
{
	WriteResult result = PrepareProjectFolder(appDir, name);
	if (!result.IsOk())
		return result;
	result = WriteProjectHeaders(appDir, name, author, options);
	if (!result.IsOk())
		return result;
	result = WriteProjectSources(appDir, name, author, options, hooks.openMenuCreator);
	if (!result.IsOk())
		return result;
	result = WriteProjectFile(appDir, name, author);
	if (!result.IsOk())
		return result;
	return WriteMakefile(appDir, name, author);
}


WriteResult
WriteMakefile(const char* appDir, const char* name, const char* author)
{
	return WriteTextFile(MakefilePath(appDir, name).String(), MakefileText(name, author));
}


WriteResult
WriteJamfile(const char* appDir, const char* name, const char* author)
{
	return WriteTextFile(JamfilePath(appDir, name).String(), JamfileText(name, author));
}


WriteResult
WriteCompileScript(const char* appDir, const char* name)
{
	// The folder and name go in unquoted; CompileScriptText does the quoting, and doing it here
	// too would put literal quotes into the path.
	return WriteTextFile(CompileScriptPath(appDir, name).String(),
		CompileScriptText(ProjectFolderPath(appDir, name).String(), name), 0755);
}


bool
MakefileExists(const char* appDir, const char* name)
{
	// Opening the file tests that it can be read, not just that it is there, so an unreadable
	// makefile also answers false.
	int descriptor = open(MakefilePath(appDir, name).String(), O_RDONLY | O_CLOEXEC);
	if (descriptor < 0)
		return false;
	close(descriptor);
	return true;
}


BString
CompileTerminalTitle(const char* name)
{
	BString title("Compiling ");
	title << name;
	return title;
}


BString
TrackerAlertText(const char* appDir, const char* name)
{
	BString text("Your Project \"");
	text << name << "\" has now been created.\n\nAll your files are located at:-\n\n"
		 << ProjectFolderPath(appDir, name);
	return text;
}
