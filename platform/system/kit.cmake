target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/Areas.cpp
	${CMAKE_CURRENT_LIST_DIR}/Images.cpp
	${CMAKE_CURRENT_LIST_DIR}/Launcher.cpp
	${CMAKE_CURRENT_LIST_DIR}/Ports.cpp
	${CMAKE_CURRENT_LIST_DIR}/Semaphores.cpp
	${CMAKE_CURRENT_LIST_DIR}/SystemInfo.cpp
	${CMAKE_CURRENT_LIST_DIR}/Threads.cpp
)

vilo_add_test(test_system
	SOURCES
		${CMAKE_CURRENT_LIST_DIR}/tests/LauncherTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/ThreadsTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/KernelKitTest.cpp
	LIBS be)
if(TARGET test_system)
	# An add-on for the image tests: it uses the kit of the program that loads it.
	add_library(test_addon MODULE ${CMAKE_CURRENT_LIST_DIR}/tests/AddOn.cpp)
	target_include_directories(test_addon PRIVATE
		$<TARGET_PROPERTY:be,INTERFACE_INCLUDE_DIRECTORIES>)
	target_compile_options(test_addon PRIVATE -Wno-multichar)
	add_dependencies(test_system test_addon)
	target_compile_definitions(test_system PRIVATE
		KERNEL_KIT_TEST_ADD_ON="$<TARGET_FILE:test_addon>")
endif()
