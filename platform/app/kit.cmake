# Four-character codes ('abcd') are how the platform names messages and types: no warning for them.
target_compile_options(be PUBLIC -Wno-multichar)

target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/Application.cpp
	${CMAKE_CURRENT_LIST_DIR}/Clipboard.cpp
	${CMAKE_CURRENT_LIST_DIR}/Cursor.cpp
	${CMAKE_CURRENT_LIST_DIR}/Handler.cpp
	${CMAKE_CURRENT_LIST_DIR}/IdleQuit.cpp
	${CMAKE_CURRENT_LIST_DIR}/Invoker.cpp
	${CMAKE_CURRENT_LIST_DIR}/Looper.cpp
	${CMAKE_CURRENT_LIST_DIR}/Message.cpp
	${CMAKE_CURRENT_LIST_DIR}/MessageFile.cpp
	${CMAKE_CURRENT_LIST_DIR}/MessageFilter.cpp
	${CMAKE_CURRENT_LIST_DIR}/MessageQueue.cpp
	${CMAKE_CURRENT_LIST_DIR}/MessageRunner.cpp
	${CMAKE_CURRENT_LIST_DIR}/Messenger.cpp
	${CMAKE_CURRENT_LIST_DIR}/PropertyInfo.cpp
	${CMAKE_CURRENT_LIST_DIR}/QuitSignals.cpp
	${CMAKE_CURRENT_LIST_DIR}/Registry.cpp
	${CMAKE_CURRENT_LIST_DIR}/Roster.cpp
	${CMAKE_CURRENT_LIST_DIR}/Watchdog.cpp
	${CMAKE_CURRENT_LIST_DIR}/RunningApps.cpp
)

vilo_add_test(test_app
	SOURCES
		${CMAKE_CURRENT_LIST_DIR}/tests/LooperTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/MessageTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/HandlerTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/FilterTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/MessageQueueTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/MessageRunnerTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/RosterTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/FlattenTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/IdleTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/IdleQuitTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/ApplicationTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/LockingTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/SignalTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/WatchdogTest.cpp
	LIBS bedriver)

add_executable(signal_child ${CMAKE_CURRENT_LIST_DIR}/tests/SignalChild.cpp)
target_link_libraries(signal_child PRIVATE be)
add_executable(watchdog_child ${CMAKE_CURRENT_LIST_DIR}/tests/WatchdogChild.cpp)
target_link_libraries(watchdog_child PRIVATE be)
if(TARGET test_app)
	target_compile_definitions(test_app PRIVATE VKIT_SIGNAL_CHILD="$<TARGET_FILE:signal_child>"
		VKIT_WATCHDOG_CHILD="$<TARGET_FILE:watchdog_child>")
	add_dependencies(test_app signal_child watchdog_child)
endif()

add_executable(roster_child ${CMAKE_CURRENT_LIST_DIR}/tests/RosterChild.cpp)
target_link_libraries(roster_child PRIVATE be)
if(TARGET test_app)
	target_compile_definitions(test_app PRIVATE VKIT_ROSTER_CHILD="$<TARGET_FILE:roster_child>")
	add_dependencies(test_app roster_child)
endif()

vilo_add_fuzzer(fuzz_unflatten
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/UnflattenFuzzer.cpp
	LIBS be
	SEEDS ${CMAKE_CURRENT_LIST_DIR}/fuzz/seeds)

vilo_add_fuzzer(fuzz_archive
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/ArchiveFuzzer.cpp
	LIBS be
	SEEDS ${CMAKE_CURRENT_LIST_DIR}/fuzz/archive-seeds)
