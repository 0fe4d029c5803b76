/*
 * BHandler: an object that receives messages on the thread of the looper
 * it belongs to. A message it does not handle goes to its next handler.
 */
#ifndef _HANDLER_H
#define _HANDLER_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <Archivable.h>

class BLooper;
class BMessage;

#define B_NULL_TOKEN (-1)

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

	bool LockLooper();
	status_t LockLooperWithTimeout(bigtime_t timeout);
	void UnlockLooper();

	int32 _Token() const { return fToken; }

private:
	friend class BLooper;

	BHandler(const BHandler&) = delete;
	BHandler& operator=(const BHandler&) = delete;

	void _SetLooper(BLooper* looper);

	char* fName;
	int32 fToken;
	BLooper* fLooper;
	BHandler* fNextHandler;
};

#endif /* _HANDLER_H */
