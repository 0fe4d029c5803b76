/* BPropertyInfo: tables of scripting properties, matched against specifiers and flattened. */

#include <PropertyInfo.h>

#include <Message.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string>

namespace {

// Holds two tables, scripting properties and named values, each ended by an entry whose name is
// NULL. FindMatch() picks the property that fits a message's command, specifier form and name. For
// storage the tables become a BMessage with one nested message per entry, and Unflatten() builds
// new tables from such a message. The tables are either the caller's, which are only pointed to,
// or allocated by Unflatten(), and fOwned tells _Free() which of them it must release.
int32
CountUntilNull(const property_info* properties)
{
	int32 count = 0;
	while (properties != NULL && properties[count].name != NULL)
		count++;
	return count;
}

int32
CountUntilNull(const value_info* values)
{
	int32 count = 0;
	while (values != NULL && values[count].name != NULL)
		count++;
	return count;
}

// The entries of a 0-terminated list of at most max.
template<size_t N>
void
AddList(BMessage& message, const char* name, const uint32 (&list)[N])
{
	// A full list has no closing 0, hence the bound on N. The cast loses nothing: 0xFFFFFFFF
	// travels as -1 and ReadList() turns it back.
	for (size_t i = 0; i < N && list[i] != 0; i++)
		message.AddInt32(name, (int32)list[i]);
}

// The list is cleared first, so a short one ends in 0. With N of 3, the values 7 and 8 give {7, 8,
// 0}, while a fourth value returns false instead of writing past the end.
template<size_t N>
bool
ReadList(const BMessage& message, const char* name, uint32 (&list)[N])
{
	memset(list, 0, sizeof(list));
	int32 value;
	for (size_t i = 0; message.FindInt32(name, (int32)i, &value) == B_OK; i++) {
		if (i >= N)
			return false;
		list[i] = (uint32)value;
	}
	return true;
}

// Allocated by strdup(), to match the free() in _Free(); NULL stays NULL for an optional usage
// text.
char*
Copy(const char* text)
{
	return text != NULL ? strdup(text) : NULL;
}

} // namespace


// The tables are not copied, so they must stay in place while this object uses them. The entries
// are counted once, here; one added later is not seen.
BPropertyInfo::BPropertyInfo(property_info* properties, value_info* values, bool freeOnDelete) :
	fProperties(properties),
	fValues(values),
	fPropertyCount(CountUntilNull(properties)),
	fValueCount(CountUntilNull(values)),
	fOwned(false)
{
	// Tables the caller made stay the caller's, even with freeOnDelete: how they were
	// allocated is not known here, and a leak is better than freeing them the wrong way.
	(void)freeOnDelete;
}


BPropertyInfo::~BPropertyInfo()
{
	_Free();
}


void
BPropertyInfo::_Free()
{
	// The counts say how many entries were begun. The tables came zeroed from calloc(), so strings
	// that were never filled in are NULL, which free() ignores.
	if (fOwned) {
		// What Unflatten() made: the strings and the tables.
		for (int32 i = 0; i < fPropertyCount; i++) {
			free((void*)fProperties[i].name);
			free((void*)fProperties[i].usage);
			for (compound_type& compound : fProperties[i].ctypes) {
				for (compound_type::field_pair& pair : compound.pairs)
					free((void*)pair.name);
			}
		}
		for (int32 i = 0; i < fValueCount; i++) {
			free((void*)fValues[i].name);
			free((void*)fValues[i].usage);
		}
		free(fProperties);
		free(fValues);
	}
	// Left empty, so that a further call does nothing and Unflatten() can put new tables in.
	fProperties = NULL;
	fValues = NULL;
	fPropertyCount = fValueCount = 0;
	fOwned = false;
}


bool
BPropertyInfo::FindCommand(uint32 what, int32 index, property_info* info)
{
	// No command listed: any command, for the handler's own properties (no specifier left).
	if (info->commands[0] == 0)
		return index == 0;
	// The list ends at its first 0 or at the end of the array, so a completely filled array needs
	// no closing 0.
	for (size_t i = 0; i < sizeof(info->commands) / sizeof(info->commands[0]); i++) {
		if (info->commands[i] == 0)
			break;
		if (info->commands[i] == what)
			return true;
	}
	return false;
}


bool
BPropertyInfo::FindSpecifier(uint32 form, property_info* info)
{
	// Without listed specifiers any form fits, and unlike an empty command list this does not
	// depend on the index.
	if (info->specifiers[0] == 0)
		return true;
	for (size_t i = 0; i < sizeof(info->specifiers) / sizeof(info->specifiers[0]); i++) {
		if (info->specifiers[i] == 0)
			break;
		if (info->specifiers[i] == form)
			return true;
	}
	return false;
}


// Returns the position of the first entry that fits, so order matters where entries overlap. The
// same name may stand in several entries with different commands. The index counts only for
// entries without commands: at index 1 such an entry is passed over, while one that lists the
// command still fits. If data is given, it must point to room for a uint32.
int32
BPropertyInfo::FindMatch(
	BMessage* message, int32 index, BMessage*, int32 form, const char* property, void* data) const
{
	if (message == NULL || property == NULL)
		return B_ERROR;
	for (int32 i = 0; i < fPropertyCount; i++) {
		property_info* info = &fProperties[i];
		if (strcasecmp(info->name, property) != 0 || !FindCommand(message->what, index, info)
			|| !FindSpecifier((uint32)form, info))
			continue;
		if (data != NULL)
			*(uint32*)data = info->extra_data;
		return i;
	}
	return B_ERROR;
}


bool
BPropertyInfo::IsFixedSize() const
{
	return false;
}


type_code
BPropertyInfo::TypeCode() const
{
	return B_PROPERTY_INFO_TYPE;
}


bool
BPropertyInfo::AllowsTypeCode(type_code code) const
{
	return code == B_PROPERTY_INFO_TYPE;
}


// Writes the layout that Unflatten() reads, so field names and types must change in both together.
// Optional usage texts are left out when NULL.
status_t
BPropertyInfo::_ToMessage(BMessage* message) const
{
	message->MakeEmpty();
	message->what = B_PROPERTY_INFO_TYPE;
	for (int32 i = 0; i < fPropertyCount; i++) {
		const property_info& info = fProperties[i];
		BMessage property;
		property.AddString("name", info.name);
		if (info.usage != NULL)
			property.AddString("usage", info.usage);
		property.AddInt32("extra", (int32)info.extra_data);
		AddList(property, "commands", info.commands);
		AddList(property, "specifiers", info.specifiers);
		AddList(property, "types", info.types);
		// The number in the field name keeps each compound in its place, even when an earlier one
		// is empty. The names in "compound1" and the types in "compound1:type" run in parallel:
		// the second name goes with the second type.
		for (int c = 0; c < 3; c++) {
			for (const compound_type::field_pair& pair : info.ctypes[c].pairs) {
				if (pair.name == NULL)
					break;
				std::string field = "compound" + std::to_string(c);
				property.AddString(field.c_str(), pair.name);
				property.AddInt32((field + ":type").c_str(), (int32)pair.type);
			}
		}
		message->AddMessage("property", &property);
	}
	for (int32 i = 0; i < fValueCount; i++) {
		const value_info& info = fValues[i];
		BMessage value;
		value.AddString("name", info.name);
		value.AddInt32("value", (int32)info.value);
		value.AddInt32("kind", (int32)info.kind);
		if (info.usage != NULL)
			value.AddString("usage", info.usage);
		value.AddInt32("extra", (int32)info.extra_data);
		message->AddMessage("value", &value);
	}
	return B_OK;
}


ssize_t
BPropertyInfo::FlattenedSize() const
{
	// Builds the whole message just to measure it; Flatten() builds it again.
	BMessage message;
	_ToMessage(&message);
	return message.FlattenedSize();
}


status_t
BPropertyInfo::Flatten(void* buffer, ssize_t size) const
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	BMessage message;
	_ToMessage(&message);
	if (size < message.FlattenedSize())
		return B_NO_MEMORY;
	return message.Flatten((char*)buffer, size);
}


// Refusals before the tables are replaced leave the object as it was. Once they are replaced the
// old content is gone, and an error then leaves the entries read so far.
status_t
BPropertyInfo::Unflatten(type_code code, const void* buffer, ssize_t size)
{
	if (!AllowsTypeCode(code))
		return B_BAD_TYPE;
	// The least size also covers the four bytes read at offset 4 below.
	if (buffer == NULL || size < 16)
		return B_BAD_VALUE;
	// The message reads its own size from its header: only as much as was given.
	uint32 total;
	memcpy(&total, (const char*)buffer + 4, 4);
	if ((ssize_t)total > size)
		return B_BAD_DATA;
	BMessage message;
	status_t status = message.Unflatten((const char*)buffer);
	if (status != B_OK)
		return status;
	if (message.what != B_PROPERTY_INFO_TYPE)
		return B_BAD_DATA;

	type_code type;
	int32 propertyCount = 0, valueCount = 0;
	message.GetInfo("property", &type, &propertyCount);
	message.GetInfo("value", &type, &valueCount);
	// One entry more than needed, zeroed by calloc(): its NULL name ends the table, even when
	// there are no entries at all.
	property_info* properties = (property_info*)calloc(propertyCount + 1, sizeof(property_info));
	value_info* values = (value_info*)calloc(valueCount + 1, sizeof(value_info));
	if (properties == NULL || values == NULL) {
		free(properties);
		free(values);
		return B_NO_MEMORY;
	}
	// Adopted at once, so that what is read so far is freed with it if the rest is damaged.
	_Free();
	fProperties = properties;
	fValues = values;
	fOwned = true;
	for (int32 i = 0; i < propertyCount; i++) {
		BMessage property;
		const char* name;
		if (message.FindMessage("property", i, &property) != B_OK
			|| property.FindString("name", &name) != B_OK)
			return B_BAD_DATA;
		property_info& info = properties[i];
		info.name = Copy(name);
		// Raised as soon as the entry holds a string, so that _Free() covers it. If the third
		// property lists too many commands, the count is already 3 and its name and usage are
		// freed; if its name is missing, the count stays 2 and nothing was copied for it.
		fPropertyCount = i + 1;
		info.usage = Copy(property.GetString("usage", NULL));
		info.extra_data = (uint32)property.GetInt32("extra", 0);
		if (!ReadList(property, "commands", info.commands)
			|| !ReadList(property, "specifiers", info.specifiers)
			|| !ReadList(property, "types", info.types))
			return B_BAD_DATA;
		for (int c = 0; c < 3; c++) {
			std::string field = "compound" + std::to_string(c);
			const char* pairName;
			for (int32 p = 0; property.FindString(field.c_str(), p, &pairName) == B_OK; p++) {
				// A sixth pair is refused before it is stored.
				if (p >= 5)
					return B_BAD_DATA;
				info.ctypes[c].pairs[p].name = Copy(pairName);
				// A name without a matching type gets type 0.
				info.ctypes[c].pairs[p].type =
					(type_code)property.GetInt32((field + ":type").c_str(), p, 0);
			}
		}
	}
	for (int32 i = 0; i < valueCount; i++) {
		BMessage value;
		const char* name;
		if (message.FindMessage("value", i, &value) != B_OK
			|| value.FindString("name", &name) != B_OK)
			return B_BAD_DATA;
		value_info& info = values[i];
		info.name = Copy(name);
		// As with the properties, the count follows the first copied string, so an error at a
		// later value still frees this one.
		fValueCount = i + 1;
		info.value = (uint32)value.GetInt32("value", 0);
		// Any number but B_TYPE_CODE_KIND is read as a command, so damaged data cannot put an
		// unknown kind in the table.
		info.kind =
			value.GetInt32("kind", 0) == B_TYPE_CODE_KIND ? B_TYPE_CODE_KIND : B_COMMAND_KIND;
		info.usage = Copy(value.GetString("usage", NULL));
		info.extra_data = (uint32)value.GetInt32("extra", 0);
	}
	return B_OK;
}


const property_info*
BPropertyInfo::Properties() const
{
	// The table itself, not a copy: after Unflatten() has made it, the pointer lasts only until
	// the next successful replacement or the destructor.
	return fProperties;
}


const value_info*
BPropertyInfo::Values() const
{
	return fValues;
}


int32
BPropertyInfo::CountProperties() const
{
	return fPropertyCount;
}


int32
BPropertyInfo::CountValues() const
{
	return fValueCount;
}


// Spells a code as four characters, highest byte first, with a dot for each byte outside printable
// ASCII: 0x41424301 gives "ABC.".
static std::string
CodeText(uint32 code)
{
	std::string text;
	for (int shift = 24; shift >= 0; shift -= 8) {
		char c = (char)((code >> shift) & 0xff);
		text.push_back(c >= 32 && c < 127 ? c : '.');
	}
	return text;
}


// Prints commands and types as characters but specifiers as decimal numbers. Compound types are
// not shown.
void
BPropertyInfo::PrintToStream() const
{
	printf("      property   commands                            specifiers              types\n"
		   "---------------------------------------------------------------------------------\n");
	for (int32 i = 0; i < fPropertyCount; i++) {
		const property_info& info = fProperties[i];
		printf("%14s", info.name);
		std::string commands, specifiers, types;
		for (uint32 command : info.commands) {
			if (command == 0)
				break;
			commands += CodeText(command) + " ";
		}
		for (uint32 specifier : info.specifiers) {
			if (specifier == 0)
				break;
			specifiers += std::to_string(specifier) + " ";
		}
		for (uint32 type : info.types) {
			if (type == 0)
				break;
			types += CodeText(type) + " ";
		}
		printf("   %-35s %-23s %s\n", commands.c_str(), specifiers.c_str(), types.c_str());
		if (info.usage != NULL)
			printf("                Usage: %s\n", info.usage);
	}
	for (int32 i = 0; i < fValueCount; i++)
		printf("%14s   %s%s%s\n", fValues[i].name, CodeText(fValues[i].value).c_str(),
			fValues[i].usage != NULL ? "  " : "",
			fValues[i].usage != NULL ? fValues[i].usage : "");
	fflush(stdout);
}
