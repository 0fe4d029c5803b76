/*
 * Generated files are written from tables of fragments, kept in the order
 * in which they appear in the file, so that a table can be held against
 * the output line by line.
 *
 * A fragment is a text in which each "%s" stands for a value; the letters
 * of its value list say which value goes there, in order (for example
 * "N" the project name, "A" the author). Nothing else in the text is
 * special: a value holding "%s" or "%" is copied as it is. A fragment may
 * be kept only when an option is on, and a pause row cuts the file into
 * parts so that the writer can act between them.
 */
#ifndef VILO_TEXT_TEMPLATE_H
#define VILO_TEXT_TEMPLATE_H

#include <vector>

#include <String.h>
#include <SupportDefs.h>

enum FragmentCondition {
	kAlways,
	kWithSettings, // only with the Load/Save Preferences option
	kWithMenuBar,  // only with the menu bar option
	kPause         // no text: the end of one part of the file
};

struct Fragment {
	const char* text;
	const char* values;
	FragmentCondition when;
};

struct TemplateOptions {
	bool loadSavePrefs = false;
	bool menuBar = false;
};

class TemplateValues {
public:
	TemplateValues() :
		fValues()
	{
	}
	TemplateValues& Set(char letter, const char* value);
	const char* Get(char letter) const;

private:
	const char* fValues[26];
};

// Appends the kept fragments to out; stops after a pause row and answers
// the index of the row after it (count when the table is done).
size_t ExpandFragments(const Fragment* rows, size_t count, size_t from,
	const TemplateValues& values, const TemplateOptions& options, BString& out);

// The whole table, the parts joined.
BString ExpandTemplate(const Fragment* rows, size_t count, const TemplateValues& values,
	const TemplateOptions& options = TemplateOptions());

template<size_t kCount>
BString
ExpandTemplate(const Fragment (&rows)[kCount], const TemplateValues& values,
	const TemplateOptions& options = TemplateOptions())
{
	return ExpandTemplate(rows, kCount, values, options);
}

#endif // VILO_TEXT_TEMPLATE_H
