/* BMessageFilter: which messages a filter looks at, and looking at them. */

#include <MessageFilter.h>

#include <Message.h>


// Holds the conditions a message must meet and the action to take when it does. _Applies() tests a
// message's command, delivery and source against the stored values, and _Run() passes it to the
// hook function or, without one, to Filter(). A new or copied filter starts with no looper and not
// owned.
BMessageFilter::BMessageFilter(uint32 what, filter_hook function) :
	fWhat(what),
	fFiltersAny(false),
	fDelivery(B_ANY_DELIVERY),
	fSource(B_ANY_SOURCE),
	fLooper(NULL),
	fFunction(function),
	fOwned(false)
{
}


// The 0 in fWhat is only a filler here: fFiltersAny makes _Applies() skip the command test.
BMessageFilter::BMessageFilter(
	message_delivery delivery, message_source source, filter_hook function) :
	fWhat(0),
	fFiltersAny(true),
	fDelivery(delivery),
	fSource(source),
	fLooper(NULL),
	fFunction(function),
	fOwned(false)
{
}


BMessageFilter::BMessageFilter(
	message_delivery delivery, message_source source, uint32 what, filter_hook function) :
	fWhat(what),
	fFiltersAny(false),
	fDelivery(delivery),
	fSource(source),
	fLooper(NULL),
	fFunction(function),
	fOwned(false)
{
}


BMessageFilter::BMessageFilter(const BMessageFilter& filter) :
	fWhat(filter.fWhat),
	fFiltersAny(filter.fFiltersAny),
	fDelivery(filter.fDelivery),
	fSource(filter.fSource),
	fLooper(NULL),
	fFunction(filter.fFunction),
	fOwned(false)
{
}


// The pointer is dereferenced at once, so it must not be NULL.
BMessageFilter::BMessageFilter(const BMessageFilter* filter) :
	BMessageFilter(*filter)
{
}


BMessageFilter::~BMessageFilter()
{
}


BMessageFilter&
BMessageFilter::operator=(const BMessageFilter& from)
{
	// What it filters is copied; where it belongs is not.
	fWhat = from.fWhat;
	fFiltersAny = from.fFiltersAny;
	fDelivery = from.fDelivery;
	fSource = from.fSource;
	fFunction = from.fFunction;
	return *this;
}


filter_result
BMessageFilter::Filter(BMessage*, BHandler**)
{
	// Lets the message go on to its target, which is left as it was.
	return B_DISPATCH_MESSAGE;
}


message_delivery
BMessageFilter::MessageDelivery() const
{
	return fDelivery;
}


message_source
BMessageFilter::MessageSource() const
{
	return fSource;
}


uint32
BMessageFilter::Command() const
{
	return fWhat;
}


bool
BMessageFilter::FiltersAnyCommand() const
{
	return fFiltersAny;
}


BLooper*
BMessageFilter::Looper() const
{
	return fLooper;
}


bool
BMessageFilter::_Applies(BMessage* message) const
{
	// The flag, not a special command value, means "any": a filter made for command 0 matches only
	// messages whose what is 0.
	if (!fFiltersAny && message->what != fWhat)
		return false;
	// B_ANY_DELIVERY equals neither constant, so both tests fall through and the message passes;
	// B_ANY_SOURCE works the same way below.
	if ((fDelivery == B_DROPPED_DELIVERY && !message->WasDropped())
		|| (fDelivery == B_PROGRAMMED_DELIVERY && message->WasDropped()))
		return false;
	if ((fSource == B_REMOTE_SOURCE && !message->IsSourceRemote())
		|| (fSource == B_LOCAL_SOURCE && message->IsSourceRemote()))
		return false;
	return true;
}


filter_result
BMessageFilter::_Run(BMessage* message, BHandler** target)
{
	// A hook function takes precedence, so an override of Filter() runs only when the function is
	// NULL. The hook also receives this filter, and either one may change the target through the
	// pointer.
	return fFunction != NULL ? fFunction(message, target, this) : Filter(message, target);
}
