/*
 * BClipboard: data to hand between programs, as a message whose fields are
 * MIME types ("text/plain" holding the text, without a NUL). be_clipboard
 * is the "system" clipboard, made with the application.
 *
 * Lock() fetches what the clipboard holds now into Data(), which the
 * caller reads or, after Clear(), fills; Commit() makes it the clipboard's,
 * and Revert() fetches it anew. Data() is NULL unless the caller holds the
 * lock. SystemCount() counts the clipboard's changes; LocalCount() is that
 * count as of this object's last Lock(). Commit(true) fails (B_ERROR) when
 * the clipboard changed since then. Watchers get B_CLIPBOARD_CHANGED (with
 * "name") when a program of the kit commits.
 *
 * The system clipboard is the desktop's: its text is the text other
 * programs paste, and text they copy arrives as "text/plain". On a real
 * display the whole message also goes to the kit's other programs of the
 * user (through a file of theirs, with the desktop's text telling whether
 * it is still the clipboard's), as do other named clipboards. On the
 * headless screen each program keeps its clipboards to itself.
 */
#ifndef _CLIPBOARD_H
#define _CLIPBOARD_H

#include <BeBuild.h>
#include <Messenger.h>
#include <Locker.h>

class BMessage;

namespace vkit {
struct ClipboardState;
}

class BClipboard {
public:
	BClipboard(const char* name, bool transient = false);
	virtual ~BClipboard();

	const char* Name() const;

	uint32 LocalCount() const;
	uint32 SystemCount() const;
	status_t StartWatching(BMessenger target);
	status_t StopWatching(BMessenger target);

	bool Lock();
	void Unlock();
	bool IsLocked() const;

	status_t Clear();
	status_t Commit();
	status_t Commit(bool failIfChanged);
	status_t Revert();

	BMessenger DataSource() const;
	BMessage* Data() const;

private:
	BClipboard(const BClipboard&) = delete;
	BClipboard& operator=(const BClipboard&) = delete;

	vkit::ClipboardState* fState;
	BMessage* fData;
	BLocker fLock;
	uint32 fCount;
};

extern BClipboard* be_clipboard;

#endif /* _CLIPBOARD_H */
