/* BRoster: starting programs by MIME type; the web types go to the desktop's opener. */

#include <Roster.h>

#include <Application.h>
#include <Message.h>
#include <Path.h>
#include <vkit/AppFile.h>
#include <vkit/Launcher.h>

#include <strings.h>
#include <unistd.h>

static BRoster sRoster;
const BRoster* be_roster = &sRoster;

namespace {

bool
IsWebType(const char* mimeType)
{
	return strcasecmp(mimeType, "application/x-vnd.Be.URL.http") == 0
		|| strcasecmp(mimeType, "application/x-vnd.Be.URL.https") == 0
		|| strcasecmp(mimeType, "text/html") == 0;
}

bool
IsOwnType(const char* mimeType)
{
	return be_app != NULL && be_app->Signature() != NULL
		&& strcasecmp(mimeType, be_app->Signature()) == 0;
}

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


status_t
BRoster::Launch(const char* mimeType, BMessage* initialMessage, team_id* appTeam) const
{
	std::vector<std::string> arguments;
	if (initialMessage != NULL) {
		const char* url;
		if (initialMessage->FindString("be:url", &url) == B_OK)
			arguments.push_back(url);
		entry_ref ref;
		for (int32 i = 0; initialMessage->FindRef("refs", i, &ref) == B_OK; i++) {
			BPath path(&ref);
			if (path.InitCheck() == B_OK)
				arguments.push_back(path.Path());
		}
	}
	std::vector<const char*> list;
	for (const std::string& argument : arguments)
		list.push_back(argument.c_str());
	list.push_back(NULL);
	return Launch(mimeType, (int)arguments.size(), list.data(), appTeam);
}


status_t
BRoster::Launch(const char* mimeType, int argc, const char* const* args, team_id* appTeam) const
{
	if (mimeType == NULL || argc < 0 || (argc > 0 && args == NULL))
		return B_BAD_VALUE;
	thread_id id = -1;
	status_t status;
	if (IsWebType(mimeType)) {
		if (argc < 1 || args[0] == NULL)
			return B_BAD_VALUE;
		status = vkit::OpenURL(args[0], &id);
	} else if (IsOwnType(mimeType)) {
		std::vector<std::string> arguments = {vkit::AppFile()};
		for (int i = 0; i < argc; i++)
			arguments.push_back(args[i] != NULL ? args[i] : "");
		status = vkit::StartProgram(arguments, &id);
	} else {
		return B_LAUNCH_FAILED_NO_PREFERRED_APP;
	}
	if (status == B_OK && appTeam != NULL)
		*appTeam = id;
	return status;
}


status_t
BRoster::Launch(const char* mimeType, int argc, char** args, team_id* appTeam) const
{
	return Launch(mimeType, argc, (const char* const*)args, appTeam);
}


status_t
BRoster::Launch(const entry_ref* ref, int argc, const char* const* args, team_id* appTeam) const
{
	if (ref == NULL || argc < 0 || (argc > 0 && args == NULL))
		return B_BAD_VALUE;
	BPath path(ref);
	if (path.InitCheck() != B_OK)
		return B_LAUNCH_FAILED_APP_NOT_FOUND;
	std::vector<std::string> arguments = {path.Path()};
	for (int i = 0; i < argc; i++)
		arguments.push_back(args[i] != NULL ? args[i] : "");
	thread_id id = -1;
	status_t status = vkit::StartProgram(arguments, &id);
	if (status == B_OK && appTeam != NULL)
		*appTeam = id;
	return status;
}


bool
BRoster::IsRunning(const char* signature) const
{
	return signature != NULL && IsOwnType(signature);
}


team_id
BRoster::TeamFor(const char* signature) const
{
	return IsRunning(signature) ? getpid() : B_ERROR;
}


status_t
BRoster::GetRunningAppInfo(team_id team, app_info* info) const
{
	if (info == NULL)
		return B_BAD_VALUE;
	if (team != getpid() || be_app == NULL)
		return B_BAD_TEAM_ID;
	return be_app->GetAppInfo(info);
}
