// Expanding a template's fragments with their values.
#include "TextTemplate.h"

#include <string.h>


// Turns a table of fragments into text, filling each "%s" from values filed under the letters A to
// Z. Set keeps only the pointer, so the strings must outlive the expansion. ExpandFragments does
// one part and answers where to resume; ExpandTemplate repeats it to the end.
TemplateValues&
TemplateValues::Set(char letter, const char* value)
{
	if (letter >= 'A' && letter <= 'Z')
		fValues[letter - 'A'] = value;
	return *this;
}


const char*
TemplateValues::Get(char letter) const
{
	if (letter < 'A' || letter > 'Z' || fValues[letter - 'A'] == NULL)
		return "";
	return fValues[letter - 'A'];
}


static void
_AppendFilled(BString& out, const char* text, const char* letters, const TemplateValues& values)
{
	const char* rest = text;
	while (const char* mark = strstr(rest, "%s")) {
		out.Append(rest, mark - rest);
		// A mark with no letter left is dropped: "a%sb%s" with "N" set to "X" gives "aXb".
		if (*letters != '\0')
			out.Append(values.Get(*letters++));
		rest = mark + 2;
	}
	out.Append(rest);
}


size_t
ExpandFragments(const Fragment* rows, size_t count, size_t from, const TemplateValues& values,
	const TemplateOptions& options, BString& out)
{
	for (size_t i = from; i < count; i++) {
		const Fragment& row = rows[i];
		switch (row.when) {
			case kPause:
				return i + 1;
			case kWithSettings:
				if (!options.loadSavePrefs)
					continue;
				break;
			case kWithMenuBar:
				if (!options.menuBar)
					continue;
				break;
			case kAlways:
				break;
		}
		// Without letters the text is copied whole, so a "%s" in it stays.
		if (row.values == NULL || row.values[0] == '\0') {
			out.Append(row.text);
			continue;
		}
		_AppendFilled(out, row.text, row.values, values);
	}
	return count;
}


BString
ExpandTemplate(const Fragment* rows, size_t count, const TemplateValues& values,
	const TemplateOptions& options)
{
	BString out;
	size_t next = 0;
	while (next < count)
		next = ExpandFragments(rows, count, next, values, options, out);
	return out;
}
