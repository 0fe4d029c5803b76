// Opening a file at a line in the user's editor.
#include "EditorCommand.h"

#include <vkit/Launcher.h>

#include <stdlib.h>
#include <string.h>

std::vector<std::string>
SplitCommandWords(const char* text)
{
	std::vector<std::string> words;
	if (text == NULL)
		return words;
	std::string word;
	// Kept apart from word, so that a pair of quotes with nothing between them still makes an
	// empty word.
	bool inWord = false;
	char quote = 0;
	for (const char* at = text; *at != '\0'; at++) {
		char c = *at;
		if (quote != 0) {
			if (c == quote)
				quote = 0;
			else if (c == '\\' && quote == '"' && (at[1] == '"' || at[1] == '\\'))
				word += *++at;
			else
				word += c;
		} else if (c == ' ' || c == '\t' || c == '\n') {
			if (inWord)
				words.push_back(word);
			word.clear();
			inWord = false;
		} else if (c == '\'' || c == '"') {
			quote = c;
			inWord = true;
		} else if (c == '\\' && at[1] != '\0') {
			word += *++at;
			inWord = true;
		} else {
			word += c;
			inWord = true;
		}
	}
	// A quote left open ends with the text, and its word is kept.
	if (inWord)
		words.push_back(word);
	return words;
}


namespace {

std::string
BaseName(const std::string& path)
{
	size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}


// The editor's own words, then the place: "+LINE FILE", or the form of the editors known to
// take a column as well.
void
AddPlace(std::vector<std::string>* command, const std::string& file, int32 line, int32 column)
{
	std::string name = BaseName(command->front());
	// The form with colons needs both numbers, so an unknown 0 becomes 1 there; the "+" form
	// leaves an unknown number out.
	std::string lineText = std::to_string(line > 0 ? line : 1);
	std::string columnText = std::to_string(column > 0 ? column : 1);
	if (name == "code" || name == "codium") {
		command->push_back("--goto");
		command->push_back(file + ":" + lineText + ":" + columnText);
		return;
	}
	if (line > 0) {
		if (column > 0 && (name == "emacs" || name == "emacsclient" || name == "gedit"))
			command->push_back("+" + lineText + ":" + columnText);
		else
			command->push_back("+" + lineText);
	}
	command->push_back(file);
}

} // namespace


std::vector<std::string>
EditorCommand(const char* visual, const char* editor, bool hasDisplay, const std::string& file,
	int32 line, int32 column)
{
	std::vector<std::string> command = SplitCommandWords(visual);
	if (!command.empty()) {
		AddPlace(&command, file, line, column);
		return command;
	}
	command = SplitCommandWords(editor);
	if (!command.empty()) {
		// AddPlace picks the form by the first word, so it has to run before xterm is put in
		// front.
		AddPlace(&command, file, line, column);
		// An editor for a terminal gets one of its own; xterm runs the words as they are.
		if (hasDisplay)
			command.insert(command.begin(), {"xterm", "-e"});
		return command;
	}
	// xdg-open gets the file alone; the line and column are dropped.
	return {"xdg-open", file};
}


status_t
OpenInEditor(const std::string& file, int32 line, int32 column, std::string* program)
{
	std::vector<std::string> command =
		EditorCommand(getenv("VISUAL"), getenv("EDITOR"), vkit::HasDisplay(), file, line, column);
	thread_id id;
	status_t status = vkit::StartProgram(command, &id);
	// The name is that of the program to be started, which is xterm when EDITOR is used with a
	// display.
	if (status != B_OK && program != NULL)
		*program = command.front();
	return status;
}
