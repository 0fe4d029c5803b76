/* Thread-local slots: one array per thread, indexes handed out once for the program. */

#include <TLS.h>

#include <atomic>

namespace {

std::atomic<int32> sAllocated(0);
thread_local void* tSlots[TLS_MAX_KEYS];

bool
Valid(int32 index)
{
	return index >= 0 && index < sAllocated.load(std::memory_order_acquire);
}

} // namespace


int32
tls_allocate(void)
{
	int32 index = sAllocated.load();
	do {
		if (index >= TLS_MAX_KEYS)
			return B_NO_MEMORY;
	} while (!sAllocated.compare_exchange_weak(index, index + 1));
	return index;
}


void*
tls_get(int32 index)
{
	return Valid(index) ? tSlots[index] : NULL;
}


void**
tls_address(int32 index)
{
	return Valid(index) ? &tSlots[index] : NULL;
}


void
tls_set(int32 index, void* value)
{
	if (Valid(index))
		tSlots[index] = value;
}
