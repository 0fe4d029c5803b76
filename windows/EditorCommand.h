/*
 * Opening a file at a line in the user's editor: $VISUAL, else $EDITOR (in a terminal when
 * there is a display), with "+LINE FILE" (or the form the editor is known to take a column
 * in), else the desktop's opener, xdg-open FILE. The variable's value is split into words at
 * blanks, with quotes ('...', "...") and backslashes grouping as in a shell, and nothing else
 * done to it: no variable, no pattern, no command is ever expanded, and no shell starts.
 */
#ifndef VILO_EDITOR_COMMAND_H
#define VILO_EDITOR_COMMAND_H

#include <SupportDefs.h>

#include <string>
#include <vector>

// The words of a command held in an environment variable.
std::vector<std::string> SplitCommandWords(const char* text);

// The program and its arguments that open file (an absolute path) at line and column.
std::vector<std::string> EditorCommand(const char* visual, const char* editor, bool hasDisplay,
	const std::string& file, int32 line, int32 column);

// Starts the editor from this process's environment. When it cannot be started, answers
// the error and the program's name in program.
status_t OpenInEditor(const std::string& file, int32 line, int32 column, std::string* program);

#endif // VILO_EDITOR_COMMAND_H
