/*
 * The diagnostics in a build's log: the compilers' "FILE:LINE:COLUMN: error: ..." lines (and
 * warnings and notes, with or without a column, or without a place at all as in "collect2:
 * error: ..."), make's own "***" failures, and the summary line the Compile log window shows
 * above the log. Lines are read as bytes: any file name (blanks, quotes, invalid UTF-8) comes
 * back as written, and a line of any length is read once.
 */
#ifndef VILO_BUILD_DIAGNOSTICS_H
#define VILO_BUILD_DIAGNOSTICS_H

#include <String.h>
#include <SupportDefs.h>

#include <stddef.h>

#include <string>

enum DiagnosticKind {
	kDiagnosticError,
	kDiagnosticWarning,
	kDiagnosticNote
};

struct Diagnostic {
	DiagnosticKind kind;
	// The file and line ("a.cpp:12:5") within the line; both 0 when there is no place.
	size_t placeStart;
	size_t placeEnd;
	std::string file; // empty when the diagnostic names no file
	int32 line;       // 0 when none
	int32 column;     // 0 when none
};

// Whether the line (without its line end) is a diagnostic, and which.
bool ParseDiagnostic(const char* line, size_t length, Diagnostic* diagnostic);

// Whether the line is make's own report of a failure ("make: *** [x.o] Error 1",
// "makefile:3: *** missing separator.  Stop.").
bool IsMakeFailure(const char* line, size_t length);

struct BuildSummary {
	int32 errors = 0;
	int32 warnings = 0;
	bool failed = false; // make reported a failure
};

// Counts what a line holds into the summary.
void CountLine(const char* line, size_t length, BuildSummary* summary);

// "2 errors, 1 warning", "Build failed" when make failed without a diagnostic of its own, or
// "Build succeeded" (with the warnings, if any).
BString SummaryText(const BuildSummary& summary);

#endif // VILO_BUILD_DIAGNOSTICS_H
