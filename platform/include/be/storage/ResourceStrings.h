/*
 * BResourceStrings: the strings a file keeps as resources of type
 * B_STRING_TYPE, by id; without a file, the running program's own.
 * FindString() answers a new BString the caller deletes (NULL for an id
 * with no string); NewString() does the same.
 */
#ifndef _RESOURCE_STRINGS_H
#define _RESOURCE_STRINGS_H

#include <Entry.h>
#include <Locker.h>

class BResources;
class BString;

class BResourceStrings {
public:
	BResourceStrings();
	BResourceStrings(const entry_ref& ref);
	virtual ~BResourceStrings();

	status_t InitCheck();
	virtual BString* NewString(int32 id);
	virtual const char* FindString(int32 id);

	virtual status_t SetStringFile(const entry_ref* ref);
	status_t GetStringFile(entry_ref* outRef);

private:
	BResourceStrings(const BResourceStrings&) = delete;
	BResourceStrings& operator=(const BResourceStrings&) = delete;

	BLocker fLock;
	BResources* fResources;
	entry_ref fRef;
	bool fOwnFile;
	status_t fStatus;
};

#endif /* _RESOURCE_STRINGS_H */
