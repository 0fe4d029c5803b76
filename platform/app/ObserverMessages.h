/* The messages by which a handler asks another to add it to (or drop it from) its observers. */
#ifndef _VKIT_OBSERVER_MESSAGES_H
#define _VKIT_OBSERVER_MESSAGES_H

#include <SupportDefs.h>

namespace vkit {

enum {
	kMsgStartObserving = '_OBS',
	kMsgStopObserving = '_OBP'
};

static const char* const kObserverField = "be:observer";

} // namespace vkit

#endif /* _VKIT_OBSERVER_MESSAGES_H */
