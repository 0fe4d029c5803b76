// The templates of headers, sources and build files, fragment by fragment.
#include <gtest/gtest.h>

#include <string>

#include "BuildFileTemplates.h"
#include "SourceTemplates.h"


namespace {

// Every line of the new project's texts for one name and author, joined.
std::string
AllTexts(const char* name, const char* author)
{
	// Preferences and menu bar are both switched on, so the lines that depend on either option are
	// in the joined text as well.
	TemplateOptions options;
	options.loadSavePrefs = true;
	options.menuBar = true;
	BString head;
	BString tail;
	WindowSourceText(name, author, options, head, tail);
	// The texts are joined without a separator, so the last line of one counts as a whole line
	// only if that text ends with a newline.
	BString all;
	all << SharedHeaderText(name, "Header", author, ApplicationHeaderBody(name))
		<< SharedHeaderText(name, "Constants", author, ConstantsHeaderBody(name, author))
		<< SharedHeaderText(name, "Windows Header", author, WindowsHeaderBody(name, options))
		<< ViewsHeaderText(name, author) << ViewSourceText(name, author)
		<< ApplicationSourceText(name, author) << head << tail << MakefileText(name, author)
		<< JamfileText(name, author);
	// The result becomes a std::string, which copies the bytes before the local BString is
	// destroyed.
	return all.String();
}


bool
HasLine(const std::string& text, const std::string& line)
{
	// The newline put in front lets the very first line match; the last line matches only if a
	// newline ends it. In "a\nb", "a" is found and "b" is not.
	return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

} // namespace


// Where the name and the author land, for the cases that go wrong most
// easily: a lower-case name (guards), an empty author, an author with
// blanks, and values that look like formats.
TEST(Templates, NameAndAuthorLines)
{
	struct {
		const char* name;
		const char* author;
		// Each entry must appear as a complete line, in any order. The guards show two rules: most
		// upper-case ASCII letters only and leave other bytes alone, while the views guard keeps
		// the name as given (__DEMO_H__ but __demoVIEWS_H__).
		std::vector<std::string> lines;
	} cases[] = {
		{"demo", "Jo",
			{
				"#ifndef __DEMO_H__",
				"#define __DEMO_H__",
				"#ifndef __DEMOCONSTANTS_H__",
				"#define __DEMOCONSTANTS_H__",
				"#ifndef __DEMOWINDOWS_H__",
				"#define __DEMOWINDOWS_H__",
				"#ifndef __demoVIEWS_H__",
				"#define __demoVIEWS_H__",
				"demo Header",
				"demo Constants",
				"demo Windows Header",
				"demo Views Header",
				"demo View",
				"demo",
				"demoWindow",
			}},
		{"Mix\xc3\xa9"
		 "d-9_x",
			"",
			{
				"#ifndef __MIX\xc3\xa9"
				"D-9_X_H__",
				"#ifndef __Mix\xc3\xa9"
				"d-9_xVIEWS_H__",
				"Author: ",
				"const char projauthor[]=\"\";",
				"const char *APP_SIGNATURE = \"application/x-vnd..Mix\xc3\xa9"
				"d-9_x\";  "
				"// Application Signature and Title",
				"## Author: ",
			}},
		{"Demo", "Jane van Doe",
			{
				"Author: Jane van Doe",
				"const char projauthor[]=\"Jane van Doe\";",
				"const char *APP_SIGNATURE = \"application/x-vnd.Jane van Doe.Demo\";  "
				"// Application Signature and Title",
				"## Author: Jane van Doe",
			}},
		{"50%s %d", "%s%n",
			{
				"50%s %d Header",
				"Author: %s%n",
				"class 50%s %dWindow : public BWindow",
				"SRCS= 50%s %d.cpp 50%s %dWindow.cpp 50%s %dView.cpp",
				"## BeOS Jamfile for 50%s %d ##",
			}},
	};
	for (const auto& c : cases) {
		std::string all = AllTexts(c.name, c.author);
		for (const std::string& line : c.lines)
			EXPECT_TRUE(HasLine(all, line)) << c.name << ": missing \"" << line << '"';
	}
}


TEST(Templates, HeaderCommentYears)
{
	TemplateOptions options;
	std::string shared = SharedHeaderText("Demo", "Header", "A", BString("BODY")).String();
	// Comparing the whole string also pins the blank lines and proves that nothing follows the
	// body.
	EXPECT_EQ(shared,
		"/*\n\nDemo Header\n\nAuthor: A\n\n"
		"2004 Created using VILO (https://vilo.example.org)\n\n*/\n\nBODY");
	for (BString text : {ViewsHeaderText("Demo", "A"), ViewSourceText("Demo", "A"),
			 ApplicationSourceText("Demo", "A")}) {
		EXPECT_TRUE(HasLine(text.String(), "2003 Created using VILO (https://vilo.example.org)"));
	}
}


TEST(Templates, WindowSourceBreaksAfterTheBoundsLine)
{
	for (bool menuBar : {false, true}) {
		TemplateOptions options;
		options.menuBar = menuBar;
		BString head;
		BString tail;
		WindowSourceText("Demo", "A", options, head, tail);
		EXPECT_TRUE(head.EndsWith("void DemoWindow::InitWindow(void)\n{\n\tBRect r;\n"
								  "\tr = Bounds(); // the whole view\n"));
		// Comparing with menuBar checks both directions: the matching start must be there and the
		// other one must be absent.
		EXPECT_EQ(tail.StartsWith("\n\t// MenuBar - Created by VILO Menu Creator\n"), menuBar);
		EXPECT_EQ(tail.StartsWith("\t// Create the Views\n"), !menuBar);
	}
}


TEST(Templates, ShellWordsQuoteEverything)
{
	// Inside single quotes a shell takes each character literally except the quote itself, so that
	// one is written by closing, adding an escaped quote and reopening: it's becomes 'it'\''s'. An
	// empty text still has to give '' or the argument would vanish.
	struct {
		const char* text;
		const char* word;
	} cases[] = {
		{"", "''"},
		{"plain", "'plain'"},
		{"it's", "'it'\\''s'"},
		{"''", "''\\'''\\'''"},
		{"a $(b) `c` ; & * \"d\" \\", "'a $(b) `c` ; & * \"d\" \\'"},
	};
	for (const auto& c : cases)
		EXPECT_STREQ(ShellWord(c.text).String(), c.word) << c.text;

	// The log path is quoted as one word, file name included, while "./" stays outside the quotes.
	// The blank after the first cd is part of the expected text.
	EXPECT_STREQ(CompileScriptText("/a b/projects/it's", "it's").String(),
		"#!/bin/sh\n"
		"# Compile and Run\n"
		"cd '/a b/projects/it'\\''s' \n"
		"make clean\n"
		"make > '/a b/projects/it'\\''s/compile.log'\n"
		"cd obj.x86\n"
		"./'it'\\''s'\n");
}
