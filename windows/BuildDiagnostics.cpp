// The diagnostics in a build's log.
#include "BuildDiagnostics.h"

#include <string.h>

namespace {

struct Severity {
	const char* word; // followed by ": "
	DiagnosticKind kind;
};

const Severity kSeverities[] = {
	{"error", kDiagnosticError},
	{"fatal error", kDiagnosticError},
	{"warning", kDiagnosticWarning},
	{"note", kDiagnosticNote},
};


// The severity that starts at text, followed by ": " (or ending the line), if any.
const Severity*
SeverityAt(const char* text, size_t length)
{
	for (const Severity& severity : kSeverities) {
		size_t word = strlen(severity.word);
		if (length >= word && memcmp(text, severity.word, word) == 0
			&& (length == word
				|| (text[word] == ':' && (length == word + 1 || text[word + 1] == ' '))))
			return &severity;
	}
	return NULL;
}


// Reads ":DIGITS" backwards from end; answers the number and moves end before the colon.
bool
NumberBefore(const char* text, size_t* end, int32* number)
{
	size_t at = *end;
	size_t digits = 0;
	while (at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9') {
		at--;
		digits++;
	}
	if (digits == 0 || digits > 9 || at == 0 || text[at - 1] != ':')
		return false;
	int32 value = 0;
	for (size_t i = at; i < *end; i++)
		value = value * 10 + (text[i] - '0');
	*number = value;
	*end = at - 1;
	return true;
}

} // namespace


bool
ParseDiagnostic(const char* line, size_t length, Diagnostic* diagnostic)
{
	// The first ": " followed by a severity ends the place.
	for (const char* colon = (const char*)memchr(line, ':', length); colon != NULL;
		 colon = (const char*)memchr(colon + 1, ':', length - (colon + 1 - line))) {
		size_t at = colon - line;
		if (at == 0 || at + 2 > length || colon[1] != ' ')
			continue;
		const Severity* severity = SeverityAt(colon + 2, length - at - 2);
		if (severity == NULL)
			continue;
		Diagnostic found = {severity->kind, 0, 0, std::string(), 0, 0};
		size_t end = at;
		int32 first = 0, second = 0;
		if (NumberBefore(line, &end, &first)) {
			if (NumberBefore(line, &end, &second)) {
				found.line = second;
				found.column = first;
			} else {
				found.line = first;
			}
			if (end == 0 || found.line == 0)
				return false;
			found.file.assign(line, end);
			found.placeEnd = at;
		} else if (memchr(line, ' ', at) != NULL) {
			// Without a place, what comes first is a program's name ("collect2").
			return false;
		}
		*diagnostic = found;
		return true;
	}
	return false;
}


bool
IsMakeFailure(const char* line, size_t length)
{
	const char* stars = (const char*)memchr(line, '*', length);
	if (stars == NULL || stars - line < 2 || (size_t)(stars - line) + 4 > length)
		return false;
	if (memcmp(stars - 2, ": *** ", 6) != 0)
		return false;
	// What comes before is make's name or a makefile's place: no blank in it.
	return memchr(line, ' ', stars - 2 - line) == NULL;
}


void
CountLine(const char* line, size_t length, BuildSummary* summary)
{
	Diagnostic diagnostic;
	if (ParseDiagnostic(line, length, &diagnostic)) {
		if (diagnostic.kind == kDiagnosticError)
			summary->errors++;
		else if (diagnostic.kind == kDiagnosticWarning)
			summary->warnings++;
	} else if (IsMakeFailure(line, length)) {
		summary->failed = true;
	}
}


namespace {

void
AppendCount(BString* text, int32 count, const char* one, const char* many)
{
	*text << count << " " << (count == 1 ? one : many);
}

} // namespace


BString
SummaryText(const BuildSummary& summary)
{
	BString text;
	if (summary.errors > 0)
		AppendCount(&text, summary.errors, "error", "errors");
	else
		text = summary.failed ? "Build failed" : "Build succeeded";
	if (summary.warnings > 0) {
		text << ", ";
		AppendCount(&text, summary.warnings, "warning", "warnings");
	}
	return text;
}
