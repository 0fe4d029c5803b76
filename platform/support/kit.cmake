target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/DataIO.cpp
	${CMAKE_CURRENT_LIST_DIR}/Locker.cpp
	${CMAKE_CURRENT_LIST_DIR}/Status.cpp
	${CMAKE_CURRENT_LIST_DIR}/String.cpp
)

vilo_add_test(test_support
	SOURCES
		${CMAKE_CURRENT_LIST_DIR}/tests/StringTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/LockerTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/DataIOTest.cpp
	LIBS be)
