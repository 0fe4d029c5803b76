/* Threads the platform's way: spawned suspended, resumed, waited for. */

#include <OS.h>

#include <vkit/Launcher.h>

#include <pthread.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

struct SpawnedThread {
	thread_func function;
	void* data;
	std::string name;
	pthread_t thread;
	std::mutex lock;
	std::condition_variable changed;
	thread_id id = -1;
	bool resumed = false;
	bool joined = false;
	status_t result = B_OK;
};

typedef std::shared_ptr<SpawnedThread> ThreadRef;

std::mutex sThreadsLock;
std::map<thread_id, ThreadRef>* sThreads = new std::map<thread_id, ThreadRef>;
thread_local SpawnedThread* tSelf = NULL;

void*
ThreadStart(void* data)
{
	ThreadRef* hold = static_cast<ThreadRef*>(data);
	ThreadRef thread = *hold;
	delete hold;
	tSelf = thread.get();
	{
		std::unique_lock<std::mutex> guard(thread->lock);
		thread->id = find_thread(NULL);
		thread->changed.notify_all();
		thread->changed.wait(guard, [&thread] { return thread->resumed; });
	}
	status_t result = thread->function(thread->data);
	std::lock_guard<std::mutex> guard(thread->lock);
	thread->result = result;
	return NULL;
}

ThreadRef
FindThread(thread_id id)
{
	std::lock_guard<std::mutex> guard(sThreadsLock);
	auto found = sThreads->find(id);
	return found == sThreads->end() ? nullptr : found->second;
}

} // namespace


thread_id
find_thread(const char* name)
{
	static thread_local thread_id tId = (thread_id)gettid();
	if (name == NULL)
		return tId;
	std::lock_guard<std::mutex> guard(sThreadsLock);
	for (auto& entry : *sThreads) {
		if (entry.second->name == name)
			return entry.first;
	}
	return B_NAME_NOT_FOUND;
}


thread_id
spawn_thread(thread_func function, const char* name, int32 priority, void* data)
{
	(void)priority;
	if (function == NULL)
		return B_BAD_VALUE;
	ThreadRef thread = std::make_shared<SpawnedThread>();
	thread->function = function;
	thread->data = data;
	thread->name = name != NULL ? name : "";
	ThreadRef* hold = new ThreadRef(thread);
	if (pthread_create(&thread->thread, NULL, ThreadStart, hold) != 0) {
		delete hold;
		return B_NO_MORE_THREADS;
	}
	if (!thread->name.empty())
		pthread_setname_np(thread->thread, thread->name.substr(0, 15).c_str());
	thread_id id;
	{
		std::unique_lock<std::mutex> guard(thread->lock);
		thread->changed.wait(guard, [&thread] { return thread->id >= 0; });
		id = thread->id;
	}
	std::lock_guard<std::mutex> guard(sThreadsLock);
	(*sThreads)[id] = thread;
	return id;
}


status_t
resume_thread(thread_id id)
{
	ThreadRef thread = FindThread(id);
	if (!thread)
		return id > 0 ? (status_t)B_OK : (status_t)B_BAD_THREAD_ID; // programs run already
	std::lock_guard<std::mutex> guard(thread->lock);
	if (thread->resumed)
		return B_BAD_THREAD_STATE;
	thread->resumed = true;
	thread->changed.notify_all();
	return B_OK;
}


status_t
wait_for_thread(thread_id id, status_t* returnValue)
{
	ThreadRef thread = FindThread(id);
	if (!thread) {
		int32 exitStatus = 0;
		status_t status = vkit::WaitForProgram(id, &exitStatus);
		if (status == B_OK && returnValue != NULL)
			*returnValue = exitStatus;
		return status;
	}
	{
		std::lock_guard<std::mutex> guard(thread->lock);
		if (thread->joined)
			return B_BAD_THREAD_ID;
		thread->joined = true;
		// Waiting for a thread that was never started starts it, as on the platform.
		thread->resumed = true;
		thread->changed.notify_all();
	}
	pthread_join(thread->thread, NULL);
	{
		std::lock_guard<std::mutex> guard(sThreadsLock);
		sThreads->erase(id);
	}
	std::lock_guard<std::mutex> guard(thread->lock);
	if (returnValue != NULL)
		*returnValue = thread->result;
	return B_OK;
}


status_t
rename_thread(thread_id id, const char* newName)
{
	ThreadRef thread = FindThread(id);
	if (!thread || newName == NULL)
		return B_BAD_THREAD_ID;
	std::lock_guard<std::mutex> guard(sThreadsLock);
	thread->name = newName;
	return B_OK;
}


void
exit_thread(status_t status)
{
	if (tSelf != NULL) {
		std::lock_guard<std::mutex> guard(tSelf->lock);
		tSelf->result = status;
	}
	pthread_exit(NULL);
}


void
debugger(const char* message)
{
	fprintf(stderr, "debugger: %s\n", message != NULL ? message : "");
	fflush(stderr);
	abort();
}
