target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/Archivable.cpp
	${CMAKE_CURRENT_LIST_DIR}/BlockCache.cpp
	${CMAKE_CURRENT_LIST_DIR}/BufferIO.cpp
	${CMAKE_CURRENT_LIST_DIR}/ByteOrder.cpp
	${CMAKE_CURRENT_LIST_DIR}/DataIO.cpp
	${CMAKE_CURRENT_LIST_DIR}/Debug.cpp
	${CMAKE_CURRENT_LIST_DIR}/Flattenable.cpp
	${CMAKE_CURRENT_LIST_DIR}/List.cpp
	${CMAKE_CURRENT_LIST_DIR}/Locker.cpp
	${CMAKE_CURRENT_LIST_DIR}/Status.cpp
	${CMAKE_CURRENT_LIST_DIR}/StopWatch.cpp
	${CMAKE_CURRENT_LIST_DIR}/String.cpp
	${CMAKE_CURRENT_LIST_DIR}/TLS.cpp
	${CMAKE_CURRENT_LIST_DIR}/UTF8.cpp
)
# instantiate_object() finds a class's Instantiate() by its symbol, so programs export theirs.
target_link_options(be INTERFACE -rdynamic)
target_link_libraries(be PUBLIC ${CMAKE_DL_LIBS})

vilo_add_test(test_support
	SOURCES
		${CMAKE_CURRENT_LIST_DIR}/tests/StringTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/LockerTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/DataIOTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/ListTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/ArchivableTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/SupportKitTest.cpp
	LIBS be)

vilo_add_fuzzer(fuzz_instantiate
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/ArchiveFuzzer.cpp
	LIBS be
	SEEDS ${CMAKE_CURRENT_LIST_DIR}/fuzz/seeds-archive)
vilo_add_fuzzer(fuzz_encodings
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/EncodingFuzzer.cpp
	LIBS be
	SEEDS ${CMAKE_CURRENT_LIST_DIR}/fuzz/seeds-utf8)
