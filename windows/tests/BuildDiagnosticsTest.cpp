// Reading diagnostics from the lines of a build's log.
#include "BuildDiagnostics.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

// Feeds single log lines to ParseDiagnostic and IsMakeFailure as a pointer and a length, with no
// build or log file involved. The first test runs a table of lines that must or must not be read
// as diagnostics, then two very long lines. The second does the same for the failure lines of
// make.
TEST(BuildDiagnosticsTest, ReadsTheCompilersLines)
{
	// A line or column of 0 means that the log line gave none. placeEnd is the byte offset just
	// past the place: "a.cpp:12:5" has 10 characters, so 10, and without a column "a.cpp:12" ends
	// at 8. Messages from a tool itself have no place, so their file is empty and placeEnd is 0.
	struct {
		std::string line;
		bool diagnostic;
		DiagnosticKind kind;
		std::string file;
		int32 line_;
		int32 column;
		size_t placeEnd;
	} cases[] = {
		{"a.cpp:12:5: error: 'x' was not declared", true, kDiagnosticError, "a.cpp", 12, 5, 10},
		{"a.cpp:12: warning: no column", true, kDiagnosticWarning, "a.cpp", 12, 0, 8},
		{"/usr/include/b.h:3:1: note: declared here", true, kDiagnosticNote, "/usr/include/b.h", 3,
			1, 20},
		{"a.cpp:1:10: fatal error: c.h: No such file", true, kDiagnosticError, "a.cpp", 1, 10, 10},
		{"my dir/it's \"q\".cpp:7:2: error: e", true, kDiagnosticError, "my dir/it's \"q\".cpp", 7,
			2, 23},
		{"x: y.cpp:4:1: error: the first ': ' is no place", true, kDiagnosticError, "x: y.cpp", 4,
			1, 12},
		{"\xff\xfe.cpp:2:3: warning: w", true, kDiagnosticWarning, "\xff\xfe.cpp", 2, 3, 10},
		{"collect2: error: ld returned 1 exit status", true, kDiagnosticError, "", 0, 0, 0},
		{"g++: fatal error: no input files", true, kDiagnosticError, "", 0, 0, 0},
		// Not diagnostics.
		{"a.cpp: In function 'int main()':", false, kDiagnosticError, "", 0, 0, 0},
		{"g++ -c a.cpp -o a.o", false, kDiagnosticError, "", 0, 0, 0},
		{"/usr/bin/ld: a.o: in function `main': undefined reference to `f'", false,
			kDiagnosticError, "", 0, 0, 0},
		{"    4 |   return nothing; // error: here", false, kDiagnosticError, "", 0, 0, 0},
		{":3:1: error: no file", false, kDiagnosticError, "", 0, 0, 0},
		{"a.cpp:0: error: no line", false, kDiagnosticError, "", 0, 0, 0},
		{"make: *** [a.o] Error 1", false, kDiagnosticError, "", 0, 0, 0},
		{"a.cpp:3:1: errors: a word that only begins like one", false, kDiagnosticError, "", 0, 0,
			0},
	};
	for (const auto& c : cases) {
		Diagnostic found;
		ASSERT_EQ(ParseDiagnostic(c.line.data(), c.line.size(), &found), c.diagnostic) << c.line;
		// Rows that are not diagnostics stop here, so the values after their false are only
		// filler.
		if (!c.diagnostic)
			continue;
		EXPECT_EQ(found.kind, c.kind) << c.line;
		EXPECT_EQ(found.file, c.file) << c.line;
		EXPECT_EQ(found.line, c.line_) << c.line;
		EXPECT_EQ(found.column, c.column) << c.line;
		EXPECT_EQ(found.placeStart, 0u) << c.line;
		EXPECT_EQ(found.placeEnd, c.placeEnd) << c.line;
	}

	// A line of a million characters with no diagnostic in it, and one at its end.
	std::string longLine(1000000, ':');
	Diagnostic found;
	EXPECT_FALSE(ParseDiagnostic(longLine.data(), longLine.size(), &found));
	longLine = std::string(1000000, 'a') + ".cpp:1:1: error: e";
	EXPECT_TRUE(ParseDiagnostic(longLine.data(), longLine.size(), &found));
	// The million letters plus the four characters of ".cpp": the file name must come back whole.
	EXPECT_EQ(found.file.size(), 1000004u);
}


TEST(BuildDiagnosticsTest, KnowsMakesFailures)
{
	// The word before the colon may be make, make with a level in brackets, or a makefile with a
	// line number.
	for (const char* line : {"make: *** [a.o] Error 1", "make[2]: *** [b] Error 2",
			 "makefile:3: *** missing separator.  Stop."})
		EXPECT_TRUE(IsMakeFailure(line, strlen(line))) << line;
	// Three stars alone are not enough: "a b: *** c" has a blank in its prefix and "***" has no
	// prefix at all. An empty line is refused too.
	for (const char* line : {"make: Nothing to be done for 'all'.", "a b: *** c", "***", ""})
		EXPECT_FALSE(IsMakeFailure(line, strlen(line))) << line;
}
