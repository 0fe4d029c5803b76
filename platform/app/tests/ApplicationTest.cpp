/* Tests of BApplication: the command line as refs, quitting, be_app_messenger and archiving. */

#include "TestLooper.h"

#include <Application.h>
#include <Entry.h>
#include <Path.h>
#include <Roster.h>
#include <vkit/AppFile.h>
#include <vkit/Registry.h>

#include <gtest/gtest.h>

#include "../../support/tests/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <thread>

#include <string>
#include <vector>

namespace {

// Runs a BApplication that writes down its hooks in the order they arrive, and compares that
// record with the command line, the windows and the quit requests of each case. Run() holds the
// test's thread until the application quits; unless a test sets onReady, ReadyToRun posts the quit
// itself. Tests that choose a command line set it before they construct the application. They
// share process-wide state: be_app, the arguments, the working directory and the environment.
class RecordingApp : public BApplication {
public:
	RecordingApp() :
		BApplication("application/x-vnd.VILO-test")
	{
	}

	void ArgvReceived(int32 argc, char** argv) override
	{
		events.push_back("argv");
		for (int32 i = 0; i < argc; i++)
			argvSeen.push_back(argv[i]);
	}

	void RefsReceived(BMessage* message) override
	{
		events.push_back("refs");
		type_code type;
		int32 count;
		ASSERT_EQ(message->GetInfo("refs", &type, &count), B_OK);
		EXPECT_EQ(type, (type_code)B_REF_TYPE);
		for (int32 i = 0; i < count; i++) {
			entry_ref ref;
			ASSERT_EQ(message->FindRef("refs", i, &ref), B_OK);
			BPath path(&ref);
			paths.push_back(path.Path());
		}
	}

	void ReadyToRun() override
	{
		events.push_back("ready");
		// A test that sets onReady takes over the duty of ending the application, since the
		// default quit is then not posted and Run() would go on waiting.
		if (onReady)
			onReady();
		else
			PostMessage(B_QUIT_REQUESTED);
	}

	std::vector<std::string> events;
	std::vector<std::string> argvSeen;
	std::vector<std::string> paths;
	std::function<void()> onReady;
};

std::string
CurrentDirectory()
{
	// getcwd() gives the path with symbolic links resolved, so expectations built from it hold
	// even when the temporary folder was reached through a link.
	char cwd[4096];
	EXPECT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
	return cwd;
}

} // namespace

TEST(Application, FilesOnTheCommandLineArriveAsRefsExactlyAsNamed)
{
	std::string base = MakeTempFolder("vilo-app-");
	ASSERT_FALSE(base.empty());
	const char* folder = base.c_str();
	ASSERT_EQ(mkdir((base + "/sub dir").c_str(), 0755), 0);
	FILE* file = fopen((base + "/it's \"quoted\".txt").c_str(), "w");
	ASSERT_NE(file, nullptr);
	fclose(file);
	// The relative names below are resolved against the working directory, so it has to change
	// before the application runs.
	ASSERT_EQ(chdir(folder), 0);
	std::string cwd = CurrentDirectory();

	const char* argv[] = {"vilo-ide", "it's \"quoted\".txt", "sub dir", "missing.txt",
		"/etc/../etc/hostname", "./sub dir/../x"};
	vkit::SetArguments(6, argv);
	RecordingApp app;
	app.Run();

	EXPECT_EQ(app.events, (std::vector<std::string>{"argv", "refs", "ready"}));
	EXPECT_EQ(app.argvSeen, std::vector<std::string>(argv, argv + 6));
	// Six arguments give five refs, as the program's name is not one. "missing.txt" arrives
	// although no such file exists, and dots are folded: "./sub dir/../x" becomes cwd + "/x".
	std::vector<std::string> expected = {cwd + "/it's \"quoted\".txt", cwd + "/sub dir",
		cwd + "/missing.txt", "/etc/hostname", cwd + "/x"};
	EXPECT_EQ(app.paths, expected);
}

TEST(Application, WithoutArgumentsOnlyReadyToRunArrives)
{
	const char* argv[] = {"vilo-ide"};
	vkit::SetArguments(1, argv);
	RecordingApp app;
	EXPECT_EQ(be_app, &app);
	app.Run();
	EXPECT_EQ(app.events, std::vector<std::string>{"ready"});
}

TEST(Application, GetAppInfoGivesTheProgramFileSetForTheTest)
{
	std::string folder = MakeTempFolder("vilo-appdir-");
	ASSERT_FALSE(folder.empty());
	std::string appDirectory = folder + "/vilo dir";
	ASSERT_EQ(mkdir(appDirectory.c_str(), 0755), 0);
	// Only the folder exists, not "vilo-ide" in it: the ref has to be made without the program
	// file being there.
	vkit::SetAppFile((appDirectory + "/vilo-ide").c_str());
	RecordingApp app;
	app_info info;
	ASSERT_EQ(app.GetAppInfo(&info), B_OK);
	EXPECT_STREQ(info.signature, "application/x-vnd.VILO-test");
	BEntry entry(&info.ref, false);
	BEntry parent;
	ASSERT_EQ(entry.GetParent(&parent), B_OK);
	BPath path;
	ASSERT_EQ(parent.GetPath(&path), B_OK);
	EXPECT_EQ(path.Path(), appDirectory);

	// The file set by SetAppFile() is cleared first so that VILO_APP_FILE decides; with the
	// variable gone too, the answer is the running executable.
	vkit::SetAppFile(NULL);
	setenv("VILO_APP_FILE", "/srv/child/program", 1);
	ASSERT_EQ(app.GetAppInfo(&info), B_OK);
	EXPECT_STREQ(info.ref.name, "program");
	unsetenv("VILO_APP_FILE");
	ASSERT_EQ(app.GetAppInfo(&info), B_OK);
	BPath self(&info.ref);
	char exe[4096];
	// readlink() does not terminate what it writes, so one byte is kept back for the zero added
	// below.
	ssize_t length = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
	ASSERT_GT(length, 0);
	exe[length] = '\0';
	EXPECT_STREQ(self.Path(), exe);
}

TEST(Application, QuittingAsksEveryWindowAndStopsAtARefusal)
{
	const char* argv[] = {"app"};
	vkit::SetArguments(1, argv);
	RecordingApp app;
	Record first, second;
	TestLooper* one = new TestLooper(&first, "first window");
	TestLooper* two = new TestLooper(&second, "second window");
	// The cast pointers only serve as identities to compare with WindowAt(); these loopers are not
	// BWindows, so nothing may use them as such.
	vkit::MarkAsWindow(one, reinterpret_cast<BWindow*>(one));
	vkit::MarkAsWindow(two, reinterpret_cast<BWindow*>(two));
	one->Run();
	two->Run();
	two->allowQuit = false;
	EXPECT_EQ(app.CountWindows(), 2);
	EXPECT_EQ(app.WindowAt(0), reinterpret_cast<BWindow*>(one));

	app.onReady = [&] { app.PostMessage(B_QUIT_REQUESTED); };
	// The first quit request ends window one and is refused by window two, leaving a count of 1
	// and the application running. Only a second request, sent after two agrees, lets Run()
	// return.
	std::thread helper([&] {
		// Once the second window has refused, it agrees, and the user asks again.
		while (two->quitAsked.load() == 0)
			snooze(1000);
		EXPECT_TRUE(first.WaitForEnd());
		EXPECT_EQ(app.CountWindows(), 1);
		// This has to precede the message: a second refusal would leave Run() waiting with nobody
		// to ask again.
		two->allowQuit = true;
		be_app_messenger.SendMessage(B_QUIT_REQUESTED);
	});
	app.Run();
	helper.join();
	EXPECT_TRUE(first.ended);
	EXPECT_TRUE(second.ended);
	EXPECT_EQ(app.CountWindows(), 0);
}

TEST(Application, QuitFromAnotherThreadEndsRun)
{
	const char* argv[] = {"app"};
	vkit::SetArguments(1, argv);
	RecordingApp app;
	std::thread quitter;
	// The thread starts inside the hook, so Quit() comes while Run() is active, and quitter is
	// joinable once Run() has returned.
	app.onReady = [&quitter] { quitter = std::thread([] { be_app->Quit(); }); };
	app.Run();
	quitter.join();
	EXPECT_EQ(app.events, std::vector<std::string>{"ready"});
}

TEST(Application, BeAppMessengerReachesTheApplication)
{
	const char* argv[] = {"app"};
	vkit::SetArguments(1, argv);
	RecordingApp app;
	// An empty function still counts as set, so the default quit is not posted and the message
	// queued below is what ends Run().
	app.onReady = [] {};
	ASSERT_TRUE(be_app_messenger.IsValid());
	EXPECT_EQ(be_app_messenger.SendMessage(B_QUIT_REQUESTED), B_OK); // queued before Run
	app.Run();
	// ReadyToRun comes even though the quit request was in the queue before Run() started.
	EXPECT_EQ(app.events, std::vector<std::string>{"ready"});
	// Run() has returned but the application object still exists, and its signature still finds
	// it.
	BMessenger bySignature("application/x-vnd.VILO-test");
	EXPECT_TRUE(bySignature.IsValid());
}

TEST(Application, TheCommandLineIsTakenFromMainItself)
{
	// Nothing set here: what arrives is this test program's own command line.
	std::vector<std::string> expected;
	FILE* file = fopen("/proc/self/cmdline", "r");
	ASSERT_NE(file, nullptr);
	std::string argument;
	for (int c; (c = fgetc(file)) != EOF;) {
		// Each argument ends with a zero byte, the last one too, so storing at the zero loses none
		// and keeps empty ones.
		if (c == '\0') {
			expected.push_back(argument);
			argument.clear();
		} else {
			argument.push_back((char)c);
		}
	}
	fclose(file);
	ASSERT_GT(expected.size(), 1u) << "ctest passes a filter";

	RecordingApp app;
	app.Run();
	EXPECT_EQ(app.argvSeen, expected);
	// Every argument after the program's name becomes a ref, even an option such as a test filter.
	EXPECT_EQ(app.paths.size(), expected.size() - 1);
}

TEST(Application, AnArchivedApplicationComesBackWithItsSignature)
{
	// The archive lives outside the block so that it outlasts the first application, which must be
	// gone before another can be made.
	BMessage archive;
	{
		BApplication app("application/x-vnd.VILO-archived");
		ASSERT_EQ(app.Archive(&archive), B_OK);
		EXPECT_EQ(BApplication::Instantiate(&archive), nullptr)
			<< "not while another application is running";
	}
	EXPECT_STREQ(archive.GetString("mime_sig", ""), "application/x-vnd.VILO-archived");
	BApplication* made = dynamic_cast<BApplication*>(instantiate_object(&archive));
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(made->InitCheck(), B_OK);
	EXPECT_EQ(be_app, made);
	EXPECT_STREQ(made->Signature(), "application/x-vnd.VILO-archived");
	delete made;
}
