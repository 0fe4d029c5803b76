/*
 * BMessenger: the address of a handler in a looper. It holds the looper's
 * token, never a pointer, so it stays safe to use after the looper has
 * ended: a send then answers B_BAD_PORT_ID and IsValid() is false.
 *
 * A looper's queue holds up to its capacity; a send to a full queue waits
 * up to the timeout (B_WOULD_BLOCK for 0, B_TIMED_OUT later). A looper
 * sending to itself never waits.
 */
#ifndef _MESSENGER_H
#define _MESSENGER_H

#include <BeBuild.h>
#include <OS.h>
#include <ByteOrder.h>
#include <Message.h>

class BHandler;
class BLooper;
class BMessage;

class BMessenger {
public:
	// constexpr, so that a global messenger (be_app_messenger) is set before any constructor runs
	constexpr BMessenger() :
		fTeam(-1),
		fLooperToken(-1),
		fHandlerToken(-1)
	{
	}
	BMessenger(const char* signature, team_id team = -1, status_t* result = NULL);
	BMessenger(const BHandler* handler, const BLooper* looper = NULL, status_t* result = NULL);
	BMessenger(const BMessenger& other);
	~BMessenger();

	BMessenger& operator=(const BMessenger& other);
	bool operator==(const BMessenger& other) const;
	bool operator!=(const BMessenger& other) const { return !(*this == other); }
	bool operator<(const BMessenger& other) const;

	status_t SetTo(const BHandler* handler, const BLooper* looper = NULL);

	bool IsTargetLocal() const;
	BHandler* Target(BLooper** looper) const;
	bool LockTarget() const;
	status_t LockTargetWithTimeout(bigtime_t timeout) const;

	status_t SendMessage(uint32 command, BHandler* replyTo = NULL) const;
	status_t SendMessage(
		BMessage* message, BHandler* replyTo = NULL, bigtime_t timeout = B_INFINITE_TIMEOUT) const;
	status_t SendMessage(
		BMessage* message, BMessenger replyTo, bigtime_t timeout = B_INFINITE_TIMEOUT) const;
	status_t SendMessage(uint32 command, BMessage* reply) const;
	status_t SendMessage(BMessage* message, BMessage* reply,
		bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT,
		bigtime_t replyTimeout = B_INFINITE_TIMEOUT) const;

	bool IsValid() const;
	team_id Team() const;

	/* The kit's own: the looper's and handler's tokens. */
	int32 _LooperToken() const { return fLooperToken; }
	int32 _HandlerToken() const { return fHandlerToken; }
	void _SetTo(team_id team, int32 looperToken, int32 handlerToken);

private:
	team_id fTeam;
	int32 fLooperToken;
	int32 fHandlerToken;
};

#endif /* _MESSENGER_H */
