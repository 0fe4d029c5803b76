target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/Launcher.cpp
	${CMAKE_CURRENT_LIST_DIR}/Threads.cpp
)

vilo_add_test(test_system
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/LauncherTest.cpp
	LIBS be)
