/*
 * BHandler: an object that receives messages on the thread of the looper
 * it belongs to. A message it does not handle goes to its next handler.
 *
 * Observers: a handler (the notifier) tells those that watch it about
 * changes of its state by SendNotices(what, notice): each observer that
 * watches that what (or all of them) gets a B_OBSERVER_NOTICE_CHANGE message,
 * a copy of the notice with B_OBSERVE_WHAT_CHANGE set to what and
 * B_OBSERVE_ORIGINAL_WHAT to the notice's own what. StartWatching(messenger,
 * what) makes this handler watch the handler the messenger names (asked by
 * a message that the notifier's looper handles); StartWatching(observer,
 * what) makes observer watch this handler at once. An observer whose looper
 * has ended is dropped.
 *
 * Scripting: the looper hands a message with specifiers to its target's
 * ResolveSpecifier() until a handler keeps it. This one knows the
 * properties "Suites", "Messenger" and "InternalName" (B_GET_PROPERTY,
 * direct); anything else gets the reply B_MESSAGE_NOT_UNDERSTOOD with
 * "error" B_BAD_SCRIPT_SYNTAX.
 */
#ifndef _HANDLER_H
#define _HANDLER_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <Archivable.h>

class BList;
class BLooper;
class BMessage;
class BMessageFilter;
class BMessenger;

namespace vkit {
struct HandlerExtras;
}

#define B_NULL_TOKEN (-1)

#define B_OBSERVE_WHAT_CHANGE "be:observe_change_what"
#define B_OBSERVE_ORIGINAL_WHAT "be:observe_orig_what"
const uint32 B_OBSERVER_OBSERVE_ALL = 0xffffffff;

class BHandler {
public:
	BHandler(const char* name = NULL);
	virtual ~BHandler();

	virtual void MessageReceived(BMessage* message);

	BLooper* Looper() const;
	void SetName(const char* name);
	const char* Name() const;
	virtual void SetNextHandler(BHandler* handler);
	BHandler* NextHandler() const;

	virtual void AddFilter(BMessageFilter* filter);
	virtual bool RemoveFilter(BMessageFilter* filter);
	virtual void SetFilterList(BList* filters);
	BList* FilterList();

	bool LockLooper();
	status_t LockLooperWithTimeout(bigtime_t timeout);
	void UnlockLooper();

	virtual BHandler* ResolveSpecifier(
		BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property);
	virtual status_t GetSupportedSuites(BMessage* data);

	status_t StartWatching(BMessenger target, uint32 what);
	status_t StartWatchingAll(BMessenger target);
	status_t StopWatching(BMessenger target, uint32 what);
	status_t StopWatchingAll(BMessenger target);
	status_t StartWatching(BHandler* observer, uint32 what);
	status_t StartWatchingAll(BHandler* observer);
	status_t StopWatching(BHandler* observer, uint32 what);
	status_t StopWatchingAll(BHandler* observer);
	virtual void SendNotices(uint32 what, const BMessage* notice = NULL);
	bool IsWatched() const;

	int32 _Token() const { return fToken; }

private:
	friend class BLooper;

	BHandler(const BHandler&) = delete;
	BHandler& operator=(const BHandler&) = delete;

	void _SetLooper(BLooper* looper);
	vkit::HandlerExtras* _Extras();
	/* The kit's observer requests, handled by the looper before any other handling. */
	void _ObserverRequest(BMessage* message);

	char* fName;
	int32 fToken;
	BLooper* fLooper;
	BHandler* fNextHandler;
	vkit::HandlerExtras* fExtras;
};

#endif /* _HANDLER_H */
