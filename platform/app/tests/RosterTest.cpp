#include "TestLooper.h"

#include <Application.h>
#include <Path.h>
#include <Roster.h>
#include <vkit/Launcher.h>

#include <gtest/gtest.h>

#include "../../support/tests/TempFolder.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

const char* const kOwnSignature = "application/x-vnd.VILO-roster-test";

std::string
ChildSignature()
{
	return "application/x-vnd.VILO-roster-child-" + std::to_string(getpid());
}

bool
WaitUntil(std::function<bool()> condition)
{
	for (int i = 0; i < 1000; i++) {
		if (condition())
			return true;
		snooze(5000);
	}
	return false;
}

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
	EXPECT_TRUE(be_roster->IsRunning("APPLICATION/x-vnd.VILO-roster-TEST"));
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
	ASSERT_EQ(be_roster->StartWatching(BMessenger(watcher)), B_OK);

	// The child ends once the stop file is there, also when this test fails half way.
	struct Stop {
		std::string path;
		~Stop() { std::ofstream(path) << ""; }
	} stopper{stop};
	entry_ref child;
	ASSERT_EQ(get_ref_for_path(VKIT_ROSTER_CHILD, &child), B_OK);
	std::string signature = ChildSignature();
	BMessage initial(B_REFS_RECEIVED);
	initial.AddString("argv", signature.c_str());
	initial.AddString("argv", stop.c_str());
	entry_ref documentRef;
	ASSERT_EQ(get_ref_for_path(document.c_str(), &documentRef), B_OK);
	initial.AddRef("refs", &documentRef);
	team_id team = -1;
	ASSERT_EQ(be_roster->Launch(&child, &initial, &team), B_OK);
	ASSERT_GT(team, 0);

	ASSERT_TRUE(WaitUntil([&] { return be_roster->IsRunning(signature.c_str()); }));
	EXPECT_EQ(be_roster->TeamFor(signature.c_str()), team);
	app_info info;
	ASSERT_EQ(be_roster->GetRunningAppInfo(team, &info), B_OK);
	EXPECT_EQ(info.signature, signature);
	EXPECT_EQ(BPath(&info.ref).Path(), std::string(VKIT_ROSTER_CHILD));
	ASSERT_TRUE(WaitUntil([&] {
		return ReadFile(stop + ".refs").find(document + "\n") != std::string::npos;
	})) << "the document arrives as a ref";

	std::ofstream(stop) << "";
	int32 status;
	EXPECT_EQ(vkit::WaitForProgram(team, &status), B_OK);
	EXPECT_EQ(status, 0);
	EXPECT_FALSE(be_roster->IsRunning(signature.c_str()));
	EXPECT_EQ(be_roster->GetRunningAppInfo(team, &info), B_BAD_TEAM_ID);

	// The watcher heard of both.
	BMessage launched, quit;
	ASSERT_TRUE(WaitUntil([&] {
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
	EXPECT_EQ(be_roster->StopWatching(BMessenger(watcher)), B_BAD_VALUE);
	ASSERT_TRUE(watcher->Lock());
	watcher->Quit();
}

TEST(Roster, LaunchErrors)
{
	BApplication app(kOwnSignature);
	std::string folder = MakeTempFolder("vilo-roster-");
	entry_ref missing;
	ASSERT_EQ(get_ref_for_path((folder + "/no program").c_str(), &missing), B_OK);
	EXPECT_EQ(be_roster->Launch(&missing), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(be_roster->Launch((const entry_ref*)NULL), B_BAD_VALUE);
	EXPECT_EQ(be_roster->Launch("application/x-vnd.VILO-nobody"), B_LAUNCH_FAILED_APP_NOT_FOUND);
	EXPECT_EQ(be_roster->Launch((const char*)NULL), B_BAD_VALUE);
	EXPECT_EQ(be_roster->Launch(kOwnSignature, -1, (char**)NULL), B_BAD_VALUE);
}
