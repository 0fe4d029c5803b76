// The command that opens a file at a line in the user's editor.
#include "EditorCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Words = std::vector<std::string>;

// Table-driven checks of how an editor setting becomes an argument list: first splitting it into
// words, then adding file and position. Quotes and backslashes group characters, while $HOME,
// backquotes, * and ; stay plain text.
TEST(EditorCommandTest, SplitsTheVariableWithoutInterpretingIt)
{
	struct {
		const char* text;
		Words words;
	} cases[] = {
		{"vim", {"vim"}},
		{"  emacs  -nw\t", {"emacs", "-nw"}},
		{"'/opt/My Editor/ed' --wait", {"/opt/My Editor/ed", "--wait"}},
		{"\"a \\\"b\\\"\" c\\ d", {"a \"b\"", "c d"}},
		{"ed $HOME `rm x` *.cpp ;ls", {"ed", "$HOME", "`rm", "x`", "*.cpp", ";ls"}},
		{"''", {""}},
		{"", {}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(SplitCommandWords(c.text), c.words) << c.text;
	// Null gives no words, as empty text does, whereas a quoted empty string gives one empty word.
	EXPECT_EQ(SplitCommandWords(NULL), Words());
}


TEST(EditorCommandTest, NamesTheFileAndLineAsTheEditorTakesThem)
{
	// The space shows that the path stays one argument, without added quotes.
	const std::string file = "/p/my dir/a.cpp";
	struct {
		// Wins over editor unless null, empty or blank.
		const char* visual;
		const char* editor;
		// When true, vi from editor is wrapped in xterm, but vim from visual runs directly.
		bool display;
		int32 line;
		int32 column;
		Words command;
	} cases[] = {
		{"vim", "nano", true, 12, 5, {"vim", "+12", file}},
		{NULL, "nano -w", false, 12, 5, {"nano", "-w", "+12", file}},
		{"", "vi", true, 12, 5, {"xterm", "-e", "vi", "+12", file}},
		{"/usr/bin/emacsclient -c", NULL, true, 3, 7,
			{"/usr/bin/emacsclient", "-c", "+3:7", file}},
		{"gedit", NULL, true, 3, 0, {"gedit", "+3", file}},
		{"code -r", NULL, true, 3, 7, {"code", "-r", "--goto", file + ":3:7"}},
		{"vim", NULL, true, 0, 0, {"vim", file}},
		{NULL, NULL, true, 3, 7, {"xdg-open", file}},
		{"  ", "", false, 3, 7, {"xdg-open", file}},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(EditorCommand(c.visual, c.editor, c.display, file, c.line, c.column), c.command)
			<< (c.visual != NULL ? c.visual : "(no VISUAL)");
	}
}
