/*
 * Storage for messages, recycled between threads in batches. A message is
 * usually made on one thread and deleted on another (the receiver's); the C
 * library's allocator then takes a slow, locked path on both sides. Here
 * each thread keeps its own free blocks and trades them with the others a
 * batch at a time. Under AddressSanitizer blocks are not recycled, so that
 * a use after free is still caught.
 */
#ifndef _VKIT_RECYCLER_H
#define _VKIT_RECYCLER_H

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VKIT_RECYCLE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VKIT_RECYCLE 0
#endif
#endif
#ifndef VKIT_RECYCLE
#define VKIT_RECYCLE 1
#endif

namespace vkit {

template<size_t kSize>
class Recycler {
public:
	static void* Allocate()
	{
#if VKIT_RECYCLE
		Cache& cache = LocalCache();
		if (cache.head == nullptr)
			Shared().Take(cache);
		if (cache.head != nullptr) {
			Node* node = cache.head;
			cache.head = node->next;
			cache.count--;
			return node;
		}
#endif
		return ::operator new(kSize);
	}

	static void Free(void* block)
	{
#if VKIT_RECYCLE
		Cache& cache = LocalCache();
		Node* node = static_cast<Node*>(block);
		node->next = cache.head;
		cache.head = node;
		if (++cache.count >= 2 * kBatch)
			Shared().Give(cache, kBatch);
#else
		::operator delete(block);
#endif
	}

private:
	static const size_t kBatch = 64;

	struct Node {
		Node* next;
	};

	struct Shared;

	struct Cache {
		Node* head = nullptr;
		size_t count = 0;

		~Cache()
		{
			if (count > 0)
				Recycler::Shared().Give(*this, count);
		}
	};

	struct Shared {
		std::mutex lock;
		std::vector<Node*> batches; // each a list of kBatch blocks or fewer

		void Take(Cache& cache)
		{
			std::lock_guard<std::mutex> guard(lock);
			if (batches.empty())
				return;
			cache.head = batches.back();
			batches.pop_back();
			cache.count = 0;
			for (Node* node = cache.head; node != nullptr; node = node->next)
				cache.count++;
		}

		void Give(Cache& cache, size_t count)
		{
			Node* first = cache.head;
			Node* last = first;
			for (size_t i = 1; i < count; i++)
				last = last->next;
			cache.head = last->next;
			cache.count -= count;
			last->next = nullptr;
			std::lock_guard<std::mutex> guard(lock);
			batches.push_back(first);
		}
	};

	static Shared& Shared()
	{
		// Never destroyed: threads may still give blocks back while the program exits.
		static struct Shared* sShared = new struct Shared;
		return *sShared;
	}

	static Cache& LocalCache()
	{
		static thread_local Cache tCache;
		return tCache;
	}

	static_assert(kSize >= sizeof(Node), "a block must hold a link");
};

} // namespace vkit

#endif /* _VKIT_RECYCLER_H */
