/*
 * The project file, <name>.vprj, beside the project folder under the
 * application directory's projects/. It names the project, its folder, its
 * author, its language and its three sources. Nothing reads it back.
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

#include <String.h>

#include "WriteResult.h"

// appDir + "/projects/" + name + ".vprj"
BString ProjectFilePath(const char* appDir, const char* name);

// The nine lines of the file.
BString ProjectFileText(const char* appDir, const char* name, const char* author);

WriteResult WriteProjectFile(const char* appDir, const char* name, const char* author);

// The file of the current project, from ProjectPath, ProjectName and
// ProjectAuthor taken together.
WriteResult SaveProjectFile();

#endif // VILO_PROJECT_FILE_H
