vilo_add_test(test_geometry
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/GeometryTest.cpp
	LIBS be)
