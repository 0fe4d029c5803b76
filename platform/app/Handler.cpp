/* BHandler: a named receiver of messages inside a looper. */

#include <Handler.h>

#include <Looper.h>
#include <Message.h>

#include "LooperRecord.h"


BHandler::BHandler(const char* name) :
	fName(name != NULL ? strdup(name) : NULL),
	fToken(vkit::NewHandlerToken()),
	fLooper(NULL),
	fNextHandler(NULL)
{
	vkit::HandlerCreated(this);
}


BHandler::~BHandler()
{
	// A handler deleted while still in a looper leaves it first.
	BLooper* looper = fLooper;
	if (looper != NULL && static_cast<BHandler*>(looper) != this)
		looper->RemoveHandler(this);
	vkit::HandlerDeleted(this);
	free(fName);
}


void
BHandler::MessageReceived(BMessage* message)
{
	if (fNextHandler != NULL) {
		fNextHandler->MessageReceived(message);
		return;
	}
	if (message->IsSourceWaiting() && !message->IsReply()) {
		BMessage reply(B_MESSAGE_NOT_UNDERSTOOD);
		message->SendReply(&reply);
	}
}


BLooper*
BHandler::Looper() const
{
	return fLooper;
}


void
BHandler::SetName(const char* name)
{
	free(fName);
	fName = name != NULL ? strdup(name) : NULL;
}


const char*
BHandler::Name() const
{
	return fName;
}


void
BHandler::SetNextHandler(BHandler* handler)
{
	if (handler != this)
		fNextHandler = handler;
}


BHandler*
BHandler::NextHandler() const
{
	return fNextHandler;
}


bool
BHandler::LockLooper()
{
	BLooper* looper = fLooper;
	if (looper == NULL || !looper->Lock())
		return false;
	if (fLooper != looper) {
		looper->Unlock();
		return false;
	}
	return true;
}


status_t
BHandler::LockLooperWithTimeout(bigtime_t timeout)
{
	BLooper* looper = fLooper;
	if (looper == NULL)
		return B_BAD_VALUE;
	status_t status = looper->LockWithTimeout(timeout);
	if (status == B_OK && fLooper != looper) {
		looper->Unlock();
		return B_MISMATCHED_VALUES;
	}
	return status;
}


void
BHandler::UnlockLooper()
{
	if (fLooper != NULL)
		fLooper->Unlock();
}


void
BHandler::_SetLooper(BLooper* looper)
{
	vkit::SetHandlerLooper(this, looper, &fLooper);
}
