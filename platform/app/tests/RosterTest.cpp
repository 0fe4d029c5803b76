/*
 * Tests of BRoster: running programs by signature and team, launches and their errors, recent
 * documents.
 */

#include "TestLooper.h"

#include <Application.h>
#include <Path.h>
#include <AppFileInfo.h>
#include <File.h>
#include <List.h>
#include <Mime.h>
#include <NodeInfo.h>
#include <Roster.h>
#include <vkit/Launcher.h>

#include <gtest/gtest.h>

#include "../../support/tests/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Checks the roster against real programs: the test itself runs as an application, and a small
// child program is launched under a signature passed to it as an argument. The child writes the
// paths of the documents it receives to a file beside its stop file, and quits once the stop file
// exists, so the tests follow it by polling and end it by creating that file. The other tests look
// at refused launches, at the way from a document to its program, and at the recent lists.
const char* const kOwnSignature = "application/x-vnd.VILO-roster-test";

// The process id keeps runs side by side apart: process 4321 uses a signature ending in
// -child-4321, so it does not find another run's child.
std::string
ChildSignature()
{
	return "application/x-vnd.VILO-roster-child-" + std::to_string(getpid());
}

// Up to 20 seconds: a loaded machine starts a program slowly.
bool
WaitUntil(std::function<bool()> condition)
{
	// 4000 tries, 5000 microseconds apart, make the 20 seconds. The condition is tried before the
	// first pause, so one that already holds costs no time.
	for (int i = 0; i < 4000; i++) {
		if (condition())
			return true;
		snooze(5000);
	}
	return false;
}

// A file that cannot be opened reads as an empty string, so callers can poll for one that does not
// exist yet.
std::string
ReadFile(const std::string& path)
{
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

} // namespace

TEST(Roster, TheRunningApplicationIsKnownByItsSignatureAndTeam)
{
	BApplication app(kOwnSignature);
	EXPECT_TRUE(be_roster->IsRunning(kOwnSignature));
	// Signatures are compared without regard to case.
	EXPECT_TRUE(be_roster->IsRunning("APPLICATION/x-vnd.VILO-roster-TEST"));
	// A team is identified by its process id here.
	EXPECT_EQ(be_roster->TeamFor(kOwnSignature), getpid());
	app_info info;
	ASSERT_EQ(be_roster->GetRunningAppInfo(getpid(), &info), B_OK);
	EXPECT_STREQ(info.signature, kOwnSignature);
	EXPECT_EQ(info.team, getpid());
	app_info own;
	ASSERT_EQ(app.GetAppInfo(&own), B_OK);
	EXPECT_EQ(info.ref, own.ref);
	EXPECT_TRUE(be_roster->IsRunning(&own.ref));
	ASSERT_EQ(be_roster->GetAppInfo(kOwnSignature, &info), B_OK);
	EXPECT_EQ(info.team, getpid());

	EXPECT_FALSE(be_roster->IsRunning("application/x-vnd.VILO-nobody"));
	EXPECT_EQ(be_roster->TeamFor("application/x-vnd.VILO-nobody"), B_ERROR);
	// No team has a negative id, so this asks for one that cannot exist.
	EXPECT_EQ(be_roster->GetRunningAppInfo(-5, &info), B_BAD_TEAM_ID);
	EXPECT_EQ(be_roster->GetAppInfo((const char*)NULL, &info), B_BAD_VALUE);
	entry_ref program;
	ASSERT_EQ(be_roster->FindApp(kOwnSignature, &program), B_OK);
	EXPECT_EQ(program, own.ref);
}

TEST(Roster, AProgramLaunchedByPathIsSeenComingAndGoing)
{
	BApplication app(kOwnSignature);
	std::string folder = MakeTempFolder("vilo-roster-");
	ASSERT_FALSE(folder.empty());
	std::string stop = folder + "/stop";
	std::string document = folder + "/a document.txt";
	std::ofstream(document) << "text";

	Record record;
	TestLooper* watcher = new TestLooper(&record, "roster watcher");
	watcher->Run();
	// Watching starts before the launch, so the launch itself is reported too.
	ASSERT_EQ(be_roster->StartWatching(BMessenger(watcher)), B_OK);

	// The child ends once the stop file is there, also when this test fails half way.
	struct Stop {
		std::string path;
		// Creating the file is the signal; its content is not read.
		~Stop() { std::ofstream(path) << ""; }
	} stopper{stop};
	entry_ref child;
	ASSERT_EQ(get_ref_for_path(VKIT_ROSTER_CHILD, &child), B_OK);
	std::string signature = ChildSignature();
	BMessage initial(B_REFS_RECEIVED);
	// The "argv" strings become the child's arguments: the signature it registers with, then its
	// stop file. It exits at once with status 2 if either is missing.
	initial.AddString("argv", signature.c_str());
	initial.AddString("argv", stop.c_str());
	entry_ref documentRef;
	ASSERT_EQ(get_ref_for_path(document.c_str(), &documentRef), B_OK);
	initial.AddRef("refs", &documentRef);
	team_id team = -1;
	ASSERT_EQ(be_roster->Launch(&child, &initial, &team), B_OK);
	ASSERT_GT(team, 0);

	// Launch() returns before the child has registered its signature, so wait for that.
	ASSERT_TRUE(WaitUntil([&] { return be_roster->IsRunning(signature.c_str()); }));
	EXPECT_EQ(be_roster->TeamFor(signature.c_str()), team);
	BList teams;
	be_roster->GetAppList(&teams);
	// The list holds team ids cast to pointers; they must not be followed.
	EXPECT_TRUE(teams.HasItem((void*)(addr_t)team));
	EXPECT_TRUE(teams.HasItem((void*)(addr_t)getpid()));
	BList mine;
	be_roster->GetAppList(signature.c_str(), &mine);
	EXPECT_EQ(mine.CountItems(), 1);
	EXPECT_EQ(mine.ItemAt(0), (void*)(addr_t)team);
	app_info info;
	ASSERT_EQ(be_roster->GetRunningAppInfo(team, &info), B_OK);
	EXPECT_EQ(info.signature, signature);
	EXPECT_EQ(BPath(&info.ref).Path(), std::string(VKIT_ROSTER_CHILD));
	ASSERT_TRUE(WaitUntil([&] {
		// The child writes one path per line, so including the newline makes sure that the whole
		// path has been written.
		return ReadFile(stop + ".refs").find(document + "\n") != std::string::npos;
	})) << "the document arrives as a ref";

	std::ofstream(stop) << "";
	int32 status;
	// Waits for the child to exit, so the roster must have dropped it by the checks below.
	EXPECT_EQ(vkit::WaitForProgram(team, &status), B_OK);
	EXPECT_EQ(status, 0);
	EXPECT_FALSE(be_roster->IsRunning(signature.c_str()));
	EXPECT_EQ(be_roster->GetRunningAppInfo(team, &info), B_BAD_TEAM_ID);

	// The watcher heard of both.
	BMessage launched, quit;
	ASSERT_TRUE(WaitUntil([&] {
		// The lock is held for one look only and released between tries, so the watcher's thread
		// can go on adding.
		std::lock_guard<std::mutex> guard(record.lock);
		return std::count(record.whats.begin(), record.whats.end(), (uint32)B_SOME_APP_QUIT) > 0;
	}));
	{
		std::lock_guard<std::mutex> guard(record.lock);
		auto first =
			std::find(record.whats.begin(), record.whats.end(), (uint32)B_SOME_APP_LAUNCHED);
		EXPECT_NE(first, record.whats.end());
	}
	EXPECT_EQ(be_roster->StopWatching(BMessenger(watcher)), B_OK);
	// The first call ended the watch, so there is nothing left to stop.
	EXPECT_EQ(be_roster->StopWatching(BMessenger(watcher)), B_BAD_VALUE);
	ASSERT_TRUE(watcher->Lock());
	watcher->Quit();
}

TEST(Roster, LaunchErrors)
{
	BApplication app(kOwnSignature);
	std::string folder = MakeTempFolder("vilo-roster-");
	entry_ref missing;
	// The folder exists and only the last part of the path is missing, which is enough for a ref.
	// The error therefore comes from the launch.
	ASSERT_EQ(get_ref_for_path((folder + "/no program").c_str(), &missing), B_OK);
	EXPECT_EQ(be_roster->Launch(&missing), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(be_roster->Launch((const entry_ref*)NULL), B_BAD_VALUE);
	EXPECT_EQ(be_roster->Launch("application/x-vnd.VILO-nobody"), B_LAUNCH_FAILED_APP_NOT_FOUND);
	EXPECT_EQ(be_roster->Launch((const char*)NULL), B_BAD_VALUE);
	EXPECT_EQ(be_roster->Launch(kOwnSignature, -1, (char**)NULL), B_BAD_VALUE);
}

TEST(Roster, ASignatureOrADocumentLaunchesTheProgramTheDatabaseNames)
{
	std::string folder = MakeTempFolder("vilo-roster-");
	// Keeps the types and hints set below in the temporary folder, apart from the user's own. Set
	// before the application is made, so it applies from the start.
	setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
	BApplication app(kOwnSignature);
	std::string signature = ChildSignature();
	BMimeType program(signature.c_str());
	entry_ref child;
	ASSERT_EQ(get_ref_for_path(VKIT_ROSTER_CHILD, &child), B_OK);
	// The hint ties the signature to a program file, which is what FindApp() then returns.
	ASSERT_EQ(program.SetAppHint(&child), B_OK);
	entry_ref found;
	ASSERT_EQ(be_roster->FindApp(signature.c_str(), &found), B_OK);
	EXPECT_EQ(found, child);

	// A document of a type whose preferred application is that program.
	BMimeType type("text/x-vilo-roster-test");
	// Completes the chain: the document's type names a signature, and that signature's hint names
	// the program.
	ASSERT_EQ(type.SetPreferredApp(signature.c_str()), B_OK);
	std::string document = folder + "/notes";
	std::ofstream(document) << "notes";
	BNode node(document.c_str());
	// The name "notes" has no extension to guess from, so the type is stored with the file.
	BNodeInfo(&node).SetType("text/x-vilo-roster-test");
	entry_ref documentRef;
	ASSERT_EQ(get_ref_for_path(document.c_str(), &documentRef), B_OK);
	ASSERT_EQ(be_roster->FindApp(&documentRef, &found), B_OK);
	EXPECT_EQ(found, child);

	std::string stop = folder + "/stop";
	struct Stop {
		std::string path;
		~Stop() { std::ofstream(path) << ""; }
	} stopper{stop};
	// The program's own path is left out: these two arrive as argv[1] and argv[2] in the child.
	const char* args[] = {signature.c_str(), stop.c_str()};
	team_id team;
	ASSERT_EQ(be_roster->Launch(&documentRef, 2, args, &team), B_OK);
	ASSERT_TRUE(WaitUntil([&] {
		return ReadFile(stop + ".refs").find(document + "\n") != std::string::npos;
	})) << "the program gets the document";
	std::ofstream(stop) << "";
	int32 status;
	EXPECT_EQ(vkit::WaitForProgram(team, &status), B_OK);

	// Without a preferred application, or a program for a signature, the launch says why.
	BMimeType orphan("text/x-vilo-orphan");
	// The type is now known but has no preferred application, which gives a different error from a
	// signature without a program.
	orphan.Install();
	EXPECT_EQ(be_roster->FindApp("text/x-vilo-orphan", &found), B_LAUNCH_FAILED_NO_PREFERRED_APP);
	EXPECT_EQ(be_roster->FindApp("application/x-vnd.VILO-nowhere", &found),
		B_LAUNCH_FAILED_APP_NOT_FOUND);
	unsetenv("XDG_DATA_HOME");
}

TEST(Roster, RecentDocumentsAndFoldersAreKeptNewestFirst)
{
	std::string folder = MakeTempFolder("vilo-recent-");
	// Keeps the recent lists in the temporary folder, so they start empty and leave the user's own
	// alone.
	setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
	BApplication app(kOwnSignature);
	std::vector<entry_ref> refs;
	for (const char* name : {"a.txt", "b.html", "c.txt"}) {
		std::ofstream(folder + "/" + name) << "x";
		entry_ref ref;
		ASSERT_EQ(get_ref_for_path((folder + "/" + name).c_str(), &ref), B_OK);
		refs.push_back(ref);
	}
	be_roster->AddToRecentDocuments(&refs[0]);
	be_roster->AddToRecentDocuments(&refs[1], "application/x-vnd.VILO-other");
	be_roster->AddToRecentDocuments(&refs[2]);
	// Added a second time, a.txt moves to the front and is not listed twice: a, c, b.
	be_roster->AddToRecentDocuments(&refs[0]);
	entry_ref folderRef;
	get_ref_for_path(folder.c_str(), &folderRef);
	be_roster->AddToRecentFolders(&folderRef);

	auto recent = [](BMessage& list) {
		std::vector<std::string> names;
		entry_ref ref;
		for (int32 i = 0; list.FindRef("refs", i, &ref) == B_OK; i++)
			names.push_back(ref.name);
		return names;
	};
	BMessage list;
	be_roster->GetRecentDocuments(&list, 10);
	EXPECT_EQ(recent(list), (std::vector<std::string>{"a.txt", "c.txt", "b.html"}));
	// Emptied between queries so that the refs of one cannot be counted with those of the next.
	list.MakeEmpty();
	be_roster->GetRecentDocuments(&list, 2);
	EXPECT_EQ(recent(list).size(), 2u);
	list.MakeEmpty();
	// Filters by type: b.html is not text/plain and drops out, while the order of the others
	// stays.
	be_roster->GetRecentDocuments(&list, 10, "text/plain");
	EXPECT_EQ(recent(list), (std::vector<std::string>{"a.txt", "c.txt"}));
	list.MakeEmpty();
	// Filters by the application that was named when the document was added; only b.html was added
	// for this one.
	be_roster->GetRecentDocuments(&list, 10, NULL, "application/x-vnd.VILO-other");
	EXPECT_EQ(recent(list), std::vector<std::string>{"b.html"});
	list.MakeEmpty();
	be_roster->GetRecentFolders(&list, 10);
	EXPECT_EQ(recent(list).size(), 1u);
	// A document that went is left out.
	unlink((folder + "/c.txt").c_str());
	list.MakeEmpty();
	be_roster->GetRecentDocuments(&list, 10);
	EXPECT_EQ(recent(list), (std::vector<std::string>{"a.txt", "b.html"}));
	unsetenv("XDG_CONFIG_HOME");
}

TEST(Roster, ASingleLaunchProgramRunningIsNotStartedAgain)
{
	BApplication app(kOwnSignature);
	std::string folder = MakeTempFolder("vilo-single-");
	std::string program = folder + "/single";
	// The flag is written into the program file, so it goes into a copy and the child used by the
	// other tests stays as it is.
	std::filesystem::copy_file(VKIT_ROSTER_CHILD, program);
	{
		// The block closes the file before the launch: Linux refuses to start a program that is
		// still open for writing.
		BFile file(program.c_str(), B_READ_WRITE);
		BAppFileInfo info(&file);
		ASSERT_EQ(info.SetAppFlags(B_SINGLE_LAUNCH), B_OK);
	}
	std::string stop = folder + "/stop";
	struct Stop {
		std::string path;
		~Stop() { std::ofstream(path) << ""; }
	} stopper{stop};
	std::string signature = ChildSignature() + "-single";
	const char* args[] = {signature.c_str(), stop.c_str()};
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(program.c_str(), &ref), B_OK);
	team_id first = -1, second = -1;
	ASSERT_EQ(be_roster->Launch(&ref, 2, args, &first), B_OK);
	// The second launch can find the first only once that has registered.
	ASSERT_TRUE(WaitUntil([&] { return be_roster->IsRunning(signature.c_str()); }));
	app_info info;
	ASSERT_EQ(be_roster->GetRunningAppInfo(first, &info), B_OK);
	// The mask picks the launch mode out of the flags, so other bits do not disturb the
	// comparison.
	EXPECT_EQ(info.flags & B_LAUNCH_MASK, (uint32)B_SINGLE_LAUNCH);
	EXPECT_EQ(be_roster->Launch(&ref, 2, args, &second), B_ALREADY_RUNNING);
	// Despite the error, the caller learns the team of the program that is already running.
	EXPECT_EQ(second, first);
	std::ofstream(stop) << "";
	int32 status;
	EXPECT_EQ(vkit::WaitForProgram(first, &status), B_OK);
}
