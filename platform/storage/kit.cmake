target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/AppFile.cpp
	${CMAKE_CURRENT_LIST_DIR}/Attributes.cpp
	${CMAKE_CURRENT_LIST_DIR}/Directory.cpp
	${CMAKE_CURRENT_LIST_DIR}/Entry.cpp
	${CMAKE_CURRENT_LIST_DIR}/File.cpp
	${CMAKE_CURRENT_LIST_DIR}/FindDirectory.cpp
	${CMAKE_CURRENT_LIST_DIR}/Icons.cpp
	${CMAKE_CURRENT_LIST_DIR}/MimeDatabase.cpp
	${CMAKE_CURRENT_LIST_DIR}/MimeGuess.cpp
	${CMAKE_CURRENT_LIST_DIR}/MimeType.cpp
	${CMAKE_CURRENT_LIST_DIR}/Node.cpp
	${CMAKE_CURRENT_LIST_DIR}/NodeInfo.cpp
	${CMAKE_CURRENT_LIST_DIR}/NodeMonitor.cpp
	${CMAKE_CURRENT_LIST_DIR}/NodeRefs.cpp
	${CMAKE_CURRENT_LIST_DIR}/Path.cpp
	${CMAKE_CURRENT_LIST_DIR}/Query.cpp
	${CMAKE_CURRENT_LIST_DIR}/Statable.cpp
	${CMAKE_CURRENT_LIST_DIR}/SymLink.cpp
	${CMAKE_CURRENT_LIST_DIR}/Volumes.cpp
)

vilo_add_test(test_storage
	SOURCES
		${CMAKE_CURRENT_LIST_DIR}/tests/StorageTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/NodeTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/MimeTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/NodeMonitorTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/VolumeTest.cpp
	LIBS be)

# A program that prints its application directory, started through links by the test.
if(VILO_TESTS)
	add_executable(started_file_child ${CMAKE_CURRENT_LIST_DIR}/tests/StartedChild.cpp)
	target_link_libraries(started_file_child PRIVATE be)
endif()
vilo_add_test(test_app_file
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/AppFileTest.cpp
	LIBS be)
if(TARGET test_app_file)
	target_compile_definitions(test_app_file PRIVATE
		STARTED_CHILD="$<TARGET_FILE:started_file_child>")
	add_dependencies(test_app_file started_file_child)
endif()
