/*
 * The texts of a project's build files: the makefile, the placeholder
 * Jamfile and the compile-and-run script.
 */
#ifndef VILO_BUILD_FILE_TEMPLATES_H
#define VILO_BUILD_FILE_TEMPLATES_H

#include <String.h>

BString MakefileText(const char* name, const char* author);
BString JamfileText(const char* name, const char* author);

// compile.sh for the project folder and the name. Both go into the script
// as single-quoted shell words, so no character of them means anything to
// the shell.
BString CompileScriptText(const char* projectFolder, const char* name);

// text as one single-quoted shell word; a quote inside becomes '\''.
BString ShellWord(const char* text);

#endif // VILO_BUILD_FILE_TEMPLATES_H
