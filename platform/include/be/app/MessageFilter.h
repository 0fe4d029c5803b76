/*
 * BMessageFilter: looks at messages before their handler does.
 */
#ifndef _MESSAGE_FILTER_H
#define _MESSAGE_FILTER_H

#include <BeBuild.h>
#include <Handler.h>

class BMessageFilter;

#endif /* _MESSAGE_FILTER_H */
