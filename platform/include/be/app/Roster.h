/*
 * BRoster: starting applications. Launch() by MIME type starts the
 * program registered for it; the web type "application/x-vnd.Be.URL.http"
 * (and "text/html") goes to the desktop's opener: $BROWSER when set, else
 * xdg-open. Without a display (and without $BROWSER) the request is
 * printed as one line on standard output instead.
 */
#ifndef _ROSTER_H
#define _ROSTER_H

#include <BeBuild.h>
#include <Entry.h>
#include <Messenger.h>
#include <OS.h>

#define B_MIME_TYPE_LENGTH (B_MIME_TYPE_MAX_LENGTH)
#ifndef B_MIME_TYPE_MAX_LENGTH
#define B_MIME_TYPE_MAX_LENGTH 256
#endif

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

class BMessage;

class BRoster {
public:
	BRoster();
	~BRoster();

	status_t Launch(
		const char* mimeType, BMessage* initialMessage = NULL, team_id* appTeam = NULL) const;
	status_t Launch(
		const char* mimeType, int argc, const char* const* args, team_id* appTeam = NULL) const;
	status_t Launch(const char* mimeType, int argc, char** args, team_id* appTeam = NULL) const;
	status_t Launch(
		const entry_ref* ref, int argc, const char* const* args, team_id* appTeam = NULL) const;

	bool IsRunning(const char* signature) const;
	team_id TeamFor(const char* signature) const;
	status_t GetRunningAppInfo(team_id team, app_info* info) const;
};

extern const BRoster* be_roster;

#endif /* _ROSTER_H */
