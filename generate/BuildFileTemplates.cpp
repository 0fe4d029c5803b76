/*
 * One table per build file, in the order written. Letters: N the project
 * name, A the author; in the script P, L and Q are the project folder, the
 * log's path and the name, each already a quoted shell word.
 */
#include "BuildFileTemplates.h"

#include "Settings.h"
#include "TextTemplate.h"


// Builds the texts of a project's makefile, Jamfile and compile script in memory and writes
// nothing to disk. Each text function fills a TemplateValues with the letters its table names and
// hands both to ExpandTemplate. The letters beside a fragment stand for its %s marks in order, so
// "NNN" with the name Demo gives "SRCS= Demo.cpp DemoWindow.cpp DemoView.cpp". The makefile and
// Jamfile take name and author as they stand, while the script's values first pass through
// ShellWord, because sh would otherwise split or expand them.
static const Fragment kMakefile[] = {
	{"## BeOS Makefile for %s ##\n", "N", kAlways},
	{"## Author: %s\n", "A", kAlways},
	{"## Created by VILO (", NULL, kAlways},
	{kProjectWebAddress, NULL, kAlways},
	{")\n\n", NULL, kAlways},
	{"## Application Specific Settings ---------------------------------------------\n\n", NULL,
		kAlways},
	{"# specify the name of the binary\n", NULL, kAlways},
	{"NAME= %s\n", "N", kAlways},
	{"# specify the type of binary\n", NULL, kAlways},
	{"#\tAPP:\tApplication\n", NULL, kAlways},
	{"#\tSHARED:\tShared library or add-on\n", NULL, kAlways},
	{"#\tSTATIC:\tStatic library archive\n", NULL, kAlways},
	{"#\tDRIVER: Kernel Driver\n", NULL, kAlways},
	{"TYPE= APP\n\n", NULL, kAlways},
	{"#\tspecify the source files to use\n", NULL, kAlways},
	{"#\tNote that spaces in folder names do not work well with this makefile.\n", NULL, kAlways},
	{"SRCS= %s.cpp %sWindow.cpp %sView.cpp\n", "NNN", kAlways},
	{"# end of srcs\n\n", NULL, kAlways},
	{"#\tspecify the resource files to use\n", NULL, kAlways},
	{"RSRCS= \n\n", NULL, kAlways},
	{"#\tspecify additional libraries to link against\n", NULL, kAlways},
	{"LIBS= be root\n\n", NULL, kAlways},
	{"#\tspecify additional paths to directories \n", NULL, kAlways},
	{"LIBPATHS=\n\n", NULL, kAlways},
	{"#\tadditional paths to look for system headers\n", NULL, kAlways},
	{"SYSTEM_INCLUDE_PATHS =\n\n", NULL, kAlways},
	{"#\tadditional paths to look for local headers\n", NULL, kAlways},
	{"LOCAL_INCLUDE_PATHS =\n\n", NULL, kAlways},
	{"#\tspecify the level of optimization that you desire - NONE, SOME, FULL\n", NULL, kAlways},
	{"OPTIMIZE=\n\n", NULL, kAlways},
	{"#\tspecify any preprocessor symbols to be defined.  \n", NULL, kAlways},
	{"DEFINES=\n\n", NULL, kAlways},
	{"#\tspecify special warning levels - NONE, ALL\n", NULL, kAlways},
	{"WARNINGS = ALL\n\n", NULL, kAlways},
	{"#\tspecify whether image symbols will be created\n", NULL, kAlways},
	{"SYMBOLS = TRUE\n\n", NULL, kAlways},
	{"#\tspecify debug settings\n", NULL, kAlways},
	{"DEBUGGER =\n\n", NULL, kAlways},
	{"#\tspecify additional compiler flags for all files\n", NULL, kAlways},
	{"COMPILER_FLAGS =\n\n", NULL, kAlways},
	{"#\tspecify additional linker flags\n", NULL, kAlways},
	{"LINKER_FLAGS =\n\n", NULL, kAlways},
	{"## include the makefile-engine\n", NULL, kAlways},
	{"include /boot/develop/etc/makefile-engine\n", NULL, kAlways},
};


// Each line with text starts with ##, so the generated Jamfile holds comments and no build rule.
static const Fragment kJamfile[] = {
	{"## BeOS Jamfile for %s ##\n", "N", kAlways},
	{"## Author: %s\n", "A", kAlways},
	{"## Created by VILO (", NULL, kAlways},
	{kProjectWebAddress, NULL, kAlways},
	{")\n\n", NULL, kAlways},
	{"## Coming Soon - Once I figure jam out ;)\n\n", NULL, kAlways},
};


// The built program is run as "./" and its name: the current directory is
// not searched for commands, so a bare name would run another program.
static const Fragment kCompileScript[] = {
	{"#!/bin/sh\n", NULL, kAlways},
	{"# Compile and Run\n", NULL, kAlways},
	{"cd %s \n", "P", kAlways},
	{"make clean\n", NULL, kAlways},
	{"make > %s\n", "L", kAlways},
	{"cd obj.x86\n", NULL, kAlways},
	{"./%s\n", "Q", kAlways},
};


// Neither checks nor quotes the name: GenerateProject gets here only after PrepareProjectFolder
// has refused one with "$" in it.
BString
MakefileText(const char* name, const char* author)
{
	TemplateValues values;
	values.Set('N', name).Set('A', author);
	return ExpandTemplate(kMakefile, values);
}


BString
JamfileText(const char* name, const char* author)
{
	TemplateValues values;
	values.Set('N', name).Set('A', author);
	return ExpandTemplate(kJamfile, values);
}


BString
ShellWord(const char* text)
{
	BString word("'");
	// A null text counts as empty and still gives a word, '', so the command keeps its argument.
	for (const char* c = text != NULL ? text : ""; *c != '\0'; c++) {
		// Nothing can be escaped between single quotes, so a quote ends the quoted run, adds an
		// escaped quote and opens a new run: it's becomes 'it'\''s'.
		if (*c == '\'')
			word << "'\\''";
		else
			word << *c;
	}
	word << "'";
	return word;
}


BString
CompileScriptText(const char* projectFolder, const char* name)
{
	BString log(projectFolder);
	// Joined before quoting, so folder and file name form one word: /a b gives '/a b/compile.log'.
	log << "/compile.log";
	BString folderWord = ShellWord(projectFolder);
	BString logWord = ShellWord(log.String());
	BString nameWord = ShellWord(name);

	// Set gets pointers into the three named words, so these must stay alive until ExpandTemplate
	// has returned.
	TemplateValues values;
	// The script puts ./ directly before Q, and the shell joins the two into one word: ./'My App'
	// runs the program My App.
	values.Set('P', folderWord.String()).Set('L', logWord.String()).Set('Q', nameWord.String());
	return ExpandTemplate(kCompileScript, values);
}
