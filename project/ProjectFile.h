/*
 * The project file, <name>.vprj, beside the project folder under the
 * application directory's projects/. It names the project, its folder, its
 * author, its language and its three sources. Opening a project reads it
 * back (ReadProjectFile).
 *
 * Two callers write it, with the same text:
 *
 * - New Project (NewProjectWindow::CreateNewProject) calls WriteProjectFile
 *   with the typed name, the typed author and the application directory it
 *   has just worked out, after the three sources and before the 'adpf'
 *   notices. GenerateProject does this step itself.
 *
 * - Save Project and Save Project As (FileWindow::SaveProject, also from
 *   CloseProject and from the New Project dialog when the user declines to
 *   recreate) call SaveProjectFile, which reads a copy of the current
 *   project globals. ProjectPath is not filled first when empty. The caller
 *   first runs the no-project test and shows "You have to create a Project
 *   first before you can Save." (empty title, "Okay", information icon)
 *   itself; SaveProjectFile refuses that case too, with B_NO_INIT, and
 *   writes nothing.
 *
 * On failure the caller shows the alert "Could not write %s.\n\n%s" built
 * by WriteResult::AlertText (empty title, one button "Okay"); inside
 * CloseProject the closing goes on after the alert.
 */
#ifndef VILO_PROJECT_FILE_H
#define VILO_PROJECT_FILE_H

#include <sys/types.h>

#include <String.h>
#include <SupportDefs.h>

#include "WriteResult.h"

// appDir + "/projects/" + name + ".vprj"
BString ProjectFilePath(const char* appDir, const char* name);

// The nine lines of the file.
BString ProjectFileText(const char* appDir, const char* name, const char* author);

WriteResult WriteProjectFile(const char* appDir, const char* name, const char* author);

// The file of the current project, from ProjectPath, ProjectName and
// ProjectAuthor taken together.
WriteResult SaveProjectFile();


// What a project file says, once it has passed every check.
struct ProjectFileContents {
	BString name;
	// The application directory: the parent of the projects/ folder that
	// holds the file. The text of the ProjectDir line is kept when it names
	// that folder, so that saving writes the file back as it was.
	BString appDir;
	BString author;
	// The file itself, links followed.
	BString path;
	// Files written before Save kept the list end after "### Files".
	bool listsSources = false;
};

// A project file is a few lines; anything longer is refused before it is
// read.
inline constexpr off_t kProjectFileSizeLimit = 1024 * 1024;

// A rule for project names (the New Project dialog's), or NULL for none.
typedef bool (*ProjectNameRule)(const char* name);

// Checks text against the lines the writer makes: either all nine, or the
// six before the file list. The last line may lack its line feed. On
// success fills name, author and appDir (as line 3 names it); otherwise
// problem says what is wrong, in a sentence for an alert.
bool ParseProjectFile(const char* text, size_t length, ProjectFileContents* contents,
	BString* problem, ProjectNameRule nameRule = NULL);

// Reads and checks the project file at path: a regular file of at most
// kProjectFileSizeLimit bytes (larger ones are refused by their size,
// unread), text that ParseProjectFile accepts, named after its project and
// standing in a projects/ folder beside the project's folder. No project
// file is written while one is read. Nothing on disk changes.
bool ReadProjectFile(const char* path, ProjectFileContents* contents, BString* problem,
	ProjectNameRule nameRule = NULL);

// Whether the file begins as a project file does: the test by content for
// files handed to the program under another name. Reads only the start of
// a regular file, never waiting on anything else.
bool LooksLikeProjectFile(const char* path);

#endif // VILO_PROJECT_FILE_H
