target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/AppFile.cpp
	${CMAKE_CURRENT_LIST_DIR}/Directory.cpp
	${CMAKE_CURRENT_LIST_DIR}/Entry.cpp
	${CMAKE_CURRENT_LIST_DIR}/File.cpp
	${CMAKE_CURRENT_LIST_DIR}/Path.cpp
)

vilo_add_test(test_storage
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/StorageTest.cpp
	LIBS be)
