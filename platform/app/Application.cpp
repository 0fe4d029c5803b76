/* BApplication: the program's looper, run on the thread that calls Run(). */

#include <Application.h>

#include <Clipboard.h>
#include <Entry.h>
#include <Message.h>
#include <vkit/AppFile.h>
#include <vkit/Registry.h>

#include "IdleQuit.h"
#include "LooperRecord.h"
#include "RunningApps.h"
#include "QuitSignals.h"
#include "Watchdog.h"

#include <strings.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

BApplication* be_app = NULL;
BMessenger be_app_messenger;

namespace {

std::mutex sArgumentsLock;

// Made on first use: the initialiser below may run before this file's own.
std::vector<std::string>&
Arguments()
{
	static std::vector<std::string>* sArguments = new std::vector<std::string>;
	return *sArguments;
}

void
CaptureArguments(int argc, char** argv, char**)
{
	vkit::SetArguments(argc, argv);
}

} // namespace

// The C library hands main's arguments to initialisers too: that is how the
// application learns its command line without main passing it on.
__attribute__((section(".init_array"), used)) static void (*sCaptureArguments)(
	int, char**, char**) = &CaptureArguments;


void
vkit::SetArguments(int argc, const char* const* argv)
{
	std::lock_guard<std::mutex> guard(sArgumentsLock);
	Arguments().clear();
	for (int i = 0; i < argc && argv != NULL && argv[i] != NULL; i++)
		Arguments().push_back(argv[i]);
}


BApplication::BApplication(const char* signature) :
	BApplication(signature, NULL)
{
}


BApplication::BApplication(const char* signature, status_t* error) :
	BLooper("application"),
	fSignature(signature != NULL ? strdup(signature) : NULL),
	fInitStatus(B_OK),
	fLaunching(true),
	fPulseRate(500000)
{
	if (signature == NULL || strncasecmp(signature, "application/", 12) != 0)
		fInitStatus = B_BAD_VALUE;
	if (be_app != NULL)
		fInitStatus = B_ALREADY_RUNNING;
	else {
		be_app = this;
		be_app_messenger = BMessenger(this);
		vkit::QuitOnSignals(be_app_messenger);
	}
	if (be_app == this)
		be_clipboard = new BClipboard("system");
	if (fInitStatus == B_OK) {
		// Seen by the roster of this user's other programs until it ends, also by exit().
		vkit::RegisterRunningApp(signature, vkit::AppFile().c_str(), B_MULTIPLE_LAUNCH);
		static bool sAtExit = atexit(vkit::UnregisterRunningApp) == 0;
		(void)sAtExit;
	}
	if (error != NULL)
		*error = fInitStatus;
}


BApplication::~BApplication()
{
	// Windows still open when the application goes are closed without asking.
	_QuitAllWindows(true);
	if (be_app == this) {
		vkit::QuitOnSignals(BMessenger());
		be_app = NULL;
		be_app_messenger = BMessenger();
		vkit::UnregisterRunningApp();
		delete be_clipboard;
		be_clipboard = NULL;
	}
	free(fSignature);
}


status_t
BApplication::InitCheck() const
{
	return fInitStatus;
}


void
BApplication::_DeliverCommandLine()
{
	std::vector<std::string> arguments;
	{
		std::lock_guard<std::mutex> guard(sArgumentsLock);
		arguments = Arguments();
	}
	// Put in front of anything queued before Run(), in this order: argv, refs, ready.
	std::vector<BMessage*> messages;
	if (arguments.size() > 1) {
		BMessage* argv = new BMessage(B_ARGV_RECEIVED);
		argv->AddInt32("argc", (int32)arguments.size());
		for (const std::string& argument : arguments)
			argv->AddString("argv", argument.c_str());
		char cwd[4096];
		if (getcwd(cwd, sizeof(cwd)) != NULL)
			argv->AddString("cwd", cwd);
		messages.push_back(argv);

		BMessage* refs = new BMessage(B_REFS_RECEIVED);
		for (size_t i = 1; i < arguments.size(); i++) {
			entry_ref ref;
			if (ref._SetToPath(arguments[i].c_str()) == B_OK)
				refs->AddRef("refs", &ref);
		}
		if (refs->IsEmpty())
			delete refs;
		else
			messages.push_back(refs);
	}
	messages.push_back(new BMessage(B_READY_TO_RUN));
	for (auto i = messages.rbegin(); i != messages.rend(); ++i) {
		if (vkit::Enqueue(_Record(), *i, 0, vkit::kQueueInFront) != B_OK)
			delete *i;
	}
}


thread_id
BApplication::Run()
{
	if (fRunning)
		return B_ALREADY_RUNNING;
	fLaunching = true;
	_DeliverCommandLine();
	vkit::StartQuitWhenIdle();
	vkit::StartWatchdog();
	thread_id self = find_thread(NULL);
	_RunOnCallingThread();
	return self;
}


void
BApplication::Quit()
{
	thread_id self = find_thread(NULL);
	if (self == Thread()) {
		fTerminating = true;
		return;
	}
	// From another thread, or before Run(): the loop ends when it reaches this.
	// Nothing of the application is touched once that is queued: Run() may return
	// and the application be deleted at once.
	vkit::LooperRecordRef record = vkit::Lookup(_Record()->token);
	while (LockingThread() == self)
		Unlock();
	BMessage* quit = new BMessage(B_QUIT_REQUESTED);
	quit->_MakeDelivery()->quitNow = true;
	if (!record
		|| vkit::Enqueue(record.get(), quit, B_INFINITE_TIMEOUT, vkit::kQueueForced) != B_OK)
		delete quit;
}


bool
BApplication::QuitRequested()
{
	return _QuitAllWindows(false);
}


bool
BApplication::_QuitAllWindows(bool force)
{
	// Asked from the application's handler: a window busy with a message may be waiting for
	// the application's lock, so the application lets go of it while it locks each window.
	vkit::LooperLockReleased unlocked;
	for (const BMessenger& messenger : vkit::Windows()) {
		if (!messenger.LockTarget())
			continue;
		BLooper* window = NULL;
		messenger.Target(&window);
		if (window == NULL || window == this) {
			if (window != NULL)
				window->Unlock();
			continue;
		}
		if (!force && !window->QuitRequested()) {
			window->Unlock();
			return false;
		}
		window->Quit();
	}
	return true;
}


void
BApplication::Pulse()
{
}


void
BApplication::ReadyToRun()
{
}


void
BApplication::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}


void
BApplication::ArgvReceived(int32, char**)
{
}


void
BApplication::AppActivated(bool)
{
}


void
BApplication::RefsReceived(BMessage*)
{
}


void
BApplication::AboutRequested()
{
}


void
BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler != this) {
		BLooper::DispatchMessage(message, handler);
		return;
	}
	switch (message->what) {
		case B_ARGV_RECEIVED:
		{
			std::vector<std::string> strings;
			const char* argument;
			for (int32 i = 0; message->FindString("argv", i, &argument) == B_OK; i++)
				strings.push_back(argument);
			std::vector<char*> argv;
			for (std::string& text : strings)
				argv.push_back(&text[0]);
			argv.push_back(NULL);
			ArgvReceived((int32)strings.size(), argv.data());
			break;
		}
		case B_REFS_RECEIVED:
			RefsReceived(message);
			break;
		case B_READY_TO_RUN:
			ReadyToRun();
			fLaunching = false;
			break;
		case B_ABOUT_REQUESTED:
			AboutRequested();
			break;
		case B_PULSE:
			Pulse();
			break;
		case B_APP_ACTIVATED:
		{
			bool active = true;
			message->FindBool("active", &active);
			AppActivated(active);
			break;
		}
		default:
			BLooper::DispatchMessage(message, handler);
			break;
	}
}


void
BApplication::SetPulseRate(bigtime_t rate)
{
	fPulseRate = rate;
}


bool
BApplication::IsLaunching() const
{
	return fLaunching;
}


status_t
BApplication::GetAppInfo(app_info* info) const
{
	if (info == NULL)
		return B_BAD_VALUE;
	info->thread = Thread();
	info->team = getpid();
	info->port = _Record()->token;
	info->flags = B_MULTIPLE_LAUNCH;
	strncpy(info->signature, fSignature != NULL ? fSignature : "", B_MIME_TYPE_LENGTH - 1);
	info->signature[B_MIME_TYPE_LENGTH - 1] = '\0';
	std::string file = vkit::AppFile();
	if (file.empty())
		return B_ENTRY_NOT_FOUND;
	return info->ref._SetToPath(file.c_str());
}


int32
BApplication::CountWindows() const
{
	return (int32)vkit::Windows().size();
}


BWindow*
BApplication::WindowAt(int32 index) const
{
	std::vector<BMessenger> windows = vkit::Windows();
	if (index < 0 || index >= (int32)windows.size())
		return NULL;
	return vkit::WindowFor(windows[index]);
}


int32
BApplication::CountLoopers() const
{
	return (int32)vkit::Loopers().size();
}


BLooper*
BApplication::LooperAt(int32 index) const
{
	std::vector<BMessenger> loopers = vkit::Loopers();
	if (index < 0 || index >= (int32)loopers.size())
		return NULL;
	BLooper* looper = NULL;
	loopers[index].Target(&looper);
	return looper;
}


const char*
BApplication::Signature() const
{
	return fSignature;
}
