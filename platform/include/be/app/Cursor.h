/*
 * BCursor: the shape of the mouse pointer. A cursor is one of the
 * display's own (by BCursorID), the platform's 68-byte data (16 by 16
 * pixels, one bit each: size 16, depth 1, hot spot y and x, 32 bytes of
 * colour (1 is black), 32 bytes of mask (1 is shown)), or a bitmap with
 * its hot spot. BApplication::SetCursor() sets the program's pointer, and
 * BView::SetViewCursor() the one shown while the pointer is over a view.
 * On the headless screen the pointer is only remembered.
 */
#ifndef _CURSOR_H
#define _CURSOR_H

#include <BeBuild.h>
#include <InterfaceDefs.h>
#include <Archivable.h>

class BBitmap;
class BMessage;

namespace vkit {
struct CursorData;
}

enum BCursorID {
	B_CURSOR_ID_SYSTEM_DEFAULT = 1,
	B_CURSOR_ID_CONTEXT_MENU,
	B_CURSOR_ID_COPY,
	B_CURSOR_ID_CREATE_LINK,
	B_CURSOR_ID_CROSS_HAIR,
	B_CURSOR_ID_FOLLOW_LINK,
	B_CURSOR_ID_GRAB,
	B_CURSOR_ID_GRABBING,
	B_CURSOR_ID_HELP,
	B_CURSOR_ID_I_BEAM,
	B_CURSOR_ID_I_BEAM_HORIZONTAL,
	B_CURSOR_ID_MOVE,
	B_CURSOR_ID_NO_CURSOR,
	B_CURSOR_ID_NOT_ALLOWED,
	B_CURSOR_ID_PROGRESS,
	B_CURSOR_ID_RESIZE_NORTH,
	B_CURSOR_ID_RESIZE_EAST,
	B_CURSOR_ID_RESIZE_SOUTH,
	B_CURSOR_ID_RESIZE_WEST,
	B_CURSOR_ID_RESIZE_NORTH_EAST,
	B_CURSOR_ID_RESIZE_NORTH_WEST,
	B_CURSOR_ID_RESIZE_SOUTH_EAST,
	B_CURSOR_ID_RESIZE_SOUTH_WEST,
	B_CURSOR_ID_RESIZE_NORTH_SOUTH,
	B_CURSOR_ID_RESIZE_EAST_WEST,
	B_CURSOR_ID_RESIZE_NORTH_EAST_SOUTH_WEST,
	B_CURSOR_ID_RESIZE_NORTH_WEST_SOUTH_EAST,
	B_CURSOR_ID_ZOOM_IN,
	B_CURSOR_ID_ZOOM_OUT
};

class BCursor : public BArchivable {
public:
	BCursor(const void* cursorData);
	BCursor(const BCursor& other);
	BCursor(BCursorID id);
	BCursor(BMessage* data);
	BCursor(const BBitmap* bitmap, const BPoint& hotspot);
	virtual ~BCursor();

	status_t InitCheck() const;

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	BCursor& operator=(const BCursor& other);
	bool operator==(const BCursor& other) const;
	bool operator!=(const BCursor& other) const;

	/* The kit's own: what the display shows for it. */
	const vkit::CursorData* _Data() const { return fData; }

private:
	vkit::CursorData* fData;
};

extern const BCursor* B_CURSOR_SYSTEM_DEFAULT;
extern const BCursor* B_CURSOR_I_BEAM;

#endif /* _CURSOR_H */
