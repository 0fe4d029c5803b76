/*
 * Images: the program, its libraries and its add-ons, as the dynamic loader lists them. Each
 * gets an id the first time it is seen (the program 1), kept for as long as it is loaded.
 * Add-ons are opened with dlopen(); their symbols, and the program's, are looked up by name,
 * and counted through the dynamic symbol table of the image.
 */

#include <image.h>

#include <vkit/Images.h>

#include <dlfcn.h>
#include <elf.h>
#include <errno.h>
#include <link.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Keeps a table of the loaded ELF objects and answers queries about them by image id. The queries
// by id call Refresh() first, which compares the table with a new listing from the loader; a load
// address ties a table entry to a listed object, since the loader knows nothing of the ids.
// Symbols by name go through dlsym() on a handle, while symbols by index are read straight from
// the object's dynamic section in memory. The table, the id counter and the sequence counter share
// one lock, which is not held while an add-on is opened or unloaded.
struct Image {
	image_id id;
	image_type type;
	std::string path;
	// Set only by load_add_on(), so a non-NULL handle is also the test for an image that
	// unload_add_on() may close. The table owns this one reference.
	void* handle = NULL; // the add-on's, from dlopen()
	// The loader's offset for the object, added to addresses in its ELF headers. Entries are
	// matched with the loader's list by this value.
	ElfW(Addr) base = 0;
	int32 sequence = 0;
};

std::mutex sLock;
// Allocated once and not freed, so the table is still there for calls made from static destructors
// while the program exits.
std::map<image_id, Image>* sImages = new std::map<image_id, Image>;
image_id sNextId = 1;
int32 sSequence = 0;

struct Loaded {
	std::string path;
	ElfW(Addr) base;
	const ElfW(Phdr) * headers;
	ElfW(Half) count;
};


// Copies the list out, so that the callback, which runs inside the loader's own iteration, does
// nothing but append. The header pointers still point into the mapped objects and hold only while
// those stay loaded.
std::vector<Loaded>
LoadedObjects()
{
	std::vector<Loaded> list;
	dl_iterate_phdr(
		[](struct dl_phdr_info* info, size_t, void* data) {
			std::vector<Loaded>* list = static_cast<std::vector<Loaded>*>(data);
			list->push_back({info->dlpi_name != NULL ? info->dlpi_name : "", info->dlpi_addr,
				info->dlpi_phdr, info->dlpi_phnum});
			return 0;
		},
		&list);
	return list;
}


std::string
ProgramPath()
{
	char path[MAXPATHLEN];
	// readlink() writes no terminating zero, so the string is built from the returned length.
	ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
	if (length <= 0)
		return std::string();
	return std::string(path, length);
}


// Brings the table up to what the loader has: new objects get ids, gone ones are dropped.
// The first object listed is the program. Called with the lock held.
void
Refresh()
{
	std::vector<Loaded> loaded = LoadedObjects();
	// The addresses seen in this listing; the last loop drops the entries whose address is not
	// among them.
	std::map<ElfW(Addr), bool> present;
	for (size_t i = 0; i < loaded.size(); i++) {
		present[loaded[i].base] = true;
		bool known = false;
		for (auto& entry : *sImages) {
			if (entry.second.base == loaded[i].base) {
				known = true;
				break;
			}
		}
		if (known)
			continue;
		Image image;
		// The counter only goes up, so the id of an image that is gone is not given to a later
		// one. With images 1 to 5 known and 4 unloaded, the next new object gets 6.
		image.id = sNextId++;
		// Whatever is new starts as a library; load_add_on() turns the entry into an add-on once
		// it has matched it with its handle.
		image.type = i == 0 ? B_APP_IMAGE : B_LIBRARY_IMAGE;
		image.path = i == 0 ? ProgramPath() : loaded[i].path;
		if (image.path.empty() && i > 0)
			image.path = "linux-vdso";
		image.base = loaded[i].base;
		image.sequence = sSequence++;
		(*sImages)[image.id] = image;
	}
	for (auto entry = sImages->begin(); entry != sImages->end();) {
		if (!present.count(entry->second.base))
			entry = sImages->erase(entry);
		else
			entry++;
	}
}


// The result points into the caller's list, so that list must outlive it.
const Loaded*
FindLoaded(const std::vector<Loaded>& loaded, ElfW(Addr) base)
{
	for (const Loaded& object : loaded) {
		if (object.base == base)
			return &object;
	}
	return NULL;
}


// The handle to look symbols up in: the add-on's own, the program's (which sees everything
// loaded globally), or a library's.
void*
HandleFor(const Image& image)
{
	if (image.handle != NULL)
		return image.handle;
	if (image.type == B_APP_IMAGE)
		return dlopen(NULL, RTLD_LAZY);
	// RTLD_NOLOAD yields a handle only if the object is already loaded, so a lookup never brings
	// one in. This handle and the program's each count as an opening that the caller must close
	// again; the add-on's own must not be closed.
	return dlopen(image.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
}


bool
TypeMatches(void* address, int32 symbolType)
{
	if (symbolType == B_SYMBOL_TYPE_ANY)
		return true;
	Dl_info info;
	const ElfW(Sym)* symbol = NULL;
	// An address for which the loader finds no symbol entry is accepted, as there is no type to
	// hold against it.
	if (dladdr1(address, &info, (void**)&symbol, RTLD_DL_SYMENT) == 0 || symbol == NULL)
		return true;
	int kind = ELF64_ST_TYPE(symbol->st_info);
	if (symbolType == B_SYMBOL_TYPE_TEXT)
		return kind == STT_FUNC || kind == STT_GNU_IFUNC;
	if (symbolType == B_SYMBOL_TYPE_DATA)
		return kind == STT_OBJECT || kind == STT_TLS || kind == STT_COMMON;
	return false;
}


// The defined function and data symbols of an object's dynamic symbol table.
struct SymbolTable {
	const ElfW(Sym) * symbols = NULL;
	const char* strings = NULL;
	uint32 count = 0;
	ElfW(Addr) base = 0;
};


// The GNU hash table does not store the number of symbols, so it is worked out from the highest
// symbol index that the table reaches.
uint32
CountFromGnuHash(const uint32* table)
{
	uint32 buckets = table[0];
	uint32 offset = table[1];
	uint32 bloomSize = table[2];
	// Four header words come first, then the bloom filter, whose entries are address-sized: two
	// 32-bit words each on a 64-bit system. With bloomSize 1 the buckets start at word 6, and with
	// 2 buckets the chains start at word 8.
	const uint32* bucket = table + 4 + bloomSize * (sizeof(ElfW(Addr)) / 4);
	const uint32* chain = bucket + buckets;
	uint32 last = 0;
	for (uint32 i = 0; i < buckets; i++) {
		if (bucket[i] > last)
			last = bucket[i];
	}
	// All buckets are empty, so the table holds just the symbols before offset, which are not
	// hashed.
	if (last < offset)
		return offset;
	// A bucket names the first symbol of its chain, and a set low bit marks the last. With offset
	// 5 and buckets 5 and 7, last starts at 7; if chain[2] is even and chain[3] odd, it stops at 8
	// and the count is 9.
	while ((chain[last - offset] & 1) == 0)
		last++;
	return last + 1;
}


// Finds the symbol and string tables through the dynamic segment. False when the object has no
// such segment, lacks one of the tables, or has no hash table to take the count from.
bool
ReadSymbolTable(const Loaded& object, SymbolTable* table)
{
	const ElfW(Dyn)* dynamic = NULL;
	for (ElfW(Half) i = 0; i < object.count; i++) {
		if (object.headers[i].p_type == PT_DYNAMIC)
			dynamic = (const ElfW(Dyn)*)(object.base + object.headers[i].p_vaddr);
	}
	if (dynamic == NULL)
		return false;
	const uint32* hash = NULL;
	const uint32* gnuHash = NULL;
	for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; entry++) {
		// The loader has already turned these into addresses, except in the vDSO.
		ElfW(Addr) value = entry->d_un.d_ptr;
		// Entries that hold sizes or flags pass through this sum too, but the cases below pick out
		// address entries alone.
		if (value < object.base)
			value += object.base;
		switch (entry->d_tag) {
			case DT_SYMTAB:
				table->symbols = (const ElfW(Sym)*)value;
				break;
			case DT_STRTAB:
				table->strings = (const char*)value;
				break;
			case DT_HASH:
				hash = (const uint32*)value;
				break;
			case DT_GNU_HASH:
				gnuHash = (const uint32*)value;
				break;
		}
	}
	if (table->symbols == NULL || table->strings == NULL)
		return false;
	// The second word of the classic hash table is its chain count, which equals the number of
	// symbols, so it is preferred to walking the GNU table.
	if (hash != NULL)
		table->count = hash[1];
	else if (gnuHash != NULL)
		table->count = CountFromGnuHash(gnuHash);
	else
		return false;
	table->base = object.base;
	return true;
}

} // namespace


namespace vkit {

void*
FindAddOnSymbol(const char* symbol, image_id* image)
{
	std::lock_guard<std::mutex> guard(sLock);
	// Add-ons are asked in the order of their ids, so the lowest id wins when several have the
	// symbol. dlsym() on a handle also searches the libraries that the add-on depends on.
	for (auto& entry : *sImages) {
		if (entry.second.handle == NULL)
			continue;
		void* address = dlsym(entry.second.handle, symbol);
		if (address != NULL) {
			if (image != NULL)
				*image = entry.first;
			return address;
		}
	}
	return NULL;
}

} // namespace vkit


image_id
load_add_on(const char* path)
{
	if (path == NULL || path[0] == '\0')
		return B_BAD_VALUE;
	std::string name = path;
	// A bare name is looked for in the current folder first.
	if (name.find('/') == std::string::npos && access(name.c_str(), F_OK) == 0)
		name = "./" + name;
	// Opened before the lock is taken, because the add-on's constructors run in here and may call
	// these functions, which would wait for the lock forever. RTLD_NOW makes an unresolved
	// function fail here instead of at its first call.
	void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (handle == NULL) {
		const char* error = dlerror();
		if (name.find('/') != std::string::npos && access(name.c_str(), F_OK) != 0)
			return _vkit_status_for_errno(errno);
		if (error != NULL && strstr(error, "undefined symbol") != NULL)
			return B_MISSING_SYMBOL;
		// A path with a slash was found to exist above, so what could not be opened is a library
		// it needs; a bare name was itself not found.
		if (error != NULL && strstr(error, "cannot open shared object") != NULL)
			return name.find('/') == std::string::npos ? (status_t)B_ENTRY_NOT_FOUND
													   : (status_t)B_MISSING_LIBRARY;
		return B_NOT_AN_EXECUTABLE;
	}
	struct link_map* map = NULL;
	if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == NULL) {
		dlclose(handle);
		return B_NOT_AN_EXECUTABLE;
	}

	std::lock_guard<std::mutex> guard(sLock);
	// Gives the new object its id, and also any libraries that came in with it, so that the loop
	// below can find it by address.
	Refresh();
	for (auto& entry : *sImages) {
		if (entry.second.base != map->l_addr)
			continue;
		if (entry.second.handle != NULL) {
			// Loaded twice: the loader counts the second opening, the id stays the same.
			dlclose(handle);
		} else {
			entry.second.handle = handle;
			entry.second.type = B_ADD_ON_IMAGE;
			char resolved[MAXPATHLEN];
			// A bare name that the loader found in its search path does not resolve from the
			// current folder; the entry then keeps the path the loader reported.
			if (realpath(name.c_str(), resolved) != NULL)
				entry.second.path = resolved;
		}
		return entry.first;
	}
	dlclose(handle);
	return B_NOT_AN_EXECUTABLE;
}


status_t
unload_add_on(image_id id)
{
	void* handle;
	{
		std::lock_guard<std::mutex> guard(sLock);
		auto found = sImages->find(id);
		if (found == sImages->end() || found->second.handle == NULL)
			return B_BAD_IMAGE_ID;
		handle = found->second.handle;
		// The entry goes first, so no other thread can look symbols up through a handle about to
		// be closed. The lock is let go before dlclose(), which may run the add-on's destructors,
		// and these may call back into this table.
		sImages->erase(found);
	}
	dlclose(handle);
	return B_OK;
}


status_t
get_image_symbol(image_id id, const char* name, int32 symbolType, void** symbolLocation)
{
	if (name == NULL || symbolLocation == NULL)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sLock);
	Refresh();
	auto found = sImages->find(id);
	if (found == sImages->end())
		return B_BAD_IMAGE_ID;
	void* handle = HandleFor(found->second);
	if (handle == NULL)
		return B_BAD_IMAGE_ID;
	dlerror();
	void* address = dlsym(handle, name);
	// Balances the opening made by HandleFor(); an add-on's own handle stays open.
	if (found->second.handle == NULL)
		dlclose(handle);
	if (address == NULL || !TypeMatches(address, symbolType))
		return B_ENTRY_NOT_FOUND;
	*symbolLocation = address;
	return B_OK;
}


// Walks the table from its start on each call, counting just defined, named functions and data
// objects, so n is not the raw symbol index. Past the last match it gives B_BAD_INDEX, which ends
// a caller's loop.
status_t
get_nth_image_symbol(image_id id, int32 n, char* nameBuffer, int32* nameLength, int32* symbolType,
	void** symbolLocation)
{
	if (n < 0 || nameBuffer == NULL || nameLength == NULL || symbolType == NULL
		|| symbolLocation == NULL)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sLock);
	Refresh();
	auto found = sImages->find(id);
	if (found == sImages->end())
		return B_BAD_IMAGE_ID;
	std::vector<Loaded> loaded = LoadedObjects();
	const Loaded* object = FindLoaded(loaded, found->second.base);
	SymbolTable table;
	if (object == NULL || !ReadSymbolTable(*object, &table))
		return B_BAD_IMAGE_ID;
	int32 index = 0;
	for (uint32 i = 0; i < table.count; i++) {
		const ElfW(Sym)& symbol = table.symbols[i];
		int kind = ELF64_ST_TYPE(symbol.st_info);
		if (symbol.st_shndx == SHN_UNDEF || symbol.st_name == 0
			|| (kind != STT_FUNC && kind != STT_OBJECT))
			continue;
		if (index++ != n)
			continue;
		const char* name = table.strings + symbol.st_name;
		int32 length = (int32)strlen(name) + 1;
		if (*nameLength > 0) {
			// The length counts the terminating zero. For "open" and a buffer of 3, count is 3,
			// the buffer ends up as "op" and *nameLength becomes 5, which tells the caller the
			// size needed.
			int32 count = length < *nameLength ? length : *nameLength;
			memcpy(nameBuffer, name, count);
			nameBuffer[count - 1] = '\0';
		}
		*nameLength = length;
		*symbolType = kind == STT_FUNC ? B_SYMBOL_TYPE_TEXT : B_SYMBOL_TYPE_DATA;
		*symbolLocation = (void*)(table.base + symbol.st_value);
		return B_OK;
	}
	return B_BAD_INDEX;
}


void
clear_caches(void* address, size_t length, uint32 flags)
{
	// Instruction caches follow data writes by themselves on this processor; where they do
	// not, the compiler's builtin does what is needed.
	if ((flags & (B_FLUSH_ICACHE | B_INVALIDATE_ICACHE)) && address != NULL)
		__builtin___clear_cache((char*)address, (char*)address + length);
}


status_t
_get_image_info(image_id id, image_info* info, size_t size)
{
	if (info == NULL || size != sizeof(image_info))
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sLock);
	Refresh();
	auto found = sImages->find(id);
	if (found == sImages->end())
		return B_BAD_IMAGE_ID;
	const Image& image = found->second;
	// Besides clearing what is not found below, this terminates the name after strncpy() and
	// leaves text and data NULL, which the segment loop takes as not yet set.
	memset(info, 0, sizeof(*info));
	info->id = image.id;
	info->type = image.type;
	info->sequence = image.sequence;
	info->init_order = image.sequence;
	strncpy(info->name, image.path.c_str(), sizeof(info->name) - 1);
	struct stat st;
	if (stat(image.path.c_str(), &st) == 0) {
		info->device = st.st_dev;
		info->node = st.st_ino;
	}
	std::vector<Loaded> loaded = LoadedObjects();
	if (const Loaded* object = FindLoaded(loaded, image.base)) {
		for (ElfW(Half) i = 0; i < object->count; i++) {
			const ElfW(Phdr)& header = object->headers[i];
			if (header.p_type != PT_LOAD)
				continue;
			void* start = (void*)(object->base + header.p_vaddr);
			// The first executable segment becomes the text and the first writable one not taken
			// as text the data; read-only segments are in neither.
			if ((header.p_flags & PF_X) && info->text == NULL) {
				info->text = start;
				info->text_size = (int32)header.p_memsz;
			} else if ((header.p_flags & PF_W) && info->data == NULL) {
				info->data = start;
				info->data_size = (int32)header.p_memsz;
			}
		}
	}
	return B_OK;
}


status_t
_get_next_image_info(team_id team, int32* cookie, image_info* info, size_t size)
{
	if (cookie == NULL || info == NULL || size != sizeof(image_info))
		return B_BAD_VALUE;
	if (team != B_CURRENT_TEAM && team != getpid())
		return B_BAD_TEAM_ID;
	image_id next;
	{
		std::lock_guard<std::mutex> guard(sLock);
		Refresh();
		// Takes the first id above the cookie, so a walk starts at 0 and copes with gaps: with ids
		// 1, 2 and 5, cookie 2 leads to 5.
		auto found = sImages->upper_bound(*cookie);
		if (found == sImages->end())
			return B_BAD_VALUE;
		next = found->first;
	}
	*cookie = next;
	// Called after the block has let the lock go, since _get_image_info() takes the same lock,
	// which is not recursive. An image unloaded in between gives B_BAD_IMAGE_ID.
	return _get_image_info(next, info, size);
}
