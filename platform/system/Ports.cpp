/*
 * Ports: queues of messages (a code and bytes) of a fixed capacity. A writer waits while the
 * queue is full, a reader while it is empty. close_port() stops the writing and lets the
 * readers empty the queue; delete_port() ends it, and its waiters get B_BAD_PORT_ID. A
 * message is read whole: a buffer too small for it takes what fits, and the rest is gone.
 */

#include <OS.h>

#include "system/KillableWait.h"
#include <vkit/Registry.h>

#include <string.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Passes messages between threads of this program through bounded queues found by id. A call looks
// its port up under the table's lock, keeps a shared reference, and then works under the port's
// own lock; the two locks are never held together. Readers and writers wait in loops that test the
// port's state again after each wake, and whatever changes that state ends the parked waits and
// notifies the condition before letting the lock go. The shared reference lets a waiter outlive
// the port's removal from the table and still see that it was deleted.
const int32 kMaxPorts = 4096;
const size_t kMaxMessageSize = 256 * 1024;

struct PortMessage {
	int32 code;
	std::vector<char> data;
};

// The id, name and capacity are set before the port enters the table and stay as they are, so
// find_port() can read names under the table's lock alone. The flags, the queue and the count need
// the port's lock.
struct Port {
	port_id id;
	std::string name;
	int32 capacity;
	// Messages written so far; reading does not lower it.
	int32 totalCount = 0;
	bool closed = false;
	bool deleted = false;
	std::deque<PortMessage> queue;
	std::mutex lock;
	// Readers and writers wait on this same condition, so it is notified with notify_all(): waking
	// a single thread could pick one that still cannot go on.
	std::condition_variable changed;
	vkit::ParkedWaiters parked;
};

typedef std::shared_ptr<Port> PortRef;

std::mutex sPortsLock;
std::map<port_id, PortRef>* sPorts = new std::map<port_id, PortRef>;
port_id sNextId = 1;

PortRef
Find(port_id id)
{
	vkit::KitLock guard(sPortsLock);
	auto found = sPorts->find(id);
	return found == sPorts->end() ? nullptr : found->second;
}


// The deadline of a timed call; false for one that must not wait at all.
bool
Deadline(uint32 flags, bigtime_t timeout, bool* forever,
	std::chrono::steady_clock::time_point* deadline)
{
	*forever = true;
	// A relative timeout goes before an absolute one if both flags are set; with neither, the
	// timeout is ignored and the wait has no end. An absolute 5000000 at system time 4999000
	// leaves 1000 microseconds. An infinite absolute timeout is kept as it is, since subtracting
	// the time would make it finite.
	bigtime_t left;
	if (flags & B_RELATIVE_TIMEOUT)
		left = timeout;
	else if (flags & B_ABSOLUTE_TIMEOUT)
		left = timeout >= B_INFINITE_TIMEOUT ? timeout : timeout - system_time();
	else
		return true;
	if (left <= 0)
		return false;
	if (left < B_INFINITE_TIMEOUT) {
		*forever = false;
		*deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(left);
	}
	return true;
}


// Waits until the port has a message to read (or can never have one again). B_OK with the
// lock held and a message at the front, or the error.
// The wait of a port's reader or writer, which kill_thread() ends.
std::function<void()>
KillWake(const PortRef& port)
{
	// Held weakly, so that a wake function does not keep a deleted port in memory.
	std::weak_ptr<Port> weak = port;
	return [weak] {
		if (PortRef port = weak.lock()) {
			// With the lock taken, the notification cannot fall between a waiter's test of the
			// queue and the start of its wait, where it would be lost.
			vkit::KitLock guard(port->lock);
			port->changed.notify_all();
		}
	};
}


// Returns with the lock held in all cases and leaves the message in the queue, so the caller can
// take it or just look at it.
status_t
WaitForMessage(
	const PortRef& port, std::unique_lock<std::mutex>& guard, uint32 flags, bigtime_t timeout)
{
	bool forever;
	std::chrono::steady_clock::time_point deadline;
	bool mayWait = Deadline(flags, timeout, &forever, &deadline);
	// Tested before the closed flag and the timeout, so a closed port can still be emptied and a
	// call that must not wait still gets a message already there.
	if (!port->queue.empty())
		return B_OK;
	// The wait is set up without the port's lock, because its wake function takes that lock. The
	// queue may change meanwhile, hence the new test in the loop.
	guard.unlock();
	vkit::KillableWait killable(KillWake(port));
	guard.lock();
	killable.Check(guard);
	while (port->queue.empty()) {
		if (port->deleted || port->closed)
			return B_BAD_PORT_ID;
		if (!mayWait)
			return B_WOULD_BLOCK;
		bool inTime = port->parked.Wait(guard, port->changed, forever, deadline);
		killable.Check(guard);
		// Check() may have let the lock go, so the queue is looked at again: a message that came
		// in at the last moment counts for more than the timeout.
		if (!inTime && port->queue.empty())
			return B_TIMED_OUT;
	}
	return B_OK;
}


void
FillInfo(Port& port, port_info* info)
{
	memset(info, 0, sizeof(*info));
	info->port = port.id;
	info->team = getpid();
	strncpy(info->name, port.name.c_str(), sizeof(info->name) - 1);
	info->capacity = port.capacity;
	info->queue_count = (int32)port.queue.size();
	info->total_count = port.totalCount;
}

} // namespace


port_id
create_port(int32 capacity, const char* name)
{
	if (capacity <= 0 || capacity > B_MAX_PORT_COUNT)
		return B_BAD_VALUE;
	vkit::KitLock guard(sPortsLock);
	if ((int32)sPorts->size() >= kMaxPorts)
		return B_NO_MORE_PORTS;
	PortRef port = std::make_shared<Port>();
	// Passes over ids still in use and keeps ids above 0, so that a walk with
	// _get_next_port_info() can start from cookie 0.
	while (sPorts->count(sNextId) != 0 || sNextId <= 0)
		sNextId = sNextId <= 0 ? 1 : sNextId + 1;
	port->id = sNextId++;
	port->name = name != NULL ? std::string(name).substr(0, B_OS_NAME_LENGTH - 1) : "";
	port->capacity = capacity;
	(*sPorts)[port->id] = port;
	return port->id;
}


port_id
find_port(const char* name)
{
	if (name == NULL)
		return B_BAD_VALUE;
	vkit::KitLock guard(sPortsLock);
	// Names need not be unique; the port with the lowest id is found.
	for (auto& entry : *sPorts) {
		if (entry.second->name == name)
			return entry.first;
	}
	return B_NAME_NOT_FOUND;
}


status_t
write_port(port_id id, int32 code, const void* buffer, size_t bufferSize)
{
	// Without flags the call waits for room as long as it takes.
	return write_port_etc(id, code, buffer, bufferSize, 0, 0);
}


status_t
write_port_etc(
	port_id id, int32 code, const void* buffer, size_t bufferSize, uint32 flags, bigtime_t timeout)
{
	if ((buffer == NULL && bufferSize > 0) || bufferSize > kMaxMessageSize)
		return B_BAD_VALUE;
	PortRef port = Find(id);
	if (!port)
		return B_BAD_PORT_ID;
	bool forever;
	std::chrono::steady_clock::time_point deadline;
	bool mayWait = Deadline(flags, timeout, &forever, &deadline);
	vkit::KillableWait killable(KillWake(port));
	vkit::KitLock guard(port->lock);
	killable.Check(guard);
	while ((int32)port->queue.size() >= port->capacity && !port->deleted && !port->closed) {
		if (!mayWait)
			return B_WOULD_BLOCK;
		bool inTime = port->parked.Wait(guard, port->changed, forever, deadline);
		killable.Check(guard);
		// Gives up only if the queue is still full; room made just before the time ran out is
		// used.
		if (!inTime && (int32)port->queue.size() >= port->capacity)
			return B_TIMED_OUT;
	}
	// The loop also ends when the port is closed or deleted during the wait, so this must be
	// tested before anything is queued.
	if (port->deleted || port->closed)
		return B_BAD_PORT_ID;
	// The bytes are copied, so the caller may reuse its buffer at once. A NULL buffer of size 0
	// makes an empty message.
	port->queue.push_back(
		{code, std::vector<char>((const char*)buffer, (const char*)buffer + bufferSize)});
	port->totalCount++;
	port->parked.EndAll();
	port->changed.notify_all();
	return B_OK;
}


ssize_t
read_port(port_id id, int32* code, void* buffer, size_t bufferSize)
{
	return read_port_etc(id, code, buffer, bufferSize, 0, 0);
}


ssize_t
read_port_etc(
	port_id id, int32* code, void* buffer, size_t bufferSize, uint32 flags, bigtime_t timeout)
{
	if (code == NULL || (buffer == NULL && bufferSize > 0))
		return B_BAD_VALUE;
	PortRef port = Find(id);
	if (!port)
		return B_BAD_PORT_ID;
	vkit::KitLock guard(port->lock);
	status_t status = WaitForMessage(port, guard, flags, timeout);
	if (status != B_OK)
		return status;
	// Refers to the message inside the queue, so its bytes and code are copied out before
	// pop_front() destroys it. A message of 10 bytes read into a buffer of 4 returns 4.
	PortMessage& message = port->queue.front();
	size_t count = std::min(bufferSize, message.data.size());
	if (count > 0)
		memcpy(buffer, message.data.data(), count);
	*code = message.code;
	port->queue.pop_front();
	port->parked.EndAll();
	// A place has become free, which a waiting writer may take.
	port->changed.notify_all();
	return (ssize_t)count;
}


ssize_t
port_buffer_size(port_id id)
{
	return port_buffer_size_etc(id, 0, 0);
}


ssize_t
port_buffer_size_etc(port_id id, uint32 flags, bigtime_t timeout)
{
	PortRef port = Find(id);
	if (!port)
		return B_BAD_PORT_ID;
	vkit::KitLock guard(port->lock);
	status_t status = WaitForMessage(port, guard, flags, timeout);
	if (status != B_OK)
		return status;
	// The message stays queued, so with several readers another one may take it before this caller
	// reads it.
	return (ssize_t)port->queue.front().data.size();
}


ssize_t
port_count(port_id id)
{
	PortRef port = Find(id);
	if (!port)
		return B_BAD_PORT_ID;
	vkit::KitLock guard(port->lock);
	return (ssize_t)port->queue.size();
}


status_t
close_port(port_id id)
{
	PortRef port = Find(id);
	if (!port)
		return B_BAD_PORT_ID;
	vkit::KitLock guard(port->lock);
	// Closing twice is an error. The port stays in the table, and keeps its id and its messages,
	// until delete_port().
	if (port->closed)
		return B_BAD_PORT_ID;
	port->closed = true;
	port->parked.EndAll();
	port->changed.notify_all();
	return B_OK;
}


status_t
delete_port(port_id id)
{
	PortRef port;
	{
		vkit::KitLock guard(sPortsLock);
		auto found = sPorts->find(id);
		if (found == sPorts->end())
			return B_BAD_PORT_ID;
		port = found->second;
		// Off the table first, so that new calls no longer find the port and a second
		// delete_port() fails.
		sPorts->erase(found);
	}
	vkit::KitLock guard(port->lock);
	port->deleted = true;
	// WaitForMessage() looks at the queue before the deleted flag, so messages left here would
	// still be handed to readers.
	port->queue.clear();
	port->parked.EndAll();
	port->changed.notify_all();
	return B_OK;
}


status_t
set_port_owner(port_id id, team_id team)
{
	if (!Find(id))
		return B_BAD_PORT_ID;
	// Ports belong to this program alone.
	return team == B_CURRENT_TEAM || team == getpid() ? (status_t)B_OK : (status_t)B_BAD_TEAM_ID;
}


status_t
_get_port_info(port_id id, port_info* info, size_t size)
{
	if (info == NULL || size != sizeof(port_info))
		return B_BAD_VALUE;
	PortRef port = Find(id);
	if (!port)
		return B_BAD_PORT_ID;
	vkit::KitLock guard(port->lock);
	FillInfo(*port, info);
	return B_OK;
}


status_t
_get_next_port_info(team_id team, int32* cookie, port_info* info, size_t size)
{
	if (cookie == NULL || info == NULL || size != sizeof(port_info))
		return B_BAD_VALUE;
	if (team != B_CURRENT_TEAM && team != getpid())
		return B_BAD_TEAM_ID;
	PortRef port;
	{
		vkit::KitLock guard(sPortsLock);
		auto next = sPorts->upper_bound(*cookie);
		if (next == sPorts->end())
			return B_BAD_VALUE;
		// The reference keeps the port usable after the table's lock is let go, even if it is
		// deleted before its details are filled in.
		port = next->second;
	}
	vkit::KitLock guard(port->lock);
	FillInfo(*port, info);
	*cookie = port->id;
	return B_OK;
}
