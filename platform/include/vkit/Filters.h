/*
 * The filters of one handler, for the kit's own routing of messages to handlers that the
 * looper did not choose (a window's keys to its focus view, its mouse messages to the view
 * under the pointer). The looper's common filters have run by then.
 */
#ifndef _VKIT_FILTERS_H
#define _VKIT_FILTERS_H

class BHandler;
class BList;
class BMessage;

namespace vkit {

/* Runs a list of filters on a message for *target (which a filter may change); false when one
 * drops it. */
bool RunFilters(BList* filters, BMessage* message, BHandler** target);

/* Runs the handler's filters (and those of a handler a filter turns the message to): the
 * handler that is to get the message, or NULL when a filter dropped it. */
BHandler* ApplyHandlerFilters(BHandler* target, BMessage* message);

} // namespace vkit

#endif /* _VKIT_FILTERS_H */
