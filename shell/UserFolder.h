/*
 * The application folder of an installed workbench. An installation is a
 * folder that holds the program, docs/, kit/ and the file "installation";
 * its projects must not be written there. So an installed workbench, started
 * from its own folder, works in a folder of the user's own instead:
 * $XDG_DATA_HOME/vilo (or ~/.local/share/vilo), made on the first start with
 * links to the installed program, its help manual and its kit, and
 * projects/. It starts again through its link there, so that the kit sees
 * that folder as the application directory.
 *
 * The folder belongs to the installation its program link names. A folder
 * whose link names an installation that is gone (an older version, moved or
 * removed) is taken over: its links are pointed here, its projects kept. One
 * that belongs to another installation still there (a second version) is
 * left alone, and this one uses vilo-VERSION beside it. Nothing but a link
 * is ever replaced. Two workbenches that start at once agree on the folder:
 * each holds a lock on it while it looks and changes.
 *
 * A workbench that is not installed (the build folder), or that already runs
 * from a folder with projects/ other than its installation, runs as it is.
 */
#ifndef VILO_USER_FOLDER_H
#define VILO_USER_FOLDER_H

#include <string>

struct UserFolderChoice {
	enum How {
		kAsItIs,         // not installed, or already in an application folder of its own
		kFromUserFolder, // start again as program, in folder
		kFromOwnFolder   // the user's folder could not be made: run from the installation
	};
	How how = kAsItIs;
	std::string folder;  // the application folder to run in
	std::string program; // the program file in it
	std::string problem; // for kFromOwnFolder: what went wrong, for the user
};

// The per-user folder for the program file appFile (as the kit reports it) of the running
// executable, below dataHome ($XDG_DATA_HOME or ~/.local/share; empty when there is none);
// makes or updates it. version names the folder of a second installation.
UserFolderChoice PrepareUserFolder(const std::string& appFile, const std::string& executable,
	const std::string& dataHome, const std::string& version);

// $XDG_DATA_HOME when it is an absolute path, else the home folder's .local/share; empty
// when there is no home folder.
std::string UserDataHome();

// What main does first: prepares the folder and starts the program again from it, which
// does not return. Otherwise it returns, and the program runs on; a problem, also written
// to standard error, is to be shown once the application is there.
std::string StartInUserFolder(char** argv);

// The problem in an alert that does not wait for its answer.
void ShowUserFolderProblem(const std::string& problem);

#endif // VILO_USER_FOLDER_H
