/*
 * BMessageRunner: sends a message again and again, at an interval.
 */
#ifndef _MESSAGE_RUNNER_H
#define _MESSAGE_RUNNER_H

#include <BeBuild.h>
#include <Messenger.h>

class BMessageRunner;

#endif /* _MESSAGE_RUNNER_H */
