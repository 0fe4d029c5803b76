/*
 * The texts of a new project's four headers and three sources, as pure
 * functions of the name as typed, the author as typed and the options.
 * Values are copied into the text as they are, never used as formats.
 */
#ifndef VILO_SOURCE_TEMPLATES_H
#define VILO_SOURCE_TEMPLATES_H

#include <String.h>

#include "TextTemplate.h"

// The name with a to z upper-cased and every other byte unchanged, for the
// include guards of the first three headers.
BString UpperCaseName(const char* name);

// A header of the shared writer: the comment block with the name and the
// title ("Header", "Constants", "Windows Header"), then the body unchanged.
BString SharedHeaderText(
	const char* name, const char* title, const char* author, const BString& body);

BString ApplicationHeaderBody(const char* name);
BString ConstantsHeaderBody(const char* name, const char* author);
BString WindowsHeaderBody(const char* name, const TemplateOptions& options);

// NViews.h, whole: its guard uses the name as typed.
BString ViewsHeaderText(const char* name, const char* author);

BString ViewSourceText(const char* name, const char* author);
BString ApplicationSourceText(const char* name, const char* author);

// The window source in two parts: head ends with InitWindow's bounds line,
// the point where the dialog opens the Menu Creator; tail is the rest.
// The parts are appended to.
void WindowSourceText(const char* name, const char* author, const TemplateOptions& options,
	BString& head, BString& tail);

#endif // VILO_SOURCE_TEMPLATES_H
