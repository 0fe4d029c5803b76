/*
 * BInvoker: a message and a target to send it to, for objects that send a
 * message when used (controls, menu items, alerts). The invoker owns its
 * message. Without a valid target Invoke() answers B_BAD_PORT_ID.
 */
#ifndef _INVOKER_H
#define _INVOKER_H

#include <BeBuild.h>
#include <AppDefs.h>
#include <Messenger.h>

class BHandler;
class BLooper;
class BMessage;

class BInvoker {
public:
	BInvoker();
	BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = NULL);
	BInvoker(BMessage* message, BMessenger target);
	virtual ~BInvoker();

	virtual status_t SetMessage(BMessage* message);
	BMessage* Message() const;
	uint32 Command() const;

	virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = NULL);
	virtual status_t SetTarget(BMessenger messenger);
	bool IsTargetLocal() const;
	BHandler* Target(BLooper** looper = NULL) const;
	BMessenger Messenger() const;

	virtual status_t SetHandlerForReply(BHandler* handler);
	BHandler* HandlerForReply() const;

	virtual status_t Invoke(BMessage* message = NULL);
	status_t InvokeNotify(BMessage* message, uint32 kind = B_CONTROL_INVOKED);

	status_t SetTimeout(bigtime_t timeout);
	bigtime_t Timeout() const;

protected:
	uint32 InvokeKind(bool* notify = NULL);
	void BeginInvokeNotify(uint32 kind = B_CONTROL_INVOKED);
	void EndInvokeNotify();

private:
	BInvoker(const BInvoker&) = delete;
	BInvoker& operator=(const BInvoker&) = delete;

	BMessage* fMessage;
	BMessenger fMessenger;
	BHandler* fReplyTo;
	bigtime_t fTimeout;
	uint32 fNotifyKind;
};

#endif /* _INVOKER_H */
