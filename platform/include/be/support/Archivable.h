/*
 * BArchivable: an object that stores its state in a message (its archive) and can be made
 * again from it. Archive() records the object's class name in the "class" field; a class that
 * can be made again has a static Instantiate(BMessage*) that checks the archive with
 * validate_instantiation() and returns a new object made from it.
 *
 * instantiate_object() makes an object of the class an archive names, without the caller
 * knowing it: it looks for the class's Instantiate() among the kit's classes and in the
 * program and the libraries and add-ons it has loaded. A program's own classes are found
 * when the program exports its symbols (the kit's make and pkg-config link with -rdynamic).
 * It tries the names of the "class" field in their order and returns NULL, with errno set to
 * B_BAD_VALUE, when none can be made.
 */
#ifndef _ARCHIVABLE_H
#define _ARCHIVABLE_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <image.h>

class BMessage;

#define B_ARCHIVE_CLASS_FIELD "class"
#define B_ARCHIVE_ADD_ON_FIELD "add_on"

class BArchivable {
public:
	BArchivable();
	BArchivable(BMessage* from);
	virtual ~BArchivable();

	virtual status_t Archive(BMessage* into, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* from);

	virtual status_t Perform(perform_code code, void* argument);

	// Called once every object of an archive has been archived or made again.
	virtual status_t AllArchived(BMessage* archive) const;
	virtual status_t AllUnarchived(const BMessage* archive);
};

typedef BArchivable* (*instantiation_func)(BMessage*);

BArchivable* instantiate_object(BMessage* from, image_id* id);
BArchivable* instantiate_object(BMessage* from);

// True when the archive's "class" field names className; otherwise false, with errno set to
// B_MISMATCHED_VALUES.
bool validate_instantiation(BMessage* from, const char* className);

// The Instantiate() of a class ("BView", "MyView", "ns::MyView"), or NULL.
instantiation_func find_instantiation_func(const char* className, const char* signature);
instantiation_func find_instantiation_func(const char* className);
instantiation_func find_instantiation_func(BMessage* archive);

#endif /* _ARCHIVABLE_H */
