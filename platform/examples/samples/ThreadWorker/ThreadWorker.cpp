/*
 * A worker thread spawned, resumed, suspended and killed, the way the kernel kit's samples do
 * it: the worker counts while it runs, stands still while it is suspended, and is gone once it
 * has been killed; the program then quits as usual.
 */
#include <Application.h>
#include <OS.h>

#include <stdio.h>

static int32 sCount = 0;

static int32
Worker(void*)
{
	while (true) {
		atomic_add(&sCount, 1);
		snooze(1000);
	}
	return B_OK;
}

// Whether the worker counts within a second.
static bool
Counting()
{
	int32 before = atomic_get(&sCount);
	for (int i = 0; i < 1000; i++) {
		snooze(1000);
		if (atomic_get(&sCount) != before)
			return true;
	}
	return false;
}

static bool
StandsStill()
{
	int32 before = atomic_get(&sCount);
	snooze(50000);
	return atomic_get(&sCount) == before;
}

static const char*
YesOrNo(bool answer)
{
	return answer ? "yes" : "no";
}

class WorkerApplication : public BApplication {
public:
	WorkerApplication() :
		BApplication("application/x-vnd.VILO-ThreadWorker")
	{
	}

	virtual void ReadyToRun()
	{
		thread_id worker = spawn_thread(Worker, "worker", B_NORMAL_PRIORITY, NULL);
		printf("spawned: %s\n", YesOrNo(worker > 0));
		printf("waits until resumed: %s\n", YesOrNo(StandsStill()));
		resume_thread(worker);
		printf("counts once resumed: %s\n", YesOrNo(Counting()));

		suspend_thread(worker);
		thread_info info;
		get_thread_info(worker, &info);
		printf("suspended: %s\n", YesOrNo(info.state == B_THREAD_SUSPENDED && StandsStill()));
		resume_thread(worker);
		printf("counts again: %s\n", YesOrNo(Counting()));

		kill_thread(worker);
		status_t result = B_OK;
		wait_for_thread(worker, &result);
		printf("killed: %s\n", YesOrNo(result == B_INTERRUPTED && StandsStill()));
		printf("gone: %s\n", YesOrNo(get_thread_info(worker, &info) == B_BAD_THREAD_ID));
		PostMessage(B_QUIT_REQUESTED);
	}
};

int
main()
{
	WorkerApplication application;
	application.Run();
	printf("quit cleanly\n");
	return 0;
}
