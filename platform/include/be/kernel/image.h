/*
 * Images: the program, its libraries and the add-ons it loads, and the programs it starts.
 *
 * load_image() runs a program from an argument vector, never through a command interpreter:
 * every argument reaches the program unchanged. argv[0] names the program: a path, or a name
 * looked up on PATH. The platform's own programs (the Tracker, the Terminal) are mapped to
 * their stand-ins on this system. The program starts at once; resume_thread() on its id does
 * nothing more. wait_for_thread() waits for it to end and gives its exit status. A program
 * that cannot be started gives a negative status (B_ENTRY_NOT_FOUND, B_PERMISSION_DENIED,
 * ...) and one line naming it on standard error.
 *
 * load_add_on() loads a shared object (an add-on built with TYPE = SHARED, say); its symbols
 * are found with get_image_symbol(), and instantiate_object() finds the classes in it. A name
 * without a folder is looked for in the current folder first, then as the system looks for
 * libraries.
 */
#ifndef _IMAGE_H
#define _IMAGE_H

#include <BeBuild.h>
#include <OS.h>

#include <sys/param.h>

typedef enum {
	B_APP_IMAGE = 1,
	B_LIBRARY_IMAGE,
	B_ADD_ON_IMAGE,
	B_SYSTEM_IMAGE
} image_type;

typedef struct {
	image_id id;
	image_type type;
	int32 sequence;
	int32 init_order;
	void (*init_routine)(void);
	void (*term_routine)(void);
	dev_t device;
	ino_t node;
	char name[MAXPATHLEN];
	void* text;
	void* data;
	int32 text_size;
	int32 data_size;
	int32 api_version;
	int32 abi;
} image_info;

#define B_INIT_BEFORE_FUNCTION_NAME "initialize_before"
#define B_INIT_AFTER_FUNCTION_NAME "initialize_after"
#define B_TERM_BEFORE_FUNCTION_NAME "terminate_before"
#define B_TERM_AFTER_FUNCTION_NAME "terminate_after"

#define B_SYMBOL_TYPE_DATA 0x1
#define B_SYMBOL_TYPE_TEXT 0x2
#define B_SYMBOL_TYPE_ANY 0x5

// clear_caches() flags.
#define B_FLUSH_DCACHE 0x0001
#define B_FLUSH_ICACHE 0x0004
#define B_INVALIDATE_DCACHE 0x0002
#define B_INVALIDATE_ICACHE 0x0008

#ifdef __cplusplus
extern "C" {
#endif

extern char** environ;

thread_id load_image(int32 argc, const char** argv, const char** environ);

image_id load_add_on(const char* path);
status_t unload_add_on(image_id image);
status_t get_image_symbol(
	image_id image, const char* name, int32 symbolType, void** symbolLocation);
// The n-th symbol the image defines; *nameLength is the room in nameBuffer on entry and the
// length of the name with its NUL on return. B_BAD_INDEX past the last one.
status_t get_nth_image_symbol(image_id image, int32 n, char* nameBuffer, int32* nameLength,
	int32* symbolType, void** symbolLocation);
void clear_caches(void* address, size_t length, uint32 flags);

status_t _get_image_info(image_id image, image_info* info, size_t size);
status_t _get_next_image_info(team_id team, int32* cookie, image_info* info, size_t size);
#define get_image_info(image, info) _get_image_info((image), (info), sizeof(*(info)))
#define get_next_image_info(team, cookie, info) \
	_get_next_image_info((team), (cookie), (info), sizeof(*(info)))

#ifdef __cplusplus
}
#endif

#endif /* _IMAGE_H */
