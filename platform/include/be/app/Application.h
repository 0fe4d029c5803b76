/*
 * BApplication: the program's own looper. Its loop runs on the thread that
 * calls Run(), which returns after Quit(). There is one per program:
 * be_app, and be_app_messenger to reach it from any thread.
 *
 * When Run() starts, the arguments of the command line arrive first as
 * B_ARGV_RECEIVED (ArgvReceived(), argv[0] the program), then, when there
 * are any, as B_REFS_RECEIVED with one "refs" entry per argument in their
 * order (RefsReceived()), each naming the path as given, made absolute, be
 * it a file, a folder or nothing at all; then B_READY_TO_RUN (ReadyToRun()).
 *
 * B_QUIT_REQUESTED asks QuitRequested(), which by default asks every window
 * (every looper marked as a window, in the order they were made): each one
 * that agrees is quit; the first one that refuses stops the quitting.
 */
#ifndef _APPLICATION_H
#define _APPLICATION_H

#include <BeBuild.h>
#include <AppDefs.h>
#include <Looper.h>
#include <Messenger.h>
#include <Roster.h>
#include <InterfaceDefs.h>
#include <Rect.h>
#include <Point.h>

class BCursor;
class BWindow;

class BApplication : public BLooper {
public:
	BApplication(const char* signature);
	BApplication(const char* signature, status_t* error);
	virtual ~BApplication();

	status_t InitCheck() const;

	virtual thread_id Run();
	virtual void Quit();
	virtual bool QuitRequested();
	virtual void Pulse();
	virtual void ReadyToRun();
	virtual void MessageReceived(BMessage* message);
	virtual void ArgvReceived(int32 argc, char** argv);
	virtual void AppActivated(bool active);
	virtual void RefsReceived(BMessage* message);
	virtual void AboutRequested();
	virtual void DispatchMessage(BMessage* message, BHandler* handler);

	void SetCursor(const void* cursor);
	void SetCursor(const BCursor* cursor, bool sync = true);
	void HideCursor();
	void ShowCursor();
	void ObscureCursor();
	bool IsCursorHidden() const;

	void SetPulseRate(bigtime_t rate);
	bool IsLaunching() const;
	status_t GetAppInfo(app_info* info) const;

	int32 CountWindows() const;
	BWindow* WindowAt(int32 index) const;
	int32 CountLoopers() const;
	BLooper* LooperAt(int32 index) const;

	const char* Signature() const;

protected:
	/* Asks each window in turn and quits those that agree; false when one refused. */
	virtual bool _QuitAllWindows(bool force);

private:
	void _DeliverCommandLine();

	char* fSignature;
	status_t fInitStatus;
	bool fLaunching;
	bigtime_t fPulseRate;
};

extern BApplication* be_app;
extern BMessenger be_app_messenger;

#endif /* _APPLICATION_H */
