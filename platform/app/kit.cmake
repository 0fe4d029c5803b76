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
	${CMAKE_CURRENT_LIST_DIR}/Registry.cpp
	${CMAKE_CURRENT_LIST_DIR}/Roster.cpp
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
	LIBS be)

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
