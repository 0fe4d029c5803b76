/*
 * BMessageRunner: sends a copy of a message to a target again and again,
 * one interval apart (the first one interval after it starts), count times
 * or, with a count of -1, until it is deleted. Replies go to replyTo
 * (be_app_messenger when none is given).
 *
 * InitCheck() answers B_BAD_VALUE for a target that is not valid, no
 * message, an interval of zero or less or a count of zero. Once its count is
 * used up the runner sends no more, and GetInfo() answers B_BAD_VALUE. A
 * target whose queue is full misses that one message rather than hold up
 * the others. StartSending() starts a runner that nobody owns: it ends
 * after its count.
 *
 * Waiting runners do not keep a program from being idle.
 */
#ifndef _MESSAGE_RUNNER_H
#define _MESSAGE_RUNNER_H

#include <BeBuild.h>
#include <Messenger.h>

class BMessage;

class BMessageRunner {
public:
	BMessageRunner(
		BMessenger target, const BMessage* message, bigtime_t interval, int32 count = -1);
	BMessageRunner(
		BMessenger target, const BMessage& message, bigtime_t interval, int32 count = -1);
	BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval, int32 count,
		BMessenger replyTo);
	BMessageRunner(BMessenger target, const BMessage& message, bigtime_t interval, int32 count,
		BMessenger replyTo);
	virtual ~BMessageRunner();

	status_t InitCheck() const;

	status_t SetInterval(bigtime_t interval);
	status_t SetCount(int32 count);
	status_t GetInfo(bigtime_t* interval, int32* count) const;

	static status_t StartSending(
		BMessenger target, const BMessage* message, bigtime_t interval, int32 count);
	static status_t StartSending(BMessenger target, const BMessage* message, bigtime_t interval,
		int32 count, BMessenger replyTo);

private:
	BMessageRunner(const BMessageRunner&) = delete;
	BMessageRunner& operator=(const BMessageRunner&) = delete;

	void _Start(BMessenger target, const BMessage* message, bigtime_t interval, int32 count,
		BMessenger replyTo);

	int32 fToken;
	status_t fStatus;
};

#endif /* _MESSAGE_RUNNER_H */
