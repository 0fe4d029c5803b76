// The project file <name>.vprj: its nine lines and its two writers.
#include "ProjectFile.h"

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
	return WriteTextFile(
		ProjectFilePath(appDir, name).String(), ProjectFileText(appDir, name, author));
}


WriteResult
SaveProjectFile()
{
	CurrentProjectInfo project = CurrentProject();
	if (IsNoProject(project.name.String())) {
		return WriteResult::Failure(
			ProjectFilePath(project.path.String(), project.name.String()).String(), B_NO_INIT,
			"No project is open.");
	}
	return WriteProjectFile(project.path.String(), project.name.String(), project.author.String());
}
