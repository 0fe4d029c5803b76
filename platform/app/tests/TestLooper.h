/* A looper that records what it handles, for the tests of the app kit. */
#ifndef TEST_LOOPER_H
#define TEST_LOOPER_H

#include <Looper.h>
#include <Message.h>
#include <vkit/Registry.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

struct Record {
	std::mutex lock;
	std::condition_variable changed;
	std::vector<uint32> whats;
	std::vector<int32> values;
	bool ended = false;
	int drained = 0;

	bool WaitFor(size_t count, bigtime_t timeout = 10000000)
	{
		std::unique_lock<std::mutex> guard(lock);
		return changed.wait_for(
			guard, std::chrono::microseconds(timeout), [&] { return whats.size() >= count; });
	}

	bool WaitForEnd(bigtime_t timeout = 10000000)
	{
		std::unique_lock<std::mutex> guard(lock);
		return changed.wait_for(guard, std::chrono::microseconds(timeout), [&] { return ended; });
	}
};

class TestLooper : public BLooper {
public:
	TestLooper(Record* record, const char* name = "test looper", int32 capacity = 200) :
		BLooper(name, B_NORMAL_PRIORITY, capacity),
		fRecord(record)
	{
	}

	~TestLooper() override
	{
		std::lock_guard<std::mutex> guard(fRecord->lock);
		fRecord->ended = true;
		fRecord->changed.notify_all();
	}

	void MessageReceived(BMessage* message) override
	{
		if (onMessage)
			onMessage(message);
		std::lock_guard<std::mutex> guard(fRecord->lock);
		fRecord->whats.push_back(message->what);
		fRecord->values.push_back(message->GetInt32("value", -1));
		fRecord->changed.notify_all();
	}

	bool QuitRequested() override
	{
		quitAsked++;
		return allowQuit;
	}

	std::function<void(BMessage*)> onMessage;
	std::atomic<bool> allowQuit{true};
	std::atomic<int> quitAsked{0};

protected:
	void QueueDrained() override
	{
		std::lock_guard<std::mutex> guard(fRecord->lock);
		fRecord->drained++;
	}

private:
	Record* fRecord;
};

inline TestLooper*
StartLooper(Record* record, const char* name = "test looper", int32 capacity = 200)
{
	TestLooper* looper = new TestLooper(record, name, capacity);
	looper->Run();
	return looper;
}

// Locks the looper from the test's thread and quits it, waiting for its end.
inline void
QuitFromOutside(BLooper* looper)
{
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}

// A flag a handler can wait on until the test opens it, optionally as a parked (blocking)
// call for the idle query.
struct Gate {
	std::mutex lock;
	std::condition_variable cond;
	bool open = false;
	std::atomic<bool> entered{false};

	void Wait(bool parked = false)
	{
		entered = true;
		std::unique_lock<std::mutex> guard(lock);
		if (parked) {
			vkit::BlockingCall call;
			cond.wait(guard, [this] { return open; });
		} else {
			cond.wait(guard, [this] { return open; });
		}
	}

	void Open()
	{
		std::lock_guard<std::mutex> guard(lock);
		open = true;
		cond.notify_all();
	}
};

#endif /* TEST_LOOPER_H */
