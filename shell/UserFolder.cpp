/* The per-user application folder of an installed workbench, made or taken over at start. */

#include "UserFolder.h"

#include <Alert.h>
#include <vkit/AppFile.h>

#include "Settings.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Set while the program starts itself again from the user's folder, so that it never does
// twice.
const char* kRestartedVariable = "VILO_STARTED_IN_USER_FOLDER";

// Beside the program, this file says that its folder is an installation.
const char* kInstallationMarker = "installation";

// How many folders of the same version may stand beside each other (vilo-0.41, -2, ...).
const int kMaxFoldersOfOneVersion = 9;

std::string
FolderOf(const std::string& path)
{
	size_t slash = path.rfind('/');
	if (slash == std::string::npos)
		return ".";
	return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string
RealPath(const std::string& path)
{
	char resolved[PATH_MAX];
	if (realpath(path.c_str(), resolved) == NULL)
		return std::string();
	return resolved;
}

bool
IsFolder(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string
LinkTarget(const std::string& path)
{
	char target[PATH_MAX];
	ssize_t length = readlink(path.c_str(), target, sizeof(target) - 1);
	if (length < 0)
		return std::string();
	target[length] = '\0';
	return target;
}

// Makes folder and the folders above it that are missing, new ones only for the user.
int
MakeFolders(const std::string& folder)
{
	if (IsFolder(folder))
		return 0;
	std::string parent = FolderOf(folder);
	if (parent != folder) {
		int error = MakeFolders(parent);
		if (error != 0)
			return error;
	}
	if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
		return errno;
	return IsFolder(folder) ? 0 : ENOTDIR;
}

// Points the link at target: made when missing, replaced in one step when it points
// elsewhere. Anything but a link is left alone.
int
PointLink(const std::string& link, const std::string& target)
{
	struct stat info;
	if (lstat(link.c_str(), &info) == 0) {
		if (!S_ISLNK(info.st_mode) || LinkTarget(link) == target)
			return 0;
		std::string fresh = link + ".new-" + std::to_string(getpid());
		unlink(fresh.c_str());
		if (symlink(target.c_str(), fresh.c_str()) != 0)
			return errno;
		if (rename(fresh.c_str(), link.c_str()) != 0) {
			int error = errno;
			unlink(fresh.c_str());
			return error;
		}
		return 0;
	}
	if (symlink(target.c_str(), link.c_str()) != 0 && errno != EEXIST)
		return errno;
	return 0;
}

enum Claim {
	kOurs,
	kTaken,
};

// Whose the folder is, by its program link: ours when there is none, when it leads to our
// program, or when it leads nowhere any more.
Claim
ClaimOf(const std::string& folder, const std::string& program)
{
	std::string link = folder + "/vilo-ide";
	struct stat info;
	if (lstat(link.c_str(), &info) != 0)
		return kOurs;
	if (!S_ISLNK(info.st_mode))
		return kTaken;
	if (LinkTarget(link) == program || stat(link.c_str(), &info) != 0)
		return kOurs;
	return RealPath(link) == program ? kOurs : kTaken;
}

// The folder's links and projects/ for this installation, under the folder's lock.
// Answers 0 with claimed set, or an error number.
int
TakeFolder(const std::string& folder, const std::string& installation, const std::string& program,
	bool* claimed)
{
	*claimed = false;
	if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
		return errno;
	int lock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (lock < 0)
		return errno;
	int error = 0;
	if (flock(lock, LOCK_EX) != 0)
		error = errno;
	else if (ClaimOf(folder, program) == kOurs) {
		*claimed = true;
		struct {
			const char* name;
			std::string target;
		} links[] = {
			{"vilo-ide", program},
			{"docs", RealPath(installation + "/docs")},
			{"kit", RealPath(installation + "/kit")},
		};
		for (const auto& each : links) {
			if (error == 0 && !each.target.empty())
				error = PointLink(folder + "/" + each.name, each.target);
		}
		if (error == 0 && mkdir((folder + "/projects").c_str(), 0755) != 0 && errno != EEXIST)
			error = errno;
	}
	close(lock);
	return error;
}

} // namespace


std::string
UserDataHome()
{
	const char* data = getenv("XDG_DATA_HOME");
	if (data != NULL && data[0] == '/')
		return data;
	const char* home = getenv("HOME");
	std::string folder = home != NULL ? home : "";
	if (folder.empty()) {
		struct passwd* user = getpwuid(getuid());
		if (user != NULL && user->pw_dir != NULL)
			folder = user->pw_dir;
	}
	if (folder.empty())
		return folder;
	return folder + "/.local/share";
}


UserFolderChoice
PrepareUserFolder(const std::string& appFile, const std::string& executable,
	const std::string& dataHome, const std::string& version)
{
	UserFolderChoice choice;
	std::string program = RealPath(executable);
	if (program.empty())
		return choice;
	std::string installation = FolderOf(program);
	if (access((installation + "/" + kInstallationMarker).c_str(), F_OK) != 0)
		return choice;

	// Started from a folder that already has projects of its own, other than the installation.
	std::string started = RealPath(FolderOf(appFile));
	if (!started.empty() && started != installation && IsFolder(started + "/projects"))
		return choice;

	std::string folder = (dataHome.empty() ? std::string("~/.local/share") : dataHome) + "/vilo";
	int error = dataHome.empty() ? ENOENT : MakeFolders(dataHome);
	std::string base = error == 0 ? RealPath(dataHome) : std::string();
	if (error == 0 && base.empty())
		error = errno != 0 ? errno : ENOENT;
	for (int attempt = 0; error == 0 && attempt <= kMaxFoldersOfOneVersion; attempt++) {
		folder = base + "/vilo";
		if (attempt > 0)
			folder += "-" + version;
		if (attempt > 1)
			folder += "-" + std::to_string(attempt);
		bool claimed = false;
		error = TakeFolder(folder, installation, program, &claimed);
		if (error == 0 && claimed) {
			choice.how = UserFolderChoice::kFromUserFolder;
			choice.folder = folder;
			choice.program = folder + "/vilo-ide";
			return choice;
		}
	}
	if (error == 0)
		error = EEXIST;

	choice.how = UserFolderChoice::kFromOwnFolder;
	choice.folder = installation;
	choice.program = program;
	choice.problem = "Could not make the application folder " + folder + ".\n\n" + strerror(error)
		+ "\n\nVILO runs from " + installation + " instead, where new projects may not be "
		+ "written.";
	return choice;
}


std::string
StartInUserFolder(char** argv)
{
	bool restarted = getenv(kRestartedVariable) != NULL;
	unsetenv(kRestartedVariable);
	std::string version = projversion[0] == 'v' ? projversion + 1 : projversion;
	UserFolderChoice choice =
		PrepareUserFolder(vkit::AppFile(), "/proc/self/exe", UserDataHome(), version);
	switch (choice.how) {
		case UserFolderChoice::kAsItIs:
			return std::string();
		case UserFolderChoice::kFromUserFolder:
			if (!restarted && argv != NULL && argv[0] != NULL) {
				setenv(kRestartedVariable, "1", 1);
				char* started = argv[0];
				argv[0] = &choice.program[0];
				execv(choice.program.c_str(), argv);
				argv[0] = started;
				unsetenv(kRestartedVariable);
			}
			// Not started again: the kit reports the link all the same.
			vkit::SetAppFile(choice.program.c_str());
			return std::string();
		case UserFolderChoice::kFromOwnFolder:
			fprintf(stderr, "vilo-ide: %s\n", choice.problem.c_str());
			vkit::SetAppFile(choice.program.c_str());
			return choice.problem;
	}
	return std::string();
}


void
ShowUserFolderProblem(const std::string& problem)
{
	if (problem.empty())
		return;
	BAlert* alert =
		new BAlert("", problem.c_str(), "Okay", NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go(NULL);
}
