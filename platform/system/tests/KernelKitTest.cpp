/*
 * The rest of the kernel kit as programs use it: semaphores, ports, areas, images and
 * add-ons, and the system's figures.
 */
#include <Archivable.h>
#include <Message.h>
#include <OS.h>
#include <image.h>
#include <scheduler.h>

#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Checks kernel kit calls against a live system, with each test making its own objects and
// comparing returned codes and figures. A call expected to block runs on a second thread through
// Waiting, while the test thread polls a semaphore count or sleeps until the other is likely
// blocked, then releases, reads or deletes to end the wait. Deleted ids are tried again to see
// them refused. The image tests find this function by its unmangled name and call it, so it stays
// outside the anonymous namespace with C linkage.
extern "C" int
kernel_kit_test_symbol(void)
{
	return 5;
}

namespace {

// Runs function on a thread of its own, for calls that wait.
struct Waiting {
	std::thread thread;
	// 1 means still running, so the function must return something else: B_OK is 0 and error codes
	// are negative.
	std::atomic<status_t> result{1};

	template<typename Function>
	explicit Waiting(Function function) :
		thread([this, function] { result = function(); })
	{
	}
	// Blocks until the function returns, so a test must have ended the wait before the object
	// leaves scope; a std::thread destroyed unjoined would terminate the program.
	~Waiting() { thread.join(); }

	bool Done() const { return result.load() != 1; }
	// Whether it has finished within a second.
	bool Finishes()
	{
		// Up to 1000 sleeps of 1000 microseconds, left early once a result is stored.
		for (int i = 0; i < 1000 && !Done(); i++)
			snooze(1000);
		return Done();
	}
};

} // namespace


TEST(Semaphores, UnitsGoToWaitersInTheOrderTheyCame)
{
	sem_id sem = create_sem(1, "units");
	ASSERT_GT(sem, 0);
	// Takes the only unit, so the count starts at 0 and later waiters must block.
	ASSERT_EQ(acquire_sem(sem), B_OK);
	int32 count = 5;
	ASSERT_EQ(get_sem_count(sem, &count), B_OK);
	EXPECT_EQ(count, 0);

	Waiting two([sem] { return acquire_sem_etc(sem, 2, 0, 0); });
	// A waiter lowers the count by the units it wants: 0 - 2 = -2. Seeing -2 proves it is queued
	// before the second thread starts, which fixes the order being tested.
	while (get_sem_count(sem, &count) == B_OK && count != -2)
		snooze(500);
	Waiting one([sem] { return acquire_sem(sem); });
	while (get_sem_count(sem, &count) == B_OK && count != -3)
		snooze(500);
	// One unit is not enough for the first waiter, and the second waits behind it.
	ASSERT_EQ(release_sem(sem), B_OK);
	// Gives a wrongly woken waiter time to show itself before both are checked.
	snooze(20000);
	EXPECT_FALSE(two.Done());
	EXPECT_FALSE(one.Done());
	// With the unit already released this makes three, exactly 2 + 1 for the two waiters, and the
	// count returns from -3 to 0.
	ASSERT_EQ(release_sem_etc(sem, 2, 0), B_OK);
	EXPECT_TRUE(two.Finishes());
	EXPECT_TRUE(one.Finishes());
	EXPECT_EQ(two.result, B_OK);
	EXPECT_EQ(one.result, B_OK);

	sem_info info;
	ASSERT_EQ(get_sem_info(sem, &info), B_OK);
	EXPECT_STREQ(info.name, "units");
	EXPECT_EQ(info.count, 0);
	EXPECT_EQ(delete_sem(sem), B_OK);
}


TEST(Semaphores, TimeoutsAndDeletionEndTheWait)
{
	sem_id sem = create_sem(0, "empty");
	EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);
	bigtime_t start = system_time();
	EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 20000), B_TIMED_OUT);
	EXPECT_GE(system_time() - start, 20000);
	EXPECT_EQ(acquire_sem_etc(sem, 1, B_ABSOLUTE_TIMEOUT, system_time() + 5000), B_TIMED_OUT);
	// A deadline already past acts like a zero timeout: the call reports that it would block, not
	// that it timed out.
	EXPECT_EQ(acquire_sem_etc(sem, 1, B_ABSOLUTE_TIMEOUT, system_time() - 1), B_WOULD_BLOCK);

	// A waiter that timed out gives its place to the ones behind it.
	int32 count;
	ASSERT_EQ(get_sem_count(sem, &count), B_OK);
	EXPECT_EQ(count, 0);

	Waiting waiter([sem] { return acquire_sem(sem); });
	// -1 shows the waiter is queued, so the deletion below really interrupts a wait.
	while (get_sem_count(sem, &count) == B_OK && count != -1)
		snooze(500);
	ASSERT_EQ(delete_sem(sem), B_OK);
	ASSERT_TRUE(waiter.Finishes());
	EXPECT_EQ(waiter.result, B_BAD_SEM_ID);

	for (sem_id bad : {sem, (sem_id)-1, (sem_id)0, (sem_id)123456789}) {
		EXPECT_EQ(acquire_sem(bad), B_BAD_SEM_ID);
		EXPECT_EQ(release_sem(bad), B_BAD_SEM_ID);
		EXPECT_EQ(delete_sem(bad), B_BAD_SEM_ID);
		EXPECT_EQ(get_sem_count(bad, &count), B_BAD_SEM_ID);
	}
	EXPECT_EQ(create_sem(-1, "negative"), B_BAD_VALUE);
	sem = create_sem(0, NULL);
	// The semaphore exists here, so the refusals come from the unit counts 0 and -1 and not from a
	// bad id.
	EXPECT_EQ(acquire_sem_etc(sem, 0, 0, 0), B_BAD_VALUE);
	EXPECT_EQ(release_sem_etc(sem, -1, 0), B_BAD_VALUE);
	delete_sem(sem);
}


TEST(Ports, MessagesArriveInOrderAndWritersWaitForRoom)
{
	// Room for two messages, so the two writes below fill it and a third has to wait.
	port_id port = create_port(2, "mailbox");
	ASSERT_GT(port, 0);
	EXPECT_EQ(find_port("mailbox"), port);
	// The length of 4 includes the terminating zero, which lets the buffer be compared as a string
	// after reading.
	ASSERT_EQ(write_port(port, 1, "one", 4), B_OK);
	ASSERT_EQ(write_port(port, 2, "two!", 5), B_OK);
	EXPECT_EQ(port_count(port), 2);
	EXPECT_EQ(write_port_etc(port, 3, "x", 1, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);
	Waiting writer([port] { return write_port(port, 3, "three", 6); });
	snooze(20000);
	EXPECT_FALSE(writer.Done());

	// Reports the size of the oldest message, the one the next read takes.
	EXPECT_EQ(port_buffer_size(port), 4);
	int32 code;
	char buffer[8];
	ASSERT_EQ(read_port(port, &code, buffer, sizeof(buffer)), 4);
	EXPECT_EQ(code, 1);
	EXPECT_STREQ(buffer, "one");
	ASSERT_TRUE(writer.Finishes());
	// A buffer too small takes what fits.
	EXPECT_EQ(read_port(port, &code, buffer, 2), 2);
	EXPECT_EQ(code, 2);
	// No terminator was copied, hence memcmp. The unread rest of "two!" is dropped: the next read
	// returns message 3 with its 6 bytes.
	EXPECT_EQ(memcmp(buffer, "tw", 2), 0);

	// Closed: the rest is still read, then the port answers B_BAD_PORT_ID.
	ASSERT_EQ(close_port(port), B_OK);
	EXPECT_EQ(write_port(port, 4, NULL, 0), B_BAD_PORT_ID);
	EXPECT_EQ(read_port(port, &code, buffer, sizeof(buffer)), 6);
	EXPECT_EQ(code, 3);
	EXPECT_EQ(read_port(port, &code, buffer, sizeof(buffer)), B_BAD_PORT_ID);
	port_info info;
	ASSERT_EQ(get_port_info(port, &info), B_OK);
	// Messages 1, 2 and 3 count; the refused writes do not. The closed port keeps its information
	// until it is deleted.
	EXPECT_EQ(info.total_count, 3);
	EXPECT_EQ(delete_port(port), B_OK);
}


TEST(Ports, DeletionWakesReadersAndBadPortsAreRefused)
{
	port_id port = create_port(1, NULL);
	int32 code;
	char buffer[4];
	EXPECT_EQ(read_port_etc(port, &code, buffer, 4, B_RELATIVE_TIMEOUT, 10000), B_TIMED_OUT);
	// The reader uses its own code and buffer so that the two threads share neither.
	Waiting reader([port] {
		int32 code;
		char buffer[4];
		return (status_t)read_port(port, &code, buffer, sizeof(buffer));
	});
	snooze(10000);
	ASSERT_EQ(delete_port(port), B_OK);
	ASSERT_TRUE(reader.Finishes());
	EXPECT_EQ(reader.result, B_BAD_PORT_ID);

	for (port_id bad : {port, (port_id)-1, (port_id)987654}) {
		EXPECT_EQ(write_port(bad, 1, "x", 1), B_BAD_PORT_ID);
		EXPECT_EQ(read_port(bad, &code, buffer, 4), B_BAD_PORT_ID);
		EXPECT_EQ(port_count(bad), B_BAD_PORT_ID);
		EXPECT_EQ(delete_port(bad), B_BAD_PORT_ID);
	}
	EXPECT_EQ(create_port(0, "none"), B_BAD_VALUE);
	EXPECT_EQ(find_port("no such port"), B_NAME_NOT_FOUND);
}


TEST(Areas, AClonedAreaShowsTheSameMemory)
{
	void* address = NULL;
	area_id area = create_area(
		"pages", &address, B_ANY_ADDRESS, 2 * B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA | B_WRITE_AREA);
	ASSERT_GT(area, 0);
	ASSERT_NE(address, nullptr);
	strcpy((char*)address, "shared");

	void* other = NULL;
	area_id clone =
		clone_area("pages too", &other, B_ANY_ADDRESS, B_READ_AREA | B_WRITE_AREA, area);
	ASSERT_GT(clone, 0);
	EXPECT_NE(other, address);
	EXPECT_STREQ((char*)other, "shared");
	((char*)other)[0] = 'S';
	EXPECT_EQ(((char*)address)[0], 'S');

	// An address inside the second page, not just the start of the area, must lead back to it.
	EXPECT_EQ(area_for((char*)address + B_PAGE_SIZE + 5), area);
	EXPECT_EQ(find_area("pages too"), clone);
	area_info info;
	ASSERT_EQ(get_area_info(area, &info), B_OK);
	EXPECT_EQ(info.size, (size_t)2 * B_PAGE_SIZE);
	EXPECT_EQ(info.address, address);
	EXPECT_EQ(resize_area(area, B_PAGE_SIZE), B_OK);
	ASSERT_EQ(get_area_info(area, &info), B_OK);
	EXPECT_EQ(info.size, (size_t)B_PAGE_SIZE);
	EXPECT_EQ(set_area_protection(clone, B_READ_AREA), B_OK);
	EXPECT_EQ(delete_area(clone), B_OK);
	EXPECT_EQ(delete_area(area), B_OK);

	EXPECT_EQ(delete_area(area), B_BAD_VALUE);
	// 100 is not a multiple of B_PAGE_SIZE.
	EXPECT_EQ(
		create_area("odd", &address, B_ANY_ADDRESS, 100, B_NO_LOCK, B_READ_AREA), B_BAD_VALUE);
	// info lies on the stack, which belongs to no area made here.
	EXPECT_EQ(area_for(&info), B_ERROR);
}


TEST(Images, TheProgramAndItsSymbolsAreListed)
{
	// A cookie of 0 starts the listing, and the program itself is expected first.
	int32 cookie = 0;
	image_info info;
	ASSERT_EQ(get_next_image_info(B_CURRENT_TEAM, &cookie, &info), B_OK);
	EXPECT_EQ(info.type, B_APP_IMAGE);
	// Ties the test to the name of the program it is built into.
	EXPECT_NE(strstr(info.name, "test_system"), nullptr) << info.name;
	EXPECT_NE(info.text, nullptr);
	image_id program = info.id;

	void* symbol = NULL;
	ASSERT_EQ(
		get_image_symbol(program, "kernel_kit_test_symbol", B_SYMBOL_TYPE_TEXT, &symbol), B_OK);
	EXPECT_EQ(((int (*)(void))symbol)(), 5);
	// The same name asked for as data is not found, since the type must match too.
	EXPECT_EQ(get_image_symbol(program, "kernel_kit_test_symbol", B_SYMBOL_TYPE_DATA, &symbol),
		B_ENTRY_NOT_FOUND);
	EXPECT_EQ(get_image_symbol(program, "no_such_symbol", B_SYMBOL_TYPE_ANY, &symbol),
		B_ENTRY_NOT_FOUND);

	bool listed = false;
	char name[256];
	int32 type;
	for (int32 n = 0; !listed; n++) {
		// Set anew on each pass because the call replaces the buffer size with the name's length,
		// terminator included: 23 for the 22 characters sought.
		int32 length = sizeof(name);
		if (get_nth_image_symbol(program, n, name, &length, &type, &symbol) != B_OK)
			break;
		listed = strcmp(name, "kernel_kit_test_symbol") == 0 && type == B_SYMBOL_TYPE_TEXT
			&& length == (int32)strlen(name) + 1;
	}
	EXPECT_TRUE(listed);
	EXPECT_EQ(get_image_info(-5, &info), B_BAD_IMAGE_ID);
}


#ifdef KERNEL_KIT_TEST_ADD_ON
TEST(Images, AnAddOnIsLoadedAndItsClassesAreMadeFromArchives)
{
	image_id addOn = load_add_on(KERNEL_KIT_TEST_ADD_ON);
	ASSERT_GT(addOn, 0) << addOn;
	image_info info;
	ASSERT_EQ(get_image_info(addOn, &info), B_OK);
	EXPECT_EQ(info.type, B_ADD_ON_IMAGE);
	void* function = NULL;
	ASSERT_EQ(get_image_symbol(addOn, "add_on_answer", B_SYMBOL_TYPE_TEXT, &function), B_OK);
	EXPECT_EQ(((int32(*)(void))function)(), 42);

	BMessage archive;
	archive.AddString("class", "AddOnThing");
	image_id from = -1;
	// The archive names only the class, so Instantiate() has to be found in an image already
	// loaded; from tells which one.
	BArchivable* object = instantiate_object(&archive, &from);
	ASSERT_NE(object, nullptr);
	EXPECT_EQ(from, addOn);
	// Must come before unloading, as the object's destructor code lives in the add-on.
	delete object;

	EXPECT_EQ(unload_add_on(addOn), B_OK);
	EXPECT_EQ(unload_add_on(addOn), B_BAD_IMAGE_ID);
	EXPECT_LT(load_add_on("/no/such/add-on.so"), 0);
	EXPECT_EQ(load_add_on(NULL), B_BAD_VALUE);
}
#endif


TEST(System, FiguresComeFromTheSystem)
{
	system_info info;
	ASSERT_EQ(get_system_info(&info), B_OK);
	EXPECT_GE(info.cpu_count, 1u);
	EXPECT_GT(info.max_pages, info.used_pages);
	EXPECT_STREQ(info.kernel_name, "Linux");
	EXPECT_LT(info.boot_time, real_time_clock_usecs());
	EXPECT_GE(info.used_threads, 1u);
	cpu_info cpus[2];
	EXPECT_EQ(get_cpu_info(0, 1, cpus), B_OK);
	// Processors are numbered from 0, so cpu_count is one past the last.
	EXPECT_EQ(get_cpu_info(info.cpu_count, 1, cpus), B_BAD_VALUE);

	// The clocks are read one after the other and may fall on either side of a second.
	EXPECT_LE(labs((long)real_time_clock() - (long)time(NULL)), 1);
	bigtime_t start = system_time();
	ASSERT_EQ(snooze_until(start + 5000, B_SYSTEM_TIMEBASE), B_OK);
	EXPECT_GE(system_time(), start + 5000);
	EXPECT_EQ(is_computer_on(), 1);

	team_info team;
	ASSERT_EQ(get_team_info(B_CURRENT_TEAM, &team), B_OK);
	EXPECT_EQ(team.team, getpid());
	EXPECT_GE(team.thread_count, 1);
	EXPECT_GE(team.image_count, 1);
	EXPECT_EQ(get_team_info(-3, &team), B_BAD_TEAM_ID);

	EXPECT_EQ(suggest_thread_priority(B_USER_INPUT_HANDLING, 0, 0, 0), B_DISPLAY_PRIORITY);
	EXPECT_EQ(suggest_thread_priority(B_NUMBER_CRUNCHING, 0, 0, 0), B_LOW_PRIORITY);
}
