/* Tests of BMessageRunner: counts, intervals, new settings and refusals. */

#include "TestLooper.h"

#include <MessageRunner.h>
#include <Messenger.h>

#include <gtest/gtest.h>

namespace {

// Checks that a runner sends its message to a looper at the set interval until its count is used
// up or it is deleted, and that it refuses settings it cannot run with. The arrivals are noted on
// the looper's thread, so Count() takes the record's lock to read how many there are. Each test
// quits its looper under the lock before the Record goes out of scope.
size_t
Count(Record& record)
{
	std::lock_guard<std::mutex> guard(record.lock);
	return record.whats.size();
}

} // namespace

TEST(MessageRunner, SendsCountTimesOneIntervalApart)
{
	Record record;
	TestLooper* looper = new TestLooper(&record);
	looper->Run();
	BMessage tick('tick');
	tick.AddInt32("value", 5);
	bigtime_t start = system_time();
	BMessageRunner runner(BMessenger(looper), &tick, 20000, 3);
	ASSERT_EQ(runner.InitCheck(), B_OK);
	bigtime_t interval;
	int32 count;
	ASSERT_EQ(runner.GetInfo(&interval, &count), B_OK);
	EXPECT_EQ(interval, 20000);
	EXPECT_EQ(count, 3);

	ASSERT_TRUE(record.WaitFor(3));
	// The first message comes after one interval, not at once, so three of them take at least
	// 60000 microseconds from before the runner was made.
	EXPECT_GE(system_time() - start, 3 * 20000);
	EXPECT_EQ(record.values, (std::vector<int32>{5, 5, 5}));
	// Used up: no more messages, and the runner says so.
	snooze(60000);
	// Three more intervals have passed without a fourth message.
	EXPECT_EQ(Count(record), 3u);
	EXPECT_EQ(runner.GetInfo(&interval, &count), B_BAD_VALUE);
	EXPECT_EQ(runner.SetCount(2), B_BAD_VALUE);
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}

TEST(MessageRunner, StopsWhenDeletedAndFollowsNewSettings)
{
	Record record;
	TestLooper* looper = new TestLooper(&record);
	looper->Run();
	BMessage tick('tick');
	{
		BMessageRunner runner(BMessenger(looper), tick, 1000000);
		ASSERT_EQ(runner.SetInterval(5000), B_OK);
		ASSERT_TRUE(record.WaitFor(2));
		// Sets how many are still to come, not a total: two have arrived already, and one more is
		// expected.
		ASSERT_EQ(runner.SetCount(1), B_OK);
		int32 count;
		ASSERT_EQ(runner.GetInfo(NULL, &count), B_OK);
		EXPECT_EQ(count, 1);
		ASSERT_TRUE(record.WaitFor(3));
	}
	size_t seen = Count(record);
	snooze(30000);
	EXPECT_EQ(Count(record), seen);

	{
		BMessageRunner forever(BMessenger(looper), tick, 5000);
		ASSERT_TRUE(record.WaitFor(seen + 2));
	}
	seen = Count(record);
	snooze(30000);
	// One message may already be on its way when the runner is deleted, so a single late arrival
	// is allowed.
	EXPECT_LE(Count(record), seen + 1) << "a deleted runner goes on sending";

	// One that nobody owns ends by itself.
	ASSERT_EQ(BMessageRunner::StartSending(BMessenger(looper), &tick, 2000, 2), B_OK);
	ASSERT_TRUE(record.WaitFor(Count(record) + 2));
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}

TEST(MessageRunner, RefusesWhatCannotRun)
{
	Record record;
	TestLooper* looper = new TestLooper(&record);
	looper->Run();
	BMessage tick('tick');
	BMessenger target(looper);
	// Each row spoils one argument and leaves the others usable, so a refusal can be traced to
	// that argument.
	struct {
		BMessenger target;
		const BMessage* message;
		bigtime_t interval;
		int32 count;
	} cases[] = {
		{BMessenger(), &tick, 1000, 1},
		{target, NULL, 1000, 1},
		{target, &tick, 0, 1},
		{target, &tick, -5, 1},
		{target, &tick, 1000, 0},
		{target, &tick, 1000, -2},
	};
	for (auto& c : cases) {
		BMessageRunner runner(c.target, c.message, c.interval, c.count);
		EXPECT_EQ(runner.InitCheck(), B_BAD_VALUE) << c.interval << " " << c.count;
		EXPECT_EQ(runner.GetInfo(NULL, NULL), B_BAD_VALUE);
		EXPECT_EQ(
			BMessageRunner::StartSending(c.target, c.message, c.interval, c.count), B_BAD_VALUE);
	}
	BMessageRunner runner(target, &tick, 1000000);
	// The setters apply the same limits to a runner that is already going.
	EXPECT_EQ(runner.SetInterval(0), B_BAD_VALUE);
	EXPECT_EQ(runner.SetCount(0), B_BAD_VALUE);
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}
