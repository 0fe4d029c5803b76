/* BRoster: the kit's running programs of this user, and starting programs by type or file. */

#include <Roster.h>

#include <Application.h>
#include <FindDirectory.h>
#include <List.h>
#include <Message.h>
#include <Mime.h>
#include <NodeInfo.h>
#include <Directory.h>
#include <File.h>
#include <Path.h>
#include <vkit/AppFile.h>
#include <Window.h>
#include <vkit/Launcher.h>
#include <vkit/Registry.h>

#include "MessageFile.h"
#include "RunningApps.h"

#include <stdio.h>
#include <strings.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

// Answers questions about running programs from vkit::RunningApps(), starts programs and remembers
// recent documents, folders and applications. The Launch() methods reduce messages or argument
// arrays to a list of strings and pass it to LaunchType() or LaunchRef(); these choose a program
// through FindApp() and end in Start(), except that web types go to vkit::OpenURL(). A RosterWatch
// thread compares successive lists of running programs and messages its targets about the
// differences. The recent lists live in one settings file, which is read, changed and written back
// whole under sRecentLock.
static BRoster sRoster;
const BRoster* be_roster = &sRoster;

namespace {

// LaunchType() passes these types to vkit::OpenURL() instead of looking for a program. MIME types
// are compared without regard to case.
bool
IsWebType(const char* mimeType)
{
	return strcasecmp(mimeType, "application/x-vnd.Be.URL.http") == 0
		|| strcasecmp(mimeType, "application/x-vnd.Be.URL.https") == 0
		|| strcasecmp(mimeType, "application/x-vnd.Be.URL.ftp") == 0
		|| strcasecmp(mimeType, "application/x-vnd.Be.URL.mailto") == 0
		|| strcasecmp(mimeType, "text/html") == 0;
}

bool
IsOwnType(const char* mimeType)
{
	return be_app != NULL && be_app->Signature() != NULL
		&& strcasecmp(mimeType, be_app->Signature()) == 0;
}

// Runs use on the window when nobody holds its lock now: never waits for another window.
template<typename Use>
void
WithWindowNow(const BMessenger& messenger, Use use)
{
	// When another thread holds the lock, use is not called at all, so the caller has to set its
	// result to a sensible default beforehand.
	if (messenger.LockTargetWithTimeout(0) != B_OK)
		return;
	BLooper* looper = NULL;
	messenger.Target(&looper);
	// Looked up after the lock is taken, so the window cannot be replaced by a pointer read too
	// early.
	BWindow* window = vkit::WindowFor(messenger);
	if (window != NULL)
		use(window);
	if (looper != NULL)
		looper->Unlock();
}

// The running applications, this one first among its equals.
std::vector<vkit::RunningApp>
Running()
{
	std::vector<vkit::RunningApp> apps = vkit::RunningApps();
	pid_t self = getpid();
	// Callers take the first match, so with two instances of one signature running, this process
	// finds itself. The stable partition leaves the others in their order.
	std::stable_partition(apps.begin(), apps.end(),
		[self](const vkit::RunningApp& app) { return app.team == self; });
	return apps;
}

status_t
FillInfo(const vkit::RunningApp& app, app_info* info)
{
	if (info == NULL)
		return B_BAD_VALUE;
	info->thread = app.thread;
	info->team = app.team;
	// Programs have no port to report here, so the field stays at -1.
	info->port = -1;
	info->flags = app.flags;
	get_ref_for_path(app.path.c_str(), &info->ref);
	// A signature too long for the field is cut, and the result is still terminated.
	snprintf(info->signature, sizeof(info->signature), "%s", app.signature.c_str());
	return B_OK;
}

std::string
PathOf(const entry_ref* ref)
{
	BPath path(ref);
	return path.InitCheck() == B_OK ? path.Path() : std::string();
}

// The program file for an application signature, or empty: this program, the program the
// MIME database hints at, or one running with it.
std::string
ProgramFor(const char* signature)
{
	// Answered without the MIME database, so this program finds itself even when it was never
	// registered there.
	if (IsOwnType(signature))
		return vkit::AppFile();
	BMimeType type(signature);
	entry_ref hint;
	// The hint may be out of date: it counts only if its file still exists and can be executed.
	// Otherwise a running program with the signature is tried.
	if (type.GetAppHint(&hint) == B_OK) {
		std::string path = PathOf(&hint);
		if (!path.empty() && access(path.c_str(), X_OK) == 0)
			return path;
	}
	for (const vkit::RunningApp& app : Running()) {
		if (strcasecmp(app.signature.c_str(), signature) == 0
			&& access(app.path.c_str(), X_OK) == 0)
			return app.path;
	}
	return std::string();
}

status_t
ProgramForSignature(const char* signature, entry_ref* app)
{
	std::string program = ProgramFor(signature);
	if (program.empty())
		return B_LAUNCH_FAILED_APP_NOT_FOUND;
	return get_ref_for_path(program.c_str(), app);
}

// What a message for a new program becomes on its command line.
void
AddArguments(const BMessage* message, std::vector<std::string>& arguments)
{
	// Arguments come in a fixed order: argv, then the first be:url, then the paths of the refs. A
	// B_ARGV_RECEIVED message with argv "Edit", "-n" and a ref to /tmp/a yields "-n", "/tmp/a";
	// with another what code "Edit" would be kept as well.
	if (message == NULL)
		return;
	const char* text;
	for (int32 i = 0; message->FindString("argv", i, &text) == B_OK; i++) {
		// argv[0] of a B_ARGV_RECEIVED message is the program itself.
		if (i > 0 || message->what != B_ARGV_RECEIVED)
			arguments.push_back(text);
	}
	if (message->FindString("be:url", &text) == B_OK)
		arguments.push_back(text);
	entry_ref ref;
	for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) {
		// A ref that cannot be turned into a path is dropped without failing the launch.
		std::string path = PathOf(&ref);
		if (!path.empty())
			arguments.push_back(path);
	}
}

// Starts program with the arguments, unless it is a single launch program already running.
status_t
Start(const std::string& program, const std::vector<std::string>& arguments, team_id* appTeam)
{
	// Programs are matched by path, not by signature, so a second copy of the file elsewhere may
	// start. On B_ALREADY_RUNNING appTeam names the running program, so the caller can still reach
	// it.
	for (const vkit::RunningApp& app : Running()) {
		if (app.path == program && (app.flags & B_LAUNCH_MASK) != B_MULTIPLE_LAUNCH) {
			if (appTeam != NULL)
				*appTeam = app.team;
			return B_ALREADY_RUNNING;
		}
	}
	// By convention the first entry of argv is the program itself.
	std::vector<std::string> argv = {program};
	argv.insert(argv.end(), arguments.begin(), arguments.end());
	thread_id id = -1;
	status_t status = vkit::StartProgram(argv, &id);
	// The team is written only on success; after a failed start the caller's variable is
	// untouched.
	if (status == B_OK && appTeam != NULL)
		*appTeam = id;
	return status;
}

status_t
LaunchType(const char* mimeType, const std::vector<std::string>& arguments, team_id* appTeam)
{
	if (mimeType == NULL)
		return B_BAD_VALUE;
	if (IsWebType(mimeType)) {
		// A web type needs its address as the first argument; further arguments are not used.
		if (arguments.empty())
			return B_BAD_VALUE;
		thread_id id = -1;
		status_t status = vkit::OpenURL(arguments[0].c_str(), &id);
		if (status == B_OK && appTeam != NULL)
			*appTeam = id;
		return status;
	}
	entry_ref app;
	status_t status = be_roster->FindApp(mimeType, &app);
	if (status != B_OK)
		return status;
	return Start(PathOf(&app), arguments, appTeam);
}

status_t
LaunchRef(const entry_ref* ref, const std::vector<std::string>& arguments, team_id* appTeam)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	std::string path = PathOf(ref);
	if (path.empty())
		return B_LAUNCH_FAILED_APP_NOT_FOUND;
	// Tells a file that does not exist (B_ENTRY_NOT_FOUND) from a ref that has no path at all (the
	// error above).
	if (access(path.c_str(), F_OK) != 0)
		return B_ENTRY_NOT_FOUND;
	// A program starts itself; a document starts the program for it, with the document.
	struct stat st;
	// The test for a regular file matters: folders usually carry the execute bit too and would
	// otherwise be taken for programs.
	if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0)
		return Start(path, arguments, appTeam);
	entry_ref app;
	// This FindApp() wants a non-const ref but only reads it, so the cast changes nothing for the
	// caller.
	status_t status = be_roster->FindApp(const_cast<entry_ref*>(ref), &app);
	if (status != B_OK)
		return status;
	// The document after the arguments: the program gets it as a ref, its arguments as given.
	std::vector<std::string> withDocument = arguments;
	withDocument.push_back(path);
	return Start(PathOf(&app), withDocument, appTeam);
}

// A NULL entry becomes an empty argument, so the ones after it keep their positions. With argc 0,
// args is not touched and may be NULL.
std::vector<std::string>
ArgumentList(int argc, const char* const* args)
{
	std::vector<std::string> arguments;
	for (int i = 0; i < argc; i++)
		arguments.push_back(args[i] != NULL ? args[i] : "");
	return arguments;
}

// Tells those watching the roster about programs that start and end.
class RosterWatch {
public:
	// Never deleted, because the detached thread goes on using the object until the process ends.
	static RosterWatch& Get()
	{
		static RosterWatch* sWatch = new RosterWatch;
		return *sWatch;
	}

	status_t Add(BMessenger target, uint32 mask)
	{
		if (!target.IsValid())
			return B_BAD_VALUE;
		std::lock_guard<std::mutex> guard(fLock);
		// The watch and its thread start with the first target; a negative descriptor means that
		// has not happened yet.
		if (fDescriptor < 0) {
			std::string folder = vkit::RosterDirectory();
			if (folder.empty())
				return B_NOT_ALLOWED;
			fDescriptor = inotify_init1(IN_CLOEXEC);
			// Events come for files renamed into the folder or deleted from it. A file merely
			// created or written there raises none.
			if (fDescriptor < 0
				|| inotify_add_watch(fDescriptor, folder.c_str(), IN_MOVED_TO | IN_DELETE) < 0)
				return B_ERROR;
			// The watch is already set when this first list is taken, so a program that starts
			// afterwards raises an event. Those already listed are not announced as launched.
			for (const vkit::RunningApp& app : vkit::RunningApps())
				fKnown[app.team] = app;
			std::thread(&RosterWatch::_Loop, this).detach();
		}
		// A target has one entry: adding it again replaces its old mask instead of sending each
		// message twice.
		fTargets.erase(std::remove_if(fTargets.begin(), fTargets.end(),
						   [&](const auto& entry) { return entry.first == target; }),
			fTargets.end());
		fTargets.push_back({target, mask});
		return B_OK;
	}

	status_t Remove(BMessenger target)
	{
		std::lock_guard<std::mutex> guard(fLock);
		// A smaller list afterwards means the target was there; otherwise the caller gets
		// B_BAD_VALUE. The thread keeps running even without targets.
		size_t before = fTargets.size();
		fTargets.erase(std::remove_if(fTargets.begin(), fTargets.end(),
						   [&](const auto& entry) { return entry.first == target; }),
			fTargets.end());
		return fTargets.size() < before ? B_OK : B_BAD_VALUE;
	}

private:
	void _Loop()
	{
		pthread_setname_np(pthread_self(), "roster watch");
		// Aligned for the events the kernel writes into it, though they are only drained and never
		// parsed.
		alignas(struct inotify_event) char buffer[4096];
		while (true) {
			ssize_t length = read(fDescriptor, buffer, sizeof(buffer));
			if (length <= 0)
				continue;
			// Whatever the events were, the folder now says who runs: tell the differences.
			std::map<team_id, vkit::RunningApp> now;
			for (const vkit::RunningApp& app : vkit::RunningApps())
				now[app.team] = app;
			// Taken after the list is read and held until all targets are told, so Add() and
			// Remove() cannot change fTargets during the walk.
			std::lock_guard<std::mutex> guard(fLock);
			// If 10 and 11 were known and 11 and 12 run now, 12 is announced as launched and 10 as
			// quit. A program that starts and ends between two readings appears in neither list
			// and is not announced.
			for (const auto& entry : now) {
				if (fKnown.count(entry.first) == 0)
					_Tell(B_SOME_APP_LAUNCHED, B_REQUEST_LAUNCHED, entry.second);
			}
			for (const auto& entry : fKnown) {
				if (now.count(entry.first) == 0)
					_Tell(B_SOME_APP_QUIT, B_REQUEST_QUIT, entry.second);
			}
			// Only after both comparisons does the new list become the known one.
			fKnown.swap(now);
		}
	}

	// The caller holds fLock.
	void _Tell(uint32 what, uint32 mask, const vkit::RunningApp& app)
	{
		BMessage message(what);
		message.AddString("be:signature", app.signature.c_str());
		message.AddInt32("be:team", app.team);
		message.AddInt32("be:thread", app.thread);
		message.AddInt32("be:flags", (int32)app.flags);
		entry_ref ref;
		// The file may be gone by now, above all for a program that quit; the message then goes
		// out without be:ref.
		if (get_ref_for_path(app.path.c_str(), &ref) == B_OK)
			message.AddRef("be:ref", &ref);
		// Only targets whose mask has the matching bit are told. The timeout of 0 keeps a target
		// with a full queue from holding up the thread, which still holds fLock; that target
		// misses the message.
		for (const auto& entry : fTargets) {
			if ((entry.second & mask) != 0)
				entry.first.SendMessage(&message, (BHandler*)NULL, 0);
		}
	}

	// Guards the targets, the known programs and the start of the thread. The thread reads
	// fDescriptor without it, which works because the descriptor is set before the thread exists.
	std::mutex fLock;
	int fDescriptor = -1;
	std::vector<std::pair<BMessenger, uint32>> fTargets;
	std::map<team_id, vkit::RunningApp> fKnown;
};

} // namespace


app_info::app_info() :
	thread(-1),
	team(-1),
	port(-1),
	flags(0)
{
	signature[0] = '\0';
}


app_info::~app_info()
{
}


BRoster::BRoster()
{
}


BRoster::~BRoster()
{
}


// TeamFor() reports failure as B_ERROR, which is negative, so the sign alone answers the question.
bool
BRoster::IsRunning(const char* signature) const
{
	return TeamFor(signature) >= 0;
}


bool
BRoster::IsRunning(entry_ref* ref) const
{
	return TeamFor(ref) >= 0;
}


team_id
BRoster::TeamFor(const char* signature) const
{
	app_info info;
	return GetAppInfo(signature, &info) == B_OK ? info.team : (team_id)B_ERROR;
}


team_id
BRoster::TeamFor(entry_ref* ref) const
{
	app_info info;
	return GetAppInfo(ref, &info) == B_OK ? info.team : (team_id)B_ERROR;
}


status_t
BRoster::GetAppInfo(const char* signature, app_info* info) const
{
	if (signature == NULL || info == NULL)
		return B_BAD_VALUE;
	for (const vkit::RunningApp& app : Running()) {
		if (strcasecmp(app.signature.c_str(), signature) == 0)
			return FillInfo(app, info);
	}
	return B_ERROR;
}


status_t
BRoster::GetAppInfo(entry_ref* ref, app_info* info) const
{
	if (ref == NULL || info == NULL)
		return B_BAD_VALUE;
	// A ref without a path gives an empty string, which must not match a program whose own path is
	// empty; hence the test in the loop.
	std::string path = PathOf(ref);
	for (const vkit::RunningApp& app : Running()) {
		if (!path.empty() && app.path == path)
			return FillInfo(app, info);
	}
	return B_ERROR;
}


status_t
BRoster::GetRunningAppInfo(team_id team, app_info* info) const
{
	if (info == NULL)
		return B_BAD_VALUE;
	for (const vkit::RunningApp& app : Running()) {
		if (app.team == team)
			return FillInfo(app, info);
	}
	return B_BAD_TEAM_ID;
}


status_t
BRoster::GetActiveAppInfo(app_info* info) const
{
	if (info == NULL)
		return B_BAD_VALUE;
	// Only this program's windows are known here: it is the active one when one of them is.
	if (be_app == NULL)
		return B_ERROR;
	// A window whose lock is held elsewhere is passed over and counts as not active, so the answer
	// can be B_ERROR while that window is busy.
	for (const BMessenger& messenger : vkit::Windows()) {
		bool active = false;
		WithWindowNow(messenger, [&active](BWindow* window) { active = window->IsActive(); });
		if (active)
			return be_app->GetAppInfo(info);
	}
	return B_ERROR;
}


status_t
BRoster::FindApp(const char* mimeType, entry_ref* app) const
{
	if (mimeType == NULL || app == NULL)
		return B_BAD_VALUE;
	BMimeType type(mimeType);
	if (type.InitCheck() != B_OK)
		return B_BAD_VALUE;
	// A file type's preferred application, else the program whose signature it is, else the
	// preferred application of its supertype.
	char preferred[B_MIME_TYPE_LENGTH];
	// Once a type names a preferred application, that choice is final: if its program cannot be
	// found, the error is returned and neither the signature nor the supertype is tried.
	if (type.GetPreferredApp(preferred) == B_OK)
		return ProgramForSignature(preferred, app);
	if (ProgramForSignature(mimeType, app) == B_OK)
		return B_OK;
	BMimeType super;
	// For "text/x-source" this asks for the preferred application of "text".
	if (type.GetSupertype(&super) == B_OK && super.GetPreferredApp(preferred) == B_OK)
		return ProgramForSignature(preferred, app);
	// The prefix is 18 characters long. A type that looks like an application signature means the
	// application is missing; any other type merely has no application set for it.
	return strncasecmp(mimeType, "application/x-vnd.", 18) == 0 ? B_LAUNCH_FAILED_APP_NOT_FOUND
																: B_LAUNCH_FAILED_NO_PREFERRED_APP;
}


status_t
BRoster::FindApp(entry_ref* ref, entry_ref* app) const
{
	if (ref == NULL || app == NULL)
		return B_BAD_VALUE;
	std::string path = PathOf(ref);
	struct stat st;
	if (path.empty() || stat(path.c_str(), &st) != 0)
		return B_ENTRY_NOT_FOUND;
	// An executable file is its own application.
	if (S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0)
		return get_ref_for_path(path.c_str(), app);
	// A document: the application it names itself, else the one for its type.
	BNode node(path.c_str());
	BNodeInfo info(&node);
	char signature[B_MIME_TYPE_LENGTH];
	// Unlike a type's preferred application, one named by the file that cannot be found is passed
	// over, and the file's type decides.
	if (info.GetPreferredApp(signature) == B_OK && ProgramForSignature(signature, app) == B_OK)
		return B_OK;
	char typeName[B_MIME_TYPE_LENGTH];
	BMimeType guessed;
	// The type stored with the file comes first; guessing is only for files that have none.
	if (info.GetType(typeName) != B_OK) {
		if (BMimeType::GuessMimeType(ref, &guessed) != B_OK)
			return B_LAUNCH_FAILED_NO_PREFERRED_APP;
		strcpy(typeName, guessed.Type());
	}
	status_t status = FindApp(typeName, app);
	// Whatever went wrong for the type, callers see one error, that the document has no preferred
	// application.
	return status == B_OK ? B_OK : (status_t)B_LAUNCH_FAILED_NO_PREFERRED_APP;
}


void
BRoster::GetAppList(BList* teamIDList) const
{
	GetAppList(NULL, teamIDList);
}


// The items are team numbers cast to pointers, not pointers to anything: cast them back and do not
// free or follow them. Teams are added to whatever the list already holds.
void
BRoster::GetAppList(const char* signature, BList* teamIDList) const
{
	if (teamIDList == NULL)
		return;
	for (const vkit::RunningApp& app : vkit::RunningApps()) {
		if (signature == NULL || strcasecmp(app.signature.c_str(), signature) == 0)
			teamIDList->AddItem((void*)(addr_t)app.team);
	}
}


status_t
BRoster::Broadcast(BMessage* message) const
{
	return Broadcast(message, be_app_messenger);
}


status_t
BRoster::Broadcast(BMessage* message, BMessenger replyTo) const
{
	if (message == NULL)
		return B_BAD_VALUE;
	// The message goes to this program's own application only. Without one there is nobody to
	// tell, which counts as success.
	if (be_app == NULL)
		return B_OK;
	return be_app_messenger.SendMessage(message, replyTo, 0);
}


status_t
BRoster::StartWatching(BMessenger target, uint32 eventMask) const
{
	return RosterWatch::Get().Add(target, eventMask);
}


status_t
BRoster::StopWatching(BMessenger target) const
{
	return RosterWatch::Get().Remove(target);
}


status_t
BRoster::ActivateApp(team_id team) const
{
	// B_OK means that the team is this program, not that a window came forward: there may be none,
	// or the first one may be locked by another thread.
	if (team == getpid() && be_app != NULL) {
		std::vector<BMessenger> windows = vkit::Windows();
		if (!windows.empty())
			WithWindowNow(windows.front(), [](BWindow* window) { window->Activate(); });
		return B_OK;
	}
	// For another program the error tells whether the team exists (B_NOT_ALLOWED) or not
	// (B_BAD_TEAM_ID).
	for (const vkit::RunningApp& app : Running()) {
		if (app.team == team)
			return B_NOT_ALLOWED;
	}
	return B_BAD_TEAM_ID;
}


status_t
BRoster::Launch(const char* mimeType, BMessage* initialMessage, team_id* appTeam) const
{
	std::vector<std::string> arguments;
	AddArguments(initialMessage, arguments);
	return LaunchType(mimeType, arguments, appTeam);
}


status_t
BRoster::Launch(const char* mimeType, BList* messageList, team_id* appTeam) const
{
	std::vector<std::string> arguments;
	// Arguments of several messages are joined in list order for a single start. A NULL list is
	// the same as an empty one.
	for (int32 i = 0; messageList != NULL && i < messageList->CountItems(); i++)
		AddArguments(static_cast<const BMessage*>(messageList->ItemAt(i)), arguments);
	return LaunchType(mimeType, arguments, appTeam);
}


status_t
BRoster::Launch(const entry_ref* ref, const BList* messageList, team_id* appTeam) const
{
	std::vector<std::string> arguments;
	for (int32 i = 0; messageList != NULL && i < messageList->CountItems(); i++)
		AddArguments(static_cast<const BMessage*>(messageList->ItemAt(i)), arguments);
	return LaunchRef(ref, arguments, appTeam);
}


status_t
BRoster::Launch(const char* mimeType, int argc, const char* const* args, team_id* appTeam) const
{
	// A NULL args is accepted only when argc is 0.
	if (argc < 0 || (argc > 0 && args == NULL))
		return B_BAD_VALUE;
	return LaunchType(mimeType, ArgumentList(argc, args), appTeam);
}


status_t
BRoster::Launch(const char* mimeType, int argc, char** args, team_id* appTeam) const
{
	// The cast selects the const overload; without it the call would resolve to this same method
	// and never end.
	return Launch(mimeType, argc, (const char* const*)args, appTeam);
}


status_t
BRoster::Launch(const entry_ref* ref, const BMessage* initialMessage, team_id* appTeam) const
{
	std::vector<std::string> arguments;
	AddArguments(initialMessage, arguments);
	return LaunchRef(ref, arguments, appTeam);
}


status_t
BRoster::Launch(const entry_ref* ref, int argc, const char* const* args, team_id* appTeam) const
{
	if (argc < 0 || (argc > 0 && args == NULL))
		return B_BAD_VALUE;
	return LaunchRef(ref, ArgumentList(argc, args), appTeam);
}


status_t
BRoster::Launch(const entry_ref* ref, int argc, char** args, team_id* appTeam) const
{
	return Launch(ref, argc, (const char* const*)args, appTeam);
}


// The recent documents, folders and applications: newest first, each once, in a file of the
// user's settings.
namespace {

const int32 kMaxRecent = 100;
// Held from reading the file to writing it back, so that two threads adding entries do not
// overwrite each other's.
std::mutex sRecentLock;

// Returns an empty string when there is no settings folder; WriteRecent() then writes nothing.
std::string
RecentFile()
{
	BPath path;
	if (find_directory(B_USER_SETTINGS_DIRECTORY, &path) != B_OK)
		return std::string();
	return std::string(path.Path()) + "/vilo/recent";
}

BMessage
ReadRecent()
{
	BMessage recent;
	vkit::ReadMessageFile(RecentFile(), &recent);
	return recent;
}

void
WriteRecent(const BMessage& recent)
{
	std::string path = RecentFile();
	if (!path.empty())
		vkit::WriteMessageFile(path, recent);
}

// Gives back the caller's pointer or the application's own string, not a copy, so use it while its
// owner lives.
const char*
OwnSignature(const char* signature)
{
	if (signature != NULL)
		return signature;
	return be_app != NULL && be_app->Signature() != NULL ? be_app->Signature() : "";
}

// Puts the entry first in a list of refs (field) and its application beside it (field:app).
void
AddRecent(BMessage& recent, const char* field, const entry_ref& ref, const char* app)
{
	// The two fields run in parallel: the application at index i belongs to the ref at index i.
	// Each ref therefore gets an application string, even an empty one, or the later pairs would
	// shift.
	BMessage updated;
	std::string apps = std::string(field) + ":app";
	updated.AddRef(field, &ref);
	updated.AddString(apps.c_str(), app);
	entry_ref each;
	// Adding b to a, b, c gives b, a, c. At most the first 99 old entries are looked at, so with
	// the new one the list stays within 100.
	for (int32 i = 0; recent.FindRef(field, i, &each) == B_OK && i < kMaxRecent - 1; i++) {
		if (each == ref)
			continue;
		updated.AddRef(field, &each);
		updated.AddString(apps.c_str(), recent.GetString(apps.c_str(), i, ""));
	}
	// Only these two names are replaced, since the same message also holds the other recent lists.
	recent.RemoveName(field);
	recent.RemoveName(apps.c_str());
	type_code type;
	int32 count = 0;
	updated.GetInfo(field, &type, &count);
	for (int32 i = 0; i < count; i++) {
		updated.FindRef(field, i, &each);
		recent.AddRef(field, &each);
		recent.AddString(apps.c_str(), updated.GetString(apps.c_str(), i, ""));
	}
}

// Works as AddRecent() does, but on a single field and comparing signatures without regard to
// case. An empty signature is not recorded.
void
AddRecentApp(BMessage& recent, const char* signature)
{
	if (signature == NULL || signature[0] == '\0')
		return;
	BMessage updated;
	updated.AddString("app", signature);
	const char* each;
	for (int32 i = 0; recent.FindString("app", i, &each) == B_OK && i < kMaxRecent - 1; i++) {
		if (strcasecmp(each, signature) != 0)
			updated.AddString("app", each);
	}
	recent.RemoveName("app");
	for (int32 i = 0; updated.FindString("app", i, &each) == B_OK; i++)
		recent.AddString("app", each);
}

// Without types every file matches. A file with neither a stored nor a guessable type matches
// none.
bool
OfType(const entry_ref& ref, const char* const* types, int32 count)
{
	if (types == NULL || count <= 0)
		return true;
	BNode node(&ref);
	BNodeInfo info(&node);
	char found[B_MIME_TYPE_LENGTH];
	BMimeType type;
	if (info.GetType(found) == B_OK)
		type.SetTo(found);
	else if (BMimeType::GuessMimeType(&ref, &type) != B_OK)
		return false;
	for (int32 i = 0; i < count; i++) {
		BMimeType wanted(types[i]);
		// A wanted supertype covers its subtypes: "text" accepts a file of type "text/plain".
		if (wanted.Contains(&type))
			return true;
	}
	return false;
}

void
GetRecent(const char* field, BMessage* refList, int32 maxCount, const char* const* types,
	int32 typeCount, const char* fromApp)
{
	if (refList == NULL)
		return;
	std::lock_guard<std::mutex> guard(sRecentLock);
	BMessage recent = ReadRecent();
	std::string apps = std::string(field) + ":app";
	entry_ref ref;
	int32 added = 0;
	// Only entries that pass the filters count towards maxCount. With a maximum of 2 and the
	// newest file deleted, the second and third are returned, if they match; the deleted one is
	// skipped but stays in the stored list.
	for (int32 i = 0; added < maxCount && recent.FindRef(field, i, &ref) == B_OK; i++) {
		if (fromApp != NULL && strcasecmp(recent.GetString(apps.c_str(), i, ""), fromApp) != 0)
			continue;
		if (!BEntry(&ref).Exists() || !OfType(ref, types, typeCount))
			continue;
		refList->AddRef("refs", &ref);
		added++;
	}
}

} // namespace


void
BRoster::GetRecentDocuments(
	BMessage* refList, int32 maxCount, const char* fileType, const char* fromAppSignature) const
{
	// No type is passed as a count of 0, which OfType() takes as no restriction.
	const char* types[] = {fileType};
	GetRecent("document", refList, maxCount, types, fileType != NULL ? 1 : 0, fromAppSignature);
}


void
BRoster::GetRecentDocuments(BMessage* refList, int32 maxCount, const char* fileTypes[],
	int32 fileTypesCount, const char* fromAppSignature) const
{
	GetRecent("document", refList, maxCount, fileTypes, fileTypesCount, fromAppSignature);
}


void
BRoster::GetRecentFolders(BMessage* refList, int32 maxCount, const char* fromAppSignature) const
{
	GetRecent("folder", refList, maxCount, NULL, 0, fromAppSignature);
}


void
BRoster::GetRecentApps(BMessage* refList, int32 maxCount) const
{
	if (refList == NULL)
		return;
	BMessage recent;
	{
		// The lock covers just the reading; looking up programs below works on the copy and does
		// not hold up other threads.
		std::lock_guard<std::mutex> guard(sRecentLock);
		recent = ReadRecent();
	}
	const char* signature;
	int32 added = 0;
	for (int32 i = 0; added < maxCount && recent.FindString("app", i, &signature) == B_OK; i++) {
		entry_ref app;
		// A signature whose program can no longer be found is skipped and does not use up a place
		// in maxCount.
		if (FindApp(signature, &app) == B_OK) {
			refList->AddRef("refs", &app);
			added++;
		}
	}
}


void
BRoster::AddToRecentDocuments(const entry_ref* document, const char* appSignature) const
{
	if (document == NULL)
		return;
	std::lock_guard<std::mutex> guard(sRecentLock);
	BMessage recent = ReadRecent();
	AddRecent(recent, "document", *document, OwnSignature(appSignature));
	// Adding a document also moves its application to the front of the recent applications; adding
	// a folder does not.
	AddRecentApp(recent, OwnSignature(appSignature));
	WriteRecent(recent);
}


void
BRoster::AddToRecentFolders(const entry_ref* folder, const char* appSignature) const
{
	if (folder == NULL)
		return;
	std::lock_guard<std::mutex> guard(sRecentLock);
	BMessage recent = ReadRecent();
	AddRecent(recent, "folder", *folder, OwnSignature(appSignature));
	WriteRecent(recent);
}
