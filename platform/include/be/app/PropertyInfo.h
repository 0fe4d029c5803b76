/*
 * BPropertyInfo: the properties a handler answers scripting messages
 * about, for its ResolveSpecifier() (FindMatch()) and GetSupportedSuites()
 * (it flattens into a message field). The property table ends with an
 * entry whose name is NULL; its lists of commands and specifiers end with
 * 0, and an empty list of commands stands for any command on the handler
 * itself, an empty list of specifiers for any specifier. The value table
 * ends with a NULL name too.
 *
 * Tables given to the constructor stay the caller's (freeOnDelete is not
 * acted on); those that Unflatten() makes belong to the object.
 *
 * The flattened form is the kit's own: a flattened message (Message.h)
 * with one "property" message per property and one "value" message per
 * value. Unflatten() refuses anything else (B_BAD_TYPE, B_BAD_DATA).
 */
#ifndef _PROPERTY_INFO_H
#define _PROPERTY_INFO_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <Flattenable.h>
#include <TypeConstants.h>

class BMessage;

struct compound_type {
	struct field_pair {
		const char* name;
		type_code type;
	};
	field_pair pairs[5];
};

struct property_info {
	const char* name;
	uint32 commands[10];
	uint32 specifiers[10];
	const char* usage;
	uint32 extra_data;
	uint32 types[10];
	compound_type ctypes[3];
	uint32 _reserved[10];
};

enum value_kind {
	B_COMMAND_KIND = 0,
	B_TYPE_CODE_KIND = 1
};

struct value_info {
	const char* name;
	uint32 value;
	value_kind kind;
	const char* usage;
	uint32 extra_data;
	uint32 _reserved[10];
};

class BPropertyInfo : public BFlattenable {
public:
	BPropertyInfo(
		property_info* properties = NULL, value_info* values = NULL, bool freeOnDelete = false);
	virtual ~BPropertyInfo();

	/* The index of the first property of that name (without regard to case) that takes the
	 * message's command and the specifier's form; -1 (B_ERROR) for none. data, when given,
	 * gets its extra_data (a uint32). */
	virtual int32 FindMatch(BMessage* message, int32 index, BMessage* specifier, int32 form,
		const char* property, void* data = NULL) const;

	virtual bool IsFixedSize() const;
	virtual type_code TypeCode() const;
	virtual ssize_t FlattenedSize() const;
	virtual status_t Flatten(void* buffer, ssize_t size) const;
	virtual bool AllowsTypeCode(type_code code) const;
	virtual status_t Unflatten(type_code code, const void* buffer, ssize_t size);

	const property_info* Properties() const;
	const value_info* Values() const;
	int32 CountProperties() const;
	int32 CountValues() const;

	void PrintToStream() const;

protected:
	static bool FindCommand(uint32 what, int32 index, property_info* info);
	static bool FindSpecifier(uint32 form, property_info* info);

private:
	BPropertyInfo(const BPropertyInfo&) = delete;
	BPropertyInfo& operator=(const BPropertyInfo&) = delete;

	void _Free();
	status_t _ToMessage(BMessage* message) const;

	property_info* fProperties;
	value_info* fValues;
	int32 fPropertyCount;
	int32 fValueCount;
	bool fOwned;
};

#endif /* _PROPERTY_INFO_H */
