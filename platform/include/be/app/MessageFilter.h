/*
 * BMessageFilter: looks at messages before their handler does, and may let
 * them through (B_DISPATCH_MESSAGE), drop them (B_SKIP_MESSAGE) or send
 * them to another handler of the same looper (by changing *target).
 *
 * A looper's common filters (BLooper::AddCommonFilter()) see every message
 * the looper gets, first; then the filters of the handler it is for
 * (BHandler::AddFilter()), and those of the next one when a filter changed
 * the target. A window's keys go to the focus view, and its mouse messages
 * to the view under the pointer: those views' filters see them. A filter
 * applies to the messages of its command (or every command), delivery and
 * source; it runs its hook function when it has one, else Filter(). A
 * target set to NULL, or to a handler of another looper, drops the message.
 *
 * The handler or looper that a filter is added to owns it and deletes it;
 * a filter belongs to one at a time.
 */
#ifndef _MESSAGE_FILTER_H
#define _MESSAGE_FILTER_H

#include <BeBuild.h>
#include <Handler.h>

class BMessage;
class BMessageFilter;

enum filter_result {
	B_SKIP_MESSAGE,
	B_DISPATCH_MESSAGE
};

typedef filter_result (*filter_hook)(BMessage* message, BHandler** target, BMessageFilter* filter);

enum message_delivery {
	B_ANY_DELIVERY,
	B_DROPPED_DELIVERY,
	B_PROGRAMMED_DELIVERY
};

enum message_source {
	B_ANY_SOURCE,
	B_REMOTE_SOURCE,
	B_LOCAL_SOURCE
};

class BMessageFilter {
public:
	BMessageFilter(uint32 what, filter_hook function = NULL);
	BMessageFilter(message_delivery delivery, message_source source, filter_hook function = NULL);
	BMessageFilter(message_delivery delivery, message_source source, uint32 what,
		filter_hook function = NULL);
	BMessageFilter(const BMessageFilter& filter);
	BMessageFilter(const BMessageFilter* filter);
	virtual ~BMessageFilter();

	BMessageFilter& operator=(const BMessageFilter& from);

	virtual filter_result Filter(BMessage* message, BHandler** target);

	message_delivery MessageDelivery() const;
	message_source MessageSource() const;
	uint32 Command() const;
	bool FiltersAnyCommand() const;
	BLooper* Looper() const;

	/* The kit's own: whether the filter applies to a message, and running it. */
	bool _Applies(BMessage* message) const;
	filter_result _Run(BMessage* message, BHandler** target);

private:
	friend class BHandler;
	friend class BLooper;

	void _SetLooper(BLooper* looper) { fLooper = looper; }

	uint32 fWhat;
	bool fFiltersAny;
	message_delivery fDelivery;
	message_source fSource;
	BLooper* fLooper;
	filter_hook fFunction;
	bool fOwned;
};

#endif /* _MESSAGE_FILTER_H */
