/* Message filters: a looper's common ones, then the target handler's, each able to drop a
 * message or turn it to another handler. */
#include "TestLooper.h"

#include <List.h>
#include <MessageFilter.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Checks which filters see a message, in what order, and who deletes them, by having handlers and
// filters write lines to a shared Log. A test posts numbered messages, calls Sync() to wait until
// the looper has handled them, then takes the lines and compares them. The lines are written on
// the looper's thread and read on the test's, hence the lock in Log. Once a looper runs, the tests
// lock it before changing its filters or handlers.
struct Log {
	std::mutex lock;
	std::vector<std::string> lines;

	void Add(const std::string& line)
	{
		std::lock_guard<std::mutex> guard(lock);
		lines.push_back(line);
	}

	std::vector<std::string> Take()
	{
		std::lock_guard<std::mutex> guard(lock);
		std::vector<std::string> taken;
		// Swapping empties the log in the same locked step, so each check sees only what was added
		// since the previous Take().
		taken.swap(lines);
		return taken;
	}
};

class Named : public BHandler {
public:
	Named(const char* name, Log* log) :
		BHandler(name),
		fLog(log)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		fLog->Add(std::string(Name()) + " got " + std::to_string(message->GetInt32("n", -1)));
	}

private:
	Log* fLog;
};

// Notes what it sees, then does what it was told.
class Recording : public BMessageFilter {
public:
	// With what left at 0 the filter applies to every command; otherwise only to that one.
	Recording(const char* name, Log* log, filter_result result = B_DISPATCH_MESSAGE,
		BHandler* turnTo = NULL, uint32 what = 0) :
		BMessageFilter(
			what == 0 ? BMessageFilter(B_ANY_DELIVERY, B_ANY_SOURCE) : BMessageFilter(what)),
		fName(name),
		fLog(log),
		fResult(result),
		fTurnTo(turnTo)
	{
	}

	// The line left here lets the tests see when a filter is deleted, and so who owned it.
	~Recording() override { fLog->Add(fName + " deleted"); }

	filter_result Filter(BMessage* message, BHandler** target) override
	{
		// The target is noted before it is changed, so the line names the handler the message was
		// meant for when it reached this filter.
		fLog->Add(fName + " saw " + std::to_string(message->GetInt32("n", -1)) + " for "
			+ (*target)->Name());
		if (fTurnTo != NULL)
			*target = fTurnTo;
		return fResult;
	}

private:
	std::string fName;
	Log* fLog;
	filter_result fResult;
	BHandler* fTurnTo;
};

// The round trip through the looper, so that what was posted before has been handled.
void
Sync(BLooper* looper)
{
	BMessage reply;
	// Asking for a reply makes the call wait; the message queues behind the earlier ones, so its
	// answer means they are done.
	BMessenger(looper).SendMessage('sync', &reply);
}

void
Post(BHandler* handler, int32 n, uint32 what = 'test')
{
	BMessage message(what);
	message.AddInt32("n", n);
	ASSERT_EQ(BMessenger(handler).SendMessage(&message), B_OK);
}

} // namespace

TEST(Filters, CommonFiltersComeFirstThenTheTargetsOwn)
{
	Log log;
	Record record;
	TestLooper* looper = new TestLooper(&record);
	Named* a = new Named("a", &log);
	Named* b = new Named("b", &log);
	looper->AddHandler(a);
	looper->AddHandler(b);
	// Limited to 'test' so that the 'sync' message of Sync() adds no line to the log.
	looper->AddCommonFilter(new Recording("common", &log, B_DISPATCH_MESSAGE, NULL, 'test'));
	a->AddFilter(new Recording("a's", &log));
	b->AddFilter(new Recording("b's", &log));
	EXPECT_EQ(looper->CommonFilterList()->CountItems(), 1);
	EXPECT_EQ(a->FilterList()->CountItems(), 1);
	EXPECT_EQ(((BMessageFilter*)a->FilterList()->ItemAt(0))->Looper(), looper);
	looper->Run();

	Post(a, 1);
	Sync(looper);
	EXPECT_EQ(log.Take(),
		(std::vector<std::string>{"common saw 1 for a", "a's saw 1 for a", "a got 1"}));

	// A filter that turns the message to b hands it to b's filters too.
	Recording* turn = new Recording("turn", &log, B_DISPATCH_MESSAGE, b);
	ASSERT_TRUE(looper->Lock());
	a->AddFilter(turn);
	looper->Unlock();
	Post(a, 2);
	Sync(looper);
	// After the turn, b's own filter runs but the common one does not run again, and a gets
	// nothing.
	EXPECT_EQ(log.Take(),
		(std::vector<std::string>{"common saw 2 for a", "a's saw 2 for a", "turn saw 2 for a",
			"b's saw 2 for b", "b got 2"}));

	// Removed, a filter is the caller's again; a dropping one ends the message.
	ASSERT_TRUE(looper->Lock());
	EXPECT_TRUE(a->RemoveFilter(turn));
	// The second removal fails because the filter is no longer in a's list.
	EXPECT_FALSE(a->RemoveFilter(turn));
	EXPECT_EQ(turn->Looper(), (BLooper*)NULL);
	delete turn;
	looper->AddCommonFilter(new Recording("drop", &log, B_SKIP_MESSAGE, NULL, 'test'));
	looper->Unlock();
	// Throws away the "turn deleted" line so that the next check starts empty.
	log.Take();
	Post(b, 3);
	Sync(looper);
	// The common filters run in the order they were added; after "drop" skips the message, neither
	// b's filter nor b sees it.
	EXPECT_EQ(log.Take(), (std::vector<std::string>{"common saw 3 for b", "drop saw 3 for b"}));

	// Filters go with their handler and looper.
	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(a);
	delete a;
	EXPECT_EQ(log.Take(), std::vector<std::string>{"a's deleted"});
	// Quit() is called with the lock held and deletes the looper, so there is no Unlock() and
	// looper must not be used afterwards. Handler b is not deleted with it.
	looper->Quit();
	delete b;
	std::vector<std::string> left = log.Take();
	// Sorted because the order in which the filters are deleted is not part of what is checked.
	std::sort(left.begin(), left.end());
	EXPECT_EQ(left, (std::vector<std::string>{"b's deleted", "common deleted", "drop deleted"}));
}

TEST(Filters, OnlyMatchingMessagesAndHookFunctions)
{
	Log log;
	Record record;
	TestLooper* looper = new TestLooper(&record);
	// Only 'only' messages; others pass untouched.
	looper->AddCommonFilter(new Recording("only", &log, B_SKIP_MESSAGE, NULL, 'only'));
	// A hook is a plain function pointer, so the lambda cannot capture log; a static pointer
	// reaches it instead.
	static Log* sLog = &log;
	looper->AddCommonFilter(
		new BMessageFilter('hook', [](BMessage* message, BHandler**, BMessageFilter* filter) {
			sLog->Add("hook " + std::to_string(message->GetInt32("n", -1))
				+ (filter->Command() == 'hook' ? " of its own command" : ""));
			return message->GetInt32("n", 0) > 5 ? B_SKIP_MESSAGE : B_DISPATCH_MESSAGE;
		}));
	looper->Run();
	Post(looper, 1, 'test');
	Post(looper, 2, 'only');
	Post(looper, 3, 'hook');
	Post(looper, 9, 'hook');
	Sync(looper);
	// Message 2 is dropped by "only" and 9 by the hook, as 9 > 5; 1 matches neither filter, and 3
	// passes the hook.
	EXPECT_EQ(record.whats, (std::vector<uint32>{'test', 'hook', 'sync'}));
	EXPECT_EQ(log.Take(),
		(std::vector<std::string>{"only saw 2 for test looper", "hook 3 of its own command",
			"hook 9 of its own command"}));

	BMessageFilter any(B_ANY_DELIVERY, B_LOCAL_SOURCE);
	EXPECT_TRUE(any.FiltersAnyCommand());
	EXPECT_EQ(any.MessageSource(), B_LOCAL_SOURCE);
	BMessage dropped('drop');
	BMessageFilter droppedOnly(B_DROPPED_DELIVERY, B_ANY_SOURCE);
	EXPECT_FALSE(droppedOnly._Applies(&dropped)) << "a message sent, not dropped";
	ASSERT_TRUE(looper->Lock());
	// A list set whole replaces (and deletes) the filters there were.
	BList* list = new BList;
	list->AddItem(new Recording("listed", &log));
	looper->SetCommonFilterList(list);
	EXPECT_EQ(looper->CommonFilterList(), list);
	// The hook filter is replaced as well, but being a plain BMessageFilter it leaves no line.
	EXPECT_EQ(log.Take(), std::vector<std::string>{"only deleted"});
	looper->Quit();
	// The looper owns the list's filters once the list is set, so quitting deletes them.
	EXPECT_EQ(log.Take(), std::vector<std::string>{"listed deleted"});
}
