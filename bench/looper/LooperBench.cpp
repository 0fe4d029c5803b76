/*
 * Messages between loopers against the floor: a bare queue (a mutex, a
 * condition variable and a deque) between two threads, in the same run.
 *
 *   latency     one message at a time, from posting to the moment the
 *               receiving thread has it (median of many)
 *   throughput  messages per second from one looper (thread) to another
 *
 * Both run their two threads on the same two cores (the last two), one each.
 *
 * Usage: looper_bench [messages]   (default 200000)
 */

#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The floor: the least a thread-to-thread queue can cost.
template<typename T>
class BareQueue {
public:
	void Push(T item)
	{
		{
			std::lock_guard<std::mutex> guard(fLock);
			fItems.push_back(std::move(item));
		}
		fCond.notify_one();
	}

	T Pop()
	{
		std::unique_lock<std::mutex> guard(fLock);
		fCond.wait(guard, [this] { return !fItems.empty(); });
		T item = std::move(fItems.front());
		fItems.pop_front();
		return item;
	}

private:
	std::mutex fLock;
	std::condition_variable fCond;
	std::deque<T> fItems;
};

// Hands a value from the receiving thread back to the measuring one.
struct Signal {
	std::mutex lock;
	std::condition_variable cond;
	bool set = false;
	bigtime_t value = 0;

	void Set(bigtime_t v)
	{
		std::lock_guard<std::mutex> guard(lock);
		value = v;
		set = true;
		cond.notify_one();
	}

	bigtime_t Wait()
	{
		std::unique_lock<std::mutex> guard(lock);
		cond.wait(guard, [this] { return set; });
		set = false;
		return value;
	}
};

// Both sides run their two threads on the same two cores, so that the comparison does
// not turn on where the scheduler puts them.
// The last two cores: the first ones tend to take the machine's interrupts.
enum {
	kSenderCore = 2,
	kReceiverCore = 1
};

void
PinTo(int fromLast)
{
	long cores = sysconf(_SC_NPROCESSORS_ONLN);
	if (cores < 2)
		return;
	cpu_set_t set;
	CPU_ZERO(&set);
	CPU_SET((int)(cores - fromLast) % CPU_SETSIZE, &set);
	pthread_setaffinity_np(pthread_self(), sizeof(set), &set);
}

bigtime_t
Median(std::vector<bigtime_t>& samples)
{
	std::sort(samples.begin(), samples.end());
	return samples[samples.size() / 2];
}

class Receiver : public BLooper {
public:
	Receiver(Signal* signal, int64 expected) :
		BLooper("receiver"),
		fSignal(signal),
		fExpected(expected)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'ping') {
			fSignal->Set(system_time() - message->GetInt64("sent", 0));
		} else if (message->what == 'flow' && ++fCount == fExpected) {
			fSignal->Set(fCount);
		}
	}

protected:
	void LoopStarted() override { PinTo(kReceiverCore); }

private:
	Signal* fSignal;
	int64 fExpected;
	int64 fCount = 0;
};

class Sender : public BLooper {
public:
	Sender(BMessenger target, int64 count) :
		BLooper("sender"),
		fTarget(target),
		fCount(count)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != 'go!!')
			return;
		BMessage flow('flow');
		for (int64 i = 0; i < fCount; i++)
			fTarget.SendMessage(&flow);
	}

protected:
	void LoopStarted() override { PinTo(kSenderCore); }

private:
	BMessenger fTarget;
	int64 fCount;
};

struct Result {
	double latency;
	double rate;
};

Result
MeasureFloor(int64 messages, int rounds)
{
	struct Item {
		uint32 what;
		bigtime_t sent;
	};
	BareQueue<Item> queue;
	Signal signal;
	std::thread receiver([&] {
		PinTo(kReceiverCore);
		int64 count = 0;
		while (true) {
			Item item = queue.Pop();
			if (item.what == 'ping')
				signal.Set(system_time() - item.sent);
			else if (item.what == 'flow' && ++count == messages)
				signal.Set(count);
			else if (item.what == 'quit')
				break;
		}
	});
	std::vector<bigtime_t> samples;
	for (int i = 0; i < rounds; i++) {
		queue.Push({'ping', system_time()});
		samples.push_back(signal.Wait());
	}
	bigtime_t start = system_time();
	std::thread sender([&] {
		PinTo(kSenderCore);
		for (int64 i = 0; i < messages; i++)
			queue.Push({'flow', 0});
	});
	signal.Wait();
	bigtime_t elapsed = system_time() - start;
	sender.join();
	queue.Push({'quit', 0});
	receiver.join();
	return {(double)Median(samples), messages * 1e6 / elapsed};
}

Result
MeasureLoopers(int64 messages, int rounds)
{
	Signal signal;
	Receiver* receiver = new Receiver(&signal, messages);
	receiver->Run();
	BMessenger target(receiver);
	Sender* sender = new Sender(target, messages);
	sender->Run();

	std::vector<bigtime_t> samples;
	for (int i = 0; i < rounds; i++) {
		BMessage ping('ping');
		ping.AddInt64("sent", system_time());
		target.SendMessage(&ping);
		samples.push_back(signal.Wait());
	}
	bigtime_t start = system_time();
	sender->PostMessage('go!!');
	signal.Wait();
	bigtime_t elapsed = system_time() - start;

	sender->Lock();
	sender->Quit();
	receiver->Lock();
	receiver->Quit();
	return {(double)Median(samples), messages * 1e6 / elapsed};
}

} // namespace

int
main(int argc, char** argv)
{
	int64 messages = argc > 1 ? atoll(argv[1]) : 200000;
	const int kRounds = 2000;
	const int kRuns = 5;
	// Each side runs several times, interleaved; the best run of each is shown, which
	// keeps the comparison from turning on where the scheduler put the threads once.
	Result floor = {1e30, 0}, kit = {1e30, 0};
	for (int run = 0; run < kRuns; run++) {
		Result f = MeasureFloor(messages, kRounds);
		Result k = MeasureLoopers(messages, kRounds);
		floor = {std::min(floor.latency, f.latency), std::max(floor.rate, f.rate)};
		kit = {std::min(kit.latency, k.latency), std::max(kit.rate, k.rate)};
	}
	printf("%-34s %14s %16s\n", "", "latency (us)", "messages/s");
	printf("%-34s %14.1f %16.0f\n", "bare mutex+condvar queue (floor)", floor.latency, floor.rate);
	printf("%-34s %14.1f %16.0f\n", "BLooper to BLooper (kit)", kit.latency, kit.rate);
	printf("kit/floor: latency %.2fx, throughput %.2fx of the floor\n",
		kit.latency / floor.latency, kit.rate / floor.rate);
	return 0;
}
