/*
 * Archiving views: the fields every view keeps in its archive (View.h names them), written
 * and read back. The kit's views make themselves from an archive through their usual
 * constructor with what the archive holds, then take the rest from it here.
 */
#ifndef _VKIT_VIEW_ARCHIVE_H
#define _VKIT_VIEW_ARCHIVE_H

#include <Message.h>
#include <View.h>

#include <initializer_list>

namespace vkit {

BRect ArchivedFrame(const BMessage* archive);
const char* ArchivedName(const BMessage* archive);
int32 ArchivedInt32(const BMessage* archive, const char* field, int32 fallback);
/* One of the values allowed (those of an enumeration), else the fallback. */
int32 ArchivedChoice(const BMessage* archive, const char* field, int32 fallback,
	std::initializer_list<int32> allowed);
/* A new copy of a message kept in the archive, or NULL. */
BMessage* ArchivedMessage(const BMessage* archive, const char* field);
/* A string kept in the archive (the archive's own), else the fallback. */
const char* ArchivedString(
	const BMessage* archive, const char* field, const char* fallback = NULL);
/* A colour kept in the archive: true, and the colour set, when the field holds one. */
bool ArchivedColor(const BMessage* archive, const char* field, rgb_color* color);
/* Archives one object into a field of its own. */
status_t ArchiveInto(const BArchivable* object, BMessage* archive, const char* field, bool deep);

/* The view's fields (not the handler's), and its children's archives when deep. */
status_t ArchiveView(const BView* view, BMessage* archive, bool deep);
/* The view's fields from an archive, and its children made again when children is true. */
void RestoreView(BView* view, const BMessage* archive, bool children);
/* Makes an archived object again, if it is of that kind; NULL otherwise. */
template<typename Kind>
Kind*
InstantiateAs(BMessage* archive)
{
	BArchivable* object = instantiate_object(archive);
	Kind* kind = dynamic_cast<Kind*>(object);
	if (kind == NULL)
		delete object;
	return kind;
}

/* Makes again the object archived in a field, if it is of that kind; NULL otherwise. */
template<typename Kind>
Kind*
InstantiateField(const BMessage* archive, const char* field)
{
	BMessage each;
	if (archive == NULL || archive->FindMessage(field, &each) != B_OK)
		return NULL;
	return InstantiateAs<Kind>(&each);
}

/* Archives each object of a list (deep) into one field. */
template<typename List>
status_t
ArchiveAll(const List& objects, BMessage* archive, const char* field)
{
	for (const auto* object : objects) {
		BMessage each;
		status_t status = object->Archive(&each, true);
		if (status != B_OK)
			return status;
		archive->AddMessage(field, &each);
	}
	return B_OK;
}

/* Makes again each archive of a field that is of that kind, and hands it to add. */
template<typename Kind, typename Add>
void
RestoreAll(const BMessage* archive, const char* field, Add add)
{
	BMessage each;
	for (int32 i = 0; archive->FindMessage(field, i, &each) == B_OK; i++) {
		if (Kind* made = InstantiateAs<Kind>(&each))
			add(made);
	}
}

} // namespace vkit

#endif /* _VKIT_VIEW_ARCHIVE_H */
