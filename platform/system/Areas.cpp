/*
 * Areas: whole pages of memory with a name. Each is a memory file (memfd_create()) mapped
 * into the program, so that a clone maps the very same pages at another address.
 */

#include <OS.h>

#include <errno.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <new>
#include <memory>
#include <mutex>
#include <string>

namespace {

// Keeps a table of named memory areas and hands out their ids. Creating makes a memory file, maps
// it and adds an entry; cloning maps the file of an existing entry again and shares ownership of
// its descriptor, which closes when the last entry using it goes. The other calls look an entry up
// by id, name or address and work on its mapping or report on it. One mutex guards the table and
// the next id, and the helper that adds entries expects it to be held already.
struct Memory {
	int fd = -1;
	~Memory()
	{
		if (fd >= 0)
			close(fd);
	}
};

// One mapping in this program. The address and size must match what is mapped, as they are later
// passed to munmap(), mremap() and mprotect().
struct Area {
	area_id id;
	std::string name;
	void* address;
	size_t size;
	uint32 lock;
	uint32 protection;
	std::shared_ptr<Memory> memory; // shared with the clones
};

std::mutex sLock;
// Not deleted, so calls made while static objects are being destroyed still find the table.
std::map<area_id, Area>* sAreas = new std::map<area_id, Area>;
area_id sNextId = 1;

int
ProtectionFlags(uint32 protection)
{
	int flags = 0;
	if (protection & B_READ_AREA)
		flags |= PROT_READ;
	if (protection & B_WRITE_AREA)
		flags |= PROT_WRITE;
	if (protection & B_EXECUTE_AREA)
		flags |= PROT_EXEC;
	return flags;
}


// Maps the memory as the address specification says; MAP_FAILED when it cannot.
void*
Map(void** address, uint32 addressSpec, size_t size, uint32 protection, int fd)
{
	void* hint = NULL;
	// Shared, not private, so a write through one mapping shows in its clones.
	int flags = MAP_SHARED;
	switch (addressSpec) {
		case B_ANY_ADDRESS:
		case B_ANY_KERNEL_ADDRESS:
		case B_RANDOMIZED_ANY_ADDRESS:
			break;
		case B_EXACT_ADDRESS:
			hint = *address;
			// Fails with EEXIST where something is mapped already; plain MAP_FIXED would replace
			// it without notice.
			flags |= MAP_FIXED_NOREPLACE;
			break;
		case B_BASE_ADDRESS:
		case B_RANDOMIZED_BASE_ADDRESS:
			// A wish: if the place is taken, the kernel picks another.
			hint = *address;
			break;
		default:
			errno = EINVAL;
			return MAP_FAILED;
	}
	void* mapped = mmap(hint, size, ProtectionFlags(protection), flags, fd, 0);
	if (mapped == MAP_FAILED)
		return MAP_FAILED;
	// An old kernel ignores MAP_FIXED_NOREPLACE and may place the mapping elsewhere.
	if (addressSpec == B_EXACT_ADDRESS && mapped != hint) {
		munmap(mapped, size);
		errno = EEXIST;
		return MAP_FAILED;
	}
	return mapped;
}


// Reads errno, so it must be called right after Map() fails. EEXIST, an exact address already in
// use, becomes B_BAD_VALUE.
status_t
MapError()
{
	switch (errno) {
		case EEXIST:
			return B_BAD_VALUE;
		case ENOMEM:
			return B_NO_MEMORY;
		default:
			return _vkit_status_for_errno(errno);
	}
}


// Gives the area a free id above 0 and stores it; the caller must hold sLock. If ids 1 to 3 are in
// use and sNextId is 2, the loop moves to 4 and the next call starts at 5.
area_id
Add(Area area)
{
	while (sAreas->count(sNextId) != 0 || sNextId <= 0)
		sNextId = sNextId <= 0 ? 1 : sNextId + 1;
	area.id = sNextId++;
	(*sAreas)[area.id] = area;
	return area.id;
}


void
FillInfo(const Area& area, area_info* info)
{
	memset(info, 0, sizeof(*info));
	info->area = area.id;
	// Leaves the last byte as the zero set above, so a long name is cut but still ended.
	strncpy(info->name, area.name.c_str(), sizeof(info->name) - 1);
	info->size = area.size;
	info->lock = area.lock;
	info->protection = area.protection;
	info->team = getpid();
	info->address = area.address;
	// How much of it is in memory: the pages mincore() reports resident.
	size_t pages = area.size / B_PAGE_SIZE;
	unsigned char* resident = new (std::nothrow) unsigned char[pages];
	// If the allocation or the query fails, ram_size stays 0. Bit 0 of each byte marks a resident
	// page, so 3 of them with 4096-byte pages give 12288.
	if (resident != NULL && mincore(area.address, area.size, resident) == 0) {
		uint64 count = 0;
		for (size_t i = 0; i < pages; i++)
			count += resident[i] & 1;
		info->ram_size = (uint32)std::min<uint64>(count * B_PAGE_SIZE, UINT32_MAX);
	}
	delete[] resident;
}

} // namespace


area_id
create_area(const char* name, void** startAddress, uint32 addressSpec, size_t size, uint32 lock,
	uint32 protection)
{
	if (startAddress == NULL || size == 0 || size % B_PAGE_SIZE != 0)
		return B_BAD_VALUE;
	std::shared_ptr<Memory> memory = std::make_shared<Memory>();
	memory->fd = memfd_create(name != NULL && name[0] != '\0' ? name : "area", MFD_CLOEXEC);
	if (memory->fd < 0)
		return B_NO_MEMORY;
	// A new memory file has length 0, and touching mapped pages past its end would raise SIGBUS.
	if (ftruncate(memory->fd, (off_t)size) != 0)
		return B_NO_MEMORY;
	void* address = Map(startAddress, addressSpec, size, protection, memory->fd);
	if (address == MAP_FAILED)
		return MapError();
	// Locked areas are in memory from the start.
	if (lock == B_FULL_LOCK || lock == B_CONTIGUOUS || lock == B_32_BIT_FULL_LOCK
		|| lock == B_32_BIT_CONTIGUOUS)
		mlock(address, size);

	Area area;
	area.name = name != NULL ? std::string(name).substr(0, B_OS_NAME_LENGTH - 1) : "";
	area.address = address;
	area.size = size;
	area.lock = lock;
	area.protection = protection;
	area.memory = memory;
	std::lock_guard<std::mutex> guard(sLock);
	*startAddress = address;
	return Add(area);
}


area_id
clone_area(
	const char* name, void** destAddress, uint32 addressSpec, uint32 protection, area_id source)
{
	if (destAddress == NULL)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sLock);
	auto found = sAreas->find(source);
	if (found == sAreas->end())
		return B_BAD_VALUE;
	// A copy, so the source entry stays as it is. Size, lock and the shared memory carry over; the
	// rest is replaced below and in Add().
	Area area = found->second;
	if (addressSpec == B_CLONE_ADDRESS) {
		*destAddress = area.address;
		// The source itself is mapped at that address, so it can serve as a wish but not as an
		// exact demand.
		addressSpec = B_BASE_ADDRESS;
	}
	void* address = Map(destAddress, addressSpec, area.size, protection, area.memory->fd);
	if (address == MAP_FAILED)
		return MapError();
	area.name = name != NULL ? std::string(name).substr(0, B_OS_NAME_LENGTH - 1) : "";
	area.address = address;
	area.protection = protection;
	*destAddress = address;
	return Add(area);
}


area_id
find_area(const char* name)
{
	if (name == NULL)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sLock);
	// Areas may share a name; the map is ordered by id, so the lowest id wins.
	for (auto& entry : *sAreas) {
		if (entry.second.name == name)
			return entry.first;
	}
	return B_NAME_NOT_FOUND;
}


area_id
area_for(void* address)
{
	std::lock_guard<std::mutex> guard(sLock);
	for (auto& entry : *sAreas) {
		char* start = (char*)entry.second.address;
		// The end is excluded: an area of 4096 bytes at 0x10000 covers 0x10000 to 0x10fff.
		if ((char*)address >= start && (char*)address < start + entry.second.size)
			return entry.first;
	}
	return B_ERROR;
}


status_t
delete_area(area_id id)
{
	std::lock_guard<std::mutex> guard(sLock);
	auto found = sAreas->find(id);
	if (found == sAreas->end())
		return B_BAD_VALUE;
	// Removes this mapping alone. Clones keep the memory through their own share in the file.
	munmap(found->second.address, found->second.size);
	sAreas->erase(found);
	return B_OK;
}


status_t
resize_area(area_id id, size_t newSize)
{
	if (newSize == 0 || newSize % B_PAGE_SIZE != 0)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sLock);
	auto found = sAreas->find(id);
	if (found == sAreas->end())
		return B_BAD_VALUE;
	Area& area = found->second;
	// The area stays where it is: it grows only into free address space behind it.
	if (newSize > area.size && ftruncate(area.memory->fd, (off_t)newSize) != 0)
		return B_NO_MEMORY;
	// Without MREMAP_MAYMOVE the call fails rather than move the area, so the stored address stays
	// right.
	if (mremap(area.address, area.size, newSize, 0) == MAP_FAILED)
		return B_NO_MEMORY;
	area.size = newSize;
	return B_OK;
}


status_t
set_area_protection(area_id id, uint32 newProtection)
{
	std::lock_guard<std::mutex> guard(sLock);
	auto found = sAreas->find(id);
	if (found == sAreas->end())
		return B_BAD_VALUE;
	if (mprotect(found->second.address, found->second.size, ProtectionFlags(newProtection)) != 0)
		return _vkit_status_for_errno(errno);
	found->second.protection = newProtection;
	return B_OK;
}


status_t
_get_area_info(area_id id, area_info* info, size_t size)
{
	if (info == NULL || size != sizeof(area_info))
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sLock);
	auto found = sAreas->find(id);
	if (found == sAreas->end())
		return B_BAD_VALUE;
	FillInfo(found->second, info);
	return B_OK;
}


status_t
_get_next_area_info(team_id team, ssize_t* cookie, area_info* info, size_t size)
{
	if (cookie == NULL || info == NULL || size != sizeof(area_info))
		return B_BAD_VALUE;
	if (team != B_CURRENT_TEAM && team != getpid())
		return B_BAD_TEAM_ID;
	std::lock_guard<std::mutex> guard(sLock);
	// The cookie holds the last id returned and the search takes the next higher one, so an area
	// deleted between calls does not break the walk. Starting from 0 with ids 1 and 3 gives 1, 3,
	// then B_BAD_VALUE.
	auto next = sAreas->upper_bound((area_id)*cookie);
	if (next == sAreas->end())
		return B_BAD_VALUE;
	FillInfo(next->second, info);
	*cookie = next->first;
	return B_OK;
}
