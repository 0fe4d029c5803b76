/* BResourceStrings: strings kept as resources, by id. */

#include <ResourceStrings.h>

#include <Autolock.h>
#include <Resources.h>
#include <String.h>
#include <TypeConstants.h>


// Looks up string resources by id, in the running program's file by default or in a file given by
// an entry_ref. Both constructors load through SetStringFile(), which replaces fResources and
// records the outcome in fStatus; lookups give NULL unless that is B_OK. fLock guards the switch
// of files against lookups in progress.
BResourceStrings::BResourceStrings() :
	fLock("resource strings"),
	fResources(NULL),
	fOwnFile(true),
	fStatus(B_NO_INIT)
{
	SetStringFile(NULL);
}


BResourceStrings::BResourceStrings(const entry_ref& ref) :
	fLock("resource strings"),
	fResources(NULL),
	fOwnFile(false),
	fStatus(B_NO_INIT)
{
	SetStringFile(&ref);
}


BResourceStrings::~BResourceStrings()
{
	delete fResources;
}


status_t
BResourceStrings::InitCheck()
{
	return fStatus;
}


// The caller owns the new BString, which stays valid when the string file changes.
BString*
BResourceStrings::NewString(int32 id)
{
	const char* text = FindString(id);
	return text != NULL ? new BString(text) : NULL;
}


// The text is not a copy made for the caller; it comes from fResources, which the next
// SetStringFile() deletes.
const char*
BResourceStrings::FindString(int32 id)
{
	BAutolock lock(&fLock);
	if (fStatus != B_OK)
		return NULL;
	size_t length;
	const char* text = (const char*)fResources->LoadResource(B_STRING_TYPE, id, &length);
	// A string resource ends with its NUL; one without is not read past its end.
	if (text == NULL || length == 0 || text[length - 1] != '\0')
		return NULL;
	return text;
}


// The old resources are deleted first, so a failed switch does not bring back the previous file:
// lookups then find nothing.
status_t
BResourceStrings::SetStringFile(const entry_ref* ref)
{
	BAutolock lock(&fLock);
	delete fResources;
	fResources = new BResources;
	if (ref == NULL) {
		// The running program's own file.
		fOwnFile = true;
		fStatus = fResources->SetToImage((const void*)NULL);
		if (fStatus == B_OK)
			get_ref_for_path("/proc/self/exe", &fRef);
		return fStatus;
	}
	fOwnFile = false;
	fRef = *ref;
	BFile file(ref, B_READ_ONLY);
	fStatus = file.InitCheck();
	if (fStatus == B_OK)
		fStatus = fResources->SetTo(&file);
	return fStatus;
}


status_t
BResourceStrings::GetStringFile(entry_ref* outRef)
{
	BAutolock lock(&fLock);
	if (outRef == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	*outRef = fRef;
	return B_OK;
}
