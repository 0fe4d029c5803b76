/*
 * Writing a project's files: a new project's nine files, and the build files
 * of the current project. Each writer is a plain function of the values it
 * writes (the application directory D, the project name N as typed, the
 * author A as typed, the options) and touches no global and no window. It
 * answers a WriteResult: success only when every byte reached the file and
 * the file was closed, else the file that failed and the system's reason.
 * The project folder is D + "/projects/" + N; paths and names go to system
 * calls as they are and are never handed to a shell.
 *
 * What the windows do around them:
 *
 * NewProjectWindow::CreateNewProject
 *   Works out D from the running program (as GetCurrentPath does;
 *   ProjectPath is not read). Calls GenerateProject, which first runs
 *   PrepareProjectFolder, then writes N.h, NConstants.h, NWindows.h,
 *   NViews.h, NView.cpp, N.cpp, NWindow.cpp, N.vprj and the makefile.
 *   Hook: openMenuCreator (menu bar option only) constructs the Menu
 *   Creator with the frame (367, 268, 657, 500) while the window source is
 *   being written.
 *   On failure: the alert "Could not write %s.\n\n%s" (empty title, "Okay",
 *   information icon, WriteResult::AlertText); nothing more is done, the
 *   dialog stays open, and the current project is still the one before:
 *   no global changed and no notice went out.
 *   After success: the three kMsgAddProjectFile notices (kProjectFile:
 *   N.cpp, NWindow.cpp, NView.cpp) to ptrProjectWindow; kMsgSetProject
 *   (kProjectName: N) to ptrFileWindow, then the same message to
 *   ptrProjectWindow; SetCurrentProject(N, D, A); the Properties window's
 *   ShowProperties("Window", N); ShowTracker(D, N).
 *
 * NewProjectWindow::CreateFile (the shared header writer)
 *   Calls WriteSharedHeader with the typed name and author; the current
 *   project is left as it is until generation has succeeded.
 *
 * NewProjectWindow::ShowTracker
 *   Shows TrackerAlertText(D, N) with "   Tracker   " and "   Continue   "
 *   (B_WIDTH_FROM_WIDEST, B_WARNING_ALERT, Escape on the first); Tracker
 *   starts the Tracker on ProjectFolderPath(D, N) without waiting.
 *
 * FileWindow::CreateMakeFile, CreateJamFile
 *   The no-project test and its alert, ProjectPath filled and ProjectAuthor
 *   set to "DeveloperName" when empty, the "CreateMake - %s\n\n" or
 *   "CreateJam - %s\n\n" line; then WriteMakefile or WriteJamfile with a
 *   copy of ProjectPath, ProjectName and ProjectAuthor (CurrentProject()).
 *   A failure gives the alert above.
 *
 * FileWindow::CompileGCC
 *   The no-project test and its alert, the "CompileGCC - cmd is %s\n" line
 *   with MakefilePath; when MakefileExists is false, the alert "No Makefile
 *   Found.\n\nWe MUST create a new one." and CreateMakeFile. Then
 *   WriteCompileScript; on failure the alert above and no Terminal. Then
 *   the Terminal with "-t", CompileTerminalTitle(N) and CompileScriptPath,
 *   as separate arguments, waited for.
 */
#ifndef VILO_PROJECT_GENERATOR_H
#define VILO_PROJECT_GENERATOR_H

#include <functional>
#include <vector>

#include <String.h>

#include "TextTemplate.h"
#include "WriteResult.h"

struct GenerateHooks {
	// Called once the window source holds InitWindow's bounds line, and
	// only with the menu bar option.
	std::function<void()> openMenuCreator;
};

// D + "/projects/" + N
BString ProjectFolderPath(const char* appDir, const char* name);
BString MakefilePath(const char* appDir, const char* name);
BString JamfilePath(const char* appDir, const char* name);
BString CompileScriptPath(const char* appDir, const char* name);

// The nine files of a new project, in the order they are written.
std::vector<BString> ProjectFilePaths(const char* appDir, const char* name);

// Whether the project folder holds any of them (all but the project file,
// which lies beside it).
bool ProjectFilesExist(const char* appDir, const char* name);

// A name that can be one file name and that make leaves alone: not empty,
// ".", or "..", and without "/", "$" or control characters. Blanks and the
// other shell characters are fine.
bool IsValidProjectName(const char* name);

// Everything generation needs before it writes a byte: a name whose files
// the file system can hold, the project folder (made when missing, one
// level) and projects/ both folders that can be written to, and no folder
// where one of the nine files goes.
WriteResult PrepareProjectFolder(const char* appDir, const char* name);

// The shared header writer: the comment block with N and the title, then
// the body.
WriteResult WriteSharedHeader(const char* path, const char* name, const char* title,
	const char* author, const BString& body);

// The four headers, in order.
WriteResult WriteProjectHeaders(
	const char* appDir, const char* name, const char* author, const TemplateOptions& options);

// The view, application and window sources, in order.
WriteResult WriteProjectSources(const char* appDir, const char* name, const char* author,
	const TemplateOptions& options, const std::function<void()>& openMenuCreator);

// The whole new project, stopping at the first failure.
WriteResult GenerateProject(const char* appDir, const char* name, const char* author,
	const TemplateOptions& options, const GenerateHooks& hooks = GenerateHooks());

WriteResult WriteMakefile(const char* appDir, const char* name, const char* author);
WriteResult WriteJamfile(const char* appDir, const char* name, const char* author);

// compile.sh, executable (mode 0755).
WriteResult WriteCompileScript(const char* appDir, const char* name);

// Whether the project's makefile can be opened for reading.
bool MakefileExists(const char* appDir, const char* name);

// "Compiling " and the name: the Terminal's title.
BString CompileTerminalTitle(const char* name);

// The completion alert's text.
BString TrackerAlertText(const char* appDir, const char* name);

#endif // VILO_PROJECT_GENERATOR_H
