/*
 * BRoster: the applications running and starting them.
 *
 * Running applications: every program of the kit registers itself for its
 * user when its BApplication is made, so IsRunning(), TeamFor(),
 * GetAppList() and GetAppInfo() see the kit's programs of that user, each
 * a team (its process id). StartWatching() sends B_SOME_APP_LAUNCHED and
 * B_SOME_APP_QUIT ("be:signature", "be:team", "be:thread", "be:flags",
 * "be:ref") as they come and go.
 *
 * Launch() by MIME type starts the program for it: for an application
 * signature the program that has it (this program, one running, or the one
 * the MIME database names with its app hint); for a file type its preferred
 * application. The web types ("application/x-vnd.Be.URL.http", ...,
 * "text/html") go to the desktop's opener: $BROWSER when set, else
 * xdg-open, or without a display one line on standard output. Launch() by
 * entry_ref starts the program file, or for a document the application it
 * names, else its type's preferred one, with the document after the
 * arguments. Programs are started from an
 * argument vector, never through a shell. Messages for the new program go
 * as its command line: the refs of "refs" as paths (it gets them as
 * B_REFS_RECEIVED), "argv" strings as themselves, "be:url" as itself. A
 * single or exclusive launch program already running is not started again:
 * B_ALREADY_RUNNING with its team.
 *
 * Messages reach only loopers of this program: Broadcast() sends to this
 * application, and ActivateApp() activates only this one.
 *
 * The recent documents, folders and applications (AddToRecentDocuments(),
 * GetRecentDocuments(), ...) are kept in $XDG_CONFIG_HOME/vilo/recent,
 * newest first; documents and folders that are gone are left out.
 */
#ifndef _ROSTER_H
#define _ROSTER_H

#include <BeBuild.h>
#include <Entry.h>
#include <Messenger.h>
#include <OS.h>
#include <Mime.h>
#include <Clipboard.h>

enum {
	B_SINGLE_LAUNCH = 0x0,
	B_MULTIPLE_LAUNCH = 0x1,
	B_EXCLUSIVE_LAUNCH = 0x2,
	B_LAUNCH_MASK = 0x3,
	B_BACKGROUND_APP = 0x4,
	B_ARGV_ONLY = 0x8
};

struct app_info {
	app_info();
	~app_info();

	thread_id thread;
	team_id team;
	port_id port;
	uint32 flags;
	entry_ref ref;
	char signature[B_MIME_TYPE_LENGTH];
};

enum {
	B_REQUEST_LAUNCHED = 0x00000001,
	B_REQUEST_QUIT = 0x00000002,
	B_REQUEST_ACTIVATED = 0x00000004
};

class BList;
class BMessage;

class BRoster {
public:
	BRoster();
	~BRoster();

	bool IsRunning(const char* signature) const;
	bool IsRunning(entry_ref* ref) const;
	team_id TeamFor(const char* signature) const;
	team_id TeamFor(entry_ref* ref) const;
	void GetAppList(BList* teamIDList) const;
	void GetAppList(const char* signature, BList* teamIDList) const;
	status_t GetAppInfo(const char* signature, app_info* info) const;
	status_t GetAppInfo(entry_ref* ref, app_info* info) const;
	status_t GetRunningAppInfo(team_id team, app_info* info) const;
	status_t GetActiveAppInfo(app_info* info) const;
	status_t FindApp(const char* mimeType, entry_ref* app) const;
	status_t FindApp(entry_ref* ref, entry_ref* app) const;

	status_t Broadcast(BMessage* message) const;
	status_t Broadcast(BMessage* message, BMessenger replyTo) const;
	status_t StartWatching(
		BMessenger target, uint32 eventMask = B_REQUEST_LAUNCHED | B_REQUEST_QUIT) const;
	status_t StopWatching(BMessenger target) const;

	status_t ActivateApp(team_id team) const;

	status_t Launch(
		const char* mimeType, BMessage* initialMessage = NULL, team_id* appTeam = NULL) const;
	status_t Launch(const char* mimeType, BList* messageList, team_id* appTeam = NULL) const;
	status_t Launch(
		const char* mimeType, int argc, const char* const* args, team_id* appTeam = NULL) const;
	status_t Launch(const char* mimeType, int argc, char** args, team_id* appTeam = NULL) const;
	status_t Launch(const entry_ref* ref, const BMessage* initialMessage = NULL,
		team_id* appTeam = NULL) const;
	status_t Launch(const entry_ref* ref, const BList* messageList, team_id* appTeam = NULL) const;
	status_t Launch(
		const entry_ref* ref, int argc, const char* const* args, team_id* appTeam = NULL) const;
	status_t Launch(const entry_ref* ref, int argc, char** args, team_id* appTeam = NULL) const;

	void GetRecentDocuments(BMessage* refList, int32 maxCount, const char* fileType = NULL,
		const char* fromAppSignature = NULL) const;
	void GetRecentDocuments(BMessage* refList, int32 maxCount, const char* fileTypes[],
		int32 fileTypesCount, const char* fromAppSignature = NULL) const;
	void GetRecentFolders(
		BMessage* refList, int32 maxCount, const char* fromAppSignature = NULL) const;
	void GetRecentApps(BMessage* refList, int32 maxCount) const;
	void AddToRecentDocuments(const entry_ref* document, const char* appSignature = NULL) const;
	void AddToRecentFolders(const entry_ref* folder, const char* appSignature = NULL) const;
};

extern const BRoster* be_roster;

#endif /* _ROSTER_H */
